#include "CatalogueRows.h"
#include "CliFixture.h"
#include "FakeServices.h"
#include "Id3Fixtures.h"
#include "LameMp3.h"
#include "LongPath.h"
#include "MediaFixtures.h"
#include "TestHome.h"
#include "cli/RowFormat.h"
#include "platform/RunValues.h"
#include "platform/gui/WindowRegistry.h"
#include "scan/ScanWindows.h"
#include "scan/frmResult.h"
#include "scan/frmSearch.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

namespace fx = id3fixtures;
namespace mf = mediafixtures;

namespace {

QString integrityOf(const QString& catalogue) {
    QString result;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "cli-integrity");
        db.setDatabaseName(catalogue);
        if (db.open()) {
            QSqlQuery q("PRAGMA integrity_check", db);
            result = q.next() ? q.value(0).toString() : QStringLiteral("no answer");
        }
    }
    QSqlDatabase::removeDatabase("cli-integrity");
    return result;
}

} // namespace

TEST_F(CommandLineTest, DryRunPrintsTheRowsAndWritesNothingThenScanAppendsThem) {
    const CliRun dry = cantabox({"scan", disk, "--disk", "MUSIC", "--dry-run"});
    EXPECT_EQ(dry.exitCode, 0) << dry.err.toStdString();
    EXPECT_EQ(dry.err, "");
    const QStringList lines = dry.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4); // notes.txt is of the wrong type
    EXPECT_TRUE(catalogueRows(home.file("Cantabox.mdb")).isEmpty());
    for (const QString& line : lines) {
        EXPECT_EQ(line.count('\t'), 6) << line.toStdString();
        EXPECT_TRUE(line.startsWith("MUSIC\t" + disk));
    }
    EXPECT_TRUE(dry.out.contains("MUSIC\t" + disk + "Rock/Don't Stop.mp3\tDon-t Stop.mp3\tDon-t Stop.mp3"));

    const CliRun scan = cantabox({"scan", disk, "--disk", "MUSIC"});
    EXPECT_EQ(scan.exitCode, 0) << scan.err.toStdString();
    EXPECT_EQ(scan.err, ""); // no progress when standard error is not a terminal
    EXPECT_TRUE(scan.out.startsWith("4 rows added to ")) << scan.out.toStdString();
    const QList<QStringList> stored = catalogueRows(home.file("Cantabox.mdb"));
    ASSERT_EQ(stored.size(), 4);
    const auto dont = std::find_if(stored.begin(), stored.end(),
                                   [](const QStringList& row) { return row[1].endsWith("Don't Stop.mp3"); });
    ASSERT_NE(dont, stored.end());
    EXPECT_TRUE(QFile::exists((*dont)[1])); // the stored path still names the file
    EXPECT_EQ((*dont)[4], " ");             // empty cells are stored as one space

    // Without sub-folders only the folder's own files; --type picks another type.
    const CliRun flat = cantabox({"scan", disk, "--no-subdirs", "--dry-run"});
    EXPECT_EQ(flat.out.split('\n', Qt::SkipEmptyParts).size(), 2);
    EXPECT_EQ(cantabox({"scan", disk, "--type", "wav", "--dry-run"}).exitCode, 1);
    EXPECT_EQ(cantabox({"scan", disk, "--type", ".mp3", "--dry-run"}).out,
              cantabox({"scan", disk, "--dry-run"}).out);
}

TEST_F(CommandLineTest, SearchInTheAndAndOrFormsAsTsvAndJson) {
    ASSERT_EQ(cantabox({"scan", disk, "--disk", "MUSIC"}).exitCode, 0);

    const CliRun queen = cantabox({"search", "--artist", "queen"});
    EXPECT_EQ(queen.exitCode, 0) << queen.err.toStdString();
    QStringList lines = queen.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3); // header, the tagged file (padded) and the named one
    EXPECT_EQ(lines[0], "fldArtist\tfldPath\tfldSong\tfldVolum\tfldAlbum\tfldYear\tfldComment");
    EXPECT_EQ(cantabox({"search", "--artist", "queen", "--type", ".mp3"}).out, queen.out);

    // AND: both criteria must hold; OR: either may.
    EXPECT_EQ(cantabox({"search", "--artist", "queen", "--album", "jazz"}).out.count('\n'), 2);
    const CliRun either =
        cantabox({"search", "--or", "--artist", "abba", "--song", "stop", "--format", "json"});
    EXPECT_EQ(either.exitCode, 0);
    const QJsonArray found = QJsonDocument::fromJson(either.out.toUtf8()).array();
    ASSERT_EQ(found.size(), 2);
    QStringList songs;
    for (const QJsonValue& row : found)
        songs << row.toObject().value("fldSong").toString();
    songs.sort();
    EXPECT_EQ(songs, (QStringList{"Don-t Stop.mp3", "Waterloo.MP3"}));

    const CliRun none = cantabox({"search", "--artist", "nobody"});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_EQ(none.out.count('\n'), 1); // just the header
}

