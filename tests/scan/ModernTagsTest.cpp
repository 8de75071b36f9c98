#include "scan/core/ModernTags.h"

#include "Id3Fixtures.h"
#include "MediaFixtures.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace mf = mediafixtures;
using moderntags::ModernTag;
using moderntags::readModernTag;

namespace {

const mf::Tags kJoga{.title = QStringLiteral("Jóga"),
                     .artist = QStringLiteral("Björk"),
                     .album = QStringLiteral("Homogenic"),
                     .comment = QStringLiteral("Nice one"),
                     .genre = QStringLiteral("Electronic"),
                     .year = 1997,
                     .track = 3};

const ModernTag kJogaRead{.title = QStringLiteral("Jóga"),
                          .artist = QStringLiteral("Björk"),
                          .album = QStringLiteral("Homogenic"),
                          .year = QStringLiteral("1997"),
                          .comment = QStringLiteral("Nice one"),
                          .genre = QStringLiteral("Electronic"),
                          .track = 3};

QString makeFile(const QTemporaryDir& dir, const QString& name, mf::Kind kind) {
    return id3fixtures::writeFile(dir.path(), name, mf::skeleton(kind));
}

} // namespace

TEST(ModernTags, EachKindOfTagReadsBack) {
    QTemporaryDir dir;
    struct Case {
        const char* name;
        mf::Kind kind;
        int mpegTags;
        int id3v2Version;
    };
    const Case cases[] = {
        {"v24.mp3", mf::Kind::Mpeg, mf::Id3v2, 4}, {"v23.mp3", mf::Kind::Mpeg, mf::Id3v2, 3},
        {"ape.mp3", mf::Kind::Mpeg, mf::Ape, 4},   {"song.flac", mf::Kind::Flac, 0, 4},
        {"song.ogg", mf::Kind::OggVorbis, 0, 4},   {"song.opus", mf::Kind::Opus, 0, 4},
        {"song.m4a", mf::Kind::Mp4, 0, 4},         {"song.wav", mf::Kind::Wav, 0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = makeFile(dir, QString::fromUtf8(c.name), c.kind);
        ASSERT_TRUE(mf::writeTags(path, c.kind, kJoga, c.mpegTags, c.id3v2Version));
        EXPECT_EQ(readModernTag(path), kJogaRead);
    }
}

TEST(ModernTags, KindIsToldByContentNotByName) {
    QTemporaryDir dir;
    // A FLAC stream named .mp3 still reads as FLAC.
    const QString flac = makeFile(dir, QStringLiteral("really-flac.mp3"), mf::Kind::Flac);
    ASSERT_TRUE(mf::writeTags(flac, mf::Kind::Flac, kJoga));
    EXPECT_EQ(readModernTag(flac), kJogaRead);
    // Files without a recognisable start or tag give nothing.
    const QString noise = id3fixtures::writeUntaggedFile(dir.path(), QStringLiteral("noise.flac"), 200000);
    EXPECT_EQ(readModernTag(noise), std::nullopt);
    const QString empty = id3fixtures::writeFile(dir.path(), QStringLiteral("empty.m4a"), {});
    EXPECT_EQ(readModernTag(empty), std::nullopt);
    const QString bare = makeFile(dir, QStringLiteral("bare.mp3"), mf::Kind::Mpeg);
    EXPECT_EQ(readModernTag(bare), std::nullopt);
    EXPECT_EQ(readModernTag(dir.filePath(QStringLiteral("missing.mp3"))), std::nullopt);
}

// A scan hands the reader the file's last bytes it has read for the ID3v1
// record; the tags read the same with them as without.
TEST(ModernTags, TheEndBytesAScanHasReadServeAsTheFilesOwn) {
    QTemporaryDir dir;
    struct Case {
        const char* name;
        int mpegTags;
        qsizetype audio;
    };
    const Case cases[] = {
        {"ape.mp3", mf::Ape, 0}, {"ape-long.mp3", mf::Ape, 64 * 1024}, {"v2-long.mp3", mf::Id3v2, 64 * 1024}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = id3fixtures::writeFile(dir.path(), QString::fromUtf8(c.name),
                                                    mf::skeleton(mf::Kind::Mpeg) + QByteArray(c.audio, '\0'));
        ASSERT_TRUE(mf::writeTags(path, mf::Kind::Mpeg, kJoga, c.mpegTags, 4));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const qint64 size = file.size();
        for (const qint64 length : {qint64(32), qint64(256), size, size + 10}) {
            SCOPED_TRACE(length);
            file.seek(std::max<qint64>(0, size - length));
            const QByteArray tail = file.read(length);
            EXPECT_EQ(readModernTag(file.handle(), path, size, tail), kJogaRead);
        }
    }
}

TEST(ModernTags, PlayerDataInCommentsIsNotTheComment) {
    QTemporaryDir dir;
    mf::Tags tags = kJoga;
    tags.comment.clear();
    tags.pictureBytes = 30000;
    const QString path = makeFile(dir, QStringLiteral("itunes.mp3"), mf::Kind::Mpeg);
    ASSERT_TRUE(mf::writeTags(path, mf::Kind::Mpeg, tags, mf::Id3v2, 3));
    const auto read = readModernTag(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->title, QStringLiteral("Jóga"));
    EXPECT_EQ(read->comment, QString());
}

TEST(ModernTags, DateGivesItsYearAndAnEmptyTagIsNone) {
    QTemporaryDir dir;
    mf::Tags title;
    title.title = QStringLiteral("Only a title");
    const QString path = makeFile(dir, QStringLiteral("title.ogg"), mf::Kind::OggVorbis);
    ASSERT_TRUE(mf::writeTags(path, mf::Kind::OggVorbis, title));
    ModernTag titleOnly;
    titleOnly.title = QStringLiteral("Only a title");
    EXPECT_EQ(readModernTag(path), titleOnly);
    ASSERT_TRUE(mf::writeProperty(path, QStringLiteral("DATE"), QStringLiteral("2004-05-12")));
    EXPECT_EQ(readModernTag(path)->year, QStringLiteral("2004"));

    const QString blank = makeFile(dir, QStringLiteral("blank.flac"), mf::Kind::Flac);
    ASSERT_TRUE(mf::writeTags(blank, mf::Kind::Flac, mf::Tags{}));
    EXPECT_EQ(readModernTag(blank), std::nullopt);
}

TEST(ModernTags, TheQuickReadersReadWhatTagLibReads) {
    QTemporaryDir dir;
    mf::Tags wide = kJoga;
    wide.title = QStringLiteral("Ágætis byrjun – Svefn-g-englar");
    wide.artist = QStringLiteral("Sigur Rós");
    wide.comment = QStringLiteral("Ísland ♫");
    wide.genre = QStringLiteral("Post-Rock");
    struct Case {
        const char* name;
        mf::Kind kind;
        int id3v2Version;
        mf::Tags tags;
    };
    const Case cases[] = {
        {"v23.mp3", mf::Kind::Mpeg, 3, wide},       {"v24.mp3", mf::Kind::Mpeg, 4, wide},
        {"rock.mp3", mf::Kind::Mpeg, 3, kJoga},     {"wide.flac", mf::Kind::Flac, 4, wide},
        {"wide.ogg", mf::Kind::OggVorbis, 4, wide}, {"wide.opus", mf::Kind::Opus, 4, wide},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = makeFile(dir, QString::fromUtf8(c.name), c.kind);
        ASSERT_TRUE(mf::writeTags(path, c.kind, c.tags, mf::Id3v2, c.id3v2Version));
        const auto ours = readModernTag(path);
        const mf::Tags tagLib = mf::readTags(path);
        ASSERT_TRUE(ours);
        EXPECT_EQ(ours->title, tagLib.title);
        EXPECT_EQ(ours->artist, tagLib.artist);
        EXPECT_EQ(ours->album, tagLib.album);
        EXPECT_EQ(ours->comment, tagLib.comment);
        EXPECT_EQ(ours->genre, tagLib.genre);
        EXPECT_EQ(ours->year, QString::number(tagLib.year));
        EXPECT_EQ(ours->track, tagLib.track);
    }
}

TEST(ModernTags, OldAndUnusualId3v2TagsAreReadToo) {
    QTemporaryDir dir;
    const auto tag = [](char version, char flags, const QByteArray& frames) {
        QByteArray size;
        for (int shift = 21; shift >= 0; shift -= 7)
            size.append(char((frames.size() >> shift) & 0x7F));
        return QByteArray("ID3") + version + '\0' + flags + size + frames;
    };
    const auto frame22 = [](const char* id, const QByteArray& text) {
        const QByteArray body = '\0' + text;
        return QByteArray(id) + char(body.size() >> 16) + char(body.size() >> 8) + char(body.size()) + body;
    };
    const auto frame23 = [](const char* id, const QByteArray& text) {
        const QByteArray body = '\0' + text;
        return QByteArray(id) + QByteArray(3, '\0') + char(body.size()) + QByteArray(2, '\0') + body;
    };
    const QByteArray audio = mf::skeleton(mf::Kind::Mpeg);
    // ID3v2.2, read by our own reader.
    const QString old = id3fixtures::writeFile(
        dir.path(), "v22.mp3",
        tag(2, 0, frame22("TT2", "Old title") + frame22("TP1", "Old artist") + frame22("TCO", "(17)")) +
            audio);
    auto read = readModernTag(old);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->title, "Old title");
    EXPECT_EQ(read->artist, "Old artist");
    EXPECT_EQ(read->genre, "Rock");
    // An unsynchronised ID3v2.3 tag, which TagLib reads.
    const QString unsynchronised = id3fixtures::writeFile(
        dir.path(), "unsync.mp3",
        tag(3, char(0x80), frame23("TIT2", "Synced") + frame23("TRCK", "4/9")) + audio);
    read = readModernTag(unsynchronised);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->title, "Synced");
    EXPECT_EQ(read->track, 4);
    // A frame that claims more bytes than the tag holds ends the reading, no crash.
    const QString broken =
        id3fixtures::writeFile(dir.path(), "broken.mp3", tag(3, 0, frame23("TIT2", "Cut").left(12)) + audio);
    (void)readModernTag(broken);
}
