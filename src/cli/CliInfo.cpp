#include "cli/CliCommands.h"
#include "cli/CommandLine.h"
#include "cli/RowFormat.h"
#include "player/core/EntryTitle.h"
#include "player/core/PlayTime.h"
#include "player/core/PlayerSettings.h"
#include "player/core/PlaylistFile.h"
#include "player/core/StreamInfo.h"
#include "player/core/modCommon.h"
#include "scan/core/Id3v1Tag.h"
#include "scan/core/ModernTags.h"

#include <QFile>
#include <QFileInfo>

using namespace CommandLine;

namespace {

const char* const kInfoHelp =
    "Usage: cantabox info FILE...\n"
    "\n"
    "Prints what the player shows and uses of each media file: its length; for\n"
    "MPEG audio (MP2, MP3, MPA) the bit rate, frequency and mode of its stream;\n"
    "its ID3v1 tag as the track information window reads it; and its modern tag\n"
    "(ID3v2, Vorbis comments, MP4 and others) when it has one. For a playlist\n"
    "(M3U, M3U8, PLS) prints its entries as the player reads them, one a line:\n"
    "the title, a tab, the full path (a tab, CR, LF or backslash inside them is\n"
    "written as \\t, \\r, \\n or \\\\). With several files each one's lines follow a\n"
    "heading \"==> FILE <==\", and a blank line separates them.\n"
    "\n"
    "Exit codes: 0 success, 1 nothing to print (only empty playlists), 2 bad\n"
    "usage, 3 a file that is missing or cannot be read (the others are printed).\n";

QByteArray line(const char* label, const QString& value) {
    if (value.isEmpty())
        return QByteArray(label) + '\n';
    return QByteArray(label).leftJustified(12, ' ') + value.toUtf8() + '\n';
}

QByteArray id3v1Lines(const QString& path) {
    const std::optional<id3v1::TagWindow> window = id3v1::readTagWindow(path);
    id3v1::TrackTag tag;
    if (!window || window->fileSize < id3v1::kPlayerMinimumSize || !id3v1::readTrackTag(window->bytes, tag))
        return line("ID3v1:", QStringLiteral("none"));
    QByteArray text = "ID3v1:\n";
    text += line("  Title:", id3v1::shownText(tag.Title));
    text += line("  Artist:", id3v1::shownText(tag.Artist));
    text += line("  Album:", id3v1::shownText(tag.Album));
    text += line("  Year:", id3v1::shownText(tag.Year));
    text +=
        line("  Track:",
             tag.hasTrack() ? QStringLiteral("%1").arg(int(tag.Track), 2, 10, QLatin1Char('0')) : QString());
    text += line("  Genre:", id3v1::genreList().at(id3v1::genreIndexFromByte(tag.Genre)));
    text += line("  Comment:", id3v1::shownText(tag.Comment));
    return text;
}

QByteArray modernTagLines(const QString& path) {
    const std::optional<moderntags::ModernTag> tag = moderntags::readModernTag(path);
    if (!tag)
        return {};
    QByteArray text = "Tag:\n";
    const std::pair<const char*, QString> fields[] = {
        {"  Title:", tag->title},
        {"  Artist:", tag->artist},
        {"  Album:", tag->album},
        {"  Year:", tag->year},
        {"  Track:", tag->track > 0 ? QString::number(tag->track) : QString()},
        {"  Genre:", tag->genre},
        {"  Comment:", tag->comment},
    };
    for (const auto& [label, value] : fields) {
        if (!value.trimmed().isEmpty())
            text += line(label, value.trimmed());
    }
    return text;
}

QString streamText(const StreamHeader& header) {
    QString text = header.frame->description() + QStringLiteral(", %1 Hz").arg(header.frame->sampleRate);
    if (header.vbr && header.vbr->kind != VbrSummary::Kind::Info)
        text += QStringLiteral(", variable bit rate (%1)")
                    .arg(header.vbr->kind == VbrSummary::Kind::Vbri ? QStringLiteral("VBRI")
                                                                    : QStringLiteral("Xing"));
    else
        text += QStringLiteral(", constant bit rate");
    return text;
}

QByteArray mediaLines(const QString& path) {
    QByteArray text = line("File:", path);
    const QString ext = modCommon::ExtOf(path).toUpper();
    const bool mpeg =
        ext == QLatin1String("MP2") || ext == QLatin1String("MP3") || ext == QLatin1String("MPA");
    const std::optional<StreamFile> stream = mpeg ? StreamInfo::read(path) : std::nullopt;
    qint64 length = stream ? stream->header.lengthMs : 0;
    if (length <= 0)
        length = moderntags::readAudioLengthMs(path).value_or(0);
    if (length > 0)
        text += line("Length:", PlayTime::lengthText(length));
    if (stream) {
        const StreamHeader& header = stream->header;
        text += line("Bit rate:", header.bitRate + QStringLiteral(" kbit/s"));
        text += line("Frequency:", header.frequency + QStringLiteral(" kHz"));
        text += line("Mode:", header.mode);
        text += line("Stream:",
                     header.frame ? streamText(header) : QStringLiteral("no MPEG frame header at its start"));
    }
    text += id3v1Lines(path);
    text += modernTagLines(path);
    return text;
}

QByteArray playlistLines(const QString& path, const QByteArray& bytes) {
    const int friendly = playerSettings().FriendlyNames;
    QByteArray text;
    int count = 0;
    for (const PlaylistFile::Entry& entry : PlaylistFile::parse(bytes, path, friendly)) {
        if (count++ >= PlaylistFile::kMaxEntries)
            break;
        const QString title =
            entry.titled ? entry.name : EntryTitle::forFile(entry.path, entry.name, friendly);
        text += RowFormat::tsvLine({title, entry.path});
    }
    return text;
}

} // namespace

int runInfo(const QStringList& arguments, const CliContext& context) {
    if (arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("-h"))) {
        context.out(kInfoHelp);
        return kSuccess;
    }
    QStringList files;
    for (const QString& argument : arguments) {
        if (argument.startsWith(QLatin1String("--")) && argument != QLatin1String("--"))
            return context.fail(
                kUsage, QStringLiteral("unknown option '%1' (try cantabox info --help)").arg(argument));
        if (argument != QLatin1String("--"))
            files.append(argument);
    }
    if (files.isEmpty())
        return context.fail(kUsage,
                            QStringLiteral("info needs at least one FILE (try cantabox info --help)"));

    // The player's settings decide how it names entries.
    playerSettings().read();
    int failed = 0;
    bool printed = false;
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QFileInfo named(files[i]);
        const QString path = named.absoluteFilePath();
        if (!named.isFile()) {
            context.fail(kFileError, QStringLiteral("%1: %2").arg(
                                         files[i], named.exists() ? QStringLiteral("not a file")
                                                                  : QStringLiteral("no such file")));
            ++failed;
            continue;
        }
        QByteArray text;
        if (PlaylistFile::formatOf(path) != PlaylistFile::Format::None) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                context.fail(kFileError, QStringLiteral("%1: cannot be read").arg(files[i]));
                ++failed;
                continue;
            }
            text = playlistLines(path, file.readAll());
        } else {
            text = mediaLines(path);
        }
        printed = printed || !text.isEmpty();
        if (files.size() > 1)
            text = (i > 0 ? "\n==> " : "==> ") + files[i].toUtf8() + " <==\n" + text;
        context.out(text);
    }
    if (failed > 0)
        return kFileError;
    return printed ? kSuccess : kNothing;
}
