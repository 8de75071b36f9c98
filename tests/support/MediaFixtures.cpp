#include "MediaFixtures.h"

#include <QDir>
#include <QFile>
#include <apetag.h>
#include <array>
#include <attachedpictureframe.h>
#include <commentsframe.h>
#include <dirent.h>
#include <fcntl.h>
#include <fileref.h>
#include <id3v1tag.h>
#include <id3v2tag.h>
#include <mpegfile.h>
#include <sys/stat.h>
#include <tag.h>
#include <tpropertymap.h>
#include <unistd.h>

namespace mediafixtures {

namespace {

void appendLe(QByteArray& out, quint64 value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

void appendBe(QByteArray& out, quint64 value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

quint32 oggCrc(const QByteArray& page) {
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 r = i << 24;
            for (int b = 0; b < 8; ++b)
                r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
            t[i] = r;
        }
        return t;
    }();
    quint32 crc = 0;
    for (const char c : page)
        crc = (crc << 8) ^ table[((crc >> 24) ^ static_cast<unsigned char>(c)) & 0xFF];
    return crc;
}

/// One Ogg page holding whole packets.
QByteArray oggPage(const QList<QByteArray>& packets, int flags, quint32 sequence, quint64 granule) {
    QByteArray lacing;
    QByteArray body;
    for (const QByteArray& packet : packets) {
        qsizetype left = packet.size();
        while (left >= 255) {
            lacing.append(char(255));
            left -= 255;
        }
        lacing.append(char(left));
        body += packet;
    }
    QByteArray page("OggS");
    page.append(char(0));
    page.append(char(flags));
    appendLe(page, granule, 8);
    appendLe(page, 0x1234, 4); // stream serial number
    appendLe(page, sequence, 4);
    appendLe(page, 0, 4); // checksum, filled in below
    page.append(char(lacing.size()));
    page += lacing + body;
    const quint32 crc = oggCrc(page);
    for (int i = 0; i < 4; ++i)
        page[22 + i] = char((crc >> (8 * i)) & 0xFF);
    return page;
}

QByteArray mpeg() {
    // MPEG-1 Layer III, 128 kbit/s, 44.1 kHz: 417-byte frames.
    QByteArray frame("\xFF\xFB\x90\x64", 4);
    frame.append(417 - 4, '\0');
    return frame.repeated(12);
}

QByteArray flac() {
    QByteArray out("fLaC");
    out.append(char(0x80)); // last metadata block, STREAMINFO
    appendBe(out, 34, 3);
    appendBe(out, 4096, 2);
    appendBe(out, 4096, 2);
    appendBe(out, 0, 3);
    appendBe(out, 0, 3);
    const quint64 rate = 44100, channels = 2, bits = 16, samples = 44100;
    appendBe(out, (rate << 44) | ((channels - 1) << 41) | ((bits - 1) << 36) | samples, 8);
    out.append(16, '\0'); // MD5 of the audio
    out.append("\xFF\xF8\x69\x08", 4);
    out.append(600, '\0');
    return out;
}

QByteArray vorbis() {
    QByteArray identification("\x01vorbis", 7);
    appendLe(identification, 0, 4);
    identification.append(char(2));
    appendLe(identification, 44100, 4);
    appendLe(identification, 0, 4);
    appendLe(identification, 128000, 4);
    appendLe(identification, 0, 4);
    identification.append(char(0xB8));
    identification.append(char(1));
    const QByteArray vendor("Cantabox test");
    QByteArray comment("\x03vorbis", 7);
    appendLe(comment, quint64(vendor.size()), 4);
    comment += vendor;
    appendLe(comment, 0, 4);
    comment.append(char(1));
    QByteArray setup("\x05vorbis", 7);
    setup.append(40, '\x11');
    return oggPage({identification}, 0x02, 0, 0) + oggPage({comment, setup}, 0x00, 1, 0) +
           oggPage({QByteArray(300, '\x22')}, 0x04, 2, 44100);
}

QByteArray opus() {
    QByteArray head("OpusHead");
    head.append(char(1));
    head.append(char(2));
    appendLe(head, 312, 2);
    appendLe(head, 48000, 4);
    appendLe(head, 0, 2);
    head.append(char(0));
    const QByteArray vendor("Cantabox test");
    QByteArray tags("OpusTags");
    appendLe(tags, quint64(vendor.size()), 4);
    tags += vendor;
    appendLe(tags, 0, 4);
    return oggPage({head}, 0x02, 0, 0) + oggPage({tags}, 0x00, 1, 0) +
           oggPage({QByteArray(200, '\x33')}, 0x04, 2, 48000);
}

QByteArray box(const char* type, const QByteArray& content) {
    QByteArray out;
    appendBe(out, quint64(8 + content.size()), 4);
    out += type;
    out += content;
    return out;
}

QByteArray mp4() {
    QByteArray ftyp("M4A ");
    appendBe(ftyp, 0, 4);
    ftyp += "M4A isom";
    QByteArray mvhd;
    appendBe(mvhd, 0, 4);    // version, flags
    appendBe(mvhd, 0, 8);    // creation, modification
    appendBe(mvhd, 1000, 4); // time scale
    appendBe(mvhd, 1000, 4); // duration
    appendBe(mvhd, 0x00010000, 4);
    appendBe(mvhd, 0x0100, 2);
    mvhd.append(10, '\0');
    for (const quint32 cell : {0x00010000u, 0u, 0u, 0u, 0x00010000u, 0u, 0u, 0u, 0x40000000u})
        appendBe(mvhd, cell, 4);
    mvhd.append(24, '\0');
    appendBe(mvhd, 2, 4);
    return box("ftyp", ftyp) + box("moov", box("mvhd", mvhd)) + box("mdat", QByteArray(400, '\x44'));
}

QByteArray wav() {
    QByteArray format;
    appendLe(format, 1, 2);
    appendLe(format, 2, 2);
    appendLe(format, 44100, 4);
    appendLe(format, 176400, 4);
    appendLe(format, 4, 2);
    appendLe(format, 16, 2);
    const QByteArray samples(4000, '\0');
    QByteArray body("WAVE");
    body += "fmt ";
    appendLe(body, quint64(format.size()), 4);
    body += format;
    body += "data";
    appendLe(body, quint64(samples.size()), 4);
    body += samples;
    QByteArray out("RIFF");
    appendLe(out, quint64(body.size()), 4);
    return out + body;
}

TagLib::String tagText(const QString& text) {
    return TagLib::String(text.toStdWString());
}

void fill(TagLib::Tag& tag, const Tags& tags) {
    tag.setTitle(tagText(tags.title));
    tag.setArtist(tagText(tags.artist));
    tag.setAlbum(tagText(tags.album));
    tag.setComment(tagText(tags.comment));
    tag.setGenre(tagText(tags.genre));
    tag.setYear(static_cast<unsigned int>(tags.year));
    tag.setTrack(static_cast<unsigned int>(tags.track));
}

bool writeMpegTags(const QString& path, const Tags& tags, int mpegTags, int id3v2Version) {
    TagLib::MPEG::File file(QFile::encodeName(path).constData(), false);
    if (!file.isValid())
        return false;
    int types = 0;
    if (mpegTags & Id3v2) {
        types |= TagLib::MPEG::File::ID3v2;
        TagLib::ID3v2::Tag* id3v2 = file.ID3v2Tag(true);
        fill(*id3v2, tags);
        // iTunes keeps player data in comment frames with a description; a
        // tagger's comment has none.
        auto* playerData = new TagLib::ID3v2::CommentsFrame(TagLib::String::Latin1);
        playerData->setDescription("iTunNORM");
        playerData->setText(" 00000A1B 00000B2C 00003C4D");
        id3v2->addFrame(playerData);
        if (tags.pictureBytes > 0) {
            auto* picture = new TagLib::ID3v2::AttachedPictureFrame;
            picture->setMimeType("image/jpeg");
            picture->setType(TagLib::ID3v2::AttachedPictureFrame::FrontCover);
            picture->setPicture(TagLib::ByteVector(static_cast<unsigned int>(tags.pictureBytes), '\x55'));
            id3v2->addFrame(picture);
        }
    }
    if (mpegTags & Id3v1) {
        types |= TagLib::MPEG::File::ID3v1;
        fill(*file.ID3v1Tag(true), tags);
    }
    if (mpegTags & Ape) {
        types |= TagLib::MPEG::File::APE;
        fill(*file.APETag(true), tags);
    }
    return file.save(types, TagLib::File::StripNone,
                     id3v2Version == 3 ? TagLib::ID3v2::v3 : TagLib::ID3v2::v4, TagLib::File::DoNotDuplicate);
}

} // namespace

QByteArray skeleton(Kind kind) {
    switch (kind) {
    case Kind::Mpeg:
        return mpeg();
    case Kind::Flac:
        return flac();
    case Kind::OggVorbis:
        return vorbis();
    case Kind::Opus:
        return opus();
    case Kind::Mp4:
        return mp4();
    case Kind::Wav:
        return wav();
    }
    return {};
}

bool writeTags(const QString& path, Kind kind, const Tags& tags, int mpegTags, int id3v2Version) {
    if (kind == Kind::Mpeg)
        return writeMpegTags(path, tags, mpegTags, id3v2Version);
    TagLib::FileRef file(QFile::encodeName(path).constData(), false);
    if (file.isNull() || !file.tag())
        return false;
    fill(*file.tag(), tags);
    return file.save();
}

Tags readTags(const QString& path) {
    const TagLib::FileRef file(QFile::encodeName(path).constData(), false);
    Tags tags;
    if (file.isNull() || !file.tag())
        return tags;
    const auto text = [](const TagLib::String& value) { return QString::fromStdWString(value.toWString()); };
    tags.title = text(file.tag()->title());
    tags.artist = text(file.tag()->artist());
    tags.album = text(file.tag()->album());
    tags.comment = text(file.tag()->comment());
    tags.genre = text(file.tag()->genre());
    tags.year = int(file.tag()->year());
    tags.track = int(file.tag()->track());
    return tags;
}

bool writeProperty(const QString& path, const QString& key, const QString& value) {
    TagLib::FileRef file(QFile::encodeName(path).constData(), false);
    if (file.isNull())
        return false;
    TagLib::PropertyMap properties = file.file()->properties();
    properties.replace(tagText(key), TagLib::StringList(tagText(value)));
    file.file()->setProperties(properties);
    return file.save();
}

QByteArray lyrics3Block() {
    const QByteArray field = QByteArray("LYR") + "00024" + "Live on stage, tag along";
    const QByteArray indication = QByteArray("IND") + "00002" + "10";
    const QByteArray block = QByteArray("LYRICSBEGIN") + indication + field;
    return block + QByteArray::number(block.size()).rightJustified(6, '0') + "LYRICS200";
}

bool writeRawNamedFile(const QByteArray& path, const QByteArray& bytes) {
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, bytes.constData(), size_t(bytes.size())) == bytes.size();
    return ::close(fd) == 0 && written;
}

