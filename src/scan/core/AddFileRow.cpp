#include "scan/core/AddFileRow.h"

#include "scan/core/Id3v1Tag.h"

namespace {

QString fileNameOf(const QString& path) {
    const qsizetype cut = path.lastIndexOf(QLatin1Char('/'));
    return path.mid(cut + 1);
}

void replaceNuls(QString& text) {
    text.replace(QChar(0), QStringLiteral("  "));
}

void cleanText(QString& text) {
    replaceNuls(text);
    text.replace(QLatin1Char('\''), QLatin1Char('-'));
}

} // namespace

std::optional<ScanRow> AddFileRow(const QString& curFilePath, const QString& volumeName,
                                  const QString& customExt) {
    QString path = curFilePath;
    path.remove(QChar(0));
    const QString fileName = fileNameOf(path);
    if (fileName.right(3).toUpper() != customExt)
        return std::nullopt;

    QString artist, song, album, year, comment;
    const qsizetype hyphen = fileName.indexOf(QLatin1Char('-'));
    if (hyphen < 0) {
        artist = song = fileName;
    } else {
        artist = fileName.left(hyphen).replace(QLatin1Char('_'), QLatin1Char(' '));
        song = fileName.mid(hyphen + 1).replace(QLatin1Char('_'), QLatin1Char(' '));
    }

    const id3v1::CatalogueTagRead read = id3v1::readCatalogueTagFromFile(path);
    if (!read.readable)
        return std::nullopt;
    if (const auto& tag = read.tag) {
        song = tag->song.value_or(song);
        artist = tag->artist.value_or(artist);
        album = tag->album.value_or(album);
        year = tag->year.value_or(year);
        comment = tag->comment.value_or(comment);
    }

    replaceNuls(path);
    for (QString* text : {&artist, &song, &album, &year, &comment})
        cleanText(*text);
    if (song.startsWith(QLatin1Char(' ')))
        song.remove(0, 1);

    return ScanRow{volumeName, path, artist, song, album, year, comment};
}
