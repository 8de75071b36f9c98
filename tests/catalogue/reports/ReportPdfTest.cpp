// Reports rendered to PDF files, read back with poppler's pdftotext.
#include "ReportFixture.h"
#include "catalogue/core/CatalogueDb.h"
#include "catalogue/reports/ReportRender.h"

#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

bool render(ReportKind kind, const QString& pdf, QString* error) {
    return renderReportToPdf(kind, CatalogueDb::reportConnection(reportDataEnvironment(kind)), pdf, error);
}

class ReportPdfTest : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

TEST_F(ReportPdfTest, EachReportWritesAPdfWhoseTextCanBeRead) {
    QList<CatalogueRow> rows = numberedRows(60);
    rows.append(
        {"MUSIC01", "/media/MUSIC01/Queen - Innuendo.mp3", "Queen", "Innuendo", "Innuendo", "1991", ""});
    ReportCatalogue catalogue(rows);
    catalogue.fakes.clock.current = QDateTime(QDate(2026, 3, 5), QTime(9, 0));

    struct Case {
        ReportKind kind;
        QStringList onPageOne;
        int pages;
    };
    const Case cases[] = {
        {ReportKind::Listing,
         {"Content of Cantabox", "Disk Name:", "Artist 001", "Song 001", "/media/cd/song001.mp3", "Cantabox",
          "5 March 2026"},
         2},
        {ReportKind::FullListe, {"Content of Cantabox", "Disk VolumName:", "Year", "Full path:", "1999"}, 9},
        {ReportKind::ArtistSong, {"Comlete MusicListing", "Song name", "Artist 001", "Song 001"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(reportName(c.kind).toStdString());
        const QString pdf = catalogue.home.file(reportName(c.kind) + ".pdf");
        QString error;
        ASSERT_TRUE(render(c.kind, pdf, &error)) << error.toStdString();
        const QStringList pages = pdfPages(pdf);
        ASSERT_EQ(pages.size(), c.pages);
        for (const QString& text : c.onPageOne)
            EXPECT_TRUE(pages.first().contains(text)) << text.toStdString();
        EXPECT_TRUE(pages.last().contains("Queen")) << pages.last().toStdString();
        EXPECT_TRUE(pages.last().contains(QString::fromLatin1(kMakersNotice)));
        if (c.kind != ReportKind::ArtistSong) {
            for (int page = 0; page < pages.size(); ++page) {
                const QRegularExpression footer(
                    QStringLiteral("\\b%1\\s+Of\\s+%2\\b").arg(page + 1).arg(c.pages));
                EXPECT_TRUE(footer.match(pages.at(page)).hasMatch()) << "page " << page + 1;
            }
        }
    }
}

TEST_F(ReportPdfTest, AnEmptyCatalogueGivesOnePageOfHeadersAndFooters) {
    ReportCatalogue catalogue;
    for (const ReportKind kind : {ReportKind::Listing, ReportKind::FullListe, ReportKind::ArtistSong}) {
        SCOPED_TRACE(reportName(kind).toStdString());
        const QString pdf = catalogue.home.file(reportName(kind) + ".pdf");
        QString error;
        ASSERT_TRUE(render(kind, pdf, &error)) << error.toStdString();
        const QStringList pages = pdfPages(pdf);
        ASSERT_EQ(pages.size(), 1);
        EXPECT_TRUE(pages.first().contains(QString::fromLatin1(kMakersNotice)));
        EXPECT_FALSE(pages.first().contains("Disk VolumName:")) << "no group without rows";
        if (kind != ReportKind::ArtistSong) {
            EXPECT_TRUE(pages.first().contains("Content of Cantabox"));
            EXPECT_TRUE(QRegularExpression("\\b1\\s+Of\\s+1\\b").match(pages.first()).hasMatch());
        }
    }
}

TEST_F(ReportPdfTest, TheTextIsSetInArialOrItsMetricTwin) {
    ReportCatalogue catalogue(numberedRows(1));
    const QString pdf = catalogue.home.file("listing.pdf");
    QString error;
    ASSERT_TRUE(render(ReportKind::Listing, pdf, &error)) << error.toStdString();
    QProcess pdffonts;
    pdffonts.start("pdffonts", {pdf});
    ASSERT_TRUE(pdffonts.waitForFinished(30000));
    const QString fonts = QString::fromUtf8(pdffonts.readAllStandardOutput());
    const QStringList lines = fonts.split('\n', Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(lines.isEmpty()) << fonts.toStdString();
    for (const QString& line : lines)
        EXPECT_TRUE(line.contains("Arial") || line.contains("LiberationSans") || line.contains("Arimo"))
            << line.toStdString();
}

TEST_F(ReportPdfTest, AFailedReportLeavesAnEarlierFileAlone) {
    ReportCatalogue catalogue(numberedRows(1));
    const QString pdf = catalogue.home.file("kept.pdf");
    {
        QFile earlier(pdf);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
    }
    QString error;
    EXPECT_FALSE(renderReportToPdf(ReportKind::Listing, "no such connection", pdf, &error));
    EXPECT_TRUE(error.contains("no such connection")) << error.toStdString();

    QSqlQuery drop(QSqlDatabase::database("DataEnvironment1"));
    ASSERT_TRUE(drop.exec("DROP TABLE MP3"));
    error.clear();
    EXPECT_FALSE(render(ReportKind::Listing, pdf, &error));
    EXPECT_TRUE(error.contains("MP3")) << error.toStdString();

    QFile kept(pdf);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "earlier");
}

TEST_F(ReportPdfTest, AnUnwritablePathIsNamedInTheReason) {
    ReportCatalogue catalogue(numberedRows(1));
    const QString pdf = catalogue.home.file("missing folder/report.pdf");
    QString error;
    EXPECT_FALSE(render(ReportKind::ArtistSong, pdf, &error));
    EXPECT_TRUE(error.contains("missing folder/report.pdf")) << error.toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
}

} // namespace
