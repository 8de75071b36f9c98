#include "catalogue/core/Recordset.h"

#include "CatalogueFixture.h"
#include "TestHome.h"
#include "catalogue/core/CatalogueDb.h"
#include "catalogue/core/CatalogueEngine.h"
#include "catalogue/core/EngineError.h"
#include "catalogue/core/FindCriterion.h"
#include "catalogue/core/SearchQuery.h"

#include <QSignalSpy>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <memory>

namespace {

class RecordsetTest : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override { location = makeCatalogue(home, GetParam()); }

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
    QString catalogue() const { return location; }
    bool onServer() const { return GetParam() == Engine::Server; }
    Recordset& open() {
        db = std::make_unique<CatalogueDb>(QStringLiteral("test"));
        rs = std::make_unique<Recordset>(db->database(), editorQuery());
        return *rs;
    }

    TestHome home;
    QString location;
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

TEST_P(RecordsetTest, MovesAndPositionCodesOnAFilledSet) {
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

TEST_P(RecordsetTest, AnEmptySetIsAtBothEndsAndRefusesRowWork) {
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

TEST_P(RecordsetTest, OrdersArtistsAsAPersonExpects) {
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
    // A text that is not UTF-8, as another program may have stored it (a
    // server keeps only UTF-8).
    if (!onServer())
        execute(catalogue(),
                {"INSERT INTO MP3 (fldPath, fldArtist) VALUES ('17', CAST(X'436166E9' AS TEXT))"});
    Recordset& set = open();
    QStringList ours;
    for (set.moveFirst(); !set.eof(); set.moveNext())
        ours << set.text(QStringLiteral("fldPath"));
    QStringList expected{"1", "8",  "4",  "7", "6", "16", "15", "10", "5",
                         "2", "12", "17", "9", "3", "14", "13", "0",  "11"};
    if (onServer())
        expected.removeOne(QStringLiteral("17"));
    EXPECT_EQ(ours, expected);

    // The reports' SQL collation gives the same order.
    QStringList engines;
    QSqlQuery query(db->database());
    const CatalogueEngine& engine = CatalogueEngine::of(db->database());
    ASSERT_TRUE(query.exec(QStringLiteral("SELECT fldPath FROM MP3 ORDER BY %1, %2")
                               .arg(engine.humanOrder(QStringLiteral("fldArtist")), engine.keyColumn())));
    while (query.next())
        engines << query.value(0).toString();
    EXPECT_EQ(ours, engines);
}

TEST_P(RecordsetTest, FindsForwardWithTheCriterionSyntax) {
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

TEST_P(RecordsetTest, AddThenCancelReturnsAndAddThenUpdateLandsLast) {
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

TEST_P(RecordsetTest, DeletingTheLastRowLeavesThePreviousAsLast) {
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

TEST_P(RecordsetTest, LeavingARowWritesItsChangesToThatRowOnly) {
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

TEST_P(RecordsetTest, AnEngineFailureCarriesItsDescriptionAndKeepsTheRow) {
    fill({QStringLiteral("A"), QStringLiteral("B")});
    Recordset& set = open();
    if (onServer())
        execute(catalogue(),
                {QStringLiteral("CREATE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS "
                                "$$BEGIN RAISE EXCEPTION 'the catalogue refuses changes'; END$$"),
                 QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON MP3 FOR EACH ROW "
                                "EXECUTE FUNCTION refuse()")});
    else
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

TEST_P(RecordsetTest, AQueryOnAMissingTableFails) {
    execute(catalogue(), {QStringLiteral("DROP TABLE MP3")});
    try {
        open();
        FAIL();
    } catch (const EngineError& error) {
        EXPECT_TRUE(error.description().contains(onServer() ? QStringLiteral("does not exist")
                                                            : QStringLiteral("no such table")))
            << error.description().toStdString();
    }
}

TEST_P(RecordsetTest, AnEditOfARowChangedOrDeletedElsewhereIsRefusedAndLosesNeitherEdit) {
    fill({QStringLiteral("A"), QStringLiteral("B")});
    Recordset& mine = open();
    CatalogueDb otherDb(QStringLiteral("other"), catalogue());
    Recordset theirs(otherDb.database(), editorQuery());

    theirs.setValue(QStringLiteral("fldSong"), QStringLiteral("theirs"));
    theirs.updateBatch();
    mine.setValue(QStringLiteral("fldSong"), QStringLiteral("mine"));
    try {
        mine.updateBatch();
        FAIL() << "a row changed elsewhere must not be overwritten";
    } catch (const EngineError& error) {
        EXPECT_TRUE(error.description().contains(QStringLiteral("changed since it was last read")));
    }
    EXPECT_EQ(mine.text(QStringLiteral("fldSong")), QStringLiteral("mine")) << "the refused edit is kept";
    EXPECT_EQ(tableRows(catalogue(), QStringLiteral("fldSong"))[0][0], QStringLiteral("theirs"));

    theirs.moveNext();
    theirs.deleteCurrent();
    mine.cancelUpdate();
    mine.moveNext();
    mine.setValue(QStringLiteral("fldSong"), QStringLiteral("gone"));
    EXPECT_THROW(mine.updateBatch(), EngineError) << "a row deleted elsewhere is not written again";
    EXPECT_EQ(tableRows(catalogue(), QStringLiteral("fldArtist")),
              (QList<QStringList>{{QStringLiteral("A")}}));

    mine.cancelUpdate();
    mine.requery();
    EXPECT_EQ(mine.recordCount(), 1) << "Refresh shows what others did";
    EXPECT_EQ(mine.text(QStringLiteral("fldSong")), QStringLiteral("theirs"));
}

INSTANTIATE_TEST_SUITE_P(Engines, RecordsetTest, kBothEngines, engineName);

} // namespace
