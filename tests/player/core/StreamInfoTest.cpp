#include "player/core/StreamInfo.h"

#include "LameMp3.h"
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

// Real files from the lame encoder, each checked against what it was asked
// to make: MPEG-1, 2 and 2.5 rates, the channel modes, an average rate, and
// a stream behind an ID3v2 tag.
TEST(StreamInfo, RealMp3sShowTheRatesTheyWereEncodedWith) {
    TestHome home;
    struct Case {
        const char* name;
        QStringList options;
        MpegFrame::Version version;
        int rate; // kbit/s; for an average rate the target
        const char* frequency;
        const char* mode;
        bool averaged;
    };
    using V = MpegFrame::Version;
    const Case cases[] = {
        {"cbr32.mp3", {"-b", "32", "--resample", "44.1", "-m", "j"}, V::Mpeg1, 32, "44", "jstereo", false},
        {"cbr64.mp3", {"-b", "64", "--resample", "48", "-m", "s"}, V::Mpeg1, 64, "48", "stereo", false},
        {"cbr128.mp3", {"-b", "128", "--resample", "32", "-m", "m"}, V::Mpeg1, 128, "32", "mono", false},
        {"cbr192.mp3", {"-b", "192", "-m", "d"}, V::Mpeg1, 192, "44", "dualch", false},
        {"cbr320.mp3", {"-b", "320", "--resample", "44.1", "-m", "s"}, V::Mpeg1, 320, "44", "stereo", false},
        {"m2-8.mp3", {"-b", "8", "--resample", "16", "-m", "m"}, V::Mpeg2, 8, "16", "mono", false},
        {"m2-64.mp3", {"-b", "64", "--resample", "22.05", "-m", "j"}, V::Mpeg2, 64, "22", "jstereo", false},
        {"m2-160.mp3", {"-b", "160", "--resample", "24", "-m", "s"}, V::Mpeg2, 160, "24", "stereo", false},
        {"m25-16.mp3", {"-b", "16", "--resample", "8", "-m", "m"}, V::Mpeg25, 16, "8", "mono", false},
        {"m25-32.mp3",
         {"-b", "32", "--resample", "11.025", "-m", "j"},
         V::Mpeg25,
         32,
         "11",
         "jstereo",
         false},
        {"m25-64.mp3", {"-b", "64", "--resample", "12", "-m", "s"}, V::Mpeg25, 64, "12", "stereo", false},
        {"abr96.mp3", {"--abr", "96", "--resample", "44.1"}, V::Mpeg1, 96, "44", "jstereo", true},
        {"abr160.mp3", {"--abr", "160", "--resample", "48", "-m", "s"}, V::Mpeg1, 160, "48", "stereo", true},
        {"id3v2.mp3",
         {"-b", "112", "--resample", "44.1", "-m", "j", "--id3v2-only", "--tt", "Tagged", "--pad-id3v2"},
         V::Mpeg1,
         112,
         "44",
         "jstereo",
         false},
    };
    for (const Case& c : cases) {
        const QString path = lamemp3::encode(home.path(), QLatin1String(c.name), c.options);
        ASSERT_FALSE(path.isEmpty()) << c.name;
        const auto info = StreamInfo::read(path);
        ASSERT_TRUE(info) << c.name;
        const StreamHeader& h = info->header;
        ASSERT_TRUE(h.frame) << c.name;
        EXPECT_EQ(h.frame->version, c.version) << c.name;
        EXPECT_EQ(h.frame->layer, 3) << c.name;
        EXPECT_EQ(h.frequency, QLatin1String(c.frequency)) << c.name;
        EXPECT_EQ(h.frequencyValue, QString::fromLatin1(c.frequency).toInt()) << c.name;
        EXPECT_EQ(h.mode, QLatin1String(c.mode)) << c.name;
        EXPECT_EQ(h.bitRate, QString::number(h.bitRateValue)) << c.name;
        if (c.averaged) {
            // A fraction of a second lets the encoder miss its target a little;
            // the first frame, which holds the summary, is not the average.
            ASSERT_TRUE(h.vbr) << c.name;
            EXPECT_EQ(h.vbr->kind, VbrSummary::Kind::Xing) << c.name;
            EXPECT_NEAR(h.bitRateValue, c.rate, c.rate / 5) << c.name;
            EXPECT_NE(h.bitRateValue, h.frame->bitRate) << c.name;
        } else {
            EXPECT_EQ(h.bitRateValue, c.rate) << c.name;
        }
        // The tone lasts 400 ms; the encoder pads it by up to two frames.
        const qint64 frameMs = qint64(h.frame->samplesPerFrame()) * 1000 / h.frame->sampleRate;
        EXPECT_GE(h.lengthMs, 400 - frameMs) << c.name;
        EXPECT_LE(h.lengthMs, 400 + 3 * frameMs) << c.name;
    }
}

