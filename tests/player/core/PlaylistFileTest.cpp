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

// Playlists as the common players write them: the entries and their titles.
TEST(PlaylistFiles, ListsWrittenByOtherPlayers) {
    TestHome home;
    const QString folder = home.path() + QLatin1Char('/');
    struct Case {
        const char* name;
        QByteArray text;
        QStringList entries; // "title|path", the path relative to the list's folder unless absolute
    };
    const Case cases[] = {
        {"vlc.m3u",
         "#EXTM3U\n#EXTINF:215,Queen - Bicycle Race\n#EXTVLCOPT:network-caching=1000\n/music/bicycle.mp3\n"
         "#EXTINF:-1,\n#EXTVLCOPT:start-time=5\n02 - Mustapha.mp3\n",
         {"Queen - Bicycle Race|/music/bicycle.mp3", "Mustapha|02 - Mustapha.mp3"}},
        {"groups.m3u",
         "#EXTM3U\r\n#EXTINF:100,Abba - Waterloo\r\n#EXTGRP:Pop\r\n# a remark\r\nwaterloo.mp3\r\n",
         {"Abba - Waterloo|waterloo.mp3"}},
        {"winamp.m3u",
         "#EXTM3U\r\n#EXTINF:187,Artist - Title\r\nC:\\Music\\x.mp3\r\n  music\\01_Race.mp3  \r\n",
         {"Artist - Title|C:/Music/x.mp3", "01 Race|music/01_Race.mp3"}},
        {"trailing.m3u", "a.mp3\r\n\r\n\r\n   \r\n\t\r\n", {"a|a.mp3"}},
        {"blank-first.m3u", "\n\n#EXTINF:5,Kept\n\nb.mp3\n", {"Kept|b.mp3"}},
        {"winamp.pls",
         "[playlist]\r\nFile1=/music/x.mp3\r\nTitle1=X\r\nLength1=180\r\nfile2=y.mp3\r\ntitle2=Why\r\n"
         "NumberOfEntries=2\r\nVersion=2\r\n",
         {"X|/music/x.mp3", "Why|y.mp3"}},
        {"odd.pls",
         "[playlist]\nTitle3=Three\n   File3=z.wav   \nFILE4= "
         "spaced.mp3\nFile5\nFile6=\nFile7=Pics\\Sunset.JPG\n"
         "Title9=Nobody\n",
         {"Three|z.wav", "spaced| spaced.mp3", "Sunset (picture)|Pics/Sunset.JPG"}},
    };
    for (const Case& c : cases) {
        const QString path = home.file(QLatin1String(c.name));
        writeFile(path, c.text);
        QStringList got;
        for (const Entry& e : readList(path))
            got.append(e.name + QLatin1Char('|') + e.path);
        QStringList expected;
        for (const QString& entry : c.entries) {
            const QString name = entry.section(QLatin1Char('|'), 0, 0);
            const QString file = entry.section(QLatin1Char('|'), 1);
            const bool absolute = file.startsWith(QLatin1Char('/')) || file.startsWith(QLatin1String("C:"));
            expected.append(name + QLatin1Char('|') + (absolute ? file : folder + file));
        }
        EXPECT_EQ(got, expected) << c.name;
    }
    EXPECT_EQ(namesOf(readList(home.file(QStringLiteral("vlc.m3u")), 0)).at(1),
              QStringLiteral("02 - Mustapha.mp3"));
}

// Every path a playlist can hold reads back from the file the player saves.
TEST(PlaylistFiles, EveryPathSurvivesItsOwnRoundTrip) {
    TestHome home;
    const QString lists = home.path() + QStringLiteral("/Lists/");
    const QStringList names{
        QString::fromUtf8("\ufeffbom first.mp3"), // on the first line: a byte order mark
        QString::fromUtf8("\ufeffbom later.mp3"),
        QStringLiteral("back\\slash.mp3"),
        QStringLiteral("C:x.mp3"),
        QStringLiteral("c:\\dir.mp3"),
        QStringLiteral("http:foo.mp3"),
        QStringLiteral("file:x.mp3"),
        QStringLiteral("#EXTINF:1,x.mp3"),
        QStringLiteral(" leading.mp3"),
        QStringLiteral("trailing.mp3 "),
        QStringLiteral("line\nbreak.mp3"),
        QStringLiteral("carriage\rreturn.mp3"),
        QStringLiteral("tab at the end\t"),
        QStringLiteral("vertical tab at the end\v"),
        QStringLiteral("\fform feed first.mp3"),
        QStringLiteral("ends in cr\r"),
        QStringLiteral("\r"),
        QStringLiteral("a\r\nb.mp3"),
        QString::fromUtf8("nbsp at the end\u00a0"),
        QString::fromUtf8("next line\u0085"),
        QString::fromUtf8("line sep\u2028x"),
        QString::fromUtf8("non\nchar\uffff"), // a character links made by QUrl cannot hold
        QStringLiteral("100%.mp3"),
        QStringLiteral("Sub/ok.mp3"),
    };
    QStringList paths;
    for (const QString& name : names)
        paths.append(lists + name);
    paths += QStringList{QStringLiteral("/elsewhere/a\\b.mp3"), QStringLiteral("//server/share/c.mp3"),
                         QStringLiteral("C:/Music/d.mp3"), QStringLiteral("http://radio.example/stream"),
                         QStringLiteral("file://server/share/e.mp3")};
    for (const QString& target : {lists + QStringLiteral("list.m3u"), lists + QStringLiteral("list.m3u8")}) {
        writeFile(target, PlaylistFile::writeM3U(paths, lists));
        const QStringList back = pathsOf(readList(target));
        ASSERT_EQ(back.size(), paths.size()) << target.toStdString();
        for (qsizetype i = 0; i < paths.size(); ++i)
            EXPECT_EQ(back[i], paths[i]) << i;
    }
    // Plain names keep their short relative form.
    EXPECT_EQ(PlaylistFile::writeM3U({lists + QStringLiteral("Sub/ok.mp3")}, lists), "Sub/ok.mp3\r\n");

    // Links to this machine are local files; links to another host stay links.
    EXPECT_EQ(PlaylistFile::resolve(QStringLiteral("file://localhost/home/a.mp3"), lists),
              QStringLiteral("/home/a.mp3"));
    EXPECT_EQ(PlaylistFile::resolve(QStringLiteral("FILE:///home/b%20c.mp3"), lists),
              QStringLiteral("/home/b c.mp3"));
    EXPECT_EQ(PlaylistFile::resolve(QStringLiteral("file://server/share/e.mp3"), lists),
              QStringLiteral("file://server/share/e.mp3"));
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
