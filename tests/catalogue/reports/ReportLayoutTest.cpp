// The layout engine on data built in code: where the bands of each design
// stand, how rows break into pages, and what the field codes print.
#include "catalogue/reports/ReportDocument.h"
#include "catalogue/reports/ReportLayouts.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

constexpr int kPrintableHeight = 10000;
const QDate kDate(2026, 12, 18);

/// Rows with distinct paths, each a group of its own as the grouped command
/// gives them; for ArtistSong one group of all rows.
ReportData rows(ReportKind kind, int count) {
    ReportData data;
    const bool artistSong = kind == ReportKind::ArtistSong;
    data.columns = artistSong
                       ? QStringList{"fldArtist", "fldSong"}
                       : QStringList{"fldVolum", "fldPath", "fldArtist", "fldSong", "fldAlbum", "fldYear"};
    for (int i = 1; i <= count; ++i) {
        const QString n = QString::number(i);
        if (!artistSong)
            data.values << "CD1"
                        << "/cd/" + n + ".mp3";
        data.values << "Artist " + n << "Song " + n;
        if (!artistSong)
            data.values << ""
                        << "";
        if (!artistSong || data.groups.isEmpty())
            data.groups.append({i - 1, 0});
        ++data.groups.last().rowCount;
    }
    return data;
}

ReportDocument document(ReportKind kind, int count, int height = kPrintableHeight) {
    return ReportDocument(reportLayout(kind), rows(kind, count), kDate, height);
}

QList<int> detailsPerPage(const ReportDocument& doc) {
    QList<int> counts;
    for (int page = 0; page < doc.pageCount(); ++page) {
        int details = 0;
        for (const auto& band : doc.pageBands(page))
            details += band.kind == BandKind::Detail;
        counts.append(details);
    }
    return counts;
}

QList<BandKind> bandKinds(const ReportDocument& doc, int page) {
    QList<BandKind> kinds;
    for (const auto& band : doc.pageBands(page))
        kinds.append(band.kind);
    return kinds;
}

/// The item whose box starts at the point, or a null item.
PlacedItem itemAt(const QList<PlacedItem>& items, int left, int top) {
    for (const PlacedItem& item : items) {
        if (item.rect.topLeft() == QPoint(left, top))
            return item;
    }
    ADD_FAILURE() << "nothing stands at " << left << "," << top;
    return {};
}

class ReportLayoutTest : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

