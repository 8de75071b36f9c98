#include "player/core/StreamInfo.h"

#include "platform/FileNames.h"
#include "player/core/modCommon.h"

#include <QFile>
#include <cmath>
#include <fcntl.h>
#include <unistd.h>

int MpegFrame::samplesPerFrame() const {
    if (layer == 1)
        return 384;
    if (layer == 3 && version != Version::Mpeg1)
        return 576;
    return 1152;
}

int MpegFrame::frameBytes() const {
    if (bitRate == 0 || sampleRate == 0)
        return 0;
    const qint64 bitsPerSecond = qint64(bitRate) * 1000;
    if (layer == 1)
        return int((12 * bitsPerSecond / sampleRate + (padding ? 1 : 0)) * 4);
    const int factor = samplesPerFrame() / 8;
    return int(factor * bitsPerSecond / sampleRate + (padding ? 1 : 0));
}

QString MpegFrame::description() const {
    const char* versions[] = {"MPEG-1", "MPEG-2", "MPEG-2.5"};
    const char* layers[] = {"I", "II", "III"};
    return QStringLiteral("%1 layer %2")
        .arg(QLatin1String(versions[int(version)]), QLatin1String(layers[layer - 1]));
}

namespace StreamInfo {

const char* const kBitRateTable = "144 16  32  48  56  64  80  96  112 128 160 192 224 256 320 ";
const char* const kFrequencyTable = "44 48 32 ?? ";
const char* const kModeTable = "stereo  jstereo dualch  mono    ";

namespace {

constexpr qint64 kTagWindow = 256;
/// Enough of the first frame to hold a Xing or VBRI summary.
constexpr qint64 kFrameWindow = 192;

// kbit/s by bit-rate index: MPEG-1 layers I, II, III; MPEG-2 and 2.5 layer I;
// MPEG-2 and 2.5 layers II and III. Index 0 is a free-format stream.
constexpr int kBitRates[5][15] = {
    {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},
    {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},
    {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},
    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},
};
constexpr int kSampleRates[3][3] = {{44100, 48000, 32000}, {22050, 24000, 16000}, {11025, 12000, 8000}};

// The display takes the field as a number: "" and "??" give 0.
int numberOf(const QString& field) {
    bool ok = false;
    const int value = field.toInt(&ok);
    return ok ? value : 0;
}

std::uint32_t bigEndian32(const QByteArray& bytes, qsizetype at) {
    std::uint32_t value = 0;
    for (qsizetype i = at; i < at + 4; ++i)
        value = (value << 8) | std::uint8_t(bytes[i]);
    return value;
}

// Where a Xing or Info summary stands: behind the header (and its check
// word) and the side information of layer III.
qsizetype xingOffset(const MpegFrame& frame) {
    const bool mono = frame.modeIndex == 3;
    const int sideInformation =
        frame.version == MpegFrame::Version::Mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
    return 4 + sideInformation;
}

std::optional<VbrSummary> readXing(const QByteArray& bytes, qsizetype at) {
    if (bytes.size() < at + 8)
        return std::nullopt;
    const QByteArray id = bytes.mid(at, 4);
    if (id != "Xing" && id != "Info")
        return std::nullopt;
    VbrSummary summary;
    summary.kind = id == "Xing" ? VbrSummary::Kind::Xing : VbrSummary::Kind::Info;
    const std::uint32_t flags = bigEndian32(bytes, at + 4);
    qsizetype field = at + 8;
    if ((flags & 1) && bytes.size() >= field + 4) {
        summary.frames = bigEndian32(bytes, field);
        field += 4;
    }
    if ((flags & 2) && bytes.size() >= field + 4)
        summary.bytes = bigEndian32(bytes, field);
    return summary;
}

std::optional<VbrSummary> readVbri(const QByteArray& bytes) {
    constexpr qsizetype kAt = 4 + 32;
    if (bytes.size() < kAt + 18 || bytes.mid(kAt, 4) != "VBRI")
        return std::nullopt;
    VbrSummary summary;
    summary.kind = VbrSummary::Kind::Vbri;
    summary.bytes = bigEndian32(bytes, kAt + 10);
    summary.frames = bigEndian32(bytes, kAt + 14);
    return summary;
}

} // namespace

StreamHeader decodeHeader(std::uint8_t byte3, std::uint8_t byte4) {
    StreamHeader header;
    header.bitRate = modCommon::GetBits(byte3, 4, 7, 4, QString::fromLatin1(kBitRateTable));
    header.frequency = modCommon::GetBits(byte3, 2, 3, 3, QString::fromLatin1(kFrequencyTable));
    header.mode = modCommon::GetBits(byte4, 6, 7, 8, QString::fromLatin1(kModeTable));
    header.bitRateValue = numberOf(header.bitRate);
    header.frequencyValue = numberOf(header.frequency);
    return header;
}

