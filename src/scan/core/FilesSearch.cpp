#include "scan/core/FilesSearch.h"

#include <QDirIterator>
#include <QFile>
#include <QList>

#ifdef Q_OS_UNIX
#include "platform/FileNames.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <sys/stat.h>
#endif

namespace {

enum class EntryKind { File, Folder, Other };

struct Entry {
    QString name;
    EntryKind kind;
};

using SkipSink = std::function<void(const QString&, SkipReason)>;

bool matchFrom(const QString& name, qsizetype n, const QString& pattern, qsizetype p) {
    while (p < pattern.size()) {
        const QChar pc = pattern[p];
        if (pc == QLatin1Char('*')) {
            while (p < pattern.size() && pattern[p] == QLatin1Char('*'))
                ++p;
            if (p == pattern.size())
                return true;
            for (qsizetype k = n; k <= name.size(); ++k)
                if (matchFrom(name, k, pattern, p))
                    return true;
            return false;
        }
        if (n == name.size())
            return false;
        if (pc != QLatin1Char('?') && pc.toCaseFolded() != name[n].toCaseFolded())
            return false;
        ++n;
        ++p;
    }
    return n == name.size();
}

#ifdef Q_OS_UNIX
EntryKind kindOf(const QByteArray& fullPath, unsigned char type) {
    if (type == DT_REG)
        return EntryKind::File;
    if (type == DT_DIR)
        return EntryKind::Folder;
    struct stat info {};
    if (type == DT_UNKNOWN) {
        if (::lstat(fullPath.constData(), &info) != 0)
            return EntryKind::Other;
        if (S_ISDIR(info.st_mode))
            return EntryKind::Folder;
        if (!S_ISLNK(info.st_mode))
            return S_ISREG(info.st_mode) ? EntryKind::File : EntryKind::Other;
    } else if (type != DT_LNK) {
        return EntryKind::Other;
    }
    // A link counts as the file it names; links to folders are not followed.
    if (::stat(fullPath.constData(), &info) != 0)
        return EntryKind::Other;
    return S_ISREG(info.st_mode) ? EntryKind::File : EntryKind::Other;
}

QList<Entry> listEntries(const QString& folder, const SkipSink& skipped) {
    QList<Entry> entries;
    QByteArray base = folder.toUtf8();
    DIR* dir = ::opendir(base.constData());
    if (!dir && errno == ENOENT) {
        // A folder whose name is not UTF-8 on disk.
        base = FileNames::native(folder);
        dir = ::opendir(base.constData());
    }
    if (!dir) {
        skipped(folder, errno == ENAMETOOLONG ? SkipReason::TooLong : SkipReason::Unreadable);
        return entries;
    }
    if (!base.endsWith('/'))
        base += '/';
    while (const dirent* item = ::readdir(dir)) {
        if (item->d_name[0] == '.')
            continue;
        if (base.size() + qsizetype(std::strlen(item->d_name)) >= PATH_MAX) {
            // Nothing could open it by its path, not even to tell what it is.
            if (item->d_type != DT_FIFO && item->d_type != DT_SOCK && item->d_type != DT_CHR &&
                item->d_type != DT_BLK)
                skipped(FileNames::decode(base + item->d_name), SkipReason::TooLong);
            continue;
        }
        const EntryKind kind = kindOf(base + item->d_name, item->d_type);
        if (kind != EntryKind::Other)
            entries.append({FileNames::decode(item->d_name), kind});
    }
    ::closedir(dir);
    return entries;
}
#else
QList<Entry> listEntries(const QString& folder, const SkipSink& skipped) {
    QList<Entry> entries;
    if (!QFileInfo(folder).isReadable()) {
        skipped(folder, SkipReason::Unreadable);
        return entries;
    }
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QFileInfo info = it.nextFileInfo();
        if (info.fileName().startsWith(QLatin1Char('.')) || info.isHidden())
            continue;
        if (info.isDir() && !info.isSymLink())
            entries.append({info.fileName(), EntryKind::Folder});
        else if (info.isFile())
            entries.append({info.fileName(), EntryKind::File});
    }
    return entries;
}
#endif

} // namespace

