#include "scan/core/AddFileRow.h"

#include "platform/FileNames.h"
#include "platform/RegistryAccess.h"
#include "scan/core/FileTypes.h"
#include "scan/core/Id3v1Tag.h"
#include "scan/core/ModernTags.h"

#include <fcntl.h>
#include <unistd.h>

namespace {

QString fileNameOf(const QString& path) {
    const qsizetype cut = path.lastIndexOf(QLatin1Char('/'));
    return path.mid(cut + 1);
}

void replaceNuls(QString& text) {
    text.replace(QChar(0), QStringLiteral("  "));
}

/// NUL to two spaces and apostrophe to hyphen, in one pass and at most one
/// allocation (the NULs of a tag's padding would otherwise grow the text once
/// for every block of them).
void cleanText(QString& text) {
    qsizetype nuls = 0;
    bool apostrophes = false;
    for (const QChar c : std::as_const(text)) {
        nuls += c.unicode() == 0;
        apostrophes |= c == QLatin1Char('\'');
    }
    if (nuls == 0 && !apostrophes)
        return;
    QString cleaned(text.size() + nuls, Qt::Uninitialized);
    QChar* out = cleaned.data();
    for (const QChar c : std::as_const(text)) {
        if (c.unicode() == 0) {
            *out++ = QLatin1Char(' ');
            *out++ = QLatin1Char(' ');
        } else {
            *out++ = c == QLatin1Char('\'') ? QLatin1Char('-') : c;
        }
    }
    text = std::move(cleaned);
}

/// The texts of a row that the name and the tags give.
struct Texts {
    QString artist, song, album, year, comment;
};

/// Puts the file's tags over the texts the name gave; false when the file
/// cannot be read.
bool readTags(const QString& path, const QString& fileName, TagReading tags, Texts& texts) {
    const int fd = FileNames::open(path, O_RDONLY);
    if (fd < 0)
        return false;
    const id3v1::CatalogueTagRead read = id3v1::readCatalogueTagFromFile(fd);
    if (read.tag) {
        texts.song = read.tag->song.value_or(texts.song);
        texts.artist = read.tag->artist.value_or(texts.artist);
        texts.album = read.tag->album.value_or(texts.album);
        texts.year = read.tag->year.value_or(texts.year);
        texts.comment = read.tag->comment.value_or(texts.comment);
    } else if (read.readable && tags == TagReading::Modern) {
        if (const auto modern = moderntags::readModernTag(fd, fileName, read.fileSize, read.tailBytes())) {
            // A field the tag leaves empty keeps what the name gave.
            const std::pair<const QString*, QString*> fields[] = {{&modern->title, &texts.song},
                                                                  {&modern->artist, &texts.artist},
                                                                  {&modern->album, &texts.album},
                                                                  {&modern->year, &texts.year},
                                                                  {&modern->comment, &texts.comment}};
            for (const auto& [value, field] : fields)
                if (!value->isEmpty())
                    *field = *value;
        }
    }
    ::close(fd);
    return read.readable;
}

} // namespace

TagReading storedTagReading() {
    const QString stored =
        RegistryAccess::ReadRegValue(RegistryAccess::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Cantabox"),
                                     QStringLiteral("ModernTags"));
    return stored.trimmed() == QLatin1String("0") ? TagReading::Id3v1Only : TagReading::Modern;
}

std::optional<ScanRow> AddFileRow(const QString& curFilePath, const QString& volumeName,
                                  const QString& customExt, TagReading tags) {
    QString path = curFilePath;
    path.remove(QChar(0));
    const QString fileName = fileNameOf(path);
    if (!FileTypes::extensionMatches(fileName, customExt))
        return std::nullopt;

    Texts texts;
    const qsizetype hyphen = fileName.indexOf(QLatin1Char('-'));
    if (hyphen < 0) {
        texts.artist = texts.song = fileName;
    } else {
        texts.artist = fileName.left(hyphen).replace(QLatin1Char('_'), QLatin1Char(' '));
        texts.song = fileName.mid(hyphen + 1).replace(QLatin1Char('_'), QLatin1Char(' '));
    }
    if (!readTags(path, fileName, tags, texts))
        return std::nullopt;

    replaceNuls(path);
    for (QString* text : {&texts.artist, &texts.song, &texts.album, &texts.year, &texts.comment})
        cleanText(*text);
    if (texts.song.startsWith(QLatin1Char(' ')))
        texts.song.remove(0, 1);

    return ScanRow{volumeName, path, texts.artist, texts.song, texts.album, texts.year, texts.comment};
}
