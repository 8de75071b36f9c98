#include "scan/core/CommonTagReaders.h"

#include <QStringList>
#include <id3v1genres.h>

namespace commontags {

namespace {

using moderntags::ModernTag;

constexpr qint64 kWindow = 4096;
/// A comment block or packet larger than this (a cover inside it) is left to TagLib.
constexpr qint64 kLargestComments = 16 * 1024 * 1024;

quint32 bigEndian(QByteArrayView bytes, int width) {
    quint32 value = 0;
    for (int i = 0; i < width; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return value;
}

quint32 syncSafe(QByteArrayView bytes) {
    quint32 value = 0;
    for (int i = 0; i < 4; ++i)
        value = (value << 7) | (static_cast<unsigned char>(bytes[i]) & 0x7F);
    return value;
}

quint32 littleEndian(QByteArrayView bytes) {
    quint32 value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return value;
}

/// The leading number of a text ("3/12" is 3, "2004-05-12" is 2004), 0 for none.
int leadingNumber(const QString& text) {
    const QString trimmed = text.trimmed();
    qsizetype digits = 0;
    while (digits < trimmed.size() && digits < 9 && trimmed[digits] >= u'0' && trimmed[digits] <= u'9')
        ++digits;
    return digits == 0 ? 0 : trimmed.left(digits).toInt();
}

/// The values of a text field in one of ID3v2's four encodings, split at
/// their terminators. nullopt for UTF-16 without a byte-order mark.
std::optional<QStringList> id3v2Texts(QByteArrayView field, char encoding) {
    QStringList texts;
    const bool wide = encoding == 1 || encoding == 2;
    qsizetype at = 0;
    while (at < field.size()) {
        qsizetype end = at;
        if (wide) {
            while (end + 1 < field.size() && (field[end] != 0 || field[end + 1] != 0))
                end += 2;
        } else {
            while (end < field.size() && field[end] != 0)
                ++end;
        }
        const QByteArrayView part = field.sliced(at, std::min(end, field.size()) - at);
        QString text;
        if (encoding == 0) {
            text = QString::fromLatin1(part);
        } else if (encoding == 3) {
            text = QString::fromUtf8(part);
        } else if (!part.isEmpty()) {
            bool little = false;
            QByteArrayView units = part;
            if (encoding == 1) {
                if (part.size() < 2 ||
                    !((part[0] == '\xFF' && part[1] == '\xFE') || (part[0] == '\xFE' && part[1] == '\xFF')))
                    return std::nullopt;
                little = part[0] == '\xFF';
                units = part.sliced(2);
            }
            text.reserve(units.size() / 2);
            for (qsizetype i = 0; i + 1 < units.size(); i += 2) {
                const auto hi = static_cast<unsigned char>(units[little ? i + 1 : i]);
                const auto lo = static_cast<unsigned char>(units[little ? i : i + 1]);
                text.append(QChar(char16_t((hi << 8) | lo)));
            }
        }
        if (!text.isEmpty())
            texts.append(text);
        at = end + (wide ? 2 : 1);
    }
    return texts;
}

/// Genres as an ID3v2 tag gives them: names, ID3v1 numbers, "(17)" references.
QString genreText(const QStringList& fields) {
    QStringList genres;
    const auto add = [&](const QString& genre) {
        bool isNumber = false;
        const int number = genre.toInt(&isNumber);
        const QString name = isNumber && number >= 0 && number <= 255
                                 ? QString::fromStdWString(TagLib::ID3v1::genre(number).toWString())
                                 : genre;
        if (!name.isEmpty() && !genres.contains(name))
            genres.append(name);
    };
    for (QString field : fields) {
        while (field.startsWith(u'(') && !field.startsWith(QLatin1String("(("))) {
            const qsizetype close = field.indexOf(u')');
            if (close < 0)
                break;
            add(field.mid(1, close - 1));
            field.remove(0, close + 1);
        }
        add(field);
    }
    return genres.join(u' ');
}

/// The fields a scan and the player take from an ID3v2 tag.
struct Id3v2Fields {
    QString title, artist, album, year, genre, track;
    QString comment;
    bool commentIsPlain = false; // a comment without description was seen
};

void takeFrame(Id3v2Fields& fields, QByteArrayView id, QByteArrayView body, bool& understood) {
    if (body.isEmpty())
        return;
    const char encoding = body[0];
    if (encoding < 0 || encoding > 3) {
        understood = false;
        return;
    }
    if (id == "COMM") {
        if (body.size() < 4 || fields.commentIsPlain)
            return;
        // Language, then the description and the text, each ended by a terminator.
        const QByteArrayView rest = body.sliced(4);
        const bool wide = encoding == 1 || encoding == 2;
        qsizetype cut = 0;
        while (cut < rest.size() &&
               (wide ? cut + 1 < rest.size() && (rest[cut] != 0 || rest[cut + 1] != 0) : rest[cut] != 0))
            cut += wide ? 2 : 1;
        const std::optional<QStringList> description =
            id3v2Texts(rest.first(std::min(cut, rest.size())), encoding);
        const std::optional<QStringList> text =
            id3v2Texts(rest.sliced(std::min(cut + (wide ? 2 : 1), rest.size())), encoding);
        if (!description || !text) {
            understood = false;
            return;
        }
        if (description->isEmpty()) {
            fields.comment = text->join(u' ');
            fields.commentIsPlain = true;
        } else if (fields.comment.isEmpty() && !description->first().startsWith(QLatin1String("iTun"))) {
            fields.comment = text->join(u' ');
        }
        return;
    }
    QString* target = id == "TIT2"                   ? &fields.title
                      : id == "TPE1"                 ? &fields.artist
                      : id == "TALB"                 ? &fields.album
                      : id == "TDRC" || id == "TYER" ? &fields.year
                      : id == "TCON"                 ? &fields.genre
                      : id == "TRCK"                 ? &fields.track
                                                     : nullptr;
    if (!target || !target->isEmpty())
        return; // the first frame of a kind counts
    const std::optional<QStringList> texts = id3v2Texts(body.sliced(1), encoding);
    if (!texts) {
        understood = false;
        return;
    }
    *target = id == "TCON" ? genreText(*texts) : texts->join(u' ');
}

/// ID3v2.2's three-letter frames under their later names.
QByteArray laterName(QByteArrayView id) {
    static const std::pair<const char*, const char*> names[] = {
        {"TT2", "TIT2"}, {"TP1", "TPE1"}, {"TAL", "TALB"}, {"TYE", "TYER"},
        {"TCO", "TCON"}, {"TRK", "TRCK"}, {"COM", "COMM"}};
    for (const auto& [old, later] : names)
        if (id == old)
            return later;
    return {};
}

bool wanted(QByteArrayView id) {
    return id == "TIT2" || id == "TPE1" || id == "TALB" || id == "TDRC" || id == "TYER" || id == "TCON" ||
           id == "TRCK" || id == "COMM";
}

std::optional<ModernTag> tagOf(const Id3v2Fields& fields) {
    ModernTag tag;
    tag.title = fields.title.trimmed();
    tag.artist = fields.artist.trimmed();
    tag.album = fields.album.trimmed();
    if (const int year = leadingNumber(fields.year.left(4)); year > 0)
        tag.year = QString::number(year);
    tag.comment = fields.comment.trimmed();
    tag.genre = fields.genre.trimmed();
    tag.track = std::min(leadingNumber(fields.track), 9999);
    if (tag == ModernTag())
        return std::nullopt;
    return tag;
}

/// Reads through a file in windows of a few kilobytes.
class Window {
public:
    Window(const ReadAt& read, qint64 size) : m_read(read), m_size(size) {}
    /// The bytes at [offset, offset + length), read anew when not in the window.
    QByteArrayView at(qint64 offset, qint64 length) {
        if (offset < 0 || length < 0 || offset + length > m_size)
            return {};
        if (offset < m_start || offset + length > m_start + m_bytes.size()) {
            m_start = offset;
            m_bytes = m_read(offset, std::max(length, std::min(kWindow, m_size - offset)));
            if (m_bytes.size() < length)
                return {};
        }
        return QByteArrayView(m_bytes).sliced(offset - m_start, length);
    }

private:
    const ReadAt& m_read;
    qint64 m_size;
    qint64 m_start = 0;
    QByteArray m_bytes;
};

} // namespace

Outcome readId3v2(const ReadAt& read, qint64 size) {
    Window file(read, size);
    const QByteArrayView header = file.at(0, 10);
    if (header.size() != 10 || !header.startsWith("ID3"))
        return {};
    const int version = header[3];
    const auto flags = static_cast<unsigned char>(header[5]);
    // Unsynchronised tags, extended headers and unknown versions go to TagLib.
    if (version < 2 || version > 4 || (flags & 0xC0) != 0)
        return {};
    const qint64 end = std::min<qint64>(10 + syncSafe(header.sliced(6)), size);
    const int headerSize = version == 2 ? 6 : 10;
    Id3v2Fields fields;
    bool understood = true;
    for (qint64 at = 10; at + headerSize <= end && understood;) {
        const QByteArrayView frame = file.at(at, headerSize);
        if (frame.size() != headerSize || frame[0] == 0)
            break; // padding
        const QByteArray id = version == 2 ? laterName(frame.first(3)) : frame.first(4).toByteArray();
        const qint64 length = version == 2   ? bigEndian(frame.sliced(3), 3)
                              : version == 3 ? bigEndian(frame.sliced(4), 4)
                                             : syncSafe(frame.sliced(4));
        const quint32 frameFlags = version == 2 ? 0 : bigEndian(frame.sliced(8), 2);
        // Compressed or encrypted frames (and 2.4's unsynchronised ones) go to TagLib.
        const quint32 unread = version == 3 ? 0x00C0 : 0x000E;
        if (!id.isEmpty() && wanted(id)) {
            if ((frameFlags & unread) != 0 || length > kLargestComments) {
                understood = false;
                break;
            }
            qint64 skip = 0;
            if (version == 3 && (frameFlags & 0x0020))
                skip = 1; // group identifier
            if (version == 4)
                skip = ((frameFlags & 0x0040) ? 1 : 0) + ((frameFlags & 0x0001) ? 4 : 0);
            const QByteArrayView body = file.at(at + headerSize + skip, length - skip);
            if (length < skip || body.size() != length - skip) {
                understood = false;
                break;
            }
            takeFrame(fields, id, body, understood);
        }
        at += headerSize + length;
    }
    if (!understood)
        return {};
    return {Result::Read, tagOf(fields)};
}

namespace {

/// The fields of a Vorbis comment body (vendor, then the count and the comments).
std::optional<Outcome> vorbisComments(QByteArrayView body) {
    if (body.size() < 8)
        return std::nullopt;
    const quint32 vendor = littleEndian(body);
    if (vendor > body.size() - 8)
        return std::nullopt;
    qsizetype at = 4 + vendor;
    const quint32 count = littleEndian(body.sliced(at));
    at += 4;
    QStringList title, artist, album, date, year, description, comment, genre, track, trackNumber;
    const std::pair<const char*, QStringList*> keys[] = {
        {"TITLE", &title},       {"ARTIST", &artist},           {"ALBUM", &album},     {"DATE", &date},
        {"YEAR", &year},         {"DESCRIPTION", &description}, {"COMMENT", &comment}, {"GENRE", &genre},
        {"TRACKNUMBER", &track}, {"TRACKNUM", &trackNumber}};
    for (quint32 i = 0; i < count; ++i) {
        if (body.size() - at < 4)
            return std::nullopt;
        const quint32 length = littleEndian(body.sliced(at));
        at += 4;
        if (length > body.size() - at)
            return std::nullopt;
        const QByteArrayView entry = body.sliced(at, length);
        at += length;
        const qsizetype equals = entry.indexOf('=');
        if (equals <= 0)
            continue;
        const QByteArray key = entry.first(equals).toByteArray().toUpper();
        for (const auto& [name, values] : keys) {
            if (key == name) {
                const QString value = QString::fromUtf8(entry.sliced(equals + 1));
                if (!value.isEmpty())
                    values->append(value);
            }
        }
    }
    Id3v2Fields fields;
    fields.title = title.join(u' ');
    fields.artist = artist.join(u' ');
    fields.album = album.join(u' ');
    fields.year = !date.isEmpty() ? date.first() : year.value(0);
    fields.comment = !description.isEmpty() ? description.join(u' ') : comment.join(u' ');
    fields.genre = genre.join(u' ');
    fields.track = !track.isEmpty() ? track.first() : trackNumber.value(0);
    const std::optional<ModernTag> tag = tagOf(fields);
    return Outcome{Result::Read, tag};
}

} // namespace

Outcome readFlac(const ReadAt& read, qint64 size) {
    Window file(read, size);
    if (file.at(0, 4) != "fLaC")
        return {};
    for (qint64 at = 4; at + 4 <= size;) {
        const QByteArrayView header = file.at(at, 4);
        if (header.size() != 4)
            return {};
        const bool last = (static_cast<unsigned char>(header[0]) & 0x80) != 0;
        const int type = static_cast<unsigned char>(header[0]) & 0x7F;
        const qint64 length = bigEndian(header.sliced(1), 3);
        if (type == 4) {
            if (length > kLargestComments)
                return {};
            const QByteArray body = read(at + 4, length);
            if (body.size() != length)
                return {};
            return vorbisComments(body).value_or(Outcome{});
        }
        if (last || type == 127)
            return {Result::Read, std::nullopt};
        at += 4 + length;
    }
    return {};
}

Outcome readOgg(const ReadAt& read, qint64 size) {
    // The identification packet fills the first page; the comment packet
    // starts on the second and may run over several.
    QByteArray packet;
    qint64 at = 0;
    for (int page = 0; at + 27 <= size && page < 1024; ++page) {
        const QByteArray head = read(at, 27);
        if (head.size() != 27 || !head.startsWith("OggS"))
            return {};
        const int segments = static_cast<unsigned char>(head[26]);
        const QByteArray lacing = read(at + 27, segments);
        if (lacing.size() != segments)
            return {};
        qint64 bodySize = 0;
        bool ends = false;
        qint64 packetEnd = 0;
        for (int i = 0; i < segments; ++i) {
            bodySize += static_cast<unsigned char>(lacing[i]);
            if (static_cast<unsigned char>(lacing[i]) < 255 && !ends) {
                ends = true;
                packetEnd = bodySize;
            }
        }
        const qint64 body = at + 27 + segments;
        if (page > 0) {
            const qint64 take = ends ? packetEnd : bodySize;
            packet += read(body, take);
            if (packet.size() > kLargestComments)
                return {};
            if (ends)
                break;
        }
        at = body + bodySize;
    }
    QByteArrayView view(packet);
    if (view.startsWith("\x03vorbis"))
        view = view.sliced(7);
    else if (view.startsWith("OpusTags"))
        view = view.sliced(8);
    else
        return {};
    return vorbisComments(view).value_or(Outcome{});
}

} // namespace commontags
