#include "scan/core/ModernTags.h"

#include "platform/FileNames.h"
#include "scan/core/CommonTagReaders.h"

#include <aifffile.h>
#include <apefile.h>
#include <apetag.h>
#include <array>
#include <asffile.h>
#include <commentsframe.h>
#include <fcntl.h>
#include <fileref.h>
#include <flacfile.h>
#include <id3v2framefactory.h>
#include <id3v2tag.h>
#include <initializer_list>
#include <itfile.h>
#include <memory>
#include <modfile.h>
#include <mp4file.h>
#include <mpcfile.h>
#include <oggflacfile.h>
#include <opusfile.h>
#include <s3mfile.h>
#include <speexfile.h>
#include <sys/stat.h>
#include <tiostream.h>
#include <trueaudiofile.h>
#include <unistd.h>
#include <vorbisfile.h>
#include <wavfile.h>
#include <wavpackfile.h>
#include <xmfile.h>

namespace moderntags {

namespace {

constexpr qint64 kHeadSize = 4096;

/// Bytes of a file already read, and where they start in it.
struct KnownBytes {
    qint64 offset = 0;
    QByteArrayView bytes;

    bool holds(qint64 from, qint64 length) const {
        return from >= offset && from + length <= offset + bytes.size();
    }
};

/// A read-only TagLib stream over a descriptor the caller owns: positioned
/// reads only, so the readers see exactly the bytes they ask for. A read that
/// lies within bytes already read (the file's start, its end) is served from
/// them.
class DescriptorStream : public TagLib::IOStream {
public:
    DescriptorStream(int fd, long size, std::array<KnownBytes, 2> known)
        : m_fd(fd), m_size(size), m_known(known) {}

