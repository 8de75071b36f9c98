#include "player/core/modCommon.h"

#include "FakeServices.h"
#include "TestHome.h"
#include "platform/FileNames.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace modCommon;

namespace {

void touch(const QString& path, const QByteArray& bytes = "x") {
    QDir().mkpath(FolderOf(path));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

struct TextCase {
    const char* function;
    QString (*helper)(const QString&);
    const char* input;
    const char* expected;
};

} // namespace

TEST(PathHelpers, SplitAndJoinPaths) {
    const TextCase cases[] = {
        {"FolderOf", FolderOf, "C:\\Music\\a.mp3", "C:\\Music\\"},
        {"FolderOf", FolderOf, "/home/u/Music/a.mp3", "/home/u/Music/"},
        {"FolderOf", FolderOf, "C:\\Music/sub\\a.mp3", "C:\\Music/sub\\"},
        {"FolderOf", FolderOf, "a.mp3", ""},
        {"FileNameOf", FileNameOf, "C:\\Music\\a.mp3", "a.mp3"},
        {"FileNameOf", FileNameOf, "/m/b.wav", "b.wav"},
        {"FileNameOf", FileNameOf, "a.mp3", "a.mp3"},
        {"FileNameOf", FileNameOf, "/m/", ""},
        {"ExtOf", ExtOf, "C:\\My.Music\\track", "Music\\track"},
        {"ExtOf", ExtOf, "/m/song.Mp3", "Mp3"},
        {"ExtOf", ExtOf, "noext", "noext"},
        {"StripExt", StripExt, "song.mp3", "song"},
        {"StripExt", StripExt, "Mr.Big.mp3", "Mr.Big"},
        {"StripExt", StripExt, "README", "README"},
        {"StripExt", StripExt, "", ""},
        {"AddSlash", AddSlash, "C:\\Music", "C:\\Music/"},
        {"AddSlash", AddSlash, "C:\\", "C:\\"},
        {"AddSlash", AddSlash, "/home/u", "/home/u/"},
        {"AddSlash", AddSlash, "/", "/"},
        {"AddSlash", AddSlash, "", ""},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(c.helper(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected))
            << c.function << "(" << c.input << ")";
}

TEST(PathHelpers, FriendlyNames) {
    struct Case {
        const char* input;
        int friendly;
        const char* expected;
    };
    const Case cases[] = {
        {"C:\\Music\\01 - My_Song.mp3", 1, "My Song"},
        {"/music/01 - My_Song.mp3", 1, "My Song"},
        {"07-Intro.wav", 1, "Intro"},
        {"00 - Intro.mp3", 1, "00 - Intro"},
        {"Mr.Big.mp3", 1, "Mr Big"},
        {"song.mpeg", 1, "song"},
        {"R.E.M. - Drive.mp3", 1, "R E M  - Drive"},
        {"  spaced  ", 1, "spaced"},
        {"12", 1, "12"},
        {"", 1, ""},
        {"C:\\Music\\01 - My_Song.mp3", 0, "01 - My_Song.mp3"},
        {"/a/b/ x_y.mp3 ", 0, "x_y.mp3"},
        {"Sunset.JPG", 1, "Sunset"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FriendlyName(QString::fromUtf8(c.input), c.friendly), QString::fromUtf8(c.expected))
            << c.input << " friendly=" << c.friendly;
}

TEST(PathHelpers, GetBitsCutsTheSelectedField) {
    const QString rates = QStringLiteral("144 16  32  48  56  64  80  96  112 128 160 192 224 256 320 ");
    struct Case {
        std::uint8_t value;
        int lo, hi, width;
        QString table;
        const char* expected;
    };
    const Case cases[] = {
        {0xB4, 4, 7, 4, rates, "192"},
        {0x00, 4, 7, 4, rates, "144"},
        {0x10, 4, 7, 4, rates, "16"},
        {0xF0, 4, 7, 4, rates, ""},
        {0x0C, 2, 3, 3, QStringLiteral("44 48 32 ?? "), "??"},
        {0x44, 6, 7, 8, QStringLiteral("stereo  jstereo dualch  mono    "), "jstereo"},
        {0xC0, 6, 7, 8, QStringLiteral("stereo  jstereo dualch  mono    "), "mono"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetBits(c.value, c.lo, c.hi, c.width, c.table), QString::fromUtf8(c.expected))
            << "value " << int(c.value) << " bits " << c.lo << ".." << c.hi;
}

TEST(PathHelpers, FileExistsAndPictures) {
    TestHome home;
    const QString dir = home.path() + QStringLiteral("/Covers/");
    touch(dir + QStringLiteral("x.BMP"));
    touch(dir + QStringLiteral("x.JPG"));
    touch(dir + QStringLiteral("only.gif"));
    touch(dir + QStringLiteral(".hidden.mp3"));
    touch(dir + QStringLiteral("Rock.gif"));
    touch(dir + QStringLiteral("Rock.jpg"));

    EXPECT_FALSE(FileExists(QString()));
    EXPECT_FALSE(FileExists(home.path()));
    EXPECT_FALSE(FileExists(dir));
    EXPECT_TRUE(FileExists(dir + QStringLiteral("x.BMP")));
    EXPECT_FALSE(FileExists(dir + QStringLiteral("missing.mp3")));
    EXPECT_FALSE(FileExists(dir + QStringLiteral(".hidden.mp3")));
    EXPECT_TRUE(FileExists(dir + QStringLiteral("*.JPG")));
    EXPECT_TRUE(FileExists(dir + QStringLiteral("o?ly.gif")));
    EXPECT_FALSE(FileExists(dir + QStringLiteral("*.wav")));
    EXPECT_FALSE(FileExists(QStringLiteral("Z:\\no\\such\\file.mp3")));
    // A Latin-1 name, by the text a scan stores for it.
    const QByteArray latin = QFile::encodeName(dir) + "Bj\xf6rk.mp3";
    ASSERT_EQ(::rename(QFile::encodeName(dir + QStringLiteral("only.gif")).constData(), latin.constData()),
              0);
    EXPECT_TRUE(FileExists(dir + QStringLiteral("Björk.mp3")));
    ASSERT_EQ(::rename(latin.constData(), QFile::encodeName(dir + QStringLiteral("only.gif")).constData()),
              0);

    for (const char* yes : {"a.gif", "A.BMP", "c:\\x\\y.Jpg"})
        EXPECT_TRUE(IsPicture(QString::fromUtf8(yes))) << yes;
    for (const char* no : {"a.png", "a.jpeg", "gif", "a.mp3"})
        EXPECT_FALSE(IsPicture(QString::fromUtf8(no))) << no;

    EXPECT_EQ(FindPicture(dir + QStringLiteral("x ")), dir + QStringLiteral("x.JPG"));
    EXPECT_EQ(FindPicture(dir + QStringLiteral("only")), dir + QStringLiteral("only.gif"));
    EXPECT_EQ(FindPicture(dir + QStringLiteral("ROCK")), dir + QStringLiteral("Rock.jpg"));
    EXPECT_EQ(FindPicture(dir + QStringLiteral("none")), QString());
    EXPECT_EQ(FindPicture(home.path() + QStringLiteral("/nofolder/x")), QString());
    EXPECT_EQ(FindPicture(QString()), QString());
}

TEST(PathHelpers, BrowseFolderReturnsAFolderPath) {
    TestHome home;
    FakeServices fakes;
    fakes.dialogs.folders.enqueue(QStringLiteral("/media/disk/Music"));
    fakes.dialogs.folders.enqueue(std::nullopt);
    EXPECT_EQ(BrowseFolder(QStringLiteral("Pick one:")), QStringLiteral("/media/disk/Music/"));
    EXPECT_EQ(BrowseFolder(QStringLiteral("Pick one:")), QString());
    EXPECT_EQ(fakes.dialogs.folderCalls,
              (QList<QString>{QStringLiteral("Pick one:"), QStringLiteral("Pick one:")}));
}

TEST(PathHelpers, FolderWalkIsBreadthFirstAndMatchesExtensionsAsSubstrings) {
    TestHome home;
    const QString root = home.path() + QStringLiteral("/Music");
    touch(root + QStringLiteral("/b/deep/z.mp3"));
    touch(root + QStringLiteral("/a/y.MP3"));
    touch(root + QStringLiteral("/01 - First_Song.mp3"));
    touch(root + QStringLiteral("/x.MP"));
    touch(root + QStringLiteral("/x.wav"));
    touch(root + QStringLiteral("/x.mp4"));
    touch(root + QStringLiteral("/cover.jpg"));
    touch(root + QStringLiteral("/trailing."));
    // A link back up the tree must not make the walk endless.
    QFile::link(root, root + QStringLiteral("/b/loop"));

    QStringList names{QStringLiteral("existing")};
    QStringList paths{QStringLiteral("/existing.mp3")};
    AddFolderFiles(root, names, paths, QStringLiteral("mp3 wav"), 1);

    const QStringList expectedPaths{
        QStringLiteral("/existing.mp3"),   root + QStringLiteral("/01 - First_Song.mp3"),
        root + QStringLiteral("/x.MP"),    root + QStringLiteral("/x.wav"),
        root + QStringLiteral("/a/y.MP3"), root + QStringLiteral("/b/deep/z.mp3"),
    };
    EXPECT_EQ(paths, expectedPaths);
    EXPECT_EQ(names,
              (QStringList{QStringLiteral("existing"), QStringLiteral("First Song"), QStringLiteral("x"),
                           QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")}));

    QStringList noNames, noPaths;
    AddFolderFiles(root, noNames, noPaths, QString(), 1);
    AddFolderFiles(QString(), noNames, noPaths, QStringLiteral("MP3"), 1);
    EXPECT_TRUE(noPaths.isEmpty());
    EXPECT_TRUE(noNames.isEmpty());
}

TEST(PathHelpers, TheFolderWalkAndTheCoverLookupReachNamesThatAreNotUtf8) {
    TestHome home;
    // Latin-1 names, as old sticks and CDs hold them.
    const QByteArray folder = QFile::encodeName(home.path()) + "/Music/Bj\xf6rk";
    ASSERT_TRUE(QDir().mkpath(QFile::decodeName(QFile::encodeName(home.path()) + "/Music")));
    ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
    for (const QByteArray& name : {QByteArray("/J\xf3ga.mp3"), QByteArray("/Bj\xf6rk.jpg")})
        std::fclose(std::fopen((folder + name).constData(), "w"));

    QStringList names, paths;
    AddFolderFiles(home.path() + QStringLiteral("/Music"), names, paths, QStringLiteral("MP3"), 1);
    const QString shown = home.path() + QStringLiteral("/Music/Björk/");
    EXPECT_EQ(paths, QStringList{shown + QStringLiteral("Jóga.mp3")});
    EXPECT_EQ(names, QStringList{QStringLiteral("Jóga")});
    ASSERT_FALSE(paths.isEmpty());
    EXPECT_TRUE(FileNames::isFile(paths[0])) << "the listed path opens the file";

    EXPECT_EQ(FindPicture(shown + QStringLiteral("björk")), shown + QStringLiteral("Björk.jpg"));
}