TEST(RowFormatTest, TsvEscapesTabsLineBreaksAndBackslashesAndKeepsTheRest) {
    const struct {
        QString value;
        QByteArray field;
    } cases[] = {
        {"plain", "plain"},
        {"a\tb", "a\\tb"},
        {"a b", "a b"},
        {"line\nbreak\r\n", "line\\nbreak\\r\\n"},
        {"C:\\Music\\x.mp3", "C:\\\\Music\\\\x.mp3"},
        {"\\t", "\\\\t"}, // a backslash and a t stay apart from a tab
        {"Björk", "Björk"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RowFormat::tsvLine({c.value, "next"}), c.field + "\tnext\n") << c.value.toStdString();
    // csv and json keep the characters.
    EXPECT_EQ(RowFormat::format(RowFormat::Kind::Csv, {"p"}, {{"a\tb\nc"}}), "p\r\n\"a\tb\nc\"\r\n");
    EXPECT_TRUE(RowFormat::format(RowFormat::Kind::Json, {"p"}, {{"a\tb"}}).contains("\"a\\tb\""));
}

TEST_F(CommandLineTest, TwoPathsThatDifferOnlyInATabOrABlankPrintDifferently) {
    fx::writeUntaggedFile(disk, "Odd/x\ty.mp3");
    fx::writeUntaggedFile(disk, "Odd/x y.mp3");
    fx::writeUntaggedFile(disk, "Odd/x\\y.mp3");
    ASSERT_EQ(cantabox({"scan", disk + "Odd", "--disk", "ODD"}).exitCode, 0);
    const CliRun found = cantabox({"search", "--disk", "ODD"});
    ASSERT_EQ(found.exitCode, 0) << found.err.toStdString();
    QStringList lines = found.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    lines.removeFirst();
    QStringList paths;
    for (const QString& line : lines) {
        EXPECT_EQ(line.count('\t'), 6) << line.toStdString();
        paths << line.section('\t', 1, 1).section('/', -1);
    }
    paths.sort();
    EXPECT_EQ(paths, (QStringList{"x y.mp3", "x\\\\y.mp3", "x\\ty.mp3"}));
}

// An empty program folder is filled from the program's own files (the empty
// catalogue, the tips, the skins) at the first command, never replacing a file.
TEST_F(CommandLineTest, AFreshProgramFolderGetsItsCatalogueFromTheFirstScan) {
    ASSERT_TRUE(QFile::remove(home.file("Cantabox.mdb")));
    ASSERT_FALSE(QFile::exists(home.file("Cantabox.dat")));
    fx::writeFile(home.path(), "TIPOFDAY.TXT", "my own tips");
    for (const QStringList& arguments : {QStringList{"search", "--artist", "queen"},
                                         QStringList{"report", "listing", "--pdf", home.file("r.pdf")}}) {
        const CliRun missing = cantabox(arguments);
        EXPECT_EQ(missing.exitCode, 1) << arguments.join(' ').toStdString();
        EXPECT_EQ(missing.err.count('\n'), 1);
        EXPECT_TRUE(missing.err.contains("there is no catalogue yet")) << missing.err.toStdString();
    }
    EXPECT_TRUE(QFile::exists(home.file("Cantabox.dat")));
    EXPECT_TRUE(QFile::exists(home.file("default.skin")));
    QFile tips(home.file("TIPOFDAY.TXT"));
    ASSERT_TRUE(tips.open(QIODevice::ReadOnly));
    EXPECT_EQ(tips.readAll(), "my own tips");
    EXPECT_EQ(cantabox({"scan", disk, "--dry-run"}).exitCode, 0);
    EXPECT_FALSE(QFile::exists(home.file("Cantabox.mdb"))) << "a dry run writes nothing";

    const CliRun scan = cantabox({"scan", disk, "--disk", "MUSIC"});
    EXPECT_EQ(scan.exitCode, 0) << scan.err.toStdString();
    EXPECT_EQ(scan.err, "");
    EXPECT_EQ(catalogueRows(home.file("Cantabox.mdb")).size(), 4);
    EXPECT_EQ(cantabox({"search", "--artist", "queen"}).exitCode, 0);
}

TEST_F(CommandLineTest, ModernTagsEveryExtensionAndTheTagsOption) {
    const QString music = home.path() + "/music/";
    const mf::Tags joga{.title = "Jóga", .artist = "Björk", .album = "Homogenic", .year = 1997};
    const std::pair<const char*, mf::Kind> files[] = {{"one.mp3", mf::Kind::Mpeg},
                                                      {"two.flac", mf::Kind::Flac},
                                                      {"three.ogg", mf::Kind::OggVorbis},
                                                      {"four.OPUS", mf::Kind::Opus},
                                                      {"five.m4a", mf::Kind::Mp4}};
    for (const auto& [name, kind] : files)
        ASSERT_TRUE(mf::writeTags(fx::writeFile(music, name, mf::skeleton(kind)), kind, joga));
    fx::writeUntaggedFile(music, "cover.jpg");

    const QStringList all =
        cantabox({"scan", music, "--type", "all", "--dry-run"}).out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(all.size(), 5);
    for (const QString& line : all)
        EXPECT_TRUE(line.contains("\tBjörk\tJóga\tHomogenic\t1997\t")) << line.toStdString();
    EXPECT_EQ(cantabox({"scan", music, "--type", "flac", "--dry-run"}).out.count('\n'), 1);

    // --tags v1 gives the file name's rows for this scan only.
    const CliRun v1 = cantabox({"scan", music, "--type", "MP3", "--tags", "v1", "--dry-run"});
    EXPECT_TRUE(v1.out.contains("\tone.mp3\tone.mp3\t")) << v1.out.toStdString();
    EXPECT_TRUE(cantabox({"scan", music, "--dry-run"}).out.contains("\tBjörk\tJóga\t"));
}

TEST_F(CommandLineTest, AFileNameThatIsNotUtf8IsCataloguedAndItsStoredPathOpensItAgain) {
    const QString latin = home.path() + "/latin";
    QDir().mkpath(latin);
    const mf::RawTreeRemover remover(latin);
    ASSERT_TRUE(mf::writeRawNamedFile(latin, "Bj\xf6rk-J\xf3ga.mp3", fx::filler(1000)));
    ASSERT_TRUE(
        mf::writeRawNamedFile(latin, "Sigur R\xf3s-Glos\xf3li.mp3",
                              fx::filler(1000) + fx::record({.title = "Glosoli", .artist = "Sigur Ros"})));
    ASSERT_EQ(cantabox({"scan", latin, "--disk", "OLD"}).exitCode, 0);
    const QList<QStringList> rows = catalogueRows(home.file("Cantabox.mdb"));
    ASSERT_EQ(rows.size(), 2);
    const auto byName = [&](const char* artist) {
        return *std::find_if(rows.begin(), rows.end(),
                             [&](const QStringList& row) { return row[2].startsWith(artist); });
    };
    EXPECT_EQ(byName("Björk")[1], latin + "/Björk-Jóga.mp3");
    EXPECT_EQ(byName("Björk")[3], "Jóga.mp3");

    // The stored path, as search prints it, reads and writes the file's tag.
    const QString stored = byName("Sigur")[1];
    const CliRun read = cantabox({"tag", stored});
    EXPECT_EQ(read.exitCode, 0) << read.err.toStdString();
    EXPECT_TRUE(read.out.startsWith("Title:   Glosoli\n")) << read.out.toStdString();
    EXPECT_EQ(cantabox({"tag", byName("Björk")[1], "--title", "Joga"}).out, "Added!\n");

    // The name typed in its own bytes, as a shell passes it, names the file too.
    QProcess shell;
    shell.start("/bin/sh", {"-c", R"sh(exec "$0" tag "$1/$(printf 'Bj\366rk-J\363ga.mp3')" --title Jogi)sh",
                            CANTABOX_EXECUTABLE, latin});
    ASSERT_TRUE(shell.waitForFinished(60000));
    EXPECT_EQ(shell.readAllStandardOutput(), "Updated!\n") << shell.readAllStandardError().toStdString();
    EXPECT_TRUE(cantabox({"tag", byName("Björk")[1]}).out.startsWith("Title:   Jogi\n"));
}

TEST_F(CommandLineTest, TagsWrittenAreReadBackByOtherProgramsAndKeepWhatWasNotNamed) {
    // A track: byte 125 is the zero byte, so TagLib sees the track and a clean comment.
    const QString fresh = fx::writeUntaggedFile(disk, "fresh.mp3", 2000);
    ASSERT_EQ(cantabox({"tag", fresh, "--title", "Waterloo", "--comment", "A comment of exactly 29 chars",
                        "--track", "7", "--genre", "Pop"})
                  .exitCode,
              0);
    mf::Tags read = mf::readTags(fresh);
    EXPECT_EQ(read.title, "Waterloo");
    EXPECT_EQ(read.track, 7);
    EXPECT_EQ(read.comment, "A comment of exactly 29 char");
    EXPECT_EQ(read.genre, "Pop");

    // Only the year changes: junk hidden behind a NUL and genre byte 85 keep their bytes.
    QByteArray record = fx::record({.title = "Title", .artist = "Artist", .year = "1999", .genre = 85});
    record.replace(3 + 6, 4, "junk");
    const QString odd = fx::writeFile(disk, "odd.mp3", fx::filler(1000) + record);
    ASSERT_EQ(cantabox({"tag", odd, "--year", "2004"}).out, "Updated!\n");
    QFile file(odd);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray expected = fx::filler(1000) + record;
    expected.replace(1000 + 93, 4, "2004");
    EXPECT_EQ(file.readAll(), expected);
    file.close();

    // Values that would be stored cut are refused, and nothing is written.
    for (const QStringList& bad :
         {QStringList{"--year", "20045"}, QStringList{"--year", "04"}, QStringList{"--year", "199x"},
          QStringList{"--track", "256"}, QStringList{"--track", "-1"}}) {
        const CliRun refused = cantabox(QStringList{"tag", odd} + bad);
        EXPECT_EQ(refused.exitCode, 2) << bad.join(' ').toStdString();
        EXPECT_EQ(refused.err.count('\n'), 1);
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), expected);
}

