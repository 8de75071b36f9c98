#include "CatalogueRows.h"
#include "CliFixture.h"
#include "FakeServices.h"
#include "catalogue/core/CatalogueDb.h"
#include "catalogue/core/DiskTable.h"
#include "cli/CliCommands.h"
#include "cli/CommandLine.h"

#include <QSqlQuery>
#include <cstdio>

TEST_F(CommandLineTest, ARescanWantsReplaceOrAddAndLocateFindsTheFiles) {
    const QString catalogue = home.file("Cantabox.mdb");
    ASSERT_EQ(cantabox({"scan", disk, "--disk", "CD42"}).exitCode, 0);
    ASSERT_EQ(catalogueRows(catalogue).size(), 4);

    const CliRun refused = cantabox({"scan", disk, "--disk", "CD42"});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_EQ(refused.err, "cantabox: The disk \"CD42\" already has 4 songs in the catalogue. Nothing was "
                           "added: use --replace or --add.\n");
    EXPECT_EQ(catalogueRows(catalogue).size(), 4);
    EXPECT_EQ(cantabox({"scan", disk, "--disk", "CD42", "--replace", "--add"}).exitCode, 2);

    EXPECT_EQ(cantabox({"scan", disk, "--disk", "CD42", "--add"}).exitCode, 0);
    EXPECT_EQ(catalogueRows(catalogue).size(), 8);
    QFile::remove(disk + "Rock/Deep/Abba-Waterloo.MP3");
    EXPECT_EQ(cantabox({"scan", disk, "--disk", "CD42", "--replace"}).exitCode, 0);
    EXPECT_EQ(catalogueRows(catalogue).size(), 3);
    // Another disk's name is not asked about.
    EXPECT_EQ(cantabox({"scan", disk + "Rock", "--disk", "CD43"}).exitCode, 0);

    const CliRun located = cantabox({"locate", "--artist", "queen", "--disk", "CD42"});
    EXPECT_EQ(located.exitCode, 0) << located.err.toStdString();
    QStringList lines = located.out.split('\n', Qt::SkipEmptyParts);
    lines.sort();
    EXPECT_EQ(lines, (QStringList{"CD42\tmounted\t" + disk + "Queen - Bohemian_Rhapsody.mp3",
                                  "CD42\tmounted\t" + disk + "tagged.mp3"}));
}

TEST(Locate, TellsWhereEachFileIsAndWhichDisksAreAbsent) {
    TestHome home;
    home.makeCatalogue();
    FakeServices fakes;
    const QString now = home.path() + "/now/";
    id3fixtures::writeUntaggedFile(now, "Rock/a.mp3");
    fakes.drives.table = {{.root = now, .label = "", .uuid = "uuid-42"}};
    {
        const CatalogueDb db("test-locate");
        DiskTable::record(db.database(),
                          {"CD42", "uuid-42", "ext4", 1 << 20, "/media/me/CD42/", "2026-01-01"});
        QSqlQuery insert(db.database());
        insert.exec(
            "INSERT INTO MP3 VALUES ('CD42', '/media/me/CD42/Rock/a.mp3', 'Abba', 'S', ' ', ' ', ' '), "
            "('GONE', '/media/me/GONE/b.mp3', 'Blur', 'S', ' ', ' ', ' ')");
    }
    const CliContext context{CatalogueDb::catalogueFile()};
    struct Case {
        QStringList arguments;
        int exitCode;
        QString out;
    };
    const Case cases[] = {
        {{"--artist", "abba"}, 0, "CD42\tmounted\t" + now + "Rock/a.mp3\n"},
        {{"--artist", "blur"}, 4, "GONE\tabsent\t/media/me/GONE/b.mp3\n"},
        {{"--or", "--artist", "abba", "--song", "s"},
         4,
         "CD42\tmounted\t" + now + "Rock/a.mp3\nGONE\tabsent\t/media/me/GONE/b.mp3\n"},
        {{"--artist", "nobody"}, 1, ""},
        {{"stray"}, 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int exitCode = runLocate(c.arguments, context);
        std::fflush(stdout);
        const QString out = QString::fromStdString(testing::internal::GetCapturedStdout());
        const QString err = QString::fromStdString(testing::internal::GetCapturedStderr());
        EXPECT_EQ(exitCode, c.exitCode) << err.toStdString();
        EXPECT_EQ(out, c.out);
    }
}
