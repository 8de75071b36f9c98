#include "scan/core/Id3v1Tag.h"

#include "platform/FileNames.h"
#include "platform/Windows1252.h"

#include <QFile>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace id3v1 {

namespace {

QByteArray fixedBytes(const QString& text, int width) {
    QByteArray bytes = encodeText(text.left(width));
    if (bytes.size() < width)
        bytes.append(width - bytes.size(), ' ');
    return bytes;
}

std::optional<QString> fieldAt(QByteArrayView window, qsizetype start, int width) {
    if (start >= window.size())
        return std::nullopt;
    return decodeText(window.sliced(start, std::min<qsizetype>(width, window.size() - start)));
}

} // namespace

QString decodeText(QByteArrayView bytes) {
    return windows1252::decode(bytes);
}

QByteArray encodeText(const QString& text) {
    return windows1252::encode(text);
}

const QStringList& genreList() {
    static const QStringList list = {"Unknown",
                                     "Blues",
                                     "Classic Rock",
                                     "Country",
                                     "Dance",
                                     "Disco",
                                     "Funk",
                                     "Grunge",
                                     "Hip-Hop",
                                     "Jazz",
                                     "Metal",
                                     "New Age",
                                     "Oldies",
                                     "Other",
                                     "Pop",
                                     "R&B",
                                     "Rap",
                                     "Reggae",
                                     "Rock",
                                     "Techno",
                                     "Industrial",
                                     "Alternative",
                                     "Ska",
                                     "Death Metal",
                                     "Pranks",
                                     "Soundtrack",
                                     "Euro-Techno",
                                     "Ambient",
                                     "Trip-Hop",
                                     "Vocal",
                                     "Jazz+Funk",
                                     "Fusion",
                                     "Trance",
                                     "Classical",
                                     "Intrumental",
                                     "Acid",
                                     "House",
                                     "Game",
                                     "Sound Clip",
                                     "Gospel",
                                     "Noise",
                                     "Alternate Rock",
                                     "Bass",
                                     "Soul",
                                     "Punk",
                                     "Space",
                                     "Meditative",
                                     "Intrumental Pop",
                                     "Intrumental Rock",
                                     "Ethnic",
                                     "Gothic",
                                     "Darkwave",
                                     "Techno-Industrial",
                                     "Electronic",
                                     "Pop-Folk",
                                     "Eurodance",
                                     "Dream",
                                     "Southern Rock",
                                     "Comedy",
                                     "Cult",
                                     "Gangsta",
                                     "Top 40",
                                     "Christian Rap",
                                     "Pop/Funk",
                                     "Jungle",
                                     "Native American",
                                     "Cabaret",
                                     "New Wave",
                                     "Psychadelic",
                                     "Rave",
                                     "Showtunes",
                                     "Trailer",
                                     "Lo-Fi",
                                     "Tribal",
                                     "Acid Punk",
                                     "Acid Jazz",
                                     "Polka",
                                     "Retro",
                                     "Musical",
                                     "Rock & Roll",
                                     "Hard Rock"};
    return list;
}

int genreIndexFromByte(quint8 genreByte) {
    const int index = genreByte + 1;
    return index > 80 ? 0 : index;
}

quint8 genreByteFromIndex(int listIndex) {
    const int byte = listIndex - 1;
    if (byte < 0 || byte > 255)
        return kUnknownGenreByte;
    return static_cast<quint8>(byte);
}

std::optional<qsizetype> findRecord(QByteArrayView window) {
    // A record that ends the file is the tag, whatever stands before it (an
    // APEv2 tag, a Lyrics3 block): their letters must not be taken for it.
    if (window.size() >= kRecordSize && window.sliced(window.size() - kRecordSize).startsWith("TAG"))
        return window.size() - kRecordSize;
    for (qsizetype i = 0; i + 3 <= window.size(); ++i) {
        if ((window[i] | 0x20) == 't' && (window[i + 1] | 0x20) == 'a' && (window[i + 2] | 0x20) == 'g')
            return i;
    }
    return std::nullopt;
}

std::optional<CatalogueTag> readCatalogueTag(QByteArrayView window) {
    const auto start = findRecord(window);
    if (!start)
        return std::nullopt;
    const qsizetype p = *start;
    CatalogueTag tag;
    tag.song = fieldAt(window, p + kTitleOffset, kTextWidth);
    tag.artist = fieldAt(window, p + kArtistOffset, kTextWidth);
    tag.album = fieldAt(window, p + kAlbumOffset, kTextWidth);
    tag.year = fieldAt(window, p + kYearOffset, kYearWidth);
    tag.comment = fieldAt(window, p + kCommentOffset, kCatalogueCommentWidth);
    return tag;
}