TEST_F(CommandLineTest, ASongWithoutAlbumYearOrCommentIsFoundByAnAndSearch) {
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "cli-by-hand");
        db.setDatabaseName(home.file("Cantabox.mdb"));
        ASSERT_TRUE(db.open());
        QSqlQuery insert(db);
        ASSERT_TRUE(insert.exec("INSERT INTO MP3 (fldVolum, fldPath, fldArtist, fldSong) "
                                "VALUES ('CD1', '/m/zed.mp3', 'zed', 'Song')"));
    }
    QSqlDatabase::removeDatabase("cli-by-hand");
    const CliRun run = cantabox({"search", "--artist", "zed"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.count('\n'), 2) << run.out.toStdString();
}

TEST_F(CommandLineTest, SearchGivesAnOlderCatalogueItsIndexUnlessAnotherProgramIsWritingIt) {
    const QString older = home.file("older.mdb");
    writeOlderCatalogue(older, {"Queen", "Abba", "Queensryche"});
    {
        // While another program writes, the search waits no longer than its
        // busy timeout for the index and matches patterns alone.
        const CatalogueWriteLock otherProgram(older);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("CANTABOX_BUSY_TIMEOUT", "50");
        const CliRun run = cantabox({"--catalogue", older, "search", "--artist", "QUEE"}, environment);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.out.count('\n'), 3) << run.out.toStdString();
    }
    EXPECT_FALSE(hasSoundSearchIndex(older));
    const CliRun run = cantabox({"--catalogue", older, "search", "--artist", "QUEE"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.count('\n'), 3) << run.out.toStdString();
    EXPECT_TRUE(hasSoundSearchIndex(older));

    // Rows another program changes since are taken in by the next search.
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "cli-other-program");
        db.setDatabaseName(older);
        ASSERT_TRUE(db.open());
        ASSERT_TRUE(QSqlQuery(db).exec("UPDATE MP3 SET fldArtist = 'Queen II' WHERE fldArtist = 'Abba'"));
    }
    QSqlDatabase::removeDatabase("cli-other-program");
    EXPECT_FALSE(hasSoundSearchIndex(older));
    EXPECT_EQ(cantabox({"--catalogue", older, "search", "--artist", "QUEE"}).out.count('\n'), 4);
    EXPECT_TRUE(hasSoundSearchIndex(older));
}

