#include "cli/CliCommands.h"
#include "cli/CommandLine.h"
#include "platform/FileNames.h"
#include "scan/core/Id3v1Tag.h"

#include <QCommandLineParser>
#include <QRegularExpression>

using namespace CommandLine;

namespace {

const char* const kTagHelp = "Usage: cantabox tag FILE [--title T] [--artist T] [--album T] [--year T]\n"
                             "                         [--comment T] [--track N] [--genre NAME|NUMBER]\n"
                             "\n"
                             "Without options, prints the ID3v1 tag of FILE. With options, writes a tag:\n"
                             "the fields given replace those of the present tag, every other byte of it\n"
                             "is kept, and the outcome (Added! or Updated!) is printed. --year takes four\n"
                             "digits (or nothing, to clear it), --track 0 to 255 (0: none), --genre a\n"
                             "genre name or its ID3v1 number (0 to 79).\n";

QString trimmed(const QString& field) {
    QString text = field;
    text.replace(QChar(0), QLatin1Char(' '));
    return text.trimmed();
}

/// The genre list index for a name or an ID3v1 genre number.
std::optional<int> genreIndexFor(const QString& value) {
    bool isNumber = false;
    const int number = value.toInt(&isNumber);
    if (isNumber)
        return number >= 0 && number <= 79 ? std::optional<int>(number + 1) : std::nullopt;
    const QStringList& genres = id3v1::genreList();
    for (qsizetype i = 0; i < genres.size(); ++i) {
        if (genres[i].compare(value, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return std::nullopt;
}

} // namespace

int runTag(const QStringList& arguments, const CliContext& context) {
    QCommandLineParser parser;
    const QCommandLineOption help(QStringLiteral("help"));
    const QCommandLineOption title(QStringLiteral("title"), {}, QStringLiteral("T"));
    const QCommandLineOption artist(QStringLiteral("artist"), {}, QStringLiteral("T"));
    const QCommandLineOption album(QStringLiteral("album"), {}, QStringLiteral("T"));
    const QCommandLineOption year(QStringLiteral("year"), {}, QStringLiteral("T"));
    const QCommandLineOption comment(QStringLiteral("comment"), {}, QStringLiteral("T"));
    const QCommandLineOption track(QStringLiteral("track"), {}, QStringLiteral("N"));
    const QCommandLineOption genre(QStringLiteral("genre"), {}, QStringLiteral("G"));
    parser.addOptions({help, title, artist, album, year, comment, track, genre});
    if (!parser.parse(QStringList{QStringLiteral("tag")} + arguments))
        return context.fail(kUsage, parser.errorText() + QStringLiteral(" (try cantabox tag --help)"));
    if (parser.isSet(help)) {
        context.out(kTagHelp);
        return kSuccess;
    }
    if (parser.positionalArguments().size() != 1)
        return context.fail(kUsage, QStringLiteral("tag needs exactly one FILE (try cantabox tag --help)"));
    const QString path = parser.positionalArguments().first();
    if (!FileNames::isFile(path))
        return context.fail(kFileError, QStringLiteral("%1: no such file").arg(path));

    const std::optional<id3v1::TagWindow> window = id3v1::readTagWindow(path);
    if (!window)
        return context.fail(kFileError, QStringLiteral("%1: cannot be read").arg(path));
    id3v1::TrackTag tag;
    const bool hasTag =
        window->fileSize >= id3v1::kPlayerMinimumSize && id3v1::readTrackTag(window->bytes, tag);

    const bool writing = parser.isSet(title) || parser.isSet(artist) || parser.isSet(album) ||
                         parser.isSet(year) || parser.isSet(comment) || parser.isSet(track) ||
                         parser.isSet(genre);
    if (!writing) {
        if (!hasTag)
            return context.fail(kNothing, QStringLiteral("%1: no ID3v1 tag").arg(path));
        const int genreIndex = id3v1::genreIndexFromByte(tag.Genre);
        QByteArray text;
        text += "Title:   " + trimmed(tag.Title).toUtf8() + '\n';
        text += "Artist:  " + trimmed(tag.Artist).toUtf8() + '\n';
        text += "Album:   " + trimmed(tag.Album).toUtf8() + '\n';
        text += "Year:    " + trimmed(tag.Year).toUtf8() + '\n';
        text += "Comment: " + trimmed(tag.Comment).toUtf8() + '\n';
        text += "Track:   " + QByteArray::number(tag.Track).rightJustified(2, '0') + '\n';
        text += "Genre:   " + id3v1::genreList().at(genreIndex).toUtf8() + '\n';
        context.out(text);
        return kSuccess;
    }

    // Only the fields named change; every other byte of the record stays.
    id3v1::TagPatch patch;
    const std::pair<const QCommandLineOption*, std::optional<QString>*> texts[] = {
        {&title, &patch.title}, {&artist, &patch.artist}, {&album, &patch.album}, {&comment, &patch.comment}};
    for (const auto& [option, field] : texts)
        if (parser.isSet(*option))
            *field = parser.value(*option);
    if (parser.isSet(year)) {
        const QString value = parser.value(year);
        static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
        if (!value.isEmpty() && !fourDigits.match(value).hasMatch())
            return context.fail(kUsage,
                                QStringLiteral("--year must be four digits, such as 2004 (or empty)"));
        patch.year = value;
    }
    if (parser.isSet(track)) {
        bool ok = false;
        const int number = parser.value(track).toInt(&ok);
        if (!ok || number < 0 || number > 255)
            return context.fail(kUsage, QStringLiteral("--track must be a number from 0 to 255"));
        patch.track = quint8(number);
    }
    if (parser.isSet(genre)) {
        const std::optional<int> index = genreIndexFor(parser.value(genre));
        if (!index)
            return context.fail(kUsage, QStringLiteral("unknown genre '%1'").arg(parser.value(genre)));
        patch.genre = id3v1::genreByteFromIndex(*index);
    }

    switch (id3v1::patchTag(path, patch)) {
    case id3v1::SaveOutcome::Added:
        context.out("Added!\n");
        return kSuccess;
    case id3v1::SaveOutcome::Updated:
        context.out("Updated!\n");
        return kSuccess;
    case id3v1::SaveOutcome::TooShort:
        return context.fail(kNothing, QStringLiteral("%1: shorter than 256 bytes, no tag written").arg(path));
    case id3v1::SaveOutcome::WriteError:
        break;
    }
    return context.fail(
        kFileError,
        QStringLiteral("%1: the tag could not be written (is the file read-only or in use?)").arg(path));
}