QString fixedWidth(const QString& text, int width) {
    return text.left(width).leftJustified(width, QLatin1Char(' '));
}

QString shownText(const QString& field) {
    const qsizetype nul = field.indexOf(QChar(0));
    return (nul < 0 ? field : field.left(nul)).trimmed();
}

void TrackTag::reset() {
    setTitle({});
    setArtist({});
    setAlbum({});
    setYear({});
    setComment({});
    Track = ' ';
    TrackFound = false;
    Genre = kClearedGenreByte;
}

void TrackTag::setTitle(const QString& text) {
    Title = fixedWidth(text, kTextWidth);
}
void TrackTag::setArtist(const QString& text) {
    Artist = fixedWidth(text, kTextWidth);
}
void TrackTag::setAlbum(const QString& text) {
    Album = fixedWidth(text, kTextWidth);
}
void TrackTag::setYear(const QString& text) {
    Year = fixedWidth(text, kYearWidth);
}
void TrackTag::setComment(const QString& text) {
    Comment = fixedWidth(text, kPlayerCommentWidth);
}

bool readTrackTag(QByteArrayView window, TrackTag& tag) {
    tag.reset();
    const auto start = findRecord(window);
    if (!start)
        return false;
    const qsizetype p = *start;
    tag.setTitle(fieldAt(window, p + kTitleOffset, kTextWidth).value_or(QString()));
    tag.setArtist(fieldAt(window, p + kArtistOffset, kTextWidth).value_or(QString()));
    tag.setAlbum(fieldAt(window, p + kAlbumOffset, kTextWidth).value_or(QString()));
    tag.setYear(fieldAt(window, p + kYearOffset, kYearWidth).value_or(QString()));
    tag.setComment(fieldAt(window, p + kCommentOffset, kPlayerCommentWidth).value_or(QString()));
    if (p + kTrackOffset < window.size()) {
        tag.Track = static_cast<quint8>(window[p + kTrackOffset]);
        tag.TrackFound = true;
    }
    if (p + kGenreOffset < window.size())
        tag.Genre = static_cast<quint8>(window[p + kGenreOffset]);
    return true;
}

namespace {

/// A QFile over the file named by the text path (which may stand for a name
/// that is not UTF-8 on disk).
bool openFile(QFile& file, const QString& path, QIODevice::OpenMode mode) {
    const int fd = FileNames::open(path, mode.testFlag(QIODevice::WriteOnly) ? O_RDWR : O_RDONLY);
    if (fd < 0)
        return false;
    if (file.open(fd, mode, QFileDevice::AutoCloseHandle))
        return true;
    ::close(fd);
    return false;
}

} // namespace

std::optional<TagWindow> readTagWindow(const QString& path) {
    QFile file;
    if (!openFile(file, path, QIODevice::ReadOnly))
        return std::nullopt;
    TagWindow result;
    result.fileSize = file.size();
    const qint64 start = std::max<qint64>(0, result.fileSize - kWindowSize);
    if (!file.seek(start))
        return std::nullopt;
    result.bytes = file.read(result.fileSize - start);
    if (result.bytes.size() != result.fileSize - start)
        return std::nullopt;
    return result;
}

CatalogueTagRead readCatalogueTagFromFile(int fd) {
    // A scan opens every file once; the plain system calls keep that close to
    // the cost of the read itself.
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return {};
    if (info.st_size < kCatalogueMinimumSize)
        return {.readable = true, .tag = std::nullopt, .fileSize = info.st_size};
    CatalogueTagRead result{.readable = true, .tag = std::nullopt, .fileSize = info.st_size};
    if (::pread(fd, result.tail.data(), kWindowSize, info.st_size - kWindowSize) != kWindowSize)
        return {};
    result.hasTail = true;
    result.tag = readCatalogueTag(result.tailBytes());
    return result;
}

CatalogueTagRead readCatalogueTagFromFile(const QString& path) {
    const int fd = FileNames::open(path, O_RDONLY);
    if (fd < 0)
        return {};
    const CatalogueTagRead result = readCatalogueTagFromFile(fd);
    ::close(fd);
    return result;
}

