#include "scan/core/Id3v1Tag.h"

#include "FakeServices.h"
#include "Id3Fixtures.h"
#include "TestHome.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace id3v1;
namespace fx = id3fixtures;

namespace {

QByteArray windowOf(const QByteArray& fileBytes) {
    return fileBytes.right(kWindowSize);
}

QString nuls(int n) {
    return QString(n, QChar(0));
}

QByteArray readAll(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace

TEST(Id3v1Genres, ListHasItsOwnSpellingsInIndexOrder) {
    const QStringList& g = genreList();
    ASSERT_EQ(g.size(), 81);
    const std::pair<int, const char*> spots[] = {
        {0, "Unknown"},           {1, "Blues"},           {18, "Rock"},
        {34, "Intrumental"},      {41, "Alternate Rock"}, {47, "Intrumental Pop"},
        {48, "Intrumental Rock"}, {68, "Psychadelic"},    {80, "Hard Rock"}};
    for (const auto& [index, name] : spots)
        EXPECT_EQ(g[index], QString::fromLatin1(name)) << index;
}

TEST(Id3v1Genres, ByteAndIndexRules) {
    const std::pair<int, int> reading[] = {{0, 1}, {17, 18}, {79, 80}, {80, 0}, {254, 0}, {255, 0}};
    for (const auto& [byte, index] : reading)
        EXPECT_EQ(genreIndexFromByte(static_cast<quint8>(byte)), index) << byte;
    EXPECT_EQ(genreList()[genreIndexFromByte(79)], "Hard Rock");

    const std::pair<int, int> writing[] = {{0, 254}, {-1, 254}, {1, 0}, {18, 17}, {80, 79}};
    for (const auto& [index, byte] : writing)
        EXPECT_EQ(genreByteFromIndex(index), byte) << index;
}

TEST(Id3v1Text, Windows1252RoundTripsEveryByte) {
    QByteArray all(256, Qt::Uninitialized);
    for (int i = 0; i < 256; ++i)
        all[i] = static_cast<char>(i);
    const QString text = decodeText(all);
    EXPECT_EQ(text[0x80], QChar(0x20AC));
    EXPECT_EQ(text[0x92], QChar(0x2019));
    EXPECT_EQ(text[0xE6], QChar(0xE6));
    EXPECT_EQ(encodeText(text), all);
    EXPECT_EQ(encodeText(QStringLiteral("a\u4E2Db")), QByteArray("a?b"));
}

TEST(Id3v1Reading, CatalogueAndPlayerViews) {
    struct Case {
        const char* name;
        QByteArray window;
        QString song, comment; // catalogue view
        QString playerComment; // player view
        quint8 track, genre;
    };
    const QByteArray audio = fx::filler(500);
    const QByteArray v10 = fx::record({.title = "Song", .comment = "Nice", .genre = 17});
    const QByteArray v11 = fx::record({.title = "Song", .comment = "Nice", .track = 5, .genre = 79});
    const QByteArray spaced = fx::record({.title = "Song", .padding = ' '});
    const QByteArray early = fx::filler(60) + "xtag" + fx::filler(64) + v10; // 256 bytes: "tag" at 61
    const Case cases[] = {
        {"NUL padding stays", windowOf(audio + v10), "Song" + nuls(26), "Nice" + nuls(26), "Nice" + nuls(25),
         0, 17},
        {"ID3v1.1 track byte", windowOf(audio + v11), "Song" + nuls(26),
         "Nice" + nuls(24) + QChar(0) + QChar(5), "Nice" + nuls(25), 5, 79},
        {"space padding", windowOf(audio + spaced), "Song" + QString(26, ' '), QString(30, ' '),
         QString(29, ' '), ' ', 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto tag = readCatalogueTag(c.window);
        ASSERT_TRUE(tag);
        EXPECT_EQ(tag->song, c.song);
        EXPECT_EQ(tag->comment, c.comment);
        TrackTag track;
        ASSERT_TRUE(readTrackTag(c.window, track));
        EXPECT_EQ(track.Title, "Song" + (c.song.mid(4)));
        EXPECT_EQ(track.Comment, c.playerComment);
        EXPECT_EQ(track.Track, c.track);
        EXPECT_EQ(track.Genre, c.genre);
    }

    // A record that ends the file wins over "tag" letters ahead of it (an
    // APEv2 footer, lyrics); only without one does the first "tag" count.
    ASSERT_EQ(early.size(), 256);
    EXPECT_EQ(*findRecord(early), 128);
    EXPECT_EQ(readCatalogueTag(early)->song, "Song" + nuls(26));
    const QByteArray noTrailingRecord = fx::filler(60) + "xtag" + fx::filler(192);
    EXPECT_EQ(*findRecord(noTrailingRecord), 61);
    const QByteArray ape = fx::filler(100) + "APETAGEX" + fx::filler(20) + v10;
    EXPECT_EQ(*findRecord(windowOf(ape)), 128);
}

TEST(Id3v1Reading, RecordNearTheWindowEndShortensFields) {
    // "TaG" 20 bytes before the end: the title is shortened to 17 bytes, the
    // other fields are not supplied, and the player keeps its cleared bytes.
    const QByteArray window = fx::filler(236) + "TaG" + QByteArray(17, 'z');
    const auto tag = readCatalogueTag(window);
    ASSERT_TRUE(tag);
    EXPECT_EQ(tag->song, QString(17, 'z'));
    EXPECT_FALSE(tag->artist);
    EXPECT_FALSE(tag->comment);
    TrackTag track;
    ASSERT_TRUE(readTrackTag(window, track));
    EXPECT_EQ(track.Title, QString(17, 'z') + QString(13, ' '));
    EXPECT_EQ(track.Artist, QString(30, ' '));
    EXPECT_EQ(track.Genre, kClearedGenreByte);
}

TEST(Id3v1Reading, NoRecordLeavesTrackTagCleared) {
    TrackTag track;
    track.setTitle("old");
    track.Genre = 3;
    EXPECT_FALSE(readTrackTag(fx::filler(256), track));
    EXPECT_EQ(track, TrackTag());
    EXPECT_EQ(track.Title, QString(30, ' '));
    EXPECT_EQ(track.Year, QString(4, ' '));
    EXPECT_EQ(genreList()[genreIndexFromByte(track.Genre)], "Unknown");
    EXPECT_FALSE(readCatalogueTag(fx::filler(256)));
}

TEST(Id3v1Files, SizeRulesOfTheCatalogueReader) {
    QTemporaryDir dir;
    const auto rec = fx::record({.title = "Song"});
    const QString small = fx::writeFile(dir.path(), "small.mp3", fx::filler(72) + rec);    // 200
    const QString edge = fx::writeFile(dir.path(), "edge.mp3", fx::filler(128) + rec);     // 256
    const QString enough = fx::writeFile(dir.path(), "enough.mp3", fx::filler(129) + rec); // 257
    const QString bare = fx::writeUntaggedFile(dir.path(), "bare.mp3", 4000);

    struct Case {
        QString path;
        bool readable;
        std::optional<QString> song;
    };
    const Case cases[] = {{small, true, std::nullopt},
                          {edge, true, std::nullopt},
                          {enough, true, "Song" + nuls(26)},
                          {bare, true, std::nullopt},
                          {dir.filePath("missing.mp3"), false, std::nullopt},
                          {dir.path(), false, std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const CatalogueTagRead read = readCatalogueTagFromFile(c.path);
        EXPECT_EQ(read.readable, c.readable);
        EXPECT_EQ(read.tag.has_value(), c.song.has_value());
        if (read.tag && c.song) {
            EXPECT_EQ(read.tag->song, c.song);
        }
    }

    const auto window = readTagWindow(small);
    ASSERT_TRUE(window);
    EXPECT_EQ(window->fileSize, 200);
    EXPECT_EQ(window->bytes.size(), 200);
    EXPECT_EQ(readTagWindow(bare)->bytes, fx::filler(4000).right(256));
}

TEST(Id3v1Saving, APatchChangesOnlyItsFields) {
    QByteArray record = fx::record({.title = "Title", .comment = "Comment", .track = 5, .genre = 85});
    record.replace(3 + 6, 4, "junk"); // behind the title's NUL
    struct Case {
        const char* what;
        TagPatch patch;
        std::function<void(QByteArray&)> expect;
    };
    const Case cases[] = {
        {"nothing", {}, [](QByteArray&) {}},
        {"the year", {.year = "2004"}, [](QByteArray& r) { r.replace(93, 4, "2004"); }},
        {"a comment beside a track keeps the zero byte",
         {.comment = QString(40, 'x')},
         [](QByteArray& r) { r.replace(97, 28, QByteArray(28, 'x')); }},
        {"no track any more", {.track = 0}, [](QByteArray& r) { r[126] = '\0'; }},
        {"the genre byte", {.genre = 17}, [](QByteArray& r) { r[127] = 17; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray expected = record;
        c.expect(expected);
        EXPECT_EQ(patchRecord(record, c.patch), expected);
    }
    // A record of v1.0 (its comment filling byte 125) gets the zero byte with a track.
    const QByteArray v10 = fx::record({.comment = QByteArray(30, 'c')});
    const QByteArray tracked = patchRecord(v10, {.track = 9});
    EXPECT_EQ(tracked[125], '\0');
    EXPECT_EQ(static_cast<quint8>(tracked[126]), 9);
    // A new record is blank but for what is given.
    TagFields year;
    year.year = "1999";
    EXPECT_EQ(patchRecord({}, {.year = "1999"}), buildRecord(year));
}

TEST(Id3v1Saving, AppendThenReplaceAndRecordLayout) {
    QTemporaryDir dir;
    const QString path = fx::writeUntaggedFile(dir.path(), "a.mp3", 1000);
    const TagFields fields{.title = QStringLiteral("Caf\u00e9 \u20ac"),
                           .artist = "Artist",
                           .album = QString(40, 'L'),
                           .year = "19999",
                           .comment = QString(35, 'c'),
                           .track = "7",
                           .genreIndex = 0};

    EXPECT_EQ(SaveIDTag(path, fields), SaveOutcome::Added);
    QByteArray bytes = readAll(path);
    ASSERT_EQ(bytes.size(), 1128);
    EXPECT_EQ(bytes.left(1000), fx::filler(1000));
    const QByteArray rec = bytes.mid(1000);
    EXPECT_EQ(rec.left(3), "TAG");
    EXPECT_EQ(rec.mid(3, 30), QByteArray("Caf\xe9 \x80") + QByteArray(24, ' '));
    EXPECT_EQ(rec.mid(33, 30), QByteArray("Artist") + QByteArray(24, ' '));
    EXPECT_EQ(rec.mid(63, 30), QByteArray(30, 'L'));
    EXPECT_EQ(rec.mid(93, 4), "1999");
    // With a track the comment's 29th byte is the zero byte of ID3v1.1.
    EXPECT_EQ(rec.mid(97, 29), QByteArray(28, 'c') + '\0');
    EXPECT_EQ(static_cast<quint8>(rec[126]), 7);
    EXPECT_EQ(static_cast<quint8>(rec[127]), 254);

    TrackTag back;
    ASSERT_TRUE(readTrackTag(bytes.right(256), back));
    EXPECT_EQ(back.Title.trimmed(), QStringLiteral("Caf\u00e9 \u20ac"));
    EXPECT_EQ(genreIndexFromByte(back.Genre), 0);

    TagFields blues = fields;
    blues.genreIndex = 1;
    blues.track.clear();
    EXPECT_EQ(SaveIDTag(path, blues), SaveOutcome::Updated);
    bytes = readAll(path);
    ASSERT_EQ(bytes.size(), 1128);
    EXPECT_EQ(static_cast<quint8>(bytes[1126]), 0);
    EXPECT_EQ(static_cast<quint8>(bytes[1127]), 0);
    EXPECT_EQ(bytes[1125], 'c') << "without a track the comment keeps 29 bytes";

    EXPECT_EQ(saveOutcomeMessage(SaveOutcome::Added), "Tag Added!");
    EXPECT_EQ(saveOutcomeMessage(SaveOutcome::Updated), "Tag Updated!");
}

TEST(Id3v1Saving, ShortMissingAndReadOnlyFilesAreLeftAlone) {
    QTemporaryDir dir;
    const QString small = fx::writeUntaggedFile(dir.path(), "small.mp3", 200);
    EXPECT_EQ(SaveIDTag(small, {}), SaveOutcome::TooShort);
    EXPECT_EQ(readAll(small), fx::filler(200));
    EXPECT_TRUE(saveOutcomeMessage(SaveOutcome::TooShort).isEmpty());

    EXPECT_EQ(SaveIDTag(dir.filePath("none.mp3"), {}), SaveOutcome::WriteError);
    EXPECT_FALSE(QFile::exists(dir.filePath("none.mp3")));

    // A folder stands in for a file that cannot be opened for writing (file
    // permissions do not stop every test runner).
    QDir(dir.path()).mkdir("folder.mp3");
    EXPECT_EQ(SaveIDTag(dir.filePath("folder.mp3"), {}), SaveOutcome::WriteError);
    EXPECT_EQ(saveOutcomeMessage(SaveOutcome::WriteError), "Error writing tag (is file in use?)!");
}

TEST(Id3v1Saving, TrackTextToByte) {
    const std::pair<const char*, int> cases[] = {{"", 0},    {"7", 7},  {"07", 7}, {" 12", 12}, {"255", 255},
                                                 {"256", 0}, {"-1", 0}, {"ab", 0}, {"3x", 3}};
    for (const auto& [text, byte] : cases)
        EXPECT_EQ(trackByteFromText(QString::fromLatin1(text)), byte) << text;
}
