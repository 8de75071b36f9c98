#include "catalogue/core/SearchIndex.h"

#include "CatalogueFixture.h"
#include "CatalogueRows.h"
#include "TestHome.h"
#include "catalogue/core/CatalogueDb.h"
#include "catalogue/core/FindCriterion.h"
#include "catalogue/core/Recordset.h"
#include "catalogue/core/SearchQuery.h"
#include "catalogue/core/TrigramFolding.h"
#include "catalogue/core/TrigramIndex.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <gtest/gtest.h>
#include <random>

namespace {

/// Words of the random catalogues: letter case beyond ASCII, letters the
/// engine folds otherwise than the catalogue does (the Kelvin sign, the long
/// s, rounded Cyrillic o, Georgian capitals), quotes, wildcards, the marker.
const QStringList kWords = {
    QStringLiteral("Queen"),
    QStringLiteral("queen"),
    QStringLiteral("QUEEN"),
    QStringLiteral("Björk"),
    QStringLiteral("BJÖRK"),
    QStringLiteral("Édith"),
    QStringLiteral("édith"),
    QStringLiteral("Piaf"),
    QStringLiteral("Straße"),
    QStringLiteral("STRASSE"),
    QStringLiteral("Σοφία"),
    QStringLiteral("σοφίας"),
    QStringLiteral("O'Connor"),
    QStringLiteral("o'connor"),
    QStringLiteral("100%"),
    QStringLiteral("a_b"),
    QStringLiteral("A_B"),
    QStringLiteral("50% off"),
    QStringLiteral("Mötley"),
    QStringLiteral("Crüe"),
    QStringLiteral("Sigur Rós"),
    QStringLiteral("Ørjan"),
    QStringLiteral("øst"),
    QStringLiteral("Kelvin"),
    QStringLiteral("\u212Aelvin"),
    QStringLiteral("\u017Fong"),
    QStringLiteral("Вода"),
    QStringLiteral("вода"),
    QStringLiteral("в\u1C82да"),
    QStringLiteral("\u10D0\u10D1\u10D2"),
    QStringLiteral("\u1C90\u1C91\u1C92"),
    QStringLiteral("Money ¤"),
    QStringLiteral("¤"),
    QStringLiteral("abba"),
    QStringLiteral("ABBA"),
    QStringLiteral("Wham!"),
};

class RandomCatalogue {
public:
    explicit RandomCatalogue(unsigned seed) : m_random(seed) {}

    QString words(int most) {
        QStringList parts;
        const int count = pick(most) + 1;
        for (int i = 0; i < count; ++i)
            parts << kWords[pick(int(kWords.size()))];
        return parts.join(pick(2) ? QStringLiteral(" ") : QStringLiteral("-"));
    }
    /// A value: mostly words, sometimes blank, empty or missing.
    QVariant value() {
        switch (pick(12)) {
        case 0:
            return QVariant();
        case 1:
            return QStringLiteral(" ");
        case 2:
            return QString();
        default:
            return words(3);
        }
    }
    FixtureRow row(int n) {
        static const QStringList extensions = {QStringLiteral(".mp3"), QStringLiteral(".MP3"),
                                               QStringLiteral(".wav"), QStringLiteral(".mp3x"),
                                               QStringLiteral(".ogg")};
        const QString artist = words(2);
        const QString song = words(3);
        return FixtureRow{QStringLiteral("CD%1").arg(n / 50),
                          QStringLiteral("/media/CD%1/%2 - %3%4")
                              .arg(n / 50)
                              .arg(artist, song, extensions[pick(int(extensions.size()))]),
                          pick(15) ? QVariant(artist) : QVariant(),
                          song,
                          value(),
                          pick(3) ? QVariant(QString::number(1960 + pick(60))) : value(),
                          value()};
    }

