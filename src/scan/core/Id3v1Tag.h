#pragma once

// The ID3v1 tag record: the 128-byte trailer of an audio file.
//
// Both readers look for the record in a window made of the file's last 256
// bytes: when the file's last 128 bytes begin with "TAG", they are the record;
// otherwise the record starts at the first "tag" in any letter case, and a
// field that would run past the window's end is shortened. The catalogue scan reads
// the ID3v1.0 view (30-character comment, no genre); the player reads the
// ID3v1.1 view into TrackTag (29-character comment, track byte, genre byte).
//
// Texts are single-byte Windows-1252 on disk.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace id3v1 {

inline constexpr int kWindowSize = 256;
inline constexpr int kRecordSize = 128;
/// Files shorter than this have no tag for the catalogue scan.
inline constexpr qint64 kCatalogueMinimumSize = 257;
/// Files shorter than this are never read by the player nor written by SaveIDTag.
inline constexpr qint64 kPlayerMinimumSize = 256;

// Field offsets and widths inside the record.
inline constexpr int kTitleOffset = 3, kArtistOffset = 33, kAlbumOffset = 63, kYearOffset = 93,
                     kCommentOffset = 97, kTrackOffset = 126, kGenreOffset = 127;
inline constexpr int kTextWidth = 30, kYearWidth = 4, kCatalogueCommentWidth = 30, kPlayerCommentWidth = 29;

/// Genre byte the player puts into a cleared TrackTag: reads as "Unknown".
inline constexpr quint8 kClearedGenreByte = 80;
/// Genre byte written for "Unknown" or no choice.
inline constexpr quint8 kUnknownGenreByte = 254;

/// Windows-1252 bytes to text. NUL bytes stay as U+0000; the five bytes that
/// code page leaves undefined map to the C1 control of the same number, so
/// decoding and encoding round-trip every byte.
QString decodeText(QByteArrayView bytes);
/// Text to Windows-1252 bytes; a character the code page lacks becomes '?'.
QByteArray encodeText(const QString& text);

/// The 81 genre names, index 0 "Unknown", indices 1..80 the ID3v1 genres 0..79.
const QStringList& genreList();
/// Reading rule: index = byte + 1, anything above 80 is 0 ("Unknown").
int genreIndexFromByte(quint8 genreByte);
/// Writing rule: byte = index - 1, a result below 0 (Unknown, or -1 for no choice) is 254.
quint8 genreByteFromIndex(int listIndex);

/// Position (0-based) of the record in a window that ends where the file
/// ends: its last 128 bytes when they begin with "TAG", else the first "tag"
/// in any letter case.
std::optional<qsizetype> findRecord(QByteArrayView window);

/// The catalogue's ID3v1.0 view. A field is empty (nullopt) when the record
/// starts so near the window's end that the field lies wholly past it; such a
/// field is not supplied and the derivation keeps its own value. Texts keep
/// their NUL padding.
struct CatalogueTag {
    std::optional<QString> song, artist, album, year, comment;
    bool operator==(const CatalogueTag&) const = default;
};
std::optional<CatalogueTag> readCatalogueTag(QByteArrayView window);

/// The player's in-memory copy of one file's tag (ID3v1.1 view). Text fields
/// are fixed-width: shorter text is padded with spaces, longer text is cut.
struct TrackTag {
    QString Title, Artist, Album, Year, Comment;
    quint8 Track = ' ';
    quint8 Genre = kClearedGenreByte;

    /// Blank every text field (filled with spaces), Track a space, Genre byte 80.
    void reset();
    /// Stores text cut or padded to each field's width.
    void setTitle(const QString& text);
    void setArtist(const QString& text);
    void setAlbum(const QString& text);
    void setYear(const QString& text);
    void setComment(const QString& text);

    /// Whether Track came from a file's record; false after a reset, when
    /// Track holds the blank of a file without a tag.
    bool TrackFound = false;
    bool hasTrack() const { return TrackFound; }