TEST_F(ReportLayoutTest, RowsBreakIntoPagesBelowTheHeadersAndAboveTheFooter) {
    struct Case {
        ReportKind kind;
        int rows;
        QList<int> detailsPerPage;
    };
    // Printable height 10000: rptListing has 1785 of headers on page 1, 1425 on
    // the others and a footer of 810 (rows of 240); rptFullListe places a group
    // header of 570 and a detail of 945 per song; ArtistSong 1620 / 300 of
    // headers, footer 510.
    const Case cases[] = {
        {ReportKind::Listing, 100, {30, 32, 32, 6}},
        {ReportKind::FullListe, 10, {4, 5, 1}},
        {ReportKind::ArtistSong, 100, {32, 38, 30}},
        // The report footer does not fit below the 32nd row: it opens page 2.
        {ReportKind::ArtistSong, 32, {32, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(reportName(c.kind).toStdString() + " " + std::to_string(c.rows));
        const ReportDocument doc = document(c.kind, c.rows);
        EXPECT_EQ(detailsPerPage(doc), c.detailsPerPage);
        for (int page = 0; page < doc.pageCount(); ++page) {
            const QList<ReportDocument::PlacedBand> bands = doc.pageBands(page);
            EXPECT_EQ(bands.at(page == 0 ? 1 : 0).kind, BandKind::PageHeader);
            EXPECT_EQ(bands.last().kind, BandKind::PageFooter);
            const int footerTop = bands.last().top;
            for (int b = 0; b + 1 < bands.size(); ++b) {
                const int height = doc.layout().band(bands.at(b).kind).height;
                EXPECT_LE(bands.at(b).top + height, footerTop) << "band " << b << " of page " << page + 1;
            }
        }
        EXPECT_EQ(bandKinds(doc, doc.pageCount() - 1).at(bandKinds(doc, doc.pageCount() - 1).size() - 2),
                  BandKind::ReportFooter);
    }
}

TEST_F(ReportLayoutTest, ListingPageOneStandsAsDesigned) {
    const ReportDocument doc = document(ReportKind::Listing, 100);
    const QList<PlacedItem> page = doc.pageItems(0);

    struct Expected {
        int left, top, width;
        QString text;
        bool bold;
    };
    const Expected expected[] = {
        {0, 0, 1701, "December 18, 2026", false},
        {1701, 0, 2834, "Cantabox", false},
        {0, 360, 8505, "Content of Cantabox", true},
        {0, 1494, 1290, "Artist:", true},
        {2268, 1494, 1290, "Song:", true},
        {4535, 1494, 1140, "Disk Name:", true},
        {5669, 1494, 1140, "Full path:", true},
        {0, 1785, 1701, "Artist 1", false},
        {1701, 1785, 2265, "Song 1", false},
        {3969, 1785, 1140, "CD1", false},
        {5102, 1785, 3402, "/cd/1.mp3", false},
        {0, 2025, 1701, "Artist 2", false},
        {0, 9757, 1440, "December 18, 2026", false},
        {6236, 9757, 555, "1", false},
        {6803, 9757, 570, "Of", false},
        {7370, 9757, 1140, "4", false},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.text.toStdString());
        const PlacedItem item = itemAt(page, e.left, e.top);
        EXPECT_EQ(item.text, e.text);
        EXPECT_EQ(item.rect.width(), e.width);
        EXPECT_EQ(item.font.bold, e.bold);
    }
    // A label may run on into the free room to its right, a field never.
    EXPECT_EQ(itemAt(page, 0, 0).room, 1701);
    EXPECT_EQ(itemAt(page, 0, 9757).room, 6236);
    EXPECT_EQ(itemAt(page, 5102, 1785).room, 3402);
    const PlacedItem heading = itemAt(page, 0, 360);
    EXPECT_EQ(heading.rect.height(), 570);
    EXPECT_DOUBLE_EQ(heading.font.pointSize, 26.25);
    EXPECT_TRUE(heading.font.italic);
    const PlacedItem rule = itemAt(page, 0, 1740);
    EXPECT_EQ(rule.kind, ReportItem::Kind::Line);
    EXPECT_EQ(rule.rect.width(), 8505);
    // Nothing of the report footer on a page that is not the last.
    for (const PlacedItem& item : page)
        EXPECT_NE(item.band, BandKind::ReportFooter);
}

TEST_F(ReportLayoutTest, EveryPageFooterCountsThePages) {
    for (const ReportKind kind : {ReportKind::Listing, ReportKind::FullListe}) {
        const ReportDocument doc = document(kind, 100);
        ASSERT_GT(doc.pageCount(), 2);
        for (int page = 0; page < doc.pageCount(); ++page) {
            const QList<PlacedItem> items = doc.pageItems(page);
            QStringList footer;
            for (const PlacedItem& item : items) {
                if (item.band == BandKind::PageFooter && item.rect.left() > 6000)
                    footer.append(item.text);
            }
            EXPECT_EQ(footer,
                      (QStringList{QString::number(page + 1), "Of", QString::number(doc.pageCount())}));
        }
    }
}

TEST_F(ReportLayoutTest, AnEmptyCatalogueGivesOnePageOfHeadersAndFooters) {
    for (const ReportKind kind : {ReportKind::Listing, ReportKind::FullListe, ReportKind::ArtistSong}) {
        SCOPED_TRACE(reportName(kind).toStdString());
        const ReportDocument doc = document(kind, 0);
        ASSERT_EQ(doc.pageCount(), 1);
        EXPECT_EQ(bandKinds(doc, 0), (QList<BandKind>{BandKind::ReportHeader, BandKind::PageHeader,
                                                      BandKind::ReportFooter, BandKind::PageFooter}));
        QStringList texts;
        for (const PlacedItem& item : doc.pageItems(0))
            texts.append(item.text);
        EXPECT_TRUE(texts.contains(QString::fromLatin1(kMakersNotice)));
        if (kind != ReportKind::ArtistSong) {
            EXPECT_EQ(texts.mid(texts.size() - 3), (QStringList{"1", "Of", "1"}));
        }
    }
}

TEST_F(ReportLayoutTest, ArtistSongFooterPrintsTheDateAndNoTitle) {
    const QList<PlacedItem> items = document(ReportKind::ArtistSong, 3).pageItems(0);
    EXPECT_EQ(itemAt(items, 0, kPrintableHeight - 510 + 270).text, "December 18, 2026");
    EXPECT_EQ(itemAt(items, 1695, kPrintableHeight - 510 + 270).text, "");
    EXPECT_EQ(itemAt(items, 0, 567).text, "Comlete MusicListing");
    EXPECT_TRUE(itemAt(items, 0, 567).font.underline);
}

TEST_F(ReportLayoutTest, ABandTallerThanThePageStillEnds) {
    // A page with room for the headers only: each row goes on a page of its own
    // instead of the layout opening empty pages without end.
    const ReportDocument doc = document(ReportKind::Listing, 3, 1785 + 810 + 100);
    EXPECT_EQ(detailsPerPage(doc), (QList<int>{1, 1, 1, 0}));
}

TEST(FieldCodes, TheDateIsTheLongFormWithoutTheWeekday) {
    const struct {
        QLocale locale;
        QString printed;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "December 18, 2026"},
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "18 December 2026"},
        {QLocale(QLocale::German, QLocale::Germany), "18. Dezember 2026"},
        {QLocale(QLocale::NorwegianBokmal, QLocale::Norway), "18. desember 2026"},
        {QLocale::c(), "18 December 2026"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(reportDate(kDate, c.locale), c.printed) << c.locale.name().toStdString();
}

TEST(FieldCodes, ReplaceTheirValuesAndLeaveOtherTextAlone) {
    const FieldCodeValues values{"18 December 2026", "Cantabox", 3, 12};
    const struct {
        QString text;
        QString printed;
    } cases[] = {
        {"%p Of %P", "3 Of 12"},
        {"%D", "18 December 2026"},
        {"%i", "Cantabox"},
        {"Page %p", "Page 3"},
        {"100%", "100%"},
        {"%%p", "%p"},
        {"%x and %", "%x and %"},
        {"%%%P", "%12"},
        {"", ""},
        {"%D, %i", "18 December 2026, Cantabox"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(expandFieldCodes(c.text, values), c.printed) << c.text.toStdString();
}

TEST_F(ReportLayoutTest, DataIsPrintedAsItStandsWithoutFieldCodes) {
    ReportData data = rows(ReportKind::ArtistSong, 1);
    data.values[1] = "100%P %D";
    const ReportDocument doc(reportLayout(ReportKind::ArtistSong), data, kDate, kPrintableHeight);
    EXPECT_EQ(itemAt(doc.pageItems(0), 3405, 1620).text, "100%P %D");
}

} // namespace
