#pragma once

#include <QByteArrayView>
#include <QString>
#include <QtGlobal>
#include <optional>

/// The tags that today's music files carry in place of (or beside) an ID3v1
/// record: ID3v2 (2.2, 2.3, 2.4) and APEv2 on MPEG audio, Vorbis comments on
/// FLAC, Ogg Vorbis, Opus and Speex, MP4 items on M4A/AAC, ASF attributes on
/// WMA, RIFF INFO and ID3v2 chunks on WAV and AIFF, and module titles.
///
/// Read through TagLib with audio properties off. The kind of file is told
/// from its first bytes, not from its name, so a file that is not what its
/// extension says is never searched through: only the tag's own bytes and a
/// few headers are read, never the audio. ID3v1 records are not read here
/// (Id3v1Tag.h has the one reader of those).
namespace moderntags {

struct ModernTag {
    QString title, artist, album, year, comment, genre;
    /// The track number; 0 when the tag has none.
    int track = 0;

    bool operator==(const ModernTag&) const = default;
};

/// The modern tag of the file at `path`. nullopt when the file cannot be
/// opened, is of no kind with such a tag, or its tag holds none of the fields.
/// Texts are as the tag holds them (no padding); the year is its four digits
/// ("2004" also for a date such as 2004-05-12).
std::optional<ModernTag> readModernTag(const QString& path);

/// The same on a file the caller has open for reading (a POSIX descriptor,
/// left open), so that a scan opens each file once. `name` is the file's
/// name, used only where the kind needs it (.mod modules); `size` its length
/// when the caller knows it (-1: looked up), and `tail` the file's last bytes
/// when the caller has read them already (they are not read again).
std::optional<ModernTag> readModernTag(int fileDescriptor, const QString& name, qint64 size = -1,
                                       QByteArrayView tail = {});

/// The length of the audio in the file at `path`, in milliseconds, from its
/// audio properties as TagLib reads them quickly (by the file's extension);
/// nullopt when TagLib knows no length for it. For a length shown without
/// playing the file: unlike the tag reader, this may read into the audio.
std::optional<qint64> readAudioLengthMs(const QString& path);

} // namespace moderntags
