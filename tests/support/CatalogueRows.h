#pragma once

#include <QList>
#include <QString>
#include <QStringList>

/// The rows of table MP3 of a catalogue file in stored (rowid) order, each
/// with its seven columns in insert order: disk, path, artist, song, album,
/// year, comment. Fails the test when the file cannot be read.
QList<QStringList> catalogueRows(const QString& catalogueFile);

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
