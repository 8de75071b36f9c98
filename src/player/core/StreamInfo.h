#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

/// What the player shows about an MPEG audio stream, decoded from the third
/// and fourth bytes of the file. The file is assumed to begin with a frame
/// header; the same tables serve every MPEG version and layer.
struct StreamHeader {
    QString bitRate;   // kbit/s as text, "" for index 15
    QString frequency; // kHz as text, "??" for index 3
    QString mode;      // stereo, jstereo, dualch or mono
    int bitRateValue = 0;
    int frequencyValue = 0;
};

/// The header fields and the tag window (the last 256 bytes) of a file.
struct StreamFile {
    StreamHeader header;
    QByteArray tagWindow;
};

namespace StreamInfo {

extern const char* const kBitRateTable;
extern const char* const kFrequencyTable;
extern const char* const kModeTable;

StreamHeader decodeHeader(std::uint8_t byte3, std::uint8_t byte4);

/// Reads the header bytes and the tag window of a file; std::nullopt when the
/// path is empty, names no file, cannot be read or holds fewer than 256 bytes.
std::optional<StreamFile> read(const QString& path);

} // namespace StreamInfo