bool writeRawNamedFile(const QString& folder, const QByteArray& name, const QByteArray& bytes) {
    return writeRawNamedFile(QFile::encodeName(folder) + '/' + name, bytes);
}

namespace {

void removeBelow(const QByteArray& folder) {
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        const QByteArray path = folder + '/' + name;
        struct stat info {};
        if (::lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode)) {
            removeBelow(path);
            ::rmdir(path.constData());
        } else {
            ::unlink(path.constData());
        }
    }
    ::closedir(dir);
}

} // namespace

RawTreeRemover::~RawTreeRemover() {
    removeBelow(QFile::encodeName(m_folder));
}

QByteArray silentWav(int seconds) {
    constexpr quint32 kRate = 8000;
    const quint32 samples = kRate * quint32(seconds);
    QByteArray wav;
    const auto u32 = [&wav](quint32 v) {
        for (int i = 0; i < 4; ++i)
            wav.append(char((v >> (8 * i)) & 0xFF));
    };
    const auto u16 = [&wav](quint16 v) {
        wav.append(char(v & 0xFF));
        wav.append(char(v >> 8));
    };
    wav.append("RIFF");
    u32(36 + samples);
    wav.append("WAVEfmt ");
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(kRate);
    u32(kRate); // bytes per second
    u16(1);     // block
    u16(8);     // bits
    wav.append("data");
    u32(samples);
    wav.append(QByteArray(int(samples), char(128)));
    return wav;
}

} // namespace mediafixtures