    /// A criterion: a piece of a value the catalogue holds, as a user types
    /// it (another letter case, a wildcard), or now and then a whole word.
    QString criterion(const QList<FixtureRow>& rows, int column) {
        const FixtureRow& row = rows[pick(int(rows.size()))];
        const QVariant values[] = {row.artist, row.path, row.song,   row.volum,
                                   row.album,  row.year, row.comment};
        QString text = values[column].toString();
        if (text.isEmpty() || pick(8) == 0)
            text = kWords[pick(int(kWords.size()))];
        const QList<uint> characters = text.toUcs4();
        const int length = std::min<int>(int(characters.size()), 1 + pick(8));
        const int start = pick(int(characters.size()) - length + 1);
        text = QString::fromUcs4(reinterpret_cast<const char32_t*>(characters.constData()) + start, length);
        switch (pick(6)) {
        case 0:
            text = text.toUpper();
            break;
        case 1:
            text = text.toLower();
            break;
        case 2:
            if (text.size() > 2)
                text[pick(int(text.size()))] = u'_';
            break;
        case 3:
            if (text.size() > 2)
                text.insert(pick(int(text.size())), u'%');
            break;
        default:
            break;
        }
        return text;
    }
    SearchCriteria criteria(const QList<FixtureRow>& rows) {
        static const QStringList types = {QStringLiteral("MP3"), QStringLiteral("mp3"), QStringLiteral("wav"),
                                          QString(), QStringLiteral("MP3X")};
        SearchCriteria c;
        c.useAnd = pick(2) == 0;
        c.customExt = types[pick(int(types.size()))];
        QString* fields[] = {&c.artist, &c.path, &c.song, &c.volum, &c.album, &c.year, &c.comment};
        const int filled = pick(3) + (c.useAnd ? 0 : 1);
        for (int i = 0; i < filled; ++i) {
            const int column = pick(7);
            *fields[column] = criterion(rows, column);
        }
        return c;
    }
    int pick(int below) { return below <= 0 ? 0 : int(m_random() % unsigned(below)); }

private:
    std::mt19937 m_random;
};

QList<QStringList> rowsOf(const Recordset& set) {
    QList<QStringList> rows;
    for (int r = 0; r < set.recordCount(); ++r) {
        QStringList row;
        for (int c = 0; c < set.fieldCount(); ++c) {
            const QVariant value = set.valueAt(r, c);
            row << (value.isNull() ? QStringLiteral("<null>") : value.toString());
        }
        rows << row;
    }
    return rows;
}

QString described(const SearchCriteria& c) {
    return QStringLiteral(
               "%1 artist=[%2] path=[%3] song=[%4] disk=[%5] album=[%6] year=[%7] comment=[%8] type=[%9]")
        .arg(c.useAnd ? QStringLiteral("AND") : QStringLiteral("OR"), c.artist, c.path, c.song, c.volum,
             c.album, c.year, c.comment, c.customExt);
}

/// The quoted texts of a full-text query.
QStringList quotedTokens(const QString& match) {
    QStringList tokens;
    static const QRegularExpression quoted(QStringLiteral("\"((?:[^\"]|\"\")*)\""));
    for (const QRegularExpressionMatch& found : quoted.globalMatch(match))
        tokens << found.captured(1).replace(QStringLiteral("\"\""), QStringLiteral("\""));
    return tokens;
}

bool narrowedByFullText(const CatalogueQuery& query) {
    return query.condition.startsWith(QStringLiteral("rowid IN (SELECT rowid FROM MP3Search WHERE"));
}

/// Whether the full-text table holds exactly what table MP3 holds.
bool fullTextMatchesTable(const QString& catalogue) {
    CatalogueDb db(QStringLiteral("check"), catalogue);
    return QSqlQuery(db.database())
        .exec(QStringLiteral("INSERT INTO MP3Search(MP3Search, rank) VALUES ('integrity-check', 1)"));
}

qint64 notedChanges(const QString& catalogue) {
    CatalogueDb db(QStringLiteral("check"), catalogue);
    QSqlQuery query(db.database());
    return query.exec(QStringLiteral("SELECT count(*) FROM MP3SearchChanges")) && query.next()
               ? query.value(0).toLongLong()
               : -1;
}

class SearchIndexTest : public ::testing::Test {
protected:
    void SetUp() override { home.makeCatalogue(); }
    QString catalogue() const { return home.file(QStringLiteral("Cantabox.mdb")); }