quint8 trackByteFromText(const QString& text) {
    const QString trimmed = text.trimmed();
    qsizetype digits = 0;
    while (digits < trimmed.size() && trimmed[digits].isDigit() && trimmed[digits].unicode() < 0x80)
        ++digits;
    if (digits == 0)
        return 0;
    const int value = trimmed.left(std::min<qsizetype>(digits, 4)).toInt();
    return value <= 255 ? static_cast<quint8>(value) : 0;
}

namespace {

constexpr int kTrackMarkerOffset = kCommentOffset + kPlayerCommentWidth - 1; // byte 125

/// Marks a record with a track as ID3v1.1: the comment's last byte is zero,
/// so that other programs see the track and no stray character.
void markTrack(QByteArray& record) {
    if (record[kTrackOffset] != '\0')
        record[kTrackMarkerOffset] = '\0';
}

void put(QByteArray& record, int offset, const QString& text, int width) {
    record.replace(offset, width, fixedBytes(text, width));
}

/// Writes the record over the file's trailing "TAG" record, or appends it;
/// `build` gets the record that is there (empty when none).
SaveOutcome saveRecord(const QString& path, const std::function<QByteArray(const QByteArray&)>& build) {
    QFile file;
    if (!openFile(file, path, QIODevice::ReadWrite))
        return SaveOutcome::WriteError;
    const qint64 size = file.size();
    if (size < kPlayerMinimumSize)
        return SaveOutcome::TooShort;
    if (!file.seek(size - kRecordSize))
        return SaveOutcome::WriteError;
    const QByteArray present = file.read(kRecordSize);
    const bool replace = present.size() == kRecordSize && present.startsWith("TAG");
    const qint64 position = replace ? size - kRecordSize : size;
    const QByteArray record = build(replace ? present : QByteArray());
    if (!file.seek(position) || file.write(record) != record.size() || !file.flush())
        return SaveOutcome::WriteError;
    return replace ? SaveOutcome::Updated : SaveOutcome::Added;
}

} // namespace

QByteArray buildRecord(const TagFields& fields) {
    QByteArray record("TAG");
    record.reserve(kRecordSize);
    record += fixedBytes(fields.title, kTextWidth);
    record += fixedBytes(fields.artist, kTextWidth);
    record += fixedBytes(fields.album, kTextWidth);
    record += fixedBytes(fields.year, kYearWidth);
    record += fixedBytes(fields.comment, kPlayerCommentWidth);
    record += static_cast<char>(trackByteFromText(fields.track));
    record += static_cast<char>(genreByteFromIndex(fields.genreIndex));
    markTrack(record);
    return record;
}

QByteArray patchRecord(const QByteArray& record, const TagPatch& patch) {
    QByteArray result = record.size() == kRecordSize && record.startsWith("TAG") ? record : buildRecord({});
    const std::pair<const std::optional<QString>*, std::pair<int, int>> texts[] = {
        {&patch.title, {kTitleOffset, kTextWidth}},
        {&patch.artist, {kArtistOffset, kTextWidth}},
        {&patch.album, {kAlbumOffset, kTextWidth}},
        {&patch.year, {kYearOffset, kYearWidth}},
    };
    for (const auto& [text, place] : texts)
        if (*text)
            put(result, place.first, **text, place.second);
    if (patch.track)
        result[kTrackOffset] = static_cast<char>(*patch.track);
    if (patch.comment) {
        // With a track the comment has 28 bytes before the zero byte, else 29.
        const bool track = result[kTrackOffset] != '\0';
        put(result, kCommentOffset, *patch.comment, kPlayerCommentWidth - (track ? 1 : 0));
    }
    if (patch.genre)
        result[kGenreOffset] = static_cast<char>(*patch.genre);
    markTrack(result);
    return result;
}

SaveOutcome SaveIDTag(const QString& path, const TagFields& fields) {
    return saveRecord(path, [&](const QByteArray&) { return buildRecord(fields); });
}

SaveOutcome patchTag(const QString& path, const TagPatch& patch) {
    return saveRecord(path, [&](const QByteArray& present) { return patchRecord(present, patch); });
}

QString saveOutcomeMessage(SaveOutcome outcome) {
    switch (outcome) {
    case SaveOutcome::Added:
        return QStringLiteral("Tag Added!");
    case SaveOutcome::Updated:
        return QStringLiteral("Tag Updated!");
    case SaveOutcome::WriteError:
        return QStringLiteral("Error writing tag (is file in use?)!");
    case SaveOutcome::TooShort:
        break;
    }
    return {};
}

} // namespace id3v1
