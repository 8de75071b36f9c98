#include "player/core/StreamInfo.h"

#include "TestHome.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

QString writeStream(const TestHome& home, const QString& name, const QByteArray& start, int length) {
    QByteArray bytes = start;
    bytes.append(QByteArray(length - start.size(), '\0'));
    const QString path = home.file(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.left(length));
    return path;
}

} // namespace

TEST(StreamInfo, HeaderBytesDecodeThroughTheFixedTables) {
    struct Case {
        std::uint8_t byte3, byte4;
        const char *rate, *frequency, *mode;
        int rateValue, frequencyValue;
    };
    const Case cases[] = {
        {0x90, 0x44, "128", "44", "jstereo", 128, 44}, {0xF0, 0x00, "", "44", "stereo", 0, 44},
        {0x0C, 0xC0, "144", "??", "mono", 144, 0},     {0xE4, 0x80, "320", "48", "dualch", 320, 48},
        {0x18, 0x44, "16", "32", "jstereo", 16, 32},
    };
    for (const Case& c : cases) {
        const StreamHeader h = StreamInfo::decodeHeader(c.byte3, c.byte4);
        EXPECT_EQ(h.bitRate, QString::fromLatin1(c.rate)) << int(c.byte3);
        EXPECT_EQ(h.frequency, QString::fromLatin1(c.frequency)) << int(c.byte3);
        EXPECT_EQ(h.mode, QString::fromLatin1(c.mode)) << int(c.byte4);
        EXPECT_EQ(h.bitRateValue, c.rateValue) << int(c.byte3);
        EXPECT_EQ(h.frequencyValue, c.frequencyValue) << int(c.byte3);
    }
}

TEST(StreamInfo, ReadsHeaderAndTagWindowOfLongEnoughFiles) {
    TestHome home;
    EXPECT_FALSE(StreamInfo::read(QString()));
    EXPECT_FALSE(StreamInfo::read(home.file(QStringLiteral("missing.mp3"))));
    EXPECT_FALSE(StreamInfo::read(home.path()));
    EXPECT_FALSE(StreamInfo::read(writeStream(home, QStringLiteral("short.mp3"), "\xFF\xFB\x90\x44", 255)));

    const auto exact =
        StreamInfo::read(writeStream(home, QStringLiteral("exact.mp3"), "\xFF\xFB\x90\x44", 256));
    ASSERT_TRUE(exact);
    EXPECT_EQ(exact->header.bitRate, QStringLiteral("128"));
    EXPECT_EQ(exact->tagWindow.size(), 256);
    EXPECT_TRUE(exact->tagWindow.startsWith("\xFF\xFB\x90\x44"));

    // An ID3v2 start decodes as it stands when no frame header follows the tag.
    const auto id3 = StreamInfo::read(writeStream(home, QStringLiteral("id3.mp3"), "ID3\x03\x00", 4000));
    ASSERT_TRUE(id3);
    EXPECT_EQ(id3->header.bitRate, QStringLiteral("48")); // '3' = 0x33
    EXPECT_EQ(id3->header.frequency, QStringLiteral("44"));
    EXPECT_EQ(id3->header.mode, QStringLiteral("stereo"));
    EXPECT_EQ(id3->tagWindow, QByteArray(256, '\0'));
}

// The frame header after an ID3v2 tag is the one shown: its size is kept in
// four 7-bit bytes, and a footer flag adds ten more bytes.
TEST(StreamInfo, AnId3v2TagIsSkippedToTheFrameHeaderBehindIt) {
    TestHome home;
    struct Case {
        const char* name;
        QByteArray tagHeader;
        int tagLength;
        const char* rate;
        const char* mode;
    };
    const Case cases[] = {
        {"small.mp3", QByteArray("ID3\x03\x00\x00\x00\x00\x00\x20", 10), 10 + 0x20, "128", "jstereo"},
        {"large.mp3", QByteArray("ID3\x04\x00\x00\x00\x00\x01\x01", 10), 10 + 0x81, "128", "jstereo"},
        {"footer.mp3", QByteArray("ID3\x04\x00\x10\x00\x00\x00\x10", 10), 10 + 0x10 + 10, "128", "jstereo"},
    };
    for (const Case& c : cases) {
        QByteArray start = c.tagHeader;
        start.append(QByteArray(c.tagLength - start.size(), 'x'));
        start.append("\xFF\xFB\x90\x44", 4);
        const auto info = StreamInfo::read(writeStream(home, QLatin1String(c.name), start, 2000));
        ASSERT_TRUE(info) << c.name;
        EXPECT_EQ(info->header.bitRate, QLatin1String(c.rate)) << c.name;
        EXPECT_EQ(info->header.frequency, QStringLiteral("44")) << c.name;
        EXPECT_EQ(info->header.mode, QLatin1String(c.mode)) << c.name;
    }
}
