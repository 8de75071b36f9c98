#include "player/core/AutoListFile.h"

#include <QFile>
#include <QSaveFile>

namespace AutoListFile {

QStringList parse(const QByteArray& bytes) {
    QStringList entries;
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        const QString text = QString::fromLatin1(line);
        if (!text.trimmed().isEmpty())
            entries.append(text);
    }
    return entries;
}

QByteArray format(const QStringList& entries) {
    QByteArray bytes;
    for (const QString& entry : entries)
        bytes += entry.toLatin1() + "\r\n";
    return bytes;
}

QStringList read(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return parse(file.readAll());
}

bool write(const QString& path, const QStringList& entries) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(format(entries));
    return file.commit();
}

} // namespace AutoListFile