    TagLib::FileName name() const override { return ""; }
    TagLib::ByteVector readBlock(unsigned long length) override {
        if (m_position >= m_size)
            return {};
        const unsigned long available = static_cast<unsigned long>(m_size - m_position);
        const auto wanted = static_cast<unsigned int>(std::min(length, available));
        for (const KnownBytes& known : m_known) {
            if (known.holds(m_position, wanted)) {
                m_position += wanted;
                return TagLib::ByteVector(known.bytes.data() + (m_position - wanted - known.offset), wanted);
            }
        }
        TagLib::ByteVector block(wanted, '\0');
        const ssize_t got = ::pread(m_fd, block.data(), block.size(), m_position);
        if (got <= 0)
            return {};
        block.resize(static_cast<unsigned int>(got));
        m_position += got;
        return block;
    }
    void writeBlock(const TagLib::ByteVector&) override {}
    void insert(const TagLib::ByteVector&, unsigned long, unsigned long) override {}
    void removeBlock(unsigned long, unsigned long) override {}
    bool readOnly() const override { return true; }
    bool isOpen() const override { return true; }
    void seek(long offset, Position from) override {
        const long base = from == Beginning ? 0 : from == Current ? m_position : m_size;
        m_position = std::max(0L, base + offset);
    }
    long tell() const override { return m_position; }
    long length() override { return m_size; }
    void truncate(long) override {}

private:
    int m_fd;
    long m_size;
    std::array<KnownBytes, 2> m_known;
    long m_position = 0;
};

/// A file of no particular kind, for reading a tag at a known place.
class PlainFile : public TagLib::File {
public:
    explicit PlainFile(TagLib::IOStream* stream) : TagLib::File(stream) {}
    TagLib::Tag* tag() const override { return nullptr; }
    TagLib::AudioProperties* audioProperties() const override { return nullptr; }
    bool save() override { return false; }
};

QString text(const TagLib::String& value) {
    return QString::fromStdWString(value.toWString()).trimmed();
}

/// The comment a person wrote: an ID3v2 tag also keeps player data (iTunes'
/// loudness and gapless values) in comment frames with a description.
TagLib::String id3v2Comment(const TagLib::ID3v2::Tag& tag) {
    const TagLib::ID3v2::FrameList& frames = tag.frameListMap()["COMM"];
    const TagLib::ID3v2::CommentsFrame* fallback = nullptr;
    for (const TagLib::ID3v2::Frame* frame : frames) {
        const auto* comment = dynamic_cast<const TagLib::ID3v2::CommentsFrame*>(frame);
        if (!comment)
            continue;
        if (comment->description().isEmpty())
            return comment->text();
        if (!fallback && !comment->description().startsWith("iTun"))
            fallback = comment;
    }
    return fallback ? fallback->text() : TagLib::String();
}

std::optional<ModernTag> valuesOf(const TagLib::Tag* tag) {
    if (!tag || tag->isEmpty())
        return std::nullopt;
    ModernTag values;
    values.title = text(tag->title());
    values.artist = text(tag->artist());
    values.album = text(tag->album());
    if (tag->year() > 0)
        values.year = QString::number(tag->year());
    const auto* id3v2 = dynamic_cast<const TagLib::ID3v2::Tag*>(tag);
    values.comment = text(id3v2 ? id3v2Comment(*id3v2) : tag->comment());
    values.genre = text(tag->genre());
    values.track = static_cast<int>(std::min(tag->track(), 9999u));
    if (values == ModernTag())
        return std::nullopt;
    return values;
}

/// The first of the tags, in order of preference, that holds a field.
std::optional<ModernTag> firstOf(std::initializer_list<const TagLib::Tag*> tags) {
    for (const TagLib::Tag* tag : tags)
        if (std::optional<ModernTag> values = valuesOf(tag))
            return values;
    return std::nullopt;
}

/// Whether the bytes hold the magic text (up to its first NUL) at `at`.
bool startsWith(QByteArrayView bytes, qsizetype at, const char* magic) {
    const QByteArrayView wanted(magic);
    return at + wanted.size() <= bytes.size() && bytes.sliced(at, wanted.size()) == wanted;
}

/// Size of the ID3v2 tag at the start of a file, header and footer included.
long id3v2Size(QByteArrayView head) {
    if (head.size() < 10 || !startsWith(head, 0, "ID3"))
        return 0;
    long size = 0;
    for (unsigned int i = 6; i < 10; ++i)
        size = (size << 7) | (static_cast<unsigned char>(head[i]) & 0x7F);
    const bool footer = (static_cast<unsigned char>(head[5]) & 0x10) != 0;
    return size + 10 + (footer ? 10 : 0);
}

/// An APEv2 tag at the end of the file, before an ID3v1 record if there is one.
std::optional<ModernTag> trailingApeTag(TagLib::IOStream& stream, const commontags::ReadAt& readAt,
                                        long size) {
    for (const long footer : {size - 32, size - 128 - 32}) {
        if (footer < 0)
            continue;
        if (readAt(footer, 8) == "APETAGEX") {
            PlainFile file(&stream);
            const TagLib::APE::Tag tag(&file, footer);
            return valuesOf(&tag);
        }
    }
    return std::nullopt;
}

std::optional<ModernTag> oggTag(TagLib::IOStream& stream, QByteArrayView head) {
    if (head.size() < 27)
        return std::nullopt;
    const unsigned int packet = 27 + static_cast<unsigned char>(head[26]);
    if (startsWith(head, packet, "\x01vorbis")) {
        const TagLib::Ogg::Vorbis::File file(&stream, false);
        return file.isValid() ? valuesOf(file.tag()) : std::nullopt;
    }
    if (startsWith(head, packet, "OpusHead")) {
        const TagLib::Ogg::Opus::File file(&stream, false);
        return file.isValid() ? valuesOf(file.tag()) : std::nullopt;
    }
    if (startsWith(head, packet,
                   "\x7f"
                   "FLAC")) {
        TagLib::Ogg::FLAC::File file(&stream, false);
        return file.isValid() ? valuesOf(file.tag()) : std::nullopt;
    }
    if (startsWith(head, packet, "Speex   ")) {
        const TagLib::Ogg::Speex::File file(&stream, false);
        return file.isValid() ? valuesOf(file.tag()) : std::nullopt;
    }
    return std::nullopt;
}

template <typename KindOfFile> std::optional<ModernTag> tagOf(TagLib::IOStream& stream) {
    const KindOfFile file(&stream, false);
    return file.isValid() ? valuesOf(file.tag()) : std::nullopt;
}

std::optional<ModernTag> readFrom(TagLib::IOStream& stream, const commontags::ReadAt& readAt,
                                  const QByteArray& start, const QString& name) {
    const long size = stream.length();
    // The kinds are told by the first bytes alone.
    const QByteArrayView head = QByteArrayView(start).first(std::min<qsizetype>(start.size(), 64));
    TagLib::ID3v2::FrameFactory* frames = TagLib::ID3v2::FrameFactory::instance();
    // The common tags have quick readers of their own; TagLib reads the rest.
    const auto quickly = [&](commontags::Outcome (*reader)(
                             const commontags::ReadAt&, qint64)) -> std::optional<std::optional<ModernTag>> {
        commontags::Outcome outcome = reader(readAt, size);
        if (outcome.result == commontags::Result::Read)
            return outcome.tag;
        return std::nullopt;
    };

    if (const long tagSize = id3v2Size(head); tagSize > 0) {
        // FLAC and a few others may open with an ID3v2 tag; their own tag
        // comes first then.
        if (readAt(tagSize, 4) == "fLaC") {
            const TagLib::FLAC::File file(&stream, frames, false);
            return file.isValid() ? valuesOf(file.tag()) : std::nullopt;
        }
        if (const auto read = quickly(commontags::readId3v2); read && *read)
            return *read;
        PlainFile file(&stream);
        const TagLib::ID3v2::Tag tag(&file, 0, frames);
        if (std::optional<ModernTag> values = valuesOf(&tag))
            return values;
        return trailingApeTag(stream, readAt, size);
    }
    if (startsWith(head, 0, "fLaC")) {
        if (const auto read = quickly(commontags::readFlac))
            return *read;
        const TagLib::FLAC::File file(&stream, frames, false);
        return file.isValid() ? valuesOf(file.tag()) : std::nullopt;
    }
    if (startsWith(head, 0, "OggS")) {
        if (const auto read = quickly(commontags::readOgg))
            return *read;
        return oggTag(stream, head);
    }
    if (startsWith(head, 4, "ftyp"))
        return tagOf<TagLib::MP4::File>(stream);
    if (startsWith(head, 0, "\x30\x26\xB2\x75\x8E\x66\xCF\x11\xA6\xD9\x00\xAA\x00\x62\xCE\x6C"))
        return tagOf<TagLib::ASF::File>(stream);
    if (startsWith(head, 0, "RIFF") && startsWith(head, 8, "WAVE")) {
        const TagLib::RIFF::WAV::File file(&stream, false);
        return file.isValid() ? firstOf({file.ID3v2Tag(), file.InfoTag()}) : std::nullopt;
    }
    if (startsWith(head, 0, "FORM") && (startsWith(head, 8, "AIFF") || startsWith(head, 8, "AIFC")))
        return tagOf<TagLib::RIFF::AIFF::File>(stream);
    if (startsWith(head, 0, "MAC "))
        return tagOf<TagLib::APE::File>(stream);
    if (startsWith(head, 0, "wvpk"))
        return tagOf<TagLib::WavPack::File>(stream);
    if (startsWith(head, 0, "MPCK") || startsWith(head, 0, "MP+"))
        return tagOf<TagLib::MPC::File>(stream);
    if (startsWith(head, 0, "TTA1"))
        return tagOf<TagLib::TrueAudio::File>(stream);
    if (startsWith(head, 0, "IMPM"))
        return tagOf<TagLib::IT::File>(stream);
    if (startsWith(head, 0, "Extended Module: "))
        return tagOf<TagLib::XM::File>(stream);
    if (startsWith(head, 44, "SCRM"))
        return tagOf<TagLib::S3M::File>(stream);
    if (name.endsWith(QLatin1String(".mod"), Qt::CaseInsensitive))
        return tagOf<TagLib::Mod::File>(stream);

    // MPEG audio without an ID3v2 tag, and raw AAC: only an APEv2 tag at the end.
    return trailingApeTag(stream, readAt, size);
}

} // namespace

std::optional<ModernTag> readModernTag(int fileDescriptor, const QString& name, qint64 size,
                                       QByteArrayView tail) {
    if (size < 0) {
        struct stat info {};
        if (::fstat(fileDescriptor, &info) != 0 || !S_ISREG(info.st_mode))
            return std::nullopt;
        size = info.st_size;
        tail = {};
    }
    // One read of the file's first kilobytes serves the kind's magic and,
    // mostly, the whole tag.
    QByteArray head(std::min<qint64>(size, kHeadSize), Qt::Uninitialized);
    const ssize_t got = ::pread(fileDescriptor, head.data(), size_t(head.size()), 0);
    head.resize(std::max<ssize_t>(got, 0));
    if (tail.size() > size)
        tail = {};
    const KnownBytes end{size - tail.size(), tail};
    DescriptorStream stream(fileDescriptor, static_cast<long>(size), {KnownBytes{0, head}, end});
    const commontags::ReadAt readAt = [fileDescriptor, &head, end](qint64 offset, qint64 length) {
        if (offset + length <= head.size())
            return head.mid(offset, length);
        if (end.holds(offset, length))
            return end.bytes.sliced(offset - end.offset, length).toByteArray();
        QByteArray bytes(length, Qt::Uninitialized);
        const ssize_t read = ::pread(fileDescriptor, bytes.data(), size_t(length), offset);
        bytes.resize(std::max<ssize_t>(read, 0));
        return bytes;
    };
    return readFrom(stream, readAt, head, name);
}

std::optional<ModernTag> readModernTag(const QString& path) {
    const int fd = FileNames::open(path, O_RDONLY);
    if (fd < 0)
        return std::nullopt;
    std::optional<ModernTag> result = readModernTag(fd, path);
    ::close(fd);
    return result;
}

std::optional<qint64> readAudioLengthMs(const QString& path) {
    const TagLib::FileRef file(FileNames::native(path).constData(), true, TagLib::AudioProperties::Fast);
    if (file.isNull() || !file.audioProperties())
        return std::nullopt;
    const int length = file.audioProperties()->lengthInMilliseconds();
    return length > 0 ? std::optional<qint64>(length) : std::nullopt;
}

} // namespace moderntags
