#include "player/core/StreamInfo.h"

#include "player/core/modCommon.h"

#include <QFile>

namespace StreamInfo {

const char* const kBitRateTable = "144 16  32  48  56  64  80  96  112 128 160 192 224 256 320 ";
const char* const kFrequencyTable = "44 48 32 ?? ";
const char* const kModeTable = "stereo  jstereo dualch  mono    ";

namespace {

constexpr qint64 kTagWindow = 256;

// The display takes the field as a number: "" and "??" give 0.
int numberOf(const QString& field) {
    bool ok = false;
    const int value = field.toInt(&ok);
    return ok ? value : 0;
}

// Nearly every MP3 written today begins with an ID3v2 tag, whose own bytes
// would decode as a made-up bit rate. When a frame header follows the tag,
// that header is the one shown; otherwise the file's first bytes are.
QByteArray headerAfterId3v2(QFile& file, const QByteArray& start) {
    const QByteArray tag = start.left(10);
    if (tag.size() < 10 || !tag.startsWith("ID3"))
        return start;
    qint64 size = 10;
    for (int i = 6; i < 10; ++i)
        size += qint64(std::uint8_t(tag[i]) & 0x7F) << (7 * (9 - i));
    if (std::uint8_t(tag[5]) & 0x10)
        size += 10; // a footer repeats the header after the tag
    if (!file.seek(size))
        return start;
    const QByteArray frame = file.read(4);
    if (frame.size() == 4 && std::uint8_t(frame[0]) == 0xFF && (std::uint8_t(frame[1]) & 0xE0) == 0xE0)
        return frame;
    return start;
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

std::optional<StreamFile> read(const QString& path) {
    if (!modCommon::FileExists(path))
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const qint64 length = file.size();
    if (length < kTagWindow)
        return std::nullopt;
    const QByteArray start = headerAfterId3v2(file, file.read(10));
    if (start.size() < 4 || !file.seek(length - kTagWindow))
        return std::nullopt;
    StreamFile result;
    result.header = decodeHeader(std::uint8_t(start[2]), std::uint8_t(start[3]));
    result.tagWindow = file.read(kTagWindow);
    if (result.tagWindow.size() != kTagWindow)
        return std::nullopt;
    return result;
}

} // namespace StreamInfo