std::optional<MpegFrame> decodeFrame(const QByteArray& bytes) {
    if (bytes.size() < 4)
        return std::nullopt;
    const auto b1 = std::uint8_t(bytes[1]);
    const auto b2 = std::uint8_t(bytes[2]);
    const auto b3 = std::uint8_t(bytes[3]);
    if (std::uint8_t(bytes[0]) != 0xFF || (b1 & 0xE0) != 0xE0)
        return std::nullopt;
    const int versionBits = (b1 >> 3) & 3;
    const int layerBits = (b1 >> 1) & 3;
    const int rateIndex = b2 >> 4;
    const int frequencyIndex = (b2 >> 2) & 3;
    if (versionBits == 1 || layerBits == 0 || rateIndex == 15 || frequencyIndex == 3 || (b3 & 3) == 2)
        return std::nullopt;
    MpegFrame frame;
    frame.version = versionBits == 3   ? MpegFrame::Version::Mpeg1
                    : versionBits == 2 ? MpegFrame::Version::Mpeg2
                                       : MpegFrame::Version::Mpeg25;
    frame.layer = 4 - layerBits;
    const bool mpeg1 = frame.version == MpegFrame::Version::Mpeg1;
    const int table = mpeg1 ? frame.layer - 1 : (frame.layer == 1 ? 3 : 4);
    frame.bitRate = kBitRates[table][rateIndex];
    frame.sampleRate = kSampleRates[int(frame.version)][frequencyIndex];
    frame.modeIndex = b3 >> 6;
    frame.padding = (b2 >> 1) & 1;
    frame.crc = (b1 & 1) == 0;
    return frame;
}

std::optional<VbrSummary> readVbrSummary(const QByteArray& bytes, const MpegFrame& frame) {
    if (frame.layer != 3)
        return std::nullopt;
    const qsizetype at = xingOffset(frame);
    if (auto summary = readXing(bytes, at))
        return summary;
    // A few encoders count the check word before the side information.
    if (frame.crc) {
        if (auto summary = readXing(bytes, at + 2))
            return summary;
    }
    return readVbri(bytes);
}

StreamHeader decodeStream(const QByteArray& bytes, qint64 audioBytes) {
    const std::optional<MpegFrame> frame = decodeFrame(bytes);
    if (!frame)
        return bytes.size() >= 4 ? decodeHeader(std::uint8_t(bytes[2]), std::uint8_t(bytes[3]))
                                 : StreamHeader{};
    StreamHeader header;
    header.frame = frame;
    header.vbr = readVbrSummary(bytes, *frame);
    header.mode = modCommon::GetBits(std::uint8_t(bytes[3]), 6, 7, 8, QString::fromLatin1(kModeTable));
    int rate = frame->bitRate;
    const std::uint32_t frames = header.vbr && header.vbr->frames ? *header.vbr->frames : 0;
    const qint64 samples = qint64(frames) * frame->samplesPerFrame();
    if (frames > 0) {
        header.lengthMs = samples * 1000 / frame->sampleRate;
        // The summary's own frame is silent and not among the frames counted.
        const qint64 total = header.vbr->bytes ? qint64(*header.vbr->bytes) : audioBytes;
        const qint64 stream = total - frame->frameBytes();
        if (header.vbr->kind != VbrSummary::Kind::Info && stream > 0)
            rate = int(std::lround(double(stream) * 8.0 * frame->sampleRate / double(samples) / 1000.0));
    } else if (rate > 0 && audioBytes > 0) {
        header.lengthMs = audioBytes * 8 / rate;
    }
    header.bitRate = rate > 0 ? QString::number(rate) : QString();
    header.bitRateValue = rate;
    header.frequencyValue = frame->sampleRate / 1000;
    header.frequency = QString::number(header.frequencyValue);
    return header;
}

namespace {

// Nearly every MP3 written today begins with an ID3v2 tag, whose own bytes
// would decode as a made-up bit rate. When a frame header follows the tag,
// that is where the stream starts; otherwise the file's first bytes are
// decoded.
qint64 streamStart(QFile& file) {
    const QByteArray tag = file.read(10);
    if (tag.size() < 10 || !tag.startsWith("ID3"))
        return 0;
    qint64 size = 10;
    for (int i = 6; i < 10; ++i)
        size += qint64(std::uint8_t(tag[i]) & 0x7F) << (7 * (9 - i));
    if (std::uint8_t(tag[5]) & 0x10)
        size += 10; // a footer repeats the header after the tag
    if (!file.seek(size))
        return 0;
    const QByteArray frame = file.read(2);
    if (frame.size() == 2 && std::uint8_t(frame[0]) == 0xFF && (std::uint8_t(frame[1]) & 0xE0) == 0xE0)
        return size;
    return 0;
}

} // namespace

std::optional<StreamFile> read(const QString& path) {
    if (!modCommon::FileExists(path))
        return std::nullopt;
    const int descriptor = FileNames::open(path, O_RDONLY);
    QFile file;
    if (descriptor < 0 || !file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (descriptor >= 0)
            ::close(descriptor);
        return std::nullopt;
    }
    const qint64 length = file.size();
    if (length < kTagWindow)
        return std::nullopt;
    const qint64 start = streamStart(file);
    if (!file.seek(start))
        return std::nullopt;
    const QByteArray bytes = file.read(kFrameWindow);
    if (bytes.size() < 4 || !file.seek(length - kTagWindow))
        return std::nullopt;
    StreamFile result;
    result.tagWindow = file.read(kTagWindow);
    if (result.tagWindow.size() != kTagWindow)
        return std::nullopt;
    const bool id3v1 = result.tagWindow.mid(kTagWindow - 128, 3) == "TAG";
    result.header = decodeStream(bytes, length - start - (id3v1 ? 128 : 0));
    return result;
}

} // namespace StreamInfo
