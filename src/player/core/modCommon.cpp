#include "player/core/modCommon.h"

#include "platform/FileNames.h"
#include "platform/Services.h"
#include "player/core/PlayerSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace modCommon {

namespace {

bool isSeparator(QChar c) {
    return c == QLatin1Char('/') || c == QLatin1Char('\\');
}

qsizetype lastSeparator(const QString& path) {
    return std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
}

bool hasWildcard(const QString& name) {
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

void serveEvents() {
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

} // namespace

QString FolderOf(const QString& path) {
    return path.left(lastSeparator(path) + 1);
}

QString FileNameOf(const QString& path) {
    return path.mid(lastSeparator(path) + 1);
}

QString ExtOf(const QString& path) {
    return path.mid(path.lastIndexOf(QLatin1Char('.')) + 1);
}

QString StripExt(const QString& name) {
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

QString AddSlash(const QString& path) {
    if (path.isEmpty() || isSeparator(path.back()))
        return path;
    return path + QLatin1Char('/');
}

bool FileExists(const QString& path) {
    if (path.isEmpty() || path.contains(QChar(0)))
        return false;
    const QString name = FileNameOf(path);
    if (!hasWildcard(name)) {
        return FileNames::isFile(path) && !QFileInfo(path).isHidden();
    }
    const QString folder = FolderOf(path);
    const QDir dir(folder.isEmpty() ? QStringLiteral(".") : folder);
    return !dir.entryList({name}, QDir::Files).isEmpty();
}

bool IsPicture(const QString& path) {
    const QString tail = path.right(4).toUpper();
    return tail == QLatin1String(".GIF") || tail == QLatin1String(".BMP") || tail == QLatin1String(".JPG");
}

QString FindPicture(const QString& base) {
    const QString trimmed = base.trimmed();
    const QString folder = FolderOf(trimmed);
    const QString stem = FileNameOf(trimmed);
    if (stem.isEmpty())
        return {};
    const QStringList present = FileNames::entries(folder, FileNames::Entries::HiddenFiles);
    QString found;
    for (const char* ext : {".BMP", ".GIF", ".JPG"}) {
        const QString wanted = stem + QLatin1String(ext);
        for (const QString& entry : present) {
            if (entry.compare(wanted, Qt::CaseInsensitive) == 0) {
                found = folder + entry;
                // An exact spelling beats another letter case of the same name.
                if (entry == wanted)
                    break;
            }
        }
    }
    return found;
}

QString BrowseFolder(const QString& prompt) {
    const std::optional<QString> chosen = services().dialogs->browseFolder(prompt, QString());
    if (!chosen || chosen->isEmpty())
        return {};
    return AddSlash(*chosen);
}

void AddFolderFiles(const QString& folder, QStringList& names, QStringList& paths,
                    const QString& extensions) {
    AddFolderFiles(folder, names, paths, extensions, playerSettings().FriendlyNames);
}

void AddFolderFiles(const QString& folder, QStringList& names, QStringList& paths, const QString& extensions,
                    int friendlyNames) {
    QStringList folders{AddSlash(folder)};
    if (folders.front().isEmpty())
        return;
    // A folder reached twice (through a link back up the tree) is walked once,
    // so a looping tree cannot walk forever.
    QSet<QString> seen{FileNames::canonical(folders.front())};
    for (qsizetype i = 0; i < folders.size(); ++i) {
        const QString current = folders[i];
        const QStringList subfolders = FileNames::entries(current, FileNames::Entries::Folders);
        for (const QString& entry : subfolders) {
            const QString sub = current + entry + QLatin1Char('/');
            const QString canonical = FileNames::canonical(sub);
            if (!canonical.isEmpty() && !seen.contains(canonical)) {
                seen.insert(canonical);
                folders.append(sub);
            }
            serveEvents();
        }
    }
    const QString wanted = extensions.toUpper();
    for (const QString& current : folders) {
        const QStringList files = FileNames::entries(current, FileNames::Entries::Files);
        for (const QString& file : files) {
            const QString ext = ExtOf(file).toUpper();
            if (!ext.isEmpty() && wanted.contains(ext)) {
                names.append(FriendlyName(StripExt(file), friendlyNames));
                paths.append(current + file);
            }
            serveEvents();
        }
    }
}

QString FriendlyName(const QString& text, int friendlyNames) {
    QString s = text;
    const qsizetype n = s.size();
    qsizetype end = n; // 0-based, one past the title
    qsizetype begin = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (friendlyNames > 0 && c == QLatin1Char('_')) {
            s[i] = QLatin1Char(' ');
        } else if (friendlyNames > 0 && c == QLatin1Char('.')) {
            // A dot among the last five characters marks the extension.
            if (i + 1 > n - 5)
                end = i;
            else
                s[i] = QLatin1Char(' ');
        } else if (isSeparator(c)) {
            begin = i + 1;
        }
    }
    QString title = begin < end ? s.mid(begin, end - begin) : QString();
    if (friendlyNames > 0 && leadingNumber(title) > 0) {
        if (title.size() >= 3 && title[2] == QLatin1Char('-'))
            title.remove(0, 3);
        if (title.size() >= 4 && title[2] == QLatin1Char(' ') && title[3] == QLatin1Char('-'))
            title.remove(0, 4);
    }
    return title.trimmed();
}

QString FriendlyName(const QString& text) {
    return FriendlyName(text, playerSettings().FriendlyNames);
}

QString GetBits(std::uint8_t value, int lo, int hi, int width, const QString& table) {
    unsigned mask = 0;
    for (int k = lo; k <= hi; ++k)
        mask |= 1u << k;
    const unsigned index = (value & mask) >> lo;
    return table.mid(qsizetype(width) * index, width).trimmed();
}

} // namespace modCommon
