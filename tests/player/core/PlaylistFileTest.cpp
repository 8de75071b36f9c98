#include "player/core/PlaylistFile.h"

#include "TestHome.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using PlaylistFile::Entry;

namespace {

void writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

QList<Entry> readList(const QString& path, int friendly = 1) {
    return PlaylistFile::parse(readFile(path), path, friendly);
}

QStringList pathsOf(const QList<Entry>& entries) {
    QStringList paths;
    for (const Entry& e : entries)
        paths.append(e.path);
    return paths;
}

QStringList namesOf(const QList<Entry>& entries) {
    QStringList names;
    for (const Entry& e : entries)
        names.append(e.name);
    return names;
}

} // namespace

TEST(PlaylistFiles, SavedListReadsBackRelativeToItsNewFolder) {
    TestHome home;
    const QString lists = home.path() + QStringLiteral("/Lists/");
    const QStringList paths{
        lists + QStringLiteral("a.mp3"),
        lists + QStringLiteral("Sub/b.mp3"),
        QStringLiteral("/media/other/c.mp3"),
        QString(),                               // found missing while playing
        QStringLiteral("/media/x/**marker.mp3"), // never written
        lists + QStringLiteral("#1 Hit.mp3"),    // would read back as a directive
    };
    const QByteArray written = PlaylistFile::writeM3U(paths, lists);
    EXPECT_EQ(written, QByteArray("a.mp3\r\nSub/b.mp3\r\n/media/other/c.mp3\r\n") +
                           (lists + QStringLiteral("#1 Hit.mp3")).toUtf8() + "\r\n");

    const QString moved = home.path() + QStringLiteral("/Elsewhere/list.m3u");
    writeFile(moved, written);
    const QString elsewhere = home.path() + QStringLiteral("/Elsewhere/");
    EXPECT_EQ(pathsOf(readList(moved)),
              (QStringList{elsewhere + QStringLiteral("a.mp3"), elsewhere + QStringLiteral("Sub/b.mp3"),
                           QStringLiteral("/media/other/c.mp3"), lists + QStringLiteral("#1 Hit.mp3")}));
    EXPECT_EQ(namesOf(readList(moved)), (QStringList{QStringLiteral("a"), QStringLiteral("b"),
                                                     QStringLiteral("c"), QStringLiteral("#1 Hit")}));

    // The folder prefix compares with letter case.
    EXPECT_EQ(PlaylistFile::writeM3U({QStringLiteral("/Music/a.mp3")}, QStringLiteral("/music/")),
              QByteArray("/Music/a.mp3\r\n"));
}

