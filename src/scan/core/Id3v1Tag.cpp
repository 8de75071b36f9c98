#include "scan/core/Id3v1Tag.h"

#include <QFile>
#include <array>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace id3v1 {

namespace {

// Windows-1252 for 0x80..0x9F; the undefined bytes keep their C1 code point.
constexpr std::array<char16_t, 32> kHighTable = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char encodeChar(QChar c) {
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return static_cast<char>(u);
    for (std::size_t i = 0; i < kHighTable.size(); ++i)
        if (kHighTable[i] == u)
            return static_cast<char>(0x80 + i);
    return '?';
}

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
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        *out++ = (b >= 0x80 && b < 0xA0) ? QChar(kHighTable[b - 0x80]) : QChar(b);
    }
    return text;
}

QByteArray encodeText(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text)
        bytes.append(encodeChar(c));
    return bytes;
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

std::optional<TagWindow> readTagWindow(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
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

CatalogueTagRead readCatalogueTagFromFile(const QString& path) {
    // A scan opens every file once; the plain system calls keep that close to
    // the cost of the read itself.
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    struct stat info {};
    CatalogueTagRead result;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        if (info.st_size < kCatalogueMinimumSize) {
            result.readable = true;
        } else {
            char window[kWindowSize];
            if (::pread(fd, window, kWindowSize, info.st_size - kWindowSize) == kWindowSize)
                result = {.readable = true, .tag = readCatalogueTag(QByteArrayView(window, kWindowSize))};
        }
    }
    ::close(fd);
    return result;
#else
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const qint64 size = file.size();
    if (size < kCatalogueMinimumSize)
        return {.readable = true, .tag = std::nullopt};
    if (!file.seek(size - kWindowSize))
        return {};
    const QByteArray window = file.read(kWindowSize);
    if (window.size() != kWindowSize)
        return {};
    return {.readable = true, .tag = readCatalogueTag(window)};
#endif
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
    return record;
}

SaveOutcome SaveIDTag(const QString& path, const TagFields& fields) {
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return SaveOutcome::WriteError;
    const qint64 size = file.size();
    if (size < kPlayerMinimumSize)
        return SaveOutcome::TooShort;
    if (!file.seek(size - kRecordSize))
        return SaveOutcome::WriteError;
    const bool replace = file.read(3) == "TAG";
    const qint64 position = replace ? size - kRecordSize : size;
    const QByteArray record = buildRecord(fields);
    if (!file.seek(position) || file.write(record) != record.size() || !file.flush())
        return SaveOutcome::WriteError;
    return replace ? SaveOutcome::Updated : SaveOutcome::Added;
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