    TrackTag() { reset(); }
    bool operator==(const TrackTag&) const = default;
};

/// Text cut or space-padded to a width.
QString fixedWidth(const QString& text, int width);
/// A TrackTag field as the player shows it: up to its first NUL (many
/// taggers pad with NULs), blanks trimmed.
QString shownText(const QString& field);

/// Clears the tag, then fills it from the record in the window when there is
/// one. A track or genre byte past the window's end keeps its cleared value.
/// Returns whether a record was found.
bool readTrackTag(QByteArrayView window, TrackTag& tag);

/// The last 256 bytes of a file (or the whole file when it is shorter), read
/// with a seek so that the rest of the file is never touched, with the file's
/// length. nullopt when the file cannot be opened or read.
struct TagWindow {
    QByteArray bytes;
    qint64 fileSize = 0;
};
std::optional<TagWindow> readTagWindow(const QString& path);

/// The catalogue scan's reader for one file (GetIDTag): no tag when the file
/// is shorter than 257 bytes or carries no record. A file that cannot be
/// opened or read has `readable` false and gets no catalogue row.
struct CatalogueTagRead {
    bool readable = false;
    std::optional<CatalogueTag> tag;
    /// The file's length, when readable.
    qint64 fileSize = 0;
    /// The file's last kWindowSize bytes as read for the record; empty for a
    /// file too short to carry one. Another tag reader may look there too.
    std::array<char, kWindowSize> tail{};
    bool hasTail = false;
    QByteArrayView tailBytes() const {
        return hasTail ? QByteArrayView(tail.data(), kWindowSize) : QByteArrayView();
    }
};
CatalogueTagRead readCatalogueTagFromFile(const QString& path);
/// The same on a file the caller has open (a POSIX descriptor, left open).
CatalogueTagRead readCatalogueTagFromFile(int fileDescriptor);

/// The values SaveIDTag writes.
struct TagFields {
    QString title, artist, album, year, comment;
    /// The track box's text: its numeric value is written as one byte.
    QString track;
    /// The genre drop-down's selected index; -1 for no selection.
    int genreIndex = -1;
};

/// The track box's text as a byte: its leading number (empty or no digits
/// gives 0). A value outside 0..255 is written as 0.
quint8 trackByteFromText(const QString& text);

/// The 128 bytes of a record, space padded (not NUL). With a track other
/// than 0, byte 125 (the comment's 29th) is the zero byte of ID3v1.1, so that
/// other programs read the track.
QByteArray buildRecord(const TagFields& fields);

/// Some fields of a record, each to be written only when given.
struct TagPatch {
    std::optional<QString> title{}, artist{}, album{}, year{}, comment{};
    std::optional<quint8> track{};
    /// The genre byte itself.
    std::optional<quint8> genre{};
};

/// The record with the given fields replaced and every other byte kept (a
/// new record is blank: spaces, track 0, genre 254). Texts are cut or
/// space-padded to their width; the comment takes 28 bytes when the record
/// has a track, whose zero byte 125 is set.
QByteArray patchRecord(const QByteArray& record, const TagPatch& patch);

enum class SaveOutcome {
    Added,     ///< appended at the end of a file without trailing "TAG" record
    Updated,   ///< written over a trailing "TAG" record
    TooShort,  ///< file shorter than 256 bytes: nothing written, nothing to report
    WriteError ///< could not open or write; what was written before the failure stays
};

/// Writes the record into the file: over its last 128 bytes when they begin
/// with "TAG", else appended.
SaveOutcome SaveIDTag(const QString& path, const TagFields& fields);
/// Writes only the given fields, over the trailing "TAG" record when there
/// is one (its other bytes kept), else as a new record appended.
SaveOutcome patchTag(const QString& path, const TagPatch& patch);

/// The message box text for an outcome: "Tag Added!", "Tag Updated!", or
/// "Error writing tag (is file in use?)!"; empty for TooShort (nothing is reported).
QString saveOutcomeMessage(SaveOutcome outcome);

} // namespace id3v1
