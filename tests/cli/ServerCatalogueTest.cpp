// The command line on a catalogue on the test run's PostgreSQL server: the
// tables made by init, rows moved both ways by copy, the same output as on a
// file, and two programs scanning into it at once.
#include "CatalogueRows.h"
#include "CliFixture.h"
#include "TestCatalogue.h"
#include "TestServer.h"

#include <QCoreApplication>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

class ServerCatalogueTest : public CommandLineTest {
protected:
    QString file() const { return home.file("Cantabox.mdb"); }
};

TEST_F(ServerCatalogueTest, InitCopyBothWaysAndTheSameOutputAsOnAFile) {
    const QString server = TestServer::freshCatalogue(false);
    const CliRun before = cantabox({"search", "--catalogue", server});
    EXPECT_EQ(before.exitCode, 1);
    EXPECT_TRUE(before.err.contains("no tables yet (cantabox init makes them)")) << before.err.toStdString();
    EXPECT_EQ(cantabox({"init", "--catalogue", server}).exitCode, 0);
    EXPECT_EQ(cantabox({"init", "--catalogue", server}).exitCode, 1) << "a second init changes nothing";

    ASSERT_EQ(cantabox({"scan", disk, "--disk", "MUSIC"}).exitCode, 0);
    const QList<QStringList> rows = catalogueRows(file());
    ASSERT_EQ(rows.size(), 4);
    const CliRun copied = cantabox({"copy", file(), server});
    EXPECT_EQ(copied.exitCode, 0) << copied.err.toStdString();
    EXPECT_EQ(copied.out, "4 songs copied to " + server + "\n");
    EXPECT_EQ(catalogueRows(server), rows);
    EXPECT_EQ(catalogueQuery(server, "SELECT fldVolum, fldMountPoint <> '' FROM Disk"),
              (QList<QStringList>{{"MUSIC", "t"}}));

    const CliRun again = cantabox({"copy", file(), server});
    EXPECT_EQ(again.exitCode, 2) << "a copy never doubles a catalogue by mistake";
    EXPECT_TRUE(again.err.contains("already holds 4 songs")) << again.err.toStdString();
    EXPECT_EQ(cantabox({"copy", "--add", file(), server}).exitCode, 0);
    EXPECT_EQ(catalogueRows(server).size(), 8);
    EXPECT_EQ(cantabox({"copy", "--replace", file(), server}).exitCode, 0);
    EXPECT_EQ(catalogueRows(server), rows);

    // Every search form prints the same bytes from either engine.
    for (const QStringList& criteria : {QStringList{}, QStringList{"--artist", "que"},
                                        QStringList{"--or", "--song", "WATER", "--path", "rock"},
                                        QStringList{"--format", "json", "--artist", "%"}}) {
        const CliRun onFile = cantabox(QStringList{"search"} + criteria);
        const CliRun onServer = cantabox(QStringList{"search", "--catalogue", server} + criteria);
        EXPECT_EQ(onServer.exitCode, onFile.exitCode) << criteria.join(' ').toStdString();
        EXPECT_EQ(onServer.out, onFile.out) << criteria.join(' ').toStdString();
    }

    home.ship("Cantabox.dat"); // a missing file is made from the template
    const QString back = home.file("back.mdb");
    const CliRun copiedBack = cantabox({"copy", server, back});
    EXPECT_EQ(copiedBack.exitCode, 0) << copiedBack.err.toStdString();
    EXPECT_EQ(catalogueRows(back), rows);
    EXPECT_EQ(catalogueQuery(back, "SELECT fldVolum FROM Disk"), (QList<QStringList>{{"MUSIC"}}));
}

TEST_F(ServerCatalogueTest, ALoginTheServerRefusesShowsItsMessage) {
    QString folder = *TestServer::folder();
    const CliRun refused =
        cantabox({"search", "--catalogue", QString("host=%1 dbname=postgres user=nobody").arg(folder)});
    EXPECT_EQ(refused.exitCode, 3);
    EXPECT_TRUE(refused.err.contains("role \"nobody\" does not exist")) << refused.err.toStdString();
    const CliRun unreadable = cantabox({"search", "--catalogue", "host=x port=notanumber"});
    EXPECT_EQ(unreadable.exitCode, 3);
    EXPECT_TRUE(unreadable.err.contains("port")) << unreadable.err.toStdString();
}

TEST_F(ServerCatalogueTest, InitRefusesADatabaseThatFoldsLetterCaseInAsciiOnly) {
    const QString folder = *TestServer::folder();
    const QString name = QString("ascii_%1").arg(QCoreApplication::applicationPid());
    catalogueQuery(TestServer::baseConnection(folder),
                   "CREATE DATABASE " + name +
                       " ENCODING 'UTF8' TEMPLATE template0 LC_CTYPE 'C' LC_COLLATE 'C'");
    const QString server = QString("host=%1 dbname=%2 user=postgres").arg(folder, name);
    const CliRun refused = cantabox({"init", "--catalogue", server});
    EXPECT_EQ(refused.exitCode, 3);
    EXPECT_TRUE(refused.err.contains("character type (C) folds letter case in ASCII only"))
        << refused.err.toStdString();
    EXPECT_EQ(catalogueQuery(server, "SELECT to_regclass('mp3') IS NULL"), (QList<QStringList>{{"t"}}))
        << "nothing is made in it";
}

TEST_F(ServerCatalogueTest, ProgramsScanningAtOnceLoseNoRowAndRecordASharedDiskOnce) {
    const QString server = TestServer::freshCatalogue();
    constexpr int kSongs = 150;
    for (const char* folder : {"a", "b"}) {
        for (int i = 0; i < kSongs; ++i)
            id3fixtures::writeUntaggedFile(home.path() + "/" + folder + "/",
                                           QString("Artist %1 - Song %2.mp3").arg(folder).arg(i));
    }
    // Two disks of their own, and two programs adding the same disk at once.
    const QList<QStringList> scans = {{"scan", home.path() + "/a", "--disk", "A"},
                                      {"scan", home.path() + "/b", "--disk", "B"},
                                      {"scan", home.path() + "/a", "--disk", "SHARED", "--add"},
                                      {"scan", home.path() + "/a", "--disk", "SHARED", "--add"}};
    std::vector<std::unique_ptr<QProcess>> running;
    for (const QStringList& scan : scans) {
        running.push_back(std::make_unique<QProcess>());
        running.back()->start(CANTABOX_EXECUTABLE, QStringList{"--catalogue", server} + scan);
    }
    for (auto& process : running) {
        ASSERT_TRUE(process->waitForFinished(60000));
        EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardError().toStdString();
    }
    EXPECT_EQ(catalogueQuery(server, "SELECT fldVolum, count(*) FROM MP3 GROUP BY fldVolum ORDER BY 1"),
              (QList<QStringList>{{"A", QString::number(kSongs)},
                                  {"B", QString::number(kSongs)},
                                  {"SHARED", QString::number(2 * kSongs)}}));
    EXPECT_EQ(catalogueQuery(server, "SELECT fldVolum, count(*) FROM Disk GROUP BY fldVolum ORDER BY 1"),
              (QList<QStringList>{{"A", "1"}, {"B", "1"}, {"SHARED", "1"}}));
}

} // namespace
