#include "catalogue/core/Recordset.h"

#include "CatalogueFixture.h"
#include "TestHome.h"
#include "catalogue/core/CatalogueDb.h"
#include "catalogue/core/EngineError.h"
#include "catalogue/core/FindCriterion.h"
#include "catalogue/core/SearchQuery.h"

#include <QSignalSpy>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <memory>

namespace {

class RecordsetTest : public ::testing::Test {
protected:
    void SetUp() override { home.makeCatalogue(); }

    /// Rows by artist; the artists name the order the editor shows.
    void fill(const QStringList& artists) {
        QList<FixtureRow> rows;
        for (const QString& artist : artists)
            rows << FixtureRow{QStringLiteral("DISK"),
                               QStringLiteral("/m/%1.mp3").arg(artist),
                               artist,
                               QStringLiteral("song of ") + artist,
                               QStringLiteral("alb"),
                               QStringLiteral("1999"),
                               QStringLiteral("c")};
        insertRows(catalogue(), rows);
    }
    QString catalogue() const { return home.file(QStringLiteral("Cantabox.mdb")); }
    Recordset& open() {
        db = std::make_unique<CatalogueDb>(QStringLiteral("test"));
        rs = std::make_unique<Recordset>(db->database(), editorQuery());
        return *rs;
    }

