// The reports' data read from a real catalogue file through the report
// connections, and how it lands in groups and detail blocks.
#include "ReportFixture.h"
#include "catalogue/core/CatalogueDb.h"
#include "catalogue/reports/ReportRender.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

const QString kListingConnection = QStringLiteral("DataEnvironment1");
const QString kArtistConnection = QStringLiteral("SelectData");

ReportData read(ReportKind kind) {
    QString error;
    std::optional<ReportData> data =
        readReportData(kind, CatalogueDb::reportConnection(reportDataEnvironment(kind)), &error);
    EXPECT_TRUE(data.has_value()) << error.toStdString();
    return data.value_or(ReportData{});
}

/// Each group as "disk|path: artist, artist".
QStringList groupsOf(const ReportData& data) {
    QStringList groups;
    const int volum = data.columnIndex("fldVolum");
    const int path = data.columnIndex("fldPath");
    const int artist = data.columnIndex("fldArtist");
    for (const ReportData::Group& group : data.groups) {
        QStringList artists;
        for (int row = group.firstRow; row < group.firstRow + group.rowCount; ++row)
            artists.append(data.value(row, artist));
        groups.append(data.value(group.firstRow, volum) + "|" + data.value(group.firstRow, path) + ": " +
                      artists.join(", "));
    }
    return groups;
}

TEST(ReportData, GroupsComeByDiskThenPathAndKeepTheStoredOrderWithin) {
    ReportCatalogue catalogue({
        {"CD2", "/b.mp3", "first on CD2", "s", "", "", ""},
        {"CD1", "/z.mp3", "z", "s", "", "", ""},
        {"CD1", "/a.mp3", "twice, first", "s", "", "", ""},
        {"CD10", "/a.mp3", "after CD1", "s", "", "", ""},
        {"CD1", "/a.mp3", "twice, second", "s", "", "", ""},
        {QVariant(), "/n.mp3", "no disk name", "s", "", "", ""},
        {"", "/n.mp3", "empty disk name", "s", "", "", ""},
    });
    EXPECT_EQ(groupsOf(read(ReportKind::FullListe)), (QStringList{
                                                         "|/n.mp3: no disk name",
                                                         "|/n.mp3: empty disk name",
                                                         "CD1|/a.mp3: twice, first, twice, second",
                                                         "CD1|/z.mp3: z",
                                                         "CD10|/a.mp3: after CD1",
                                                         "CD2|/b.mp3: first on CD2",
                                                     }));
}

TEST(ReportData, ArtistSongListsArtistsAndTheirSongsAsAPersonExpects) {
    ReportCatalogue catalogue({
        {"CD1", "/1", "Queen", "We Will Rock You", "", "", ""},
        {"CD1", "/2", "Wham!", "Last Christmas", "", "", ""},
        {"CD1", "/3", "queen", "bohemian Rhapsody", "", "", ""},
        {"CD2", "/4", "Édith Piaf", "Non, je ne regrette rien", "", "", ""},
        {"CD2", "/5", "a-ha", "Take On Me", "", "", ""},
        {"CD2", "/6", "ABBA", "Waterloo", "", "", ""},
        {"CD1", "/7", "Queen", "Bohemian Rhapsody", "", "", ""},
    });
    const ReportData data = read(ReportKind::ArtistSong);
    EXPECT_EQ(data.columns, (QStringList{"fldArtist", "fldSong"}));
    EXPECT_EQ(data.values,
              (QStringList{"a-ha", "Take On Me", "ABBA", "Waterloo", "Édith Piaf", "Non, je ne regrette rien",
                           "Queen", "Bohemian Rhapsody", "Queen", "We Will Rock You", "queen",
                           "bohemian Rhapsody", "Wham!", "Last Christmas"}));
    ASSERT_EQ(data.groups.size(), 1);
    EXPECT_EQ(data.groups.first().rowCount, 7);
}

TEST(ReportData, TwoRowsOfOneDiskAndPathPrintOneGroupHeaderAndTwoBlocks) {
    ReportCatalogue catalogue({
        {"MUSIC01", "/media/MUSIC01/a.mp3", "Queen", "Innuendo", QVariant(), QVariant(), ""},
        {"MUSIC01", "/media/MUSIC01/a.mp3", "Queen", "Innuendo", "Innuendo", "1991", ""},
    });
    const ReportDocument doc(reportLayout(ReportKind::FullListe), read(ReportKind::FullListe),
                             QDate(2026, 1, 1), 10000);
    ASSERT_EQ(doc.pageCount(), 1);
    QList<BandKind> kinds;
    QList<int> detailTops;
    for (const auto& band : doc.pageBands(0)) {
        kinds.append(band.kind);
        if (band.kind == BandKind::Detail)
            detailTops.append(band.top);
    }
    EXPECT_EQ(kinds, (QList<BandKind>{BandKind::ReportHeader, BandKind::PageHeader, BandKind::GroupHeader,
                                      BandKind::Detail, BandKind::Detail, BandKind::ReportFooter,
                                      BandKind::PageFooter}));
    QStringList groupHeader, albumsAndYears;
    for (const PlacedItem& item : doc.pageItems(0)) {
        if (item.band == BandKind::GroupHeader && item.kind == ReportItem::Kind::Field)
            groupHeader.append(item.text);
        if (item.band == BandKind::Detail && item.rect.left() >= 4536 && detailTops.contains(item.rect.top()))
            albumsAndYears.append(item.text);
    }
    EXPECT_EQ(groupHeader, QStringList{"MUSIC01"});
    // The song without album or year prints empty fields.
    EXPECT_EQ(albumsAndYears, (QStringList{"", "", "Innuendo", "1991"}));
}

TEST(ReportData, EachReadSeesTheCatalogueAsItIsNow) {
    ReportCatalogue catalogue(numberedRows(2));
    EXPECT_EQ(read(ReportKind::Listing).rowCount(), 2);
    catalogue.append(numberedRows(3));
    EXPECT_EQ(read(ReportKind::Listing).rowCount(), 5);
    EXPECT_EQ(read(ReportKind::ArtistSong).rowCount(), 5);
}

TEST(ReportData, FailuresComeBackAsTheEnginesDescription) {
    ReportCatalogue catalogue;
    QString error;
    EXPECT_FALSE(readReportData(ReportKind::Listing, QString(), &error));
    EXPECT_FALSE(error.isEmpty());

    {
        QSqlQuery drop(QSqlDatabase::database(kArtistConnection));
        ASSERT_TRUE(drop.exec("DROP TABLE MP3"));
    }
    for (const QString& connection : {kListingConnection, kArtistConnection}) {
        error.clear();
        EXPECT_FALSE(readReportData(ReportKind::ArtistSong, connection, &error));
        EXPECT_TRUE(error.contains("no such table")) << error.toStdString();
    }
}

TEST(ReportData, AMissingCatalogueLeavesNoReportConnection) {
    ReportCatalogue catalogue;
    CatalogueDb::closeReportConnections();
    ASSERT_TRUE(QFile::remove(catalogue.catalogueFile()));
    CatalogueDb::openReportConnections();
    QString error;
    EXPECT_FALSE(
        readReportData(ReportKind::Listing, CatalogueDb::reportConnection(kListingConnection), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(catalogue.catalogueFile()));
}

} // namespace