TEST_F(CommandLineTest, ReportIsWrittenAsAPdfWhoseTextCanBeRead) {
    ASSERT_EQ(cantabox({"scan", disk, "--disk", "MUSIC"}).exitCode, 0);
    const QString pdf = home.file("listing.pdf");
    const CliRun report = cantabox({"report", "listing", "--pdf", pdf});
    ASSERT_EQ(report.exitCode, 0) << report.err.toStdString();
    QProcess text;
    text.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString content = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(content.contains("Content of Cantabox"));
    EXPECT_TRUE(content.contains("Bohemian Rhapsody.mp3"));
    EXPECT_TRUE(content.contains("MUSIC"));
}

TEST_F(CommandLineTest, TagIsReadAndWrittenBack) {
    const QString file = disk + "tagged.mp3";
    const CliRun read = cantabox({"tag", file});
    EXPECT_EQ(read.exitCode, 0);
    EXPECT_TRUE(read.out.contains("Title:   Bicycle Race\n"));
    EXPECT_TRUE(read.out.contains("Artist:  Queen\n"));

    const CliRun write =
        cantabox({"tag", file, "--title", "Fat Bottomed Girls", "--genre", "rock", "--track", "7"});
    EXPECT_EQ(write.exitCode, 0) << write.err.toStdString();
    EXPECT_EQ(write.out, "Updated!\n");
    const CliRun again = cantabox({"tag", file});
    EXPECT_TRUE(again.out.contains("Title:   Fat Bottomed Girls\n"));
    EXPECT_TRUE(again.out.contains("Artist:  Queen\n")); // fields not given are kept
    EXPECT_TRUE(again.out.contains("Track:   07\n"));
    EXPECT_TRUE(again.out.contains("Genre:   Rock\n"));

    const QString untagged = disk + "Queen - Bohemian_Rhapsody.mp3";
    EXPECT_EQ(cantabox({"tag", untagged}).exitCode, 1);
    EXPECT_EQ(cantabox({"tag", untagged, "--genre", "17"}).out, "Added!\n");
    EXPECT_TRUE(cantabox({"tag", untagged}).out.contains("Genre:   Rock\n"));
}

