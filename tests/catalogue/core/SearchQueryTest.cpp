#include "catalogue/core/SearchQuery.h"

#include "CatalogueFixture.h"
#include "TestHome.h"
#include "catalogue/core/CatalogueDb.h"
#include "catalogue/core/Recordset.h"

#include <gtest/gtest.h>
#include <set>

namespace {

// Each fixture row's comment is its name, so that a case lists what it finds.
QList<FixtureRow> fixtureRows() {
    const auto row = [](const char* name, const char* artist, const char* path,
                        QVariant album = QStringLiteral("Al")) {
        return FixtureRow{QStringLiteral("CD1"),
                          QString::fromUtf8(path),
                          QString::fromUtf8(artist),
                          QStringLiteral("Song"),
                          album,
                          QStringLiteral("1990"),
                          QString::fromLatin1(name)};
    };
    return {
        row("queen", "Queen", "/m/Queen - Bohemian.mp3"),
        row("queenUpper", "QUEEN LIVE", "/m/live.MP3"),
        row("noAlbum", "Nobody", "/m/nobody.mp3", QVariant()),
        row("oconnor", "Sinead O'Connor", "/m/sinead.mp3"),
        row("wav", "Queen", "/m/queen.wav"),
        row("custom", "Björk", "/m/bjork.ogg"),
        row("percent", "100% Pure", "/m/pure.mp3"),
        row("underscore", "a_b", "/m/ab.mp3"),
        row("marker", "Money ¤", "/m/money.mp3"),
        row("backslash", "AC\\DC", "/m/acdc.mp3"),
    };
}

struct SearchCase {
    const char* what;
    SearchCriteria criteria;
    std::set<QString> found;
};

void PrintTo(const SearchCase& c, std::ostream* out) {
    *out << c.what;
}

SearchCriteria criteria(bool useAnd, const char* artist = "", const char* ext = "MP3",
                        const char* album = "") {
    SearchCriteria c;
    c.useAnd = useAnd;
    c.artist = QString::fromUtf8(artist);
    c.album = QString::fromUtf8(album);
    c.customExt = QString::fromUtf8(ext);
    return c;
}

class SearchQueryTest : public ::testing::TestWithParam<std::tuple<Engine, SearchCase>> {};

TEST_P(SearchQueryTest, FindsTheRowsOfTheCriteria) {
    const auto& [engine, c] = GetParam();
    TestHome home;
    insertRows(makeCatalogue(home, engine), fixtureRows());
    CatalogueDb db(QStringLiteral("search"));
    Recordset set(db.database(), buildSearchQuery(c.criteria, db.database()));
    std::set<QString> found;
    for (int i = 0; i < set.recordCount(); ++i)
        found.insert(set.valueAt(i, 6).toString());
    EXPECT_EQ(found, c.found) << c.what;
}

const std::set<QString> kAllMp3{QStringLiteral("queen"),   QStringLiteral("queenUpper"),
                                QStringLiteral("noAlbum"), QStringLiteral("oconnor"),
                                QStringLiteral("percent"), QStringLiteral("underscore"),
                                QStringLiteral("marker"),  QStringLiteral("backslash")};

INSTANTIATE_TEST_SUITE_P(
    Cases, SearchQueryTest,
    ::testing::Combine(
        kBothEngines,
        ::testing::Values(
            SearchCase{"all empty AND: every .mp3 row", criteria(true), kAllMp3},
            SearchCase{"an empty field of an AND search also matches a row without that value",
                       criteria(true, "nob"),
                       {QStringLiteral("noAlbum")}},
            SearchCase{"a filled field of an AND search never matches a row without that value",
                       criteria(true, "nob", "MP3", "%"),
                       {}},
            SearchCase{"all empty OR finds only a value holding the marker",
                       criteria(false),
                       {QStringLiteral("marker")}},
            SearchCase{"containment in any letter case",
                       criteria(true, "uee"),
                       {QStringLiteral("queen"), QStringLiteral("queenUpper")}},
            SearchCase{"letter case beyond ASCII, custom type",
                       criteria(true, "BJÖ", "ogg"),
                       {QStringLiteral("custom")}},
            SearchCase{"WAV", criteria(true, "", "WAV"), {QStringLiteral("wav")}},
            SearchCase{"OR reaches a row without album through another column",
                       criteria(false, "nob"),
                       {QStringLiteral("noAlbum")}},
            SearchCase{
                "a typed single quote is plain text", criteria(true, "o'c"), {QStringLiteral("oconnor")}},
            SearchCase{
                "a typed % keeps its wildcard meaning", criteria(true, "0%p"), {QStringLiteral("percent")}},
            SearchCase{
                "a typed _ matches one character", criteria(true, "a_b"), {QStringLiteral("underscore")}},
            SearchCase{"_ stands for one character",
                       criteria(true, "Q_een"),
                       {QStringLiteral("queen"), QStringLiteral("queenUpper")}},
            SearchCase{"a value with the marker is found by an OR search on another field",
                       criteria(false, "", "MP3", "Al"),
                       {QStringLiteral("queen"), QStringLiteral("queenUpper"), QStringLiteral("oconnor"),
                        QStringLiteral("percent"), QStringLiteral("underscore"), QStringLiteral("marker"),
                        QStringLiteral("backslash")}},
            SearchCase{
                "a backslash is plain text", criteria(true, "AC\\DC"), {QStringLiteral("backslash")}})),
    [](const ::testing::TestParamInfo<std::tuple<Engine, SearchCase>>& info) {
        return engineName({std::get<0>(info.param), info.index}) + "_" + std::to_string(info.index);
    });

TEST(SearchQueryText, NoTypedTextReachesTheStatement) {
    SearchCriteria c;
    const QString hostile = QStringLiteral("x' OR 1=1; DROP TABLE MP3; --");
    for (QString* field :
         {&c.artist, &c.song, &c.album, &c.year, &c.comment, &c.volum, &c.path, &c.customExt})
        *field = hostile;
    for (const bool useAnd : {true, false}) {
        c.useAnd = useAnd;
        const CatalogueQuery query = buildSearchQuery(c);
        EXPECT_FALSE(query.text().contains(QStringLiteral("DROP"))) << query.text().toStdString();
        EXPECT_EQ(query.bindings.size(), 8);
        EXPECT_EQ(query.bindings.first().toString(), u'%' + hostile + u'%');
        EXPECT_EQ(query.bindings.last().toString(), QStringLiteral("%.") + hostile + u'%');
    }
    EXPECT_EQ(
        buildSearchQuery(SearchCriteria{}).text(),
        QStringLiteral("SELECT fldArtist, fldPath, fldSong, fldVolum, fldAlbum, fldYear, fldComment FROM MP3 "
                       "WHERE fldPath LIKE ?"));
    c = SearchCriteria{};
    c.album = QStringLiteral("x");
    EXPECT_TRUE(
        buildSearchQuery(c).text().endsWith(QStringLiteral("WHERE fldAlbum LIKE ? AND fldPath LIKE ?")));
    c = SearchCriteria{};
    c.useAnd = false;
    c.artist = QStringLiteral("abba");
    const CatalogueQuery orQuery = buildSearchQuery(c);
    EXPECT_TRUE(
        orQuery.text().endsWith(QStringLiteral("WHERE (fldArtist LIKE ? OR fldPath LIKE ? OR fldSong LIKE ? "
                                               "OR fldVolum LIKE ? OR fldAlbum LIKE ? OR "
                                               "fldYear LIKE ? OR fldComment LIKE ?) AND (fldPath LIKE ?)")));
    EXPECT_EQ(orQuery.bindings[0].toString(), QStringLiteral("%abba%"));
    EXPECT_EQ(orQuery.bindings[1].toString(), QStringLiteral("%¤%"));
}

} // namespace
