#pragma once

#include <QByteArray>
#include <QString>

/// Small real audio files for the tag tests: the container laid out here
/// byte by byte (a few MPEG frames, a FLAC stream header, Ogg pages of Vorbis
/// or Opus headers, an MP4 box tree, a RIFF wave), and the tags written into
/// it by TagLib, as other taggers write them.
namespace mediafixtures {

enum class Kind { Mpeg, Flac, OggVorbis, Opus, Mp4, Wav };

/// A silent WAV file of the given length (8 kHz, 8-bit mono): long enough
/// that no test of real playback races its end, however busy the machine.
QByteArray silentWav(int seconds);

/// A file of that kind without any tag.
QByteArray skeleton(Kind kind);

struct Tags {
    QString title{}, artist{}, album{}, comment{}, genre{};
    int year = 0;
    int track = 0;
    /// A picture of this many bytes in the tag (ID3v2 only), as taggers embed covers.
    int pictureBytes = 0;
};

/// Which tags an MPEG file gets (more than one may be given).
enum MpegTags { Id3v1 = 1, Id3v2 = 2, Ape = 4 };

/// Writes the tags into an existing file of its kind with TagLib: ID3v2 of
/// that version (3 or 4) and/or ID3v1 and APEv2 for MPEG (`mpegTags`; tags
/// already there and not named stay), the kind's own tag for the others.
/// Returns whether TagLib saved it.
bool writeTags(const QString& path, Kind kind, const Tags& tags, int mpegTags = Id3v2, int id3v2Version = 4);

/// The tag of a file as TagLib reads it (audio properties off).
Tags readTags(const QString& path);

/// Sets one field of a file's tag by its common name ("DATE", "TITLE"...)
/// through TagLib's property interface.
bool writeProperty(const QString& path, const QString& key, const QString& value);

/// A Lyrics3 v2 block (as lyrics taggers put before the ID3v1 record); its
/// lyrics hold the letters "tag".
QByteArray lyrics3Block();

/// Writes bytes under a path given as raw bytes (not necessarily UTF-8), the
/// folder included; returns false when the file system refuses it.
bool writeRawNamedFile(const QByteArray& path, const QByteArray& bytes);
/// The same in a folder named by UTF-8 text.
bool writeRawNamedFile(const QString& folder, const QByteArray& name, const QByteArray& bytes);

/// Removes, when it goes, every entry below a folder by their raw names
/// (Qt's own removal cannot reach names that are not UTF-8).
class RawTreeRemover {
public:
    explicit RawTreeRemover(const QString& folder) : m_folder(folder) {}
    ~RawTreeRemover();
    RawTreeRemover(const RawTreeRemover&) = delete;
    RawTreeRemover& operator=(const RawTreeRemover&) = delete;

private:
    QString m_folder;
};

} // namespace mediafixtures
