#pragma once

#include <QList>
#include <QString>
#include <QStringList>

/// The rows of table MP3 of a catalogue file in stored (rowid) order, each
/// with its seven columns in insert order: disk, path, artist, song, album,
/// year, comment. Fails the test when the file cannot be read.
QList<QStringList> catalogueRows(const QString& catalogueFile);

/// A catalogue as versions before the search index made it: table MP3 alone,
/// with one row per artist.
void writeOlderCatalogue(const QString& catalogueFile, const QStringList& artists);

/// Whether the catalogue has its search index, and it holds exactly what table
/// MP3 holds (the engine's own integrity check of the full-text table).
bool hasSoundSearchIndex(const QString& catalogueFile);

/// Another program's write transaction on a catalogue file, held for the
/// lifetime of the object (an uncommitted insert), then rolled back.
class CatalogueWriteLock {
public:
    explicit CatalogueWriteLock(const QString& catalogueFile);
    ~CatalogueWriteLock();
    CatalogueWriteLock(const CatalogueWriteLock&) = delete;
    CatalogueWriteLock& operator=(const CatalogueWriteLock&) = delete;
    void release();

private:
    QString m_connection;
};
