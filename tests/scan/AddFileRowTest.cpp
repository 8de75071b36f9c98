#include "scan/core/AddFileRow.h"

#include "Id3Fixtures.h"
#include "MediaFixtures.h"
#include "platform/FileNames.h"
#include "scan/core/FilesSearch.h"
#include "scan/core/Id3v1Tag.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace fx = id3fixtures;
namespace mf = mediafixtures;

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
        const auto row = AddFileRow(path, "MUSIC", "MP3", TagReading::Modern);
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

TEST(AddFileRow, ExtensionTestOnTheWholeExtensionInAnyLetterCase) {
    QTemporaryDir dir;
    struct Case {
        const char* file;
        const char* ext;
        bool row;
    };
    const Case cases[] = {
        {"song.mp3", "MP3", true},         {"SONG.Mp3", "MP3", true},
        {"song.mp3", "mp3", true},         {"song.mp3x", "MP3", false},
        {"song.mp3x", "MP3X", true},       {"song.flac", "FLAC", true},
        {"song.FLAC", "flac", true},       {"song.lac", "LAC", true},
        {"song.flac", "LAC", false},       {"song.mpeg", "MPEG", true},
        {"song.opus", "OPUS", true},       {"song.wav", "MP3", false},
        {"noextension", "MP3", false},     {"song.flac", "All music", true},
        {"song.OPUS", "All music", true},  {"song.m4a", "All music", true},
        {"cover.jpg", "All music", false}, {"notes.txt", "All music", false},
        {"song.mp3x", "All music", false}, {"tune.mod", "All music", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const QString path = fx::writeUntaggedFile(dir.path(), c.file);
        EXPECT_EQ(AddFileRow(path, "MUSIC", c.ext, TagReading::Modern).has_value(), c.row);
    }
}

namespace {

const mf::Tags kModern{.title = "Jóga",
                       .artist = "Björk",
                       .album = "Homogenic",
                       .comment = "Nice one",
                       .genre = "Electronic",
                       .year = 1997,
                       .track = 3};
const mf::Tags kOld{.title = "Old title", .artist = "Old artist", .album = "Old album", .year = 1971};

/// An ID3v1 field of the catalogue's view: the text and two spaces for each NUL of padding.
QString padded(const QString& text, int width = 30) {
    return text + QString(2 * (width - text.size()), ' ');
}

/// An MPEG file with the tags, written in their order; `audio` bytes of
/// silence after the skeleton's frames put the end of a longer file far
/// from its start.
QString mpegWith(const QString& dir, const QString& name,
                 std::initializer_list<std::pair<int, mf::Tags>> tags, qsizetype audio = 0) {
    const QString path = fx::writeFile(dir, name, mf::skeleton(mf::Kind::Mpeg) + QByteArray(audio, '\0'));
    for (const auto& [kind, values] : tags)
        EXPECT_TRUE(mf::writeTags(path, mf::Kind::Mpeg, values, kind, 3));
    return path;
}

QString tagged(const QString& dir, const QString& name, mf::Kind kind, const mf::Tags& tags) {
    const QString path = fx::writeFile(dir, name, mf::skeleton(kind));
    EXPECT_TRUE(mf::writeTags(path, kind, tags));
    return path;
}

} // namespace

TEST(AddFileRow, RowsOfRealFilesWithOldAndModernTags) {
    QTemporaryDir temporary;
    const QString dir = temporary.path();
    const Expected modern{"Björk", "Jóga", "Homogenic", "1997", "Nice one"};
    const Expected old{padded("Old artist"), padded("Old title"), padded("Old album"), "1971",
                       padded("", 30)};
    struct Case {
        const char* what;
        QString path;
        TagReading tags;
        Expected want;
    };
    const Case cases[] = {
        {"ID3v1 only", mpegWith(dir, "v1.mp3", {{mf::Id3v1, kOld}}), TagReading::Modern, old},
        {"ID3v2 only", mpegWith(dir, "v2.mp3", {{mf::Id3v2, kModern}}), TagReading::Modern, modern},
        {"ID3v2 and ID3v1: ID3v1 wins", mpegWith(dir, "both.mp3", {{mf::Id3v2, kModern}, {mf::Id3v1, kOld}}),
         TagReading::Modern, old},
        {"APEv2 before ID3v1", mpegWith(dir, "ape.mp3", {{mf::Ape, kModern}, {mf::Id3v1, kOld}}),
         TagReading::Modern, old},
        {"ID3v2 only, far from the end", mpegWith(dir, "v2long.mp3", {{mf::Id3v2, kModern}}, 64 * 1024),
         TagReading::Modern, modern},
        {"Lyrics3 before ID3v1",
         fx::writeFile(
             dir, "lyrics.mp3",
             mf::skeleton(mf::Kind::Mpeg) + mf::lyrics3Block() +
                 fx::record(
                     {.title = "Old title", .artist = "Old artist", .album = "Old album", .year = "1971"})),
         TagReading::Modern, old},
        {"FLAC", tagged(dir, "song.flac", mf::Kind::Flac, kModern), TagReading::Modern, modern},
        {"Ogg Vorbis", tagged(dir, "song.ogg", mf::Kind::OggVorbis, kModern), TagReading::Modern, modern},
        {"M4A", tagged(dir, "song.m4a", mf::Kind::Mp4, kModern), TagReading::Modern, modern},
        {"a title alone keeps the name's artist",
         tagged(dir, "Sugarcubes-Birthday.opus", mf::Kind::Opus, {.title = "Birthday (live)"}),
         TagReading::Modern,
         {"Sugarcubes", "Birthday (live)"}},
        {"no tag",
         fx::writeFile(dir, "Abba-Waterloo.mp3", mf::skeleton(mf::Kind::Mpeg)),
         TagReading::Modern,
         {"Abba", "Waterloo.mp3"}},
        {"modern tags off: the name",
         mpegWith(dir, "Jóga.mp3", {{mf::Id3v2, kModern}}),
         TagReading::Id3v1Only,
         {"Jóga.mp3", "Jóga.mp3"}},
        {"modern tags off, ID3v1 kept", mpegWith(dir, "v1off.mp3", {{mf::Id3v1, kOld}}),
         TagReading::Id3v1Only, old},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = QFileInfo(c.path).fileName();
        const auto row = AddFileRow(c.path, "MUSIC", name.section('.', -1), c.tags);
        ASSERT_TRUE(row);
        EXPECT_EQ((*row)[PathColumn], c.path);
        EXPECT_EQ((*row)[ArtistColumn], c.want.artist);
        EXPECT_EQ((*row)[SongColumn], c.want.song);
        EXPECT_EQ((*row)[AlbumColumn], c.want.album);
        EXPECT_EQ((*row)[YearColumn], c.want.year);
        EXPECT_EQ((*row)[CommentColumn], c.want.comment);
    }
}

TEST(AddFileRow, AFileNameThatIsNotUtf8IsReadAsWindows1252AndItsPathOpensTheFileAgain) {
    QTemporaryDir dir;
    const mf::RawTreeRemover remover(dir.path());
    QDir().mkpath(dir.filePath("Disk"));
    ASSERT_TRUE(mf::writeRawNamedFile(dir.filePath("Disk"), "Bj\xf6rk - J\xf3ga \x96 live.mp3",
                                      mf::skeleton(mf::Kind::Mpeg)));
    QStringList found;
    WalkSkips skips;
    listFolderFiles(
        dir.filePath("Disk"), "*.MP3", [&](const QString& path) { found << path; }, skips);
    ASSERT_EQ(found.size(), 1);
    const QString legible = dir.filePath("Disk/Björk - Jóga – live.mp3");
    EXPECT_EQ(found.first(), legible);
    const auto row = AddFileRow(found.first(), "MUSIC", "MP3", TagReading::Modern);
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)[ArtistColumn], "Björk ");
    EXPECT_EQ((*row)[SongColumn], "Jóga – live.mp3");
    EXPECT_EQ(FileNames::native(legible),
              QFile::encodeName(dir.path()) + "/Disk/Bj\xf6rk - J\xf3ga \x96 live.mp3");
    // The tag reader and writer reach the file by the same text.
    id3v1::TagFields fields;
    fields.title = "T";
    EXPECT_EQ(id3v1::SaveIDTag(legible, fields), id3v1::SaveOutcome::Added);
    EXPECT_TRUE(id3v1::readCatalogueTagFromFile(legible).tag.has_value());
}

TEST(AddFileRow, TagOverridesTheNameAndIsCleaned) {
    QTemporaryDir dir;
    const QString path = fx::writeTaggedFile(
        dir.path(), "Rock/It's-Name.mp3",
        {.title = " Don't", .artist = "Guns N' Roses", .album = "Album", .year = "1987", .comment = "c"});
    const auto row = AddFileRow(path, "MUSIC", "MP3", TagReading::Modern);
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
    const auto row = AddFileRow(path, "Bob's disk", "MP3", TagReading::Modern);
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)[DiskNameColumn], "Bob's disk");
    EXPECT_EQ((*row)[CommentColumn], "x" + QString(2 * 28, ' ') + QChar(5));
}

TEST(AddFileRow, UnreadableFileGetsNoRow) {
    QTemporaryDir dir;
    EXPECT_FALSE(AddFileRow(dir.filePath("gone.mp3"), "MUSIC", "MP3", TagReading::Modern));
}
