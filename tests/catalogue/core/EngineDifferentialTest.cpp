// Random searches on a catalogue file and on the same rows on the test
// server give the same rows in the same order.
#include "CatalogueFixture.h"
#include "TestHome.h"
#include "TestServer.h"
#include "catalogue/core/CatalogueDb.h"
#include "catalogue/core/FindCriterion.h"
#include "catalogue/core/Recordset.h"
#include "catalogue/core/SearchQuery.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// Letters whose case folds beyond ASCII, the wildcards, a quote, a backslash.
const QStringList kAlphabet = {"a", "A", "q", "é", "É", "ø",  "Ø", "ü",
                               "Ü", "ß", "%", "_", "'", "\\", " ", "."};

QString randomText(std::mt19937& random, int maxLength) {
    QString text;
    const int length = std::uniform_int_distribution<int>(0, maxLength)(random);
    for (int i = 0; i < length; ++i)
        text += kAlphabet[std::uniform_int_distribution<qsizetype>(0, kAlphabet.size() - 1)(random)];
    return text;
}

QStringList rowsFound(const QString& location, const SearchCriteria& criteria) {
    CatalogueDb db(QStringLiteral("differential"), location);
    Recordset set(db.database(), buildSearchQuery(criteria, db.database()));
    QStringList found;
    for (int i = 0; i < set.recordCount(); ++i)
        found << set.valueAt(i, 6).toString();
    return found;
}

TEST(EngineDifferentialTest, RandomSearchesAndFindsGiveTheSameRowsOnBothEngines) {
    std::mt19937 random(21);
    TestHome home;
    const QString file = makeCatalogue(home, Engine::File);
    const QString server = TestServer::freshCatalogue();
    QList<FixtureRow> rows;
    for (int i = 0; i < 300; ++i) {
        const auto value = [&]() -> QVariant {
            if (random() % 12 == 0)
                return {}; // no value
            return randomText(random, 6);
        };
        rows << FixtureRow{value(),           QVariant(randomText(random, 6) + QStringLiteral(".mp3")),
                           value(),           value(),
                           value(),           value(),
                           QString::number(i)};
    }
    insertRows(file, rows);
    insertRows(server, rows);

    int withRows = 0;
    for (int round = 0; round < 150; ++round) {
        SearchCriteria criteria;
        criteria.useAnd = random() % 2 == 0;
        for (QString* field : {&criteria.artist, &criteria.song, &criteria.album, &criteria.year,
                               &criteria.volum, &criteria.path}) {
            if (random() % 3 == 0)
                *field = randomText(random, 3);
        }
        criteria.customExt = random() % 4 == 0 ? randomText(random, 2) : QStringLiteral("MP3");
        const QStringList expected = rowsFound(file, criteria);
        withRows += expected.isEmpty() ? 0 : 1;
        EXPECT_EQ(rowsFound(server, criteria), expected)
            << "round " << round << " artist '" << criteria.artist.toStdString() << "' song '"
            << criteria.song.toStdString() << "' ext '" << criteria.customExt.toStdString() << "'";
    }

    EXPECT_GT(withRows, 40) << "the searches find rows, not only nothing";

    // The editor's Find, which matches on the client, stops at the same rows.
    CatalogueDb fileDb(QStringLiteral("find-file"), file);
    CatalogueDb serverDb(QStringLiteral("find-server"), server);
    Recordset onFile(fileDb.database(), editorQuery());
    Recordset onServer(serverDb.database(), editorQuery());
    for (int round = 0; round < 50; ++round) {
        const QString criterion =
            FindCriterion::containing(QStringLiteral("fldArtist"), randomText(random, 2));
        onFile.moveFirst();
        onServer.moveFirst();
        onFile.find(criterion);
        onServer.find(criterion);
        EXPECT_EQ(onServer.absolutePosition(), onFile.absolutePosition()) << criterion.toStdString();
        if (onFile.hasCurrentRow() && onServer.hasCurrentRow()) {
            EXPECT_EQ(onServer.text(QStringLiteral("fldPath")), onFile.text(QStringLiteral("fldPath")));
        }
    }
}

} // namespace
