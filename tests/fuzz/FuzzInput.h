#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <unistd.h>

/// Helpers shared by the fuzz targets: the input as Qt bytes, split into
/// parts, and a scratch folder of the process's own for targets whose code
/// under test reads or writes files.
namespace fuzz {

inline QByteArray bytes(const std::uint8_t* data, std::size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

/// The input cut at every NUL byte into at least `count` parts (the missing
/// ones empty).
inline QList<QByteArray> parts(const QByteArray& input, int count) {
    QList<QByteArray> pieces = input.split('\0');
    while (pieces.size() < count)
        pieces.append(QByteArray());
    return pieces;
}

/// A folder for this process under the system's temporary folder, made once
/// and emptied of nothing: the targets overwrite their own few files.
inline const QString& scratch() {
    static const QString folder = [] {
        const QString path =
            QDir::tempPath() + QStringLiteral("/cantabox-fuzz-%1").arg(QString::number(::getpid()));
        QDir().mkpath(path);
        std::atexit([] {
            QDir(QDir::tempPath() + QStringLiteral("/cantabox-fuzz-%1").arg(::getpid())).removeRecursively();
        });
        return path;
    }();
    return folder;
}

inline QString writeScratch(const QString& name, const QByteArray& content) {
    const QString path = scratch() + QLatin1Char('/') + name;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
    return path;
}

/// Stops the run with a message: libFuzzer records the input as a crash.
[[noreturn]] inline void fail(const char* what) {
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

} // namespace fuzz
