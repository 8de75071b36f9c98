#include "LongPath.h"

#include <QFile>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kNameLength = 200;

void removeBelow(int folder) {
    DIR* dir = ::fdopendir(::dup(folder));
    if (!dir)
        return;
    while (const dirent* item = ::readdir(dir)) {
        const QByteArray name(item->d_name);
        if (name == "." || name == "..")
            continue;
        if (item->d_type == DT_DIR) {
            const int child = ::openat(folder, name.constData(), O_RDONLY | O_DIRECTORY);
            if (child >= 0) {
                removeBelow(child);
                ::close(child);
            }
            ::unlinkat(folder, name.constData(), AT_REMOVEDIR);
        } else {
            ::unlinkat(folder, name.constData(), 0);
        }
    }
    ::closedir(dir);
}

} // namespace

QString LongPath::folderName() {
    return QString(kNameLength, QLatin1Char('d'));
}

LongPath::LongPath(const QString& parent) : m_top(parent + QLatin1Char('/') + folderName()) {
    const QByteArray name = QFile::encodeName(folderName());
    int folder = ::open(QFile::encodeName(parent).constData(), O_RDONLY | O_DIRECTORY);
    EXPECT_GE(folder, 0) << parent.toStdString();
    if (folder < 0)
        return;
    qsizetype length = parent.size();
    while (length < PATH_MAX + kNameLength) {
        ::mkdirat(folder, name.constData(), 0755);
        const int child = ::openat(folder, name.constData(), O_RDONLY | O_DIRECTORY);
        ::close(folder);
        EXPECT_GE(child, 0);
        if (child < 0)
            return;
        folder = child;
        length += 1 + kNameLength;
    }
    const int file = ::openat(folder, "deep.mp3", O_WRONLY | O_CREAT, 0644);
    EXPECT_GE(file, 0);
    ::close(file);
    ::close(folder);
}

LongPath::~LongPath() {
    const int top = ::open(QFile::encodeName(m_top).constData(), O_RDONLY | O_DIRECTORY);
    if (top >= 0) {
        removeBelow(top);
        ::close(top);
    }
    ::rmdir(QFile::encodeName(m_top).constData());
}