bool matchesPattern(const QString& name, const QString& pattern) {
    // The common "*.EXT" pattern needs no backtracking.
    if (pattern.startsWith(QLatin1String("*.")) && pattern.indexOf(QLatin1Char('*'), 1) < 0 &&
        !pattern.contains(QLatin1Char('?')))
        return name.endsWith(QStringView(pattern).mid(1), Qt::CaseInsensitive);
    return matchFrom(name, 0, pattern, 0);
}

SearchString splitSearchString(const QString& searchString) {
    const qsizetype cut = searchString.lastIndexOf(QLatin1Char('/'));
    return {searchString.left(cut + 1), searchString.mid(cut + 1)};
}

QString joinPath(const QString& folder, const QString& name) {
    if (folder.endsWith(QLatin1Char('/')))
        return folder + name;
    return folder + QLatin1Char('/') + name;
}

void WalkSkips::add(const QString& path, SkipReason reason) {
    Kind& kind = reason == SkipReason::TooLong ? m_tooLong : m_unreadable;
    ++kind.count;
    if (kind.first.size() < kNamesShown)
        kind.first.append(path);
}

QStringList WalkSkips::lines() const {
    // A path too long to open is too long to read in full as well.
    const auto shown = [](const Kind& kind, bool elide) {
        QStringList names;
        for (const QString& name : kind.first)
            names << (elide && name.size() > 80 ? name.left(30) + QStringLiteral("...") + name.right(47)
                                                : name);
        return names.join(QStringLiteral(", ")) +
               (kind.count > kind.first.size() ? QStringLiteral(", ...") : QString());
    };
    QStringList lines;
    if (m_unreadable.count > 0)
        lines << QStringLiteral("%1 %2 could not be read and %3 skipped: %4")
                     .arg(m_unreadable.count)
                     .arg(m_unreadable.count == 1 ? QStringLiteral("folder") : QStringLiteral("folders"),
                          m_unreadable.count == 1 ? QStringLiteral("was") : QStringLiteral("were"),
                          shown(m_unreadable, false));
    if (m_tooLong.count > 0)
        lines << QStringLiteral("%1 %2 longer than the system allows %3 skipped: %4")
                     .arg(m_tooLong.count)
                     .arg(m_tooLong.count == 1 ? QStringLiteral("path") : QStringLiteral("paths"),
                          m_tooLong.count == 1 ? QStringLiteral("was") : QStringLiteral("were"),
                          shown(m_tooLong, true));
    return lines;
}

void listFolderFiles(const QString& folder, const QString& pattern,
                     const std::function<void(const QString&)>& found, WalkSkips& skips) {
    const auto skipped = [&skips](const QString& path, SkipReason reason) { skips.add(path, reason); };
    for (const Entry& entry : listEntries(folder, skipped))
        if (entry.kind == EntryKind::File && matchesPattern(entry.name, pattern))
            found(joinPath(folder, entry.name));
}

bool FilesSearch(QString& folder, const QString& pattern, FolderWalkListener& listener) {
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    if (!listener.enterFolder(folder))
        return false;

    // Both passes over the folder finish before any recursion starts.
    const QList<Entry> entries = listEntries(
        folder, [&listener](const QString& path, SkipReason reason) { listener.skipped(path, reason); });
    QStringList subFolders;
    for (const Entry& entry : entries)
        if (entry.kind == EntryKind::Folder)
            subFolders.append(folder + entry.name + QLatin1Char('/'));
    for (const Entry& entry : entries)
        if (entry.kind == EntryKind::File && matchesPattern(entry.name, pattern) &&
            !listener.fileFound(folder + entry.name))
            return false;

    for (QString& subFolder : subFolders)
        if (!FilesSearch(subFolder, pattern, listener))
            return false;
    return true;
}
