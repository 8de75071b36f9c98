#include "Id3Fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace id3fixtures {

namespace {
QByteArray field(const QByteArray& text, int width, char padding) {
    QByteArray bytes = text.left(width);
    bytes.append(width - bytes.size(), padding);
    return bytes;
}
} // namespace

QByteArray record(const Record& f) {
    QByteArray bytes = f.marker.left(3);
    bytes += field(f.title, 30, f.padding);
    bytes += field(f.artist, 30, f.padding);
    bytes += field(f.album, 30, f.padding);
    bytes += field(f.year, 4, f.padding);
    if (f.track >= 0) {
        bytes += field(f.comment, 28, f.padding);
        bytes += '\0';
        bytes += static_cast<char>(f.track);
    } else {
        bytes += field(f.comment, 30, f.padding);
    }
    bytes += static_cast<char>(f.genre);
    return bytes;
}

QByteArray filler(qsizetype size) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(0x80 + (i % 16)); // no letters at all
    return bytes;
}

QString writeFile(const QString& root, const QString& relativePath, const QByteArray& bytes) {
    const QString path = QDir(root).filePath(relativePath);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("fixture: cannot write %s", qPrintable(path));
    return path;
}

QString writeTaggedFile(const QString& root, const QString& relativePath, const Record& fields,
                        qsizetype audioSize) {
    return writeFile(root, relativePath, filler(audioSize) + record(fields));
}

QString writeUntaggedFile(const QString& root, const QString& relativePath, qsizetype size) {
    return writeFile(root, relativePath, filler(size));
}

} // namespace id3fixtures