// Layers I and II, which lame does not write, and the VBRI summary of other
// encoders: the header tables and the summary's arithmetic.
TEST(StreamInfo, FrameHeadersOfEveryLayerAndTheVbriSummary) {
    struct Case {
        QByteArray header;
        int layer, rate, sampleRate, frameBytes;
    };
    const Case cases[] = {
        {QByteArray("\xFF\xFF\xD0\x00", 4), 1, 416, 44100, 452},
        {QByteArray("\xFF\xFD\xA4\xC0", 4), 2, 192, 48000, 576},
        {QByteArray("\xFF\xF5\x80\x00", 4), 2, 64, 22050, 417},
        {QByteArray("\xFF\xE7\x20\x00", 4), 1, 48, 11025, 208},
        {QByteArray("\xFF\xFB\x12\x00", 4), 3, 32, 44100, 105},
    };
    for (const Case& c : cases) {
        const auto frame = StreamInfo::decodeFrame(c.header);
        ASSERT_TRUE(frame) << c.header.toHex().constData();
        EXPECT_EQ(frame->layer, c.layer) << c.header.toHex().constData();
        EXPECT_EQ(frame->bitRate, c.rate) << c.header.toHex().constData();
        EXPECT_EQ(frame->sampleRate, c.sampleRate) << c.header.toHex().constData();
        EXPECT_EQ(frame->frameBytes(), c.frameBytes) << c.header.toHex().constData();
    }
    // No sync, a reserved version, layer, rate index, frequency or emphasis.
    for (const char* bad : {"\xFE\xFB\x90\x44", "\xFF\xEB\x90\x44", "\xFF\xF9\x90\x44", "\xFF\xFB\xF0\x44",
                            "\xFF\xFB\x9C\x44", "\xFF\xFB\x90\x46"})
        EXPECT_FALSE(StreamInfo::decodeFrame(QByteArray(bad, 4))) << QByteArray(bad, 4).toHex().constData();

    // A 417-byte first frame (MPEG-1 layer III, 128 kbit/s) whose VBRI summary
    // counts 100 frames in 417 + 200,000 bytes: 200,000 bytes over 100 frames
    // of 1152 samples at 44.1 kHz is 612.5 kbit/s.
    QByteArray first("\xFF\xFB\x90\x44", 4);
    first.append(QByteArray(32, '\0'));
    first.append("VBRI");
    first.append(QByteArray("\x00\x01\x00\x00\x00\x50", 6));
    const quint32 bytes = 417 + 200000;
    const quint32 frames = 100;
    for (quint32 value : {bytes, frames}) {
        for (int shift = 24; shift >= 0; shift -= 8)
            first.append(char((value >> shift) & 0xFF));
    }
    first.append(QByteArray(100, '\0'));
    const StreamHeader h = StreamInfo::decodeStream(first, 1'000'000);
    ASSERT_TRUE(h.vbr);
    EXPECT_EQ(h.vbr->kind, VbrSummary::Kind::Vbri);
    EXPECT_EQ(h.bitRateValue, 613);
    EXPECT_EQ(h.lengthMs, 100 * 1152 * 1000 / 44100);
}