// What the player shows of a media file, and a playlist's entries as the
// player reads them.
TEST_F(CommandLineTest, InfoPrintsAMediaFileAndAPlaylistAsThePlayerSeesThem) {
    const QString modern = lamemp3::encode(
        disk, "modern.mp3",
        {"-b", "64", "--resample", "22.05", "-m", "m", "--id3v2-only", "--tt", "Waterloo", "--ta", "Abba"},
        1600);
    ASSERT_FALSE(modern.isEmpty());
    const CliRun media = cantabox({"info", modern});
    EXPECT_EQ(media.exitCode, 0) << media.err.toStdString();
    EXPECT_EQ(media.out.toStdString(), ("File:       " + modern +
                                        "\n"
                                        "Length:     0:02\n"
                                        "Bit rate:   64 kbit/s\n"
                                        "Frequency:  22 kHz\n"
                                        "Mode:       mono\n"
                                        "Stream:     MPEG-2 layer III, 22050 Hz, constant bit rate\n"
                                        "ID3v1:      none\n"
                                        "Tag:\n"
                                        "  Title:    Waterloo\n"
                                        "  Artist:   Abba\n")
                                           .toStdString());
    // An ID3v1 record as the track information window shows it.
    const CliRun old = cantabox({"info", disk + "tagged.mp3"});
    EXPECT_EQ(old.exitCode, 0);
    EXPECT_TRUE(old.out.endsWith("ID3v1:\n  Title:    Bicycle Race\n  Artist:   Queen\n  Album:    Jazz\n"
                                 "  Year:     1978\n  Track:    00\n  Genre:    Unknown\n  Comment:\n"))
        << old.out.toStdString();

    const QString m3u =
        fx::writeFile(disk, "mix.m3u",
                      "#EXTM3U\r\n#EXTINF:1,Given title\r\n#EXTGRP:Pop\r\nmodern.mp3\r\nmodern.mp3\r\n"
                      "tagged.mp3\r\nRock\\Deep\\Abba-Waterloo.MP3\r\n\r\n   \r\n");
    const CliRun list = cantabox({"info", m3u});
    EXPECT_EQ(list.exitCode, 0) << list.err.toStdString();
    EXPECT_EQ(list.out.toStdString(),
              ("Given title\t" + modern + "\nAbba - Waterloo\t" + modern + "\ntagged\t" + disk +
               "tagged.mp3\nAbba-Waterloo\t" + disk + "Rock/Deep/Abba-Waterloo.MP3\n")
                  .toStdString());
    const QString pls = fx::writeFile(disk, "radio.pls", "[playlist]\nfile1=modern.mp3\ntitle1=One\n");

    // Several files, one missing: the others are printed under their names.
    const CliRun several = cantabox({"info", pls, disk + "gone.mp3", m3u});
    EXPECT_EQ(several.exitCode, 3);
    EXPECT_EQ(several.err, "cantabox: " + disk + "gone.mp3: no such file\n");
    EXPECT_TRUE(several.out.startsWith("==> " + pls + " <==\nOne\t" + modern + "\n\n==> " + m3u + " <==\n"))
        << several.out.toStdString();
    EXPECT_EQ(cantabox({"info", fx::writeFile(disk, "empty.m3u", "\r\n")}).exitCode, 1);
    EXPECT_EQ(cantabox({"info"}).exitCode, 2);
}