    TestHome home;
    std::unique_ptr<CatalogueDb> db;
    std::unique_ptr<Recordset> rs;
};

struct Step {
    const char* move;
    int position;
    bool bof;
    bool eof;
};

void apply(Recordset& rs, const std::string& move) {
    if (move == "first")
        rs.moveFirst();
    else if (move == "last")
        rs.moveLast();
    else if (move == "next")
        rs.moveNext();
    else if (move == "previous")
        rs.movePrevious();
}

TEST_F(RecordsetTest, MovesAndPositionCodesOnAFilledSet) {
    fill({QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("B")});
    Recordset& set = open();
    EXPECT_EQ(set.recordCount(), 3);
    EXPECT_EQ(set.absolutePosition(), 1);
    EXPECT_EQ(set.text(QStringLiteral("fldArtist")), QStringLiteral("A"));
    const Step steps[] = {{"next", 2, false, false},  {"next", 3, false, false},
                          {"next", -3, false, true},  {"previous", 3, false, false},
                          {"first", 1, false, false}, {"previous", -2, true, false},
                          {"last", 3, false, false}};
    QSignalSpy moves(&set, &Recordset::moveComplete);
    for (const Step& step : steps) {
        apply(set, step.move);
        EXPECT_EQ(set.absolutePosition(), step.position) << step.move;
        EXPECT_EQ(set.bof(), step.bof) << step.move;
        EXPECT_EQ(set.eof(), step.eof) << step.move;
    }
    EXPECT_EQ(moves.count(), int(std::size(steps)));
    set.moveNext();
    EXPECT_THROW(set.moveNext(), EngineError) << "past the end there is no row to move on from";
    EXPECT_THROW(set.value(QStringLiteral("fldArtist")), EngineError);
}

TEST_F(RecordsetTest, AnEmptySetIsAtBothEndsAndRefusesRowWork) {
    Recordset& set = open();
    EXPECT_TRUE(set.bof());
    EXPECT_TRUE(set.eof());
    EXPECT_EQ(set.recordCount(), 0);
    EXPECT_EQ(set.absolutePosition(), -2);
    set.moveFirst();
    set.moveLast();
    EXPECT_EQ(set.absolutePosition(), -2);
    EXPECT_THROW(set.moveNext(), EngineError);
    EXPECT_THROW(set.deleteCurrent(), EngineError);
    EXPECT_THROW(set.bookmark(), EngineError);
    try {
        set.deleteCurrent();
    } catch (const EngineError& error) {
        EXPECT_FALSE(error.description().isEmpty());
    }
}

TEST_F(RecordsetTest, OrdersArtistsAsAPersonExpects) {
    // No value first; letter case and accents do not count; texts equal in
    // that sense by their bytes; equal texts in table order.
    const QVariant artists[] = {QStringLiteral("Wham!"),      QVariant(),
                                QStringLiteral("b"),          QStringLiteral("Édith Piaf"),
                                QStringLiteral("a-ha"),       QStringLiteral("B"),
                                QStringLiteral("abba"),       QStringLiteral("ABBA"),
                                QStringLiteral(""),           QStringLiteral("Eagles"),
                                QStringLiteral("Ærøskøbing"), QStringLiteral("Zappa"),
                                QStringLiteral("b"),          QStringLiteral("Strauß"),
                                QStringLiteral("Strauss"),    QStringLiteral("abcdefghij"),
                                QStringLiteral("abcdefgh")};
    QList<FixtureRow> rows;
    for (const QVariant& artist : artists)
        rows << FixtureRow{{}, QString::number(rows.size()), artist, {}, {}, {}, {}};
    insertRows(catalogue(), rows);
    // A text that is not UTF-8, as another program may have stored it.
    execute(catalogue(), {"INSERT INTO MP3 (fldPath, fldArtist) VALUES ('17', CAST(X'436166E9' AS TEXT))"});
    Recordset& set = open();
    QStringList ours;
    for (set.moveFirst(); !set.eof(); set.moveNext())
        ours << set.text(QStringLiteral("fldPath"));
    EXPECT_EQ(ours, (QStringList{"1", "8", "4", "7", "6", "16", "15", "10", "5", "2", "12", "17", "9", "3",
                                 "14", "13", "0", "11"}));

    // The reports' SQL collation gives the same order.
    QStringList engines;
    QSqlQuery query(db->database());
    ASSERT_TRUE(
        query.exec(QStringLiteral("SELECT fldPath FROM MP3 ORDER BY fldArtist COLLATE human, rowid")));
    while (query.next())
        engines << query.value(0).toString();
    EXPECT_EQ(ours, engines);
}

TEST_F(RecordsetTest, FindsForwardWithTheCriterionSyntax) {
    fill({QStringLiteral("Sinead O'Connor"), QStringLiteral("ABBA"), QStringLiteral("Queen"),
          QStringLiteral("Queensryche")});
    Recordset& set = open();
    set.find(FindCriterion::containing(QStringLiteral("fldArtist"), QStringLiteral("o'co")));
    EXPECT_EQ(set.text(QStringLiteral("fldArtist")), QStringLiteral("Sinead O'Connor"));

    set.moveFirst();
    const QString queen = FindCriterion::containing(QStringLiteral("fldArtist"), QStringLiteral("UEE"));
    set.find(queen);
    EXPECT_EQ(set.absolutePosition(), 2);
    set.find(queen, 1);
    EXPECT_EQ(set.text(QStringLiteral("fldArtist")), QStringLiteral("Queensryche"));
    set.find(queen, 1);
    EXPECT_TRUE(set.eof());
    EXPECT_EQ(set.absolutePosition(), -3);

    set.moveFirst();
    EXPECT_THROW(set.find(QStringLiteral("fldArtist like 'open")), EngineError);
    EXPECT_THROW(set.find(QStringLiteral("fldNothing like 'x'")), EngineError);
    EXPECT_EQ(set.absolutePosition(), 1) << "a refused find does not move";
}

TEST_F(RecordsetTest, AddThenCancelReturnsAndAddThenUpdateLandsLast) {
    fill({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    Recordset& set = open();
    set.moveNext();
    const Recordset::Bookmark saved = set.bookmark();
    set.addNew();
    EXPECT_EQ(set.absolutePosition(), 4);
    EXPECT_TRUE(set.value(QStringLiteral("fldArtist")).isNull());
    set.setValue(QStringLiteral("fldArtist"), QStringLiteral("Dropped"));
    set.cancelUpdate();
    set.setBookmark(saved);
    EXPECT_EQ(set.text(QStringLiteral("fldArtist")), QStringLiteral("B"));
    EXPECT_EQ(set.recordCount(), 3);

    set.addNew();
    set.setValue(QStringLiteral("fldArtist"), QStringLiteral("0 first by name"));
    set.setValue(QStringLiteral("fldVolum"), QStringLiteral("NEW"));
    set.updateBatch();
    set.moveLast();
    EXPECT_EQ(set.text(QStringLiteral("fldArtist")), QStringLiteral("0 first by name")) << "not re-sorted";
    const auto rows = tableRows(catalogue(), QStringLiteral("fldArtist, fldVolum, fldAlbum"));
    ASSERT_EQ(rows.size(), 4);
    // A column the query leaves out is stored blank, as one space.
    EXPECT_EQ(rows.last(),
              (QStringList{QStringLiteral("0 first by name"), QStringLiteral("NEW"), QStringLiteral(" ")}));
    set.requery();
    EXPECT_EQ(set.text(QStringLiteral("fldArtist")), QStringLiteral("0 first by name"));
}

TEST_F(RecordsetTest, DeletingTheLastRowLeavesThePreviousAsLast) {
    fill({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    Recordset& set = open();
    set.moveLast();
    set.deleteCurrent();
    EXPECT_THROW(set.value(QStringLiteral("fldArtist")), EngineError) << "a deleted row is no current row";
    set.moveNext();
    EXPECT_TRUE(set.eof());
    set.moveLast();
    EXPECT_EQ(set.text(QStringLiteral("fldArtist")), QStringLiteral("B"));
    EXPECT_EQ(tableRows(catalogue(), QStringLiteral("fldArtist")),
              (QList<QStringList>{{QStringLiteral("A")}, {QStringLiteral("B")}}));

    set.moveFirst();
    set.deleteCurrent();
    set.moveNext();
    EXPECT_EQ(set.text(QStringLiteral("fldArtist")), QStringLiteral("B")) << "the next row takes its place";
}

TEST_F(RecordsetTest, LeavingARowWritesItsChangesToThatRowOnly) {
    // Two rows of identical content stay two rows.
    fill({QStringLiteral("Twin"), QStringLiteral("Twin")});
    Recordset& set = open();
    set.setValue(QStringLiteral("fldSong"), QStringLiteral("first"));
    EXPECT_EQ(tableRows(catalogue(), QStringLiteral("fldSong"))[0][0], QStringLiteral("song of Twin"))
        << "nothing is written while the row is current";
    set.moveNext();
    set.setValue(QStringLiteral("fldSong"), QStringLiteral("second"));
    set.movePrevious();
    EXPECT_EQ(tableRows(catalogue(), QStringLiteral("fldSong")),
              (QList<QStringList>{{QStringLiteral("first")}, {QStringLiteral("second")}}));

    set.setValue(QStringLiteral("fldSong"), QStringLiteral("discarded"));
    set.cancelUpdate();
    EXPECT_EQ(set.text(QStringLiteral("fldSong")), QStringLiteral("first"));
    set.moveNext();
    EXPECT_EQ(tableRows(catalogue(), QStringLiteral("fldSong"))[0][0], QStringLiteral("first"));
}

TEST_F(RecordsetTest, AnEngineFailureCarriesItsDescriptionAndKeepsTheRow) {
    fill({QStringLiteral("A"), QStringLiteral("B")});
    Recordset& set = open();
    execute(catalogue(), {QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON MP3 BEGIN "
                                         "SELECT RAISE(ABORT, 'the catalogue refuses changes'); END")});
    set.setValue(QStringLiteral("fldSong"), QStringLiteral("changed"));
    try {
        set.moveNext();
        FAIL() << "the write should have been refused";
    } catch (const EngineError& error) {
        EXPECT_EQ(error.description(), QStringLiteral("the catalogue refuses changes"));
    }
    EXPECT_EQ(set.absolutePosition(), 1);
    EXPECT_EQ(set.text(QStringLiteral("fldSong")), QStringLiteral("changed"));
    EXPECT_TRUE(set.hasPendingChanges());

    execute(catalogue(), {QStringLiteral("DELETE FROM MP3")});
    set.cancelUpdate();
    EXPECT_THROW(set.deleteCurrent(), EngineError) << "a row removed elsewhere cannot be deleted again";
}

TEST_F(RecordsetTest, AQueryOnAMissingTableFails) {
    execute(catalogue(), {QStringLiteral("DROP TABLE MP3")});
    try {
        open();
        FAIL();
    } catch (const EngineError& error) {
        EXPECT_TRUE(error.description().contains(QStringLiteral("no such table")));
    }
}

} // namespace