TEST(PlaylistFiles, PathsResolveAgainstThePlaylistFolder) {
    struct Case {
        const char* line;
        const char* expected;
    };
    const QString folder = QStringLiteral("/data/Lists/");
    const Case cases[] = {
        {"a.mp3", "/data/Lists/a.mp3"},
        {"Sub\\b.mp3", "/data/Lists/Sub/b.mp3"},
        {"../up.mp3", "/data/Lists/../up.mp3"},
        {"/Music/a.mp3", "/Music/a.mp3"},
        {"\\Music\\a.mp3", "/Music/a.mp3"},
        {"C:\\Music\\a.mp3", "C:/Music/a.mp3"},
        {"file:///home/u/M%C3%BAsica/a.mp3", "/home/u/M\u00fasica/a.mp3"},
        {"http://radio.example/stream", "http://radio.example/stream"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaylistFile::resolve(QString::fromUtf8(c.line), folder), QString::fromUtf8(c.expected))
            << c.line;
}

TEST(PlaylistFiles, PlsTakesOnlyFileLinesInExactCase) {
    TestHome home;
    const QString pls = home.file(QStringLiteral("radio.pls"));
    writeFile(pls, "[playlist]\r\n"
                   "File1=/music/x.mp3\r\n"
                   "Title1=X\r\n"
                   "Length1=180\r\n"
                   "file2=y.mp3\r\n"
                   "   File3=z.wav   \r\n"
                   "File4\r\n"
                   "File5=Pics\\Sunset.JPG\r\n"
                   "NumberOfEntries=3\r\n"
                   "Version=2\r\n");
    const QList<Entry> entries = readList(pls);
    EXPECT_EQ(pathsOf(entries),
              (QStringList{QStringLiteral("/music/x.mp3"), home.file(QStringLiteral("z.wav")),
                           home.file(QStringLiteral("Pics/Sunset.JPG"))}));
    EXPECT_EQ(namesOf(entries),
              (QStringList{QStringLiteral("x"), QStringLiteral("z"), QStringLiteral("Sunset (picture)")}));
}

TEST(PlaylistFiles, M3uLinesDirectivesAndEmptyLines) {
    TestHome home;
    const QString m3u = home.file(QStringLiteral("mix.m3u"));
    writeFile(m3u, "#EXTM3U\r\n"
                   "#EXTINF:215,Queen - Bicycle Race\r\n"
                   "\r\n"
                   "  music\\01 - Bicycle_Race.mp3  \r\n"
                   "# a remark\n"
                   "02 - Mustapha.mp3\n"
                   "#EXTINF:-1,\r"
                   "03_Fat_Bottomed.mp3");
    const QList<Entry> entries = readList(m3u);
    const QString folder = home.path() + QLatin1Char('/');
    EXPECT_EQ(pathsOf(entries), (QStringList{folder, folder + QStringLiteral("music/01 - Bicycle_Race.mp3"),
                                             folder + QStringLiteral("02 - Mustapha.mp3"),
                                             folder + QStringLiteral("03_Fat_Bottomed.mp3")}));
    EXPECT_EQ(namesOf(entries), (QStringList{QString(), QStringLiteral("Queen - Bicycle Race"),
                                             QStringLiteral("Mustapha"), QStringLiteral("03 Fat Bottomed")}));
    EXPECT_EQ(namesOf(readList(m3u, 0)).at(2), QStringLiteral("02 - Mustapha.mp3"));
}

TEST(PlaylistFiles, TextIsUtf8WhenValidElseWindows1252) {
    TestHome home;
    const QString utf8 = home.file(QStringLiteral("utf8.m3u"));
    writeFile(utf8, "\xEF\xBB\xBF"
                    "Bj\xC3\xB6rk - J\xC3\xB3ga.mp3\r\n\xE6\x97\xA5\xE6\x9C\xAC.mp3\r\n");
    EXPECT_EQ(namesOf(readList(utf8)),
              (QStringList{QString::fromUtf8("Bj\u00f6rk - J\u00f3ga"), QString::fromUtf8("\u65e5\u672c")}));

    const QString legacy = home.file(QStringLiteral("legacy.m3u"));
    writeFile(legacy, "Bj\xF6rk \x96 J\xF3ga.mp3\r\n");
    EXPECT_EQ(pathsOf(readList(legacy)),
              QStringList{home.file(QString::fromUtf8("Bj\u00f6rk \u2013 J\u00f3ga.mp3"))});

    // ".m3u8" is UTF-8 whatever it holds.
    const QString m3u8 = home.file(QStringLiteral("list.m3u8"));
    writeFile(m3u8, "caf\xC3\xA9.mp3\r\nbad\xF6.mp3\r\n");
    const QList<Entry> entries = readList(m3u8);
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].name, QString::fromUtf8("caf\u00e9"));
    EXPECT_EQ(entries[1].name, QString::fromUtf8("bad\ufffd"));

    // Written back as UTF-8.
    EXPECT_EQ(PlaylistFile::writeM3U({QString::fromUtf8("/m/Bj\u00f6rk.mp3")}, QString()),
              QByteArray("/m/Bj\xC3\xB6rk.mp3\r\n"));
}

TEST(PlaylistFiles, FormatComesFromTheExtension) {
    EXPECT_EQ(PlaylistFile::formatOf(QStringLiteral("/a/b.M3U")), PlaylistFile::Format::M3U);
    EXPECT_EQ(PlaylistFile::formatOf(QStringLiteral("/a/b.m3u8")), PlaylistFile::Format::M3U);
    EXPECT_EQ(PlaylistFile::formatOf(QStringLiteral("/a/b.pls")), PlaylistFile::Format::PLS);
    EXPECT_EQ(PlaylistFile::formatOf(QStringLiteral("/a/b.txt")), PlaylistFile::Format::None);
    EXPECT_TRUE(PlaylistFile::parse("a.mp3\r\n", QStringLiteral("/a/b.txt"), 1).isEmpty());
    EXPECT_TRUE(PlaylistFile::parse(QByteArray(), QStringLiteral("/a/b.m3u"), 1).isEmpty());
}