TEST_F(CommandLineTest, BadUsageAndUnreadableFilesGiveTheirCodeAndOneLine) {
    const QString file = disk + "tagged.mp3";
    const QString notACatalogue = home.file("garbage.mdb");
    {
        QFile garbage(notACatalogue);
        ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
        garbage.write(QByteArray(4096, 'x'));
    }
    struct Case {
        QStringList arguments;
        int exitCode;
        const char* message;
    };
    const QList<Case> cases = {
        {{}, 0, nullptr}, // replaced below: no arguments start the windows
        {{"serach", "--artist", "x"}, 2, "unknown command 'serach'"},
        {{"--colour"}, 2, "unknown command '--colour'"},
        {{"scan"}, 2, "scan needs exactly one FOLDER"},
        {{"scan", disk, "--colour"}, 2, "Unknown option 'colour'"},
        {{"scan", home.file("missing")}, 3, "missing: no such folder"},
        {{"search", "--format", "xml"}, 2, "unknown format 'xml'"},
        {{"search", "--catalogue", home.file("none.mdb")}, 1, "none.mdb: there is no catalogue yet"},
        {{"scan", disk, "--tags", "v2"}, 2, "--tags takes v1 or all"},
        {{"--catalogue"}, 2, "--catalogue needs a file name"},
        {{"report"}, 2, "report needs one of listing, full or artists"},
        {{"report", "weekly", "--pdf", "x.pdf"}, 2, "unknown report 'weekly'"},
        {{"report", "full"}, 2, "report needs --pdf FILE"},
        {{"report", "full", "--pdf", home.file("no/such/folder/r.pdf")}, 3, "r.pdf"},
        {{"report", "full", "--pdf", home.file("r.pdf"), "--catalogue", notACatalogue}, 3, "garbage.mdb: "},
        {{"search", "--catalogue", notACatalogue}, 3, "garbage.mdb: "},
        {{"tag"}, 2, "tag needs exactly one FILE"},
        {{"tag", home.file("gone.mp3")}, 3, "gone.mp3: no such file"},
        {{"tag", file, "--genre", "Polkarock"}, 2, "unknown genre 'Polkarock'"},
        {{"tag", file, "--track", "300"}, 2, "--track must be a number from 0 to 255"},
    };
    for (const Case& c : cases.mid(1)) {
        const CliRun run = cantabox(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.startsWith("cantabox: ")) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
    }
    const CliRun help = cantabox({"scan", "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith("Usage: cantabox scan FOLDER"));
    EXPECT_EQ(cantabox({"--version"}).out, "cantabox 3.7.0\n");

    // A file that cannot be written.
    QFile::setPermissions(file, QFile::ReadOwner);
    if (!QFileInfo(file).isWritable()) {
        const CliRun locked = cantabox({"tag", file, "--title", "x"});
        EXPECT_EQ(locked.exitCode, 3);
        EXPECT_TRUE(locked.err.contains("could not be written"));
    }
}

TEST_F(CommandLineTest, AnInterruptedScanLeavesACatalogueThatOpensWithAPrefixOfTheRows) {
    for (int i = 0; i < 3000; ++i)
        fx::writeUntaggedFile(disk, QStringLiteral("Bulk/%1/Artist %2 - Song.mp3").arg(i % 50).arg(i), 300);
    const QString catalogue = home.file("Cantabox.mdb");
    const QStringList expected =
        cantabox({"scan", disk, "--disk", "BULK", "--dry-run"}).out.split('\n', Qt::SkipEmptyParts);
    for (const int signal : {SIGINT, SIGKILL}) {
        const int before = int(catalogueRows(catalogue).size());
        QProcess process;
        process.start(QStringLiteral(CANTABOX_EXECUTABLE), {"scan", disk, "--disk", "BULK"});
        ASSERT_TRUE(process.waitForStarted());
        process.waitForReadyRead(50); // somewhere in the walk or the insert
        ::kill(pid_t(process.processId()), signal);
        process.waitForFinished(60000);
        EXPECT_EQ(integrityOf(catalogue), "ok");
        const QList<QStringList> rows = catalogueRows(catalogue).mid(before);
        ASSERT_LE(rows.size(), expected.size());
        for (qsizetype r = 0; r < rows.size(); ++r)
            EXPECT_EQ(rows[r].join('\t'), expected[r]) << r;
    }
}

TEST_F(CommandLineTest, AnInterruptDuringTheWalkOrTheInsertAddsNothingAndExitsWithTheSignalsCode) {
    for (int i = 0; i < 3000; ++i)
        fx::writeUntaggedFile(disk, QStringLiteral("Bulk/%1/Artist %2 - Song.mp3").arg(i % 50).arg(i), 300);
    const QString catalogue = home.file("Cantabox.mdb");
    for (const char* point : {"walk", "insert"}) {
        for (const int signal : {SIGINT, SIGTERM}) {
            SCOPED_TRACE(std::string(point) + " " + std::to_string(signal));
            QProcess process;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert("CANTABOX_TEST_HOLD", point);
            process.setProcessEnvironment(environment);
            process.setReadChannel(QProcess::StandardError);
            process.start(QStringLiteral(CANTABOX_EXECUTABLE), {"scan", disk, "--disk", "BULK"});
            const QByteArray holding = QByteArray("cantabox: holding at the ") + point + "\n";
            QByteArray err;
            while (!err.contains(holding) && process.waitForReadyRead(60000))
                err += process.readAllStandardError();
            ASSERT_TRUE(err.contains(holding)) << err.toStdString();
            ::kill(pid_t(process.processId()), signal);
            ASSERT_TRUE(process.waitForFinished(60000));
            err += process.readAllStandardError();
            EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(process.exitCode(), 128 + signal);
            EXPECT_EQ(err,
                      holding + "cantabox: interrupted; nothing of this scan was added to the catalogue\n");
            EXPECT_TRUE(process.readAllStandardOutput().isEmpty());
            EXPECT_TRUE(catalogueRows(catalogue).isEmpty());
        }
    }
}

/// A file system of a few kilobytes at `folder` for the life of the object,
/// where the machine lets the test mount one.
class SmallFileSystem {
public:
    explicit SmallFileSystem(const QString& folder) : m_folder(folder) {
        QDir().mkpath(folder);
        m_mounted = qEnvironmentVariableIsEmpty("CANTABOX_TEST_NO_MOUNT") &&
                    QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=128k", "tmpfs", folder}) == 0;
    }
    ~SmallFileSystem() {
        if (m_mounted)
            QProcess::execute("umount", {m_folder});
    }
    bool mounted() const { return m_mounted; }

private:
    QString m_folder;
    bool m_mounted = false;
};

TEST_F(CommandLineTest, AFullDiskOrALockedCatalogueNamesItsCauseAndAddsNothing) {
    for (int i = 0; i < 3000; ++i)
        fx::writeUntaggedFile(disk, QStringLiteral("Bulk/%1/Artist %2 - Song.mp3").arg(i % 50).arg(i), 300);
    const QString scanned = QString::number(3000 + 4);
    {
        // On a small file system where the test may mount one, else under a
        // file-size limit that makes every write past it fail the same way.
        const SmallFileSystem small(home.file("small"));
        const QString catalogue =
            small.mounted() ? home.file("small/Cantabox.mdb") : home.file("Cantabox.mdb");
        if (small.mounted()) {
            ASSERT_TRUE(QFile::copy(home.file("Cantabox.mdb"), catalogue));
        }
        QProcess process;
        if (!small.mounted())
            process.setChildProcessModifier([] {
                std::signal(SIGXFSZ, SIG_IGN);
                const rlimit limit{64 * 1024, 64 * 1024};
                setrlimit(RLIMIT_FSIZE, &limit);
            });
        process.start(QStringLiteral(CANTABOX_EXECUTABLE), {"--catalogue", catalogue, "scan", disk});
        ASSERT_TRUE(process.waitForFinished(60000));
        const QString err = QString::fromUtf8(process.readAllStandardError());
        EXPECT_EQ(process.exitCode(), 3) << err.toStdString();
        // The engine tells a full file system and a refused write (past the
        // size limit) apart.
        const QString cause = small.mounted() ? "database or disk is full" : "disk I/O error";
        EXPECT_EQ(err.toStdString(), QStringLiteral("cantabox: %1: %2 (0 of %3 rows were added)\n")
                                         .arg(catalogue, cause, scanned)
                                         .toStdString());
        EXPECT_TRUE(catalogueRows(catalogue).isEmpty());
    }

    const QString catalogue = home.file("Cantabox.mdb");
    const CatalogueWriteLock otherProgram(catalogue);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("CANTABOX_BUSY_TIMEOUT", "50");
    const CliRun locked = cantabox({"scan", disk + "Rock"}, environment);
    EXPECT_EQ(locked.exitCode, 3);
    EXPECT_EQ(locked.err,
              QStringLiteral("cantabox: %1: The catalogue is in use by another program (database is "
                             "locked) (0 of 2 rows were added)\n")
                  .arg(catalogue));
}

TEST_F(CommandLineTest, FoldersAndPathsTheWalkCannotReadAreCountedOnStandardError) {
    const LongPath deep(disk + "Rock");
    const CliRun dry = cantabox({"scan", disk, "--dry-run"});
    EXPECT_EQ(dry.exitCode, 0);
    EXPECT_EQ(dry.out.count('\n'), 4);
    EXPECT_EQ(dry.err.count('\n'), 1) << dry.err.toStdString();
    EXPECT_TRUE(dry.err.startsWith("cantabox: 1 path longer than the system allows was skipped: "))
        << dry.err.toStdString();
}

TEST_F(CommandLineTest, TheScanWindowAndTheCommandLineStoreIdenticalRows) {
    FakeServices fakes;
    fakes.drives.table = {{.root = disk, .label = "MUSIC", .ready = true, .removable = true}};
    registerScanWindows(windows());
    runValues() = RunValues();
    runValues().InitDrive = disk + "*.MP3";
    auto* search = static_cast<frmSearch*>(windows().show("frmSearch"));
    ASSERT_TRUE(search);
    QTest::mouseClick(search->cmdScan, Qt::LeftButton);
    auto* result = windows().find<frmResult>();
    ASSERT_TRUE(result);
    QTest::mouseClick(result->cmdUpdate, Qt::LeftButton);
    windows().unload("frmSearch");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    const QString other = home.file("other.mdb");
    ASSERT_TRUE(QFile::copy(TestHome::builtProgramFolder() + "/Cantabox.dat", other));
    QFile::setPermissions(other, QFile::ReadOwner | QFile::WriteOwner);
    const CliRun run = cantabox({"--catalogue", other, "scan", disk, "--disk", "MUSIC"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();

    const QList<QStringList> fromWindow = catalogueRows(home.file("Cantabox.mdb"));
    EXPECT_EQ(fromWindow.size(), 4);
    EXPECT_EQ(catalogueRows(other), fromWindow);
}
