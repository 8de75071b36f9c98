#include "scan/core/FilesSearch.h"

#include "Id3Fixtures.h"
#include "LongPath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace fx = id3fixtures;

namespace {

class Recorder : public FolderWalkListener {
public:
    bool enterFolder(const QString& folder) override {
        folders.append(folder);
        return stopAfter < 0 || folders.size() < stopAfter;
    }
    bool fileFound(const QString& path) override {
        files.append(path);
        return stopAtFile < 0 || files.size() < stopAtFile;
    }
    void skipped(const QString& path, SkipReason reason) override { skips.add(path, reason); }
    QStringList folders, files;
    WalkSkips skips;
    int stopAfter = -1;
    int stopAtFile = -1;
};

/// root/a.mp3, root/b.MP3, root/Sub1/{c.mp3, Deep/d.mp3}, root/Sub2/e.mp3,
/// plus things that must never be found.
QString makeTree(const QTemporaryDir& dir) {
    const QString root = dir.path() + "/disk";
    for (const char* file : {"a.mp3", "b.MP3", "Sub1/c.mp3", "Sub1/Deep/d.mp3", "Sub2/e.mp3", "notes.txt",
                             ".hidden.mp3", ".HiddenDir/h.mp3", "Sub2/song.mp3x"})
        fx::writeUntaggedFile(root, file);
    QDir(root).mkpath("X.MP3/inside");
    fx::writeUntaggedFile(root, "X.MP3/inside/x.mp3");
    QFile::link(root + "/Sub1", root + "/Sub2/loop"); // a folder link is not followed
    return root;
}

QString rel(const QString& root, const QString& path) {
    return path.mid(root.size());
}

} // namespace

TEST(FilesSearch, DepthFirstPreOrderSkippingHiddenEntriesAndFolderNamedLikeFiles) {
    QTemporaryDir dir;
    const QString root = makeTree(dir);
    Recorder recorder;
    QString folder = root; // no trailing separator: the walk adds one
    ASSERT_TRUE(FilesSearch(folder, "*.MP3", recorder));
    EXPECT_EQ(folder, root + "/");

    QStringList files;
    for (const QString& f : recorder.files)
        files << rel(root, f);
    // Order inside a folder is the file system's; across folders it is fixed.
    ASSERT_EQ(files.size(), 6) << files.join(' ').toStdString();
    EXPECT_EQ(QSet<QString>(files.begin(), files.begin() + 2), (QSet<QString>{"/a.mp3", "/b.MP3"}));
    const qsizetype c = files.indexOf("/Sub1/c.mp3"), d = files.indexOf("/Sub1/Deep/d.mp3"),
                    e = files.indexOf("/Sub2/e.mp3"), x = files.indexOf("/X.MP3/inside/x.mp3");
    ASSERT_TRUE(c >= 2 && d >= 2 && e >= 2 && x >= 2);
    EXPECT_EQ(d, c + 1); // Sub1's own file, then its sub-folder
    for (const QString& f : recorder.files)
        EXPECT_FALSE(f.contains("//")) << f.toStdString();

    for (const QString& f : recorder.folders) {
        EXPECT_TRUE(f.endsWith('/'));
        EXPECT_FALSE(f.contains("/.")) << f.toStdString(); // neither ".", "..", nor hidden folders
        EXPECT_FALSE(f.contains("loop"));
    }
    EXPECT_EQ(recorder.folders.first(), root + "/");
    EXPECT_EQ(recorder.folders.size(), 6); // root, Sub1, Deep, Sub2, X.MP3, inside
}

TEST(FilesSearch, ListenerStopsTheWalkAndUnreadableFoldersGiveNothing) {
    QTemporaryDir dir;
    const QString root = makeTree(dir);
    Recorder recorder;
    recorder.stopAfter = 1;
    QString folder = root + "/";
    EXPECT_FALSE(FilesSearch(folder, "*.MP3", recorder));
    EXPECT_TRUE(recorder.files.isEmpty());

    // A stop at a file ends the walk in the middle of its folder.
    Recorder atFile;
    atFile.stopAtFile = 1;
    folder = root + "/";
    EXPECT_FALSE(FilesSearch(folder, "*.MP3", atFile));
    EXPECT_EQ(atFile.files.size(), 1);
    EXPECT_EQ(atFile.folders, QStringList{root + "/"});

    Recorder missing;
    QString gone = dir.path() + "/nowhere";
    EXPECT_TRUE(FilesSearch(gone, "*.MP3", missing));
    EXPECT_EQ(missing.folders, QStringList{gone});
    EXPECT_TRUE(missing.files.isEmpty());
}