    /// Searches with and without the index, expecting the same rows.
    void expectSameRows(const SearchCriteria& criteria, int* narrowed = nullptr) {
        if (!searchDb)
            searchDb = std::make_unique<CatalogueDb>(QStringLiteral("search"), catalogue());
        const std::unique_ptr<TrigramIndex> index = TrigramIndex::open(searchDb->database(), 0);
        ASSERT_NE(index, nullptr);
        const CatalogueQuery indexedQuery = buildSearchQuery(criteria, index.get());
        if (narrowedByFullText(indexedQuery)) {
            if (narrowed)
                ++*narrowed;
            for (const QString& token : quotedTokens(indexedQuery.bindings.first().toString()))
                EXPECT_EQ(token.toUcs4().size(), 3)
                    << token.toStdString() << " in " << described(criteria).toStdString();
        }
        const Recordset plain(searchDb->database(), buildSearchQuery(criteria));
        const Recordset indexed(searchDb->database(), indexedQuery);
        EXPECT_EQ(rowsOf(indexed), rowsOf(plain)) << described(criteria).toStdString();
    }

    TestHome home;
    std::unique_ptr<CatalogueDb> searchDb;
};

TEST_F(SearchIndexTest, RandomSearchesGiveThePatternMatchsRowsInItsOrder) {
    RandomCatalogue random(20240518);
    QList<FixtureRow> rows;
    for (int n = 0; n < 3000; ++n)
        rows << random.row(n);
    // Half the rows are in the full-text table, half only noted as changed.
    insertRows(catalogue(), rows.mid(0, 1500));
    {
        CatalogueDb db(QStringLiteral("build"), catalogue());
        ASSERT_TRUE(TrigramIndex::ensure(db.database()));
    }
    insertRows(catalogue(), rows.mid(1500));
    execute(catalogue(), {QStringLiteral("UPDATE MP3 SET fldArtist = upper(fldArtist) WHERE rowid % 7 = 0"),
                          QStringLiteral("DELETE FROM MP3 WHERE rowid % 11 = 0")});

    int narrowed = 0;
    for (int i = 0; i < 300; ++i)
        expectSameRows(random.criteria(rows), &narrowed);
    EXPECT_GT(narrowed, 100) << "most searches go through the full-text table";
}

TEST_F(SearchIndexTest, RandomFindsStopAtThePatternMatchsRows) {
    RandomCatalogue random(7);
    QList<FixtureRow> rows;
    // More rows than a find tries one by one before it asks the index.
    for (int n = 0; n < 4000; ++n)
        rows << random.row(n);
    insertRows(catalogue(), rows);
    // A rowid this high makes the catalogue count as large enough for the
    // index to be asked.
    execute(catalogue(),
            {QStringLiteral("INSERT INTO MP3 (rowid, fldArtist, fldSong) VALUES (%1, 'Queen', 'x')")
                 .arg(TrigramIndex::kWorthwhileRows)});
    {
        CatalogueDb db(QStringLiteral("build"), catalogue());
        ASSERT_TRUE(TrigramIndex::ensure(db.database()));
    }
    const QString plainFile = home.file(QStringLiteral("plain.mdb"));
    ASSERT_TRUE(QFile::copy(catalogue(), plainFile));
    execute(plainFile,
            {QStringLiteral("DROP TRIGGER MP3SearchInsert"), QStringLiteral("DROP TABLE MP3Search")});

    CatalogueDb indexedDb(QStringLiteral("indexed"), catalogue());
    CatalogueDb plainDb(QStringLiteral("plain"), plainFile);
    ASSERT_NE(SearchIndex::open(indexedDb.database()), nullptr);
    ASSERT_EQ(SearchIndex::open(plainDb.database()), nullptr);
    Recordset indexed(indexedDb.database(), editorQuery());
    Recordset plain(plainDb.database(), editorQuery());
    for (int i = 0; i < 150; ++i) {
        const bool onArtist = random.pick(2) == 0;
        const QString criterion =
            FindCriterion::containing(onArtist ? QStringLiteral("fldArtist") : QStringLiteral("fldSong"),
                                      random.criterion(rows, onArtist ? 0 : 2));
        QList<int> found[2];
        Recordset* sets[] = {&indexed, &plain};
        for (int side = 0; side < 2; ++side) {
            sets[side]->moveFirst();
            sets[side]->find(criterion);
            found[side] << sets[side]->absolutePosition();
            for (int again = 0; again < 3 && sets[side]->hasCurrentRow(); ++again) {
                sets[side]->find(criterion, 1);
                found[side] << sets[side]->absolutePosition();
            }
        }
        EXPECT_EQ(found[0], found[1]) << criterion.toStdString();
    }
}

TEST_F(SearchIndexTest, AShortPatternBesideATrigramOneNeverReachesTheFullTextQuery) {
    // Debian 12's engine crashes on a full-text query that ANDs a pattern of
    // fewer than three characters on one column with a trigram pattern on
    // another: the short one must stay with the pattern match.
    insertRows(catalogue(), {{QStringLiteral("CD1"), QStringLiteral("/m/a.mp3"), QStringLiteral("Queen"),
                              QStringLiteral("Bohemian Rhapsody"), QStringLiteral("Night"),
                              QStringLiteral("1975"), QStringLiteral(" ")},
                             {QStringLiteral("CD1"), QStringLiteral("/m/b.mp3"), QStringLiteral("Abba"),
                              QStringLiteral("Rhapsody in Blue"), QStringLiteral("X"), QStringLiteral("1975"),
                              QStringLiteral(" ")}});
    SearchCriteria c;
    c.artist = QStringLiteral("qu");
    c.song = QStringLiteral("rhap");
    CatalogueDb db(QStringLiteral("search"), catalogue());
    const std::unique_ptr<TrigramIndex> index = TrigramIndex::open(db.database(), 0);
    ASSERT_NE(index, nullptr);
    const CatalogueQuery query = buildSearchQuery(c, index.get());
    ASSERT_TRUE(narrowedByFullText(query));
    const QString match = query.bindings.first().toString();
    EXPECT_FALSE(match.contains(QStringLiteral("fldArtist"))) << match.toStdString();
    for (const QString& token : quotedTokens(match))
        EXPECT_EQ(token.size(), 3) << match.toStdString();
    const Recordset found(db.database(), query);
    ASSERT_EQ(found.recordCount(), 1);
    EXPECT_EQ(found.valueAt(0, 0).toString(), QStringLiteral("Queen"));

    expectSameRows(c);
    c.useAnd = false;
    expectSameRows(c);
    c.song = QStringLiteral("rh");
    expectSameRows(c);
}

TEST_F(SearchIndexTest, FollowsEveryChangeWhicheverProgramWritesTheTable) {
    RandomCatalogue random(99);
    QList<FixtureRow> rows;
    for (int n = 0; n < 300; ++n)
        rows << random.row(n);
    insertRows(catalogue(), rows);
    {
        CatalogueDb db(QStringLiteral("build"), catalogue());
        ASSERT_TRUE(TrigramIndex::ensure(db.database()));
    }
    ASSERT_TRUE(fullTextMatchesTable(catalogue()));

    // The editor and the grid: add, change and delete through a recordset.
    {
        CatalogueDb db(QStringLiteral("edit"), catalogue());
        Recordset set(db.database(), editorQuery());
        set.addNew();
        set.setValue(QStringLiteral("fldArtist"), QStringLiteral("Zebulon Quixote"));
        set.setValue(QStringLiteral("fldPath"), QStringLiteral("/m/zq.mp3"));
        set.updateBatch();
        set.moveFirst();
        set.setValue(QStringLiteral("fldSong"), QStringLiteral("Xylophone Quartet"));
        set.moveNext();
        set.deleteCurrent();
    }
    // Another program, through the engine's own shell, trusting no virtual table.
    execute(catalogue(), {QStringLiteral("PRAGMA trusted_schema = OFF"),
                          QStringLiteral("INSERT INTO MP3 VALUES ('CD9', '/m/new.mp3', 'Quokka Band', "
                                         "'Jumping', ' ', ' ', ' ')"),
                          QStringLiteral("UPDATE MP3 SET fldAlbum = 'Quintessence' WHERE rowid % 5 = 0"),
                          QStringLiteral("DELETE FROM MP3 WHERE rowid % 13 = 0"),
                          QStringLiteral("INSERT OR REPLACE INTO MP3 (rowid, fldArtist, fldPath) VALUES "
                                         "(3, 'Quasar', '/m/q.mp3')"),
                          QStringLiteral("UPDATE OR REPLACE MP3 SET rowid = 4 WHERE rowid = 6")});
    EXPECT_GT(notedChanges(catalogue()), 0);
    const auto searches = [&] {
        for (const char* text : {"quixote", "xylophone", "quokka", "quintess", "quasar", "queen", "bjö"}) {
            for (const bool useAnd : {true, false}) {
                SearchCriteria c;
                c.useAnd = useAnd;
                c.artist = QString::fromUtf8(text);
                c.song = useAnd ? QString() : QString::fromUtf8(text);
                c.album = useAnd ? QString() : QString::fromUtf8(text);
                c.customExt = QStringLiteral("mp3");
                expectSameRows(c);
            }
        }
    };
    searches();

    {
        CatalogueDb db(QStringLiteral("catch up"), catalogue());
        ASSERT_TRUE(TrigramIndex::catchUp(db.database()));
    }
    EXPECT_EQ(notedChanges(catalogue()), 0);
    EXPECT_TRUE(fullTextMatchesTable(catalogue()));
    searches();

    // The engine's VACUUM keeps the rowids the index names.
    execute(catalogue(), {QStringLiteral("VACUUM")});
    EXPECT_TRUE(fullTextMatchesTable(catalogue()));
    searches();
}

TEST_F(SearchIndexTest, AnOlderCatalogueIsSearchedByPatternUntilItsIndexIsBuilt) {
    // A catalogue as an older version made it: table MP3 alone.
    const QString older = home.file(QStringLiteral("older.mdb"));
    writeOlderCatalogue(older, {});
    RandomCatalogue random(3);
    QList<FixtureRow> rows;
    for (int n = 0; n < 200; ++n)
        rows << random.row(n);
    insertRows(older, rows);

    CatalogueDb db(QStringLiteral("older"), older);
    EXPECT_EQ(TrigramIndex::state(db.database()), TrigramIndex::State::Missing);
    EXPECT_EQ(TrigramIndex::open(db.database(), 0), nullptr);
    EXPECT_FALSE(TrigramIndex::catchUp(db.database()));
    QList<qint64> reported;
    ASSERT_TRUE(TrigramIndex::ensure(db.database(), [&](qint64 done, qint64 total) {
        reported << done << total;
        return true;
    }));
    EXPECT_EQ(reported.mid(reported.size() - 2), (QList<qint64>{200, 200}));
    EXPECT_EQ(TrigramIndex::state(db.database()), TrigramIndex::State::Ready);
    EXPECT_TRUE(fullTextMatchesTable(older));

    // An index another version made differently is made anew.
    execute(older,
            {QStringLiteral("DROP TRIGGER MP3SearchUpdate"),
             QStringLiteral("CREATE TRIGGER MP3SearchUpdate AFTER UPDATE ON MP3 BEGIN SELECT 1; END")});
    EXPECT_EQ(TrigramIndex::state(db.database()), TrigramIndex::State::Missing);
    ASSERT_TRUE(TrigramIndex::ensure(db.database()));
    EXPECT_EQ(TrigramIndex::state(db.database()), TrigramIndex::State::Ready);
}

TEST_F(SearchIndexTest, AStoppedBuildLeavesTheCatalogueAsItWas) {
    const QString older = home.file(QStringLiteral("older.mdb"));
    writeOlderCatalogue(older, {});
    insertRows(older,
               {{QStringLiteral("CD1"), QStringLiteral("/m/a.mp3"), QStringLiteral("Queen"),
                 QStringLiteral("Song"), QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" ")}});
    CatalogueDb db(QStringLiteral("older"), older);
    QString reason;
    EXPECT_FALSE(TrigramIndex::build(
        db.database(), [](qint64, qint64) { return false; }, &reason));
    EXPECT_FALSE(reason.isEmpty());
    QSqlQuery objects(db.database());
    ASSERT_TRUE(objects.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) && objects.next());
    EXPECT_EQ(objects.value(0).toInt(), 1);
}

TEST(TrigramFoldingTest, NoCharacterBeyondTheTablesRangeChangesUnderFolding) {
    ASSERT_NE(TrigramFolding::instance(), nullptr);
    for (char32_t c = TrigramFolding::kLastCasedCodePoint + 1; c < 0x110000; ++c)
        ASSERT_EQ(QChar::toCaseFolded(c), c) << std::hex << unsigned(c);
}

} // namespace
