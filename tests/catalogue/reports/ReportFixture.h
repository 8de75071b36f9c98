#pragma once

#include "FakeServices.h"
#include "TestHome.h"

#include <QList>
#include <QString>
#include <QVariant>

/// One row of table MP3; a null QVariant stores NULL.
struct CatalogueRow {
    QVariant volum, path, artist, song, album, year, comment;
};

/// A fresh program folder with a catalogue holding the given rows, the report
/// connections open on it and the fakes installed.
class ReportCatalogue {
public:
    explicit ReportCatalogue(const QList<CatalogueRow>& rows = {});
    ~ReportCatalogue();

    void append(const QList<CatalogueRow>& rows) const;
    QString catalogueFile() const;

    TestHome home;
    FakeServices fakes;
};

/// Rows "Artist 001".."Artist nnn" on disk "CD1", one file each.
QList<CatalogueRow> numberedRows(int count);

/// The text pdftotext extracts from a PDF file, page by page.
QStringList pdfPages(const QString& pdfPath);