TEST(FilesSearch, FoldersThatCannotBeReadAndPathsTooLongAreCountedAndTheWalkGoesOn) {
    QTemporaryDir dir;
    const QString root = dir.path() + "/disk";
    for (const char* file : {"r.mp3", "A/a.mp3", "B/b.mp3", "C/c.mp3", "D/d.mp3", "E/e.mp3"})
        fx::writeUntaggedFile(root, file);
    const LongPath deep(root + "/A");

    // Folders that vanish between being listed and being entered (a disk
    // pulled out, another program) cannot be read; as root nothing else
    // makes a folder unreadable. A folder's own files come before its
    // sub-folders are entered.
    class Vanishing : public Recorder {
    public:
        bool fileFound(const QString& path) override {
            if (path.endsWith("/r.mp3"))
                for (const char* gone : {"C", "D", "E"})
                    QDir(QFileInfo(path).path() + "/" + gone).removeRecursively();
            return Recorder::fileFound(path);
        }
    } walk;
    QString start = root;
    EXPECT_TRUE(FilesSearch(start, "*.mp3", walk));
    EXPECT_EQ(walk.files.size(), 3) << "r.mp3, a.mp3 and b.mp3";
    EXPECT_EQ(walk.skips.count(SkipReason::Unreadable), 3);
    EXPECT_EQ(walk.skips.count(SkipReason::TooLong), 1);
    const QStringList lines = walk.skips.lines();
    ASSERT_EQ(lines.size(), 2);
    const QString unreadable = "3 folders could not be read and were skipped: ";
    ASSERT_TRUE(lines[0].startsWith(unreadable)) << lines[0].toStdString();
    QStringList names = lines[0].mid(unreadable.size()).split(", ");
    names.sort();
    EXPECT_EQ(names, (QStringList{root + "/C/", root + "/D/", root + "/E/"}));
    const QString tooLong = "1 path longer than the system allows was skipped: " +
                            (root + "/A/" + LongPath::folderName()).left(30) + "...";
    EXPECT_TRUE(lines[1].startsWith(tooLong)) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].endsWith(LongPath::folderName().left(47))) << lines[1].toStdString();

    WalkSkips more;
    for (int i = 0; i < 5; ++i)
        more.add(QStringLiteral("/f%1/").arg(i), SkipReason::Unreadable);
    EXPECT_EQ(more.lines(),
              QStringList{"5 folders could not be read and were skipped: /f0/, /f1/, /f2/, ..."});
}

TEST(FilesSearch, OneFolderListingBuildsSingleSeparatorPaths) {
    QTemporaryDir dir;
    const QString root = makeTree(dir);
    for (const QString& folder : {root, root + "/"}) {
        QStringList found;
        WalkSkips skips;
        listFolderFiles(
            folder, "*.mp3", [&](const QString& path) { found << path; }, skips);
        found.sort();
        EXPECT_EQ(found, (QStringList{root + "/a.mp3", root + "/b.MP3"}));
    }
}

TEST(FilesSearch, PatternsSearchStringsAndJoins) {
    const std::tuple<const char*, const char*, bool> matches[] = {
        {"a.mp3", "*.MP3", true}, {"a.MP3", "*.mp3", true},   {"a.mp3x", "*.MP3", false},
        {"mp3", "*.MP3", false},  {"a.b.mp3", "*.MP3", true}, {"x.wav", "*.*", true},
        {"ab", "?b", true},       {"b", "?b", false},         {"Queen - A.mp3", "Q*-*.mp?", true},
    };
    for (const auto& [name, pattern, want] : matches)
        EXPECT_EQ(matchesPattern(name, pattern), want) << name << " " << pattern;

    const SearchString s = splitSearchString("/media/cd/Rock/*.MP3");
    EXPECT_EQ(s.folder, "/media/cd/Rock/");
    EXPECT_EQ(s.pattern, "*.MP3");
    EXPECT_EQ(joinPath("/media/cd/", "a.mp3"), "/media/cd/a.mp3");
    EXPECT_EQ(joinPath("/media/cd", "a.mp3"), "/media/cd/a.mp3");
    EXPECT_EQ(joinPath("/", "a.mp3"), "/a.mp3");
}
