#include "platform/FileNames.h"

#include "platform/Windows1252.h"

#include <QStringList>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace FileNames {

namespace {

bool isUtf8(QByteArrayView bytes) {
    // Qt's decoder accepts only well-formed UTF-8 without surrogates; a round
    // trip tells whether the bytes were that.
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return QString::fromUtf8(bytes).toUtf8() == bytes;
    return true;
}

bool exists(const QByteArray& nativePath) {
    struct stat info {};
    return ::lstat(nativePath.constData(), &info) == 0;
}

/// The Windows-1252 bytes of a name when it could have been read from such
/// bytes: every character in the code page, the bytes not valid UTF-8.
bool legacySpelling(const QString& name, QByteArray& bytes) {
    bytes.clear();
    for (const QChar c : name) {
        char byte = 0;
        if (!windows1252::encodeChar(c, byte))
            return false;
        bytes.append(byte);
    }
    return !isUtf8(bytes);
}

} // namespace

QString decode(QByteArrayView nativeName) {
    QString text;
    qsizetype start = 0;
    while (start <= nativeName.size()) {
        qsizetype end = nativeName.indexOf('/', start);
        if (end < 0)
            end = nativeName.size();
        const QByteArrayView part = nativeName.sliced(start, end - start);
        text += isUtf8(part) ? QString::fromUtf8(part) : windows1252::decode(part);
        if (end < nativeName.size())
            text += QLatin1Char('/');
        start = end + 1;
    }
    return text;
}

QStringList arguments(int argc, char* argv[]) {
    QStringList texts;
    for (int i = 0; i < argc; ++i)
        texts.append(decode(argv[i]));
    return texts;
}

QByteArray native(const QString& path) {
    const QByteArray utf8 = path.toUtf8();
    if (exists(utf8))
        return utf8;
    const QStringList parts = path.split(QLatin1Char('/'));
    QByteArray resolved;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            resolved += '/';
        const QByteArray plain = parts[i].toUtf8();
        QByteArray legacy;
        if (!parts[i].isEmpty() && !exists(resolved + plain) && legacySpelling(parts[i], legacy) &&
            exists(resolved + legacy))
            resolved += legacy;
        else
            resolved += plain;
    }
    return exists(resolved) ? resolved : utf8;
}

int open(const QString& path, int flags) {
    const QByteArray utf8 = path.toUtf8();
    const int fd = ::open(utf8.constData(), flags | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != ENOENT)
        return fd;
    const QByteArray bytes = native(path);
    if (bytes == utf8) {
        errno = ENOENT;
        return -1;
    }
    return ::open(bytes.constData(), flags | O_CLOEXEC, 0666);
}

bool isFile(const QString& path) {
    struct stat info {};
    return ::stat(native(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

bool exists(const QString& path) {
    struct stat info {};
    return ::stat(native(path).constData(), &info) == 0;
}

QUrl url(const QString& path) {
    const QByteArray bytes = native(path);
    if (isUtf8(bytes))
        return QUrl::fromLocalFile(path);
    return QUrl::fromEncoded(QByteArray("file://") + bytes.toPercentEncoding("/"));
}

QString canonical(const QString& path) {
    char* resolved = ::realpath(native(path).constData(), nullptr);
    if (!resolved)
        return {};
    const QString text = decode(resolved);
    std::free(resolved);
    return text;
}

QStringList entries(const QString& folder, Entries which) {
    QStringList names;
    QByteArray base = native(folder.isEmpty() ? QStringLiteral(".") : folder);
    DIR* dir = ::opendir(base.constData());
    if (!dir)
        return names;
    if (!base.endsWith('/'))
        base += '/';
    const bool folders = which == Entries::Folders;
    while (const dirent* item = ::readdir(dir)) {
        const QByteArrayView name(item->d_name);
        if (name == "." || name == ".." || (name.startsWith('.') && which != Entries::HiddenFiles))
            continue;
        bool wanted = folders ? item->d_type == DT_DIR : item->d_type == DT_REG;
        if (item->d_type == DT_LNK || item->d_type == DT_UNKNOWN) {
            // A link counts as what it names; a broken one as nothing.
            struct stat info {};
            wanted = ::stat((base + name.toByteArray()).constData(), &info) == 0 &&
                     (folders ? S_ISDIR(info.st_mode) : S_ISREG(info.st_mode));
        }
        if (wanted)
            names.append(decode(name));
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    return names;
}

} // namespace FileNames
