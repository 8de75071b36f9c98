#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

/// A valid MPEG audio frame header, decoded by its version and layer.
struct MpegFrame {
    enum class Version { Mpeg1, Mpeg2, Mpeg25 };
    Version version = Version::Mpeg1;
    int layer = 3;      // 1, 2 or 3
    int bitRate = 0;    // kbit/s; 0 for a free-format stream
    int sampleRate = 0; // Hz
    int modeIndex = 0;  // 0 stereo, 1 joint stereo, 2 dual channel, 3 mono
    bool padding = false;
    bool crc = false;

    int samplesPerFrame() const;
    /// The frame's length in bytes, header included; 0 for free format.
    int frameBytes() const;
    /// "MPEG-1 layer III" and the like.
    QString description() const;
};

/// The frame and byte counts that an encoder leaves in the first frame of a
/// stream ("Xing" for a variable rate, "Info" for a constant one, "VBRI").
struct VbrSummary {
    enum class Kind { Xing, Info, Vbri };
    Kind kind = Kind::Xing;
    std::optional<std::uint32_t> frames;
    std::optional<std::uint32_t> bytes;
};

/// What the player shows about an MPEG audio stream: bit rate, sampling
/// frequency and channel mode as texts and numbers, plus what is known of
/// the stream behind them.
struct StreamHeader {
    QString bitRate;   // kbit/s as text
    QString frequency; // kHz as text
    QString mode;      // stereo, jstereo, dualch or mono
    int bitRateValue = 0;
    int frequencyValue = 0;
    /// Set when the bytes were a valid frame header; the texts above then
    /// come from it (and from its VBR summary), not from the fixed tables.
    std::optional<MpegFrame> frame;
    std::optional<VbrSummary> vbr;
    /// The stream's length from its frame count or its size and rate; 0 when
    /// unknown.
    qint64 lengthMs = 0;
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

/// The third and fourth bytes of a header through the player's fixed tables,
/// whatever version and layer they name: used for files that do not begin
/// with a valid frame header.
StreamHeader decodeHeader(std::uint8_t byte3, std::uint8_t byte4);

/// The frame header at the start of bytes; std::nullopt when the four bytes
/// are no valid header (no sync, a reserved version, layer, rate or
/// frequency).
std::optional<MpegFrame> decodeFrame(const QByteArray& bytes);

/// The Xing, Info or VBRI summary inside the first frame (bytes from its
/// header on); std::nullopt when it holds none.
std::optional<VbrSummary> readVbrSummary(const QByteArray& bytes, const MpegFrame& frame);

/// The header as the player shows it, from the bytes at the start of the
/// stream (at least four). audioBytes is the stream's length without the
/// tags around it, for the length of a stream without a frame count.
StreamHeader decodeStream(const QByteArray& bytes, qint64 audioBytes);

/// Reads the header bytes and the tag window of a file; std::nullopt when the
/// path is empty, names no file, cannot be read or holds fewer than 256 bytes.
/// A header behind an ID3v2 tag is the one decoded.
std::optional<StreamFile> read(const QString& path);

} // namespace StreamInfo
