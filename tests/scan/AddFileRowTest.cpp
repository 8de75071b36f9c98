#include "scan/core/AddFileRow.h"

#include "Id3Fixtures.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace fx = id3fixtures;

namespace {

struct Expected {
    QString artist{}, song{}, album{}, year{}, comment{};
};

} // namespace

TEST(AddFileRow, NamesOfUntaggedFilesOnADiskLabelledMusic) {
    QTemporaryDir dir;
    const std::pair<const char*, Expected> cases[] = {
        {"Queen-Bohemian_Rhapsody.mp3", {"Queen", "Bohemian Rhapsody.mp3"}},
        {"Queen - Bohemian Rhapsody.mp3", {"Queen ", "Bohemian Rhapsody.mp3"}},
        {"A-B-C.mp3", {"A", "B-C.mp3"}},
        {"My_Song.mp3", {"My_Song.mp3", "My_Song.mp3"}},
        {"Don't Stop.mp3", {"Don-t Stop.mp3", "Don-t Stop.mp3"}},
        {"Ab_c-_x.MP3", {"Ab c", " x.MP3"}},
    };
    for (const auto& [name, want] : cases) {
        SCOPED_TRACE(name);
        const QString path = fx::writeUntaggedFile(dir.path(), QString::fromUtf8(name));
        const auto row = AddFileRow(path, "MUSIC", "MP3");
        ASSERT_TRUE(row);
        EXPECT_EQ((*row)[DiskNameColumn], "MUSIC");
        EXPECT_EQ((*row)[PathColumn], path);
        EXPECT_EQ((*row)[ArtistColumn], want.artist);
        // A song that starts with a space loses that one space.
        EXPECT_EQ((*row)[SongColumn], want.song.startsWith(' ') ? want.song.mid(1) : want.song);
        EXPECT_EQ((*row)[AlbumColumn], "");
        EXPECT_EQ((*row)[YearColumn], "");
        EXPECT_EQ((*row)[CommentColumn], "");
    }
}

TEST(AddFileRow, ExtensionTestOnTheUpperCasedLastThreeCharacters) {
    QTemporaryDir dir;
    struct Case {
        const char* file;
        const char* ext;
        bool row;
    };
    const Case cases[] = {
        {"song.mp3", "MP3", true},  {"SONG.Mp3", "MP3", true},    {"song.mp3x", "MP3", false},
        {"song.mp3", "mp3", false}, {"song.mpeg", "MPEG", false}, {"song.ogg", "OGG", true},
        {"song.wav", "MP3", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = fx::writeUntaggedFile(dir.path(), c.file);
        EXPECT_EQ(AddFileRow(path, "MUSIC", c.ext).has_value(), c.row);
    }
}

TEST(AddFileRow, TagOverridesTheNameAndIsCleaned) {
    QTemporaryDir dir;
    const QString path = fx::writeTaggedFile(
        dir.path(), "Rock/It's-Name.mp3",
        {.title = " Don't", .artist = "Guns N' Roses", .album = "Album", .year = "1987", .comment = "c"});
    const auto row = AddFileRow(path, "MUSIC", "MP3");
    ASSERT_TRUE(row);
    // The path still names the file; the texts lose their apostrophes.
    EXPECT_EQ((*row)[PathColumn], path);
    EXPECT_TRUE((*row)[PathColumn].contains("It's-Name.mp3"));
    EXPECT_EQ((*row)[ArtistColumn], "Guns N- Roses" + QString(34, ' '));
    // Leading space of the title removed once; 24 NULs became 48 spaces.
    EXPECT_EQ((*row)[SongColumn], "Don-t" + QString(48, ' '));
    EXPECT_EQ((*row)[AlbumColumn], "Album" + QString(50, ' '));
    EXPECT_EQ((*row)[YearColumn], "1987");
    EXPECT_EQ((*row)[CommentColumn], "c" + QString(58, ' '));
}

TEST(AddFileRow, TrackByteEndsUpInTheCommentAndDiskNameIsNotCleaned) {
    QTemporaryDir dir;
    const QString path = fx::writeTaggedFile(dir.path(), "t.mp3", {.title = "T", .comment = "x", .track = 5});
    const auto row = AddFileRow(path, "Bob's disk", "MP3");
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)[DiskNameColumn], "Bob's disk");
    EXPECT_EQ((*row)[CommentColumn], "x" + QString(2 * 28, ' ') + QChar(5));
}

TEST(AddFileRow, UnreadableFileGetsNoRow) {
    QTemporaryDir dir;
    EXPECT_FALSE(AddFileRow(dir.filePath("gone.mp3"), "MUSIC", "MP3"));
}
