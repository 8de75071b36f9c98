#include "platform/StorageDrives.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>
#include <blkid/blkid.h>

namespace {

QString withSeparator(QString root) {
    if (!root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    return root;
}

bool isDesktopMount(const QString& root) {
    return root.startsWith(QLatin1String("/media/")) || root.startsWith(QLatin1String("/run/media/")) ||
           root.startsWith(QLatin1String("/mnt/"));
}

bool holdsUserData(const QStorageInfo& storage) {
    const QString root = storage.rootPath();
    if (root == QLatin1String("/") || isDesktopMount(root))
        return true;
    const QString home = QDir::homePath();
    return root != QLatin1String("/") && (home == root || home.startsWith(withSeparator(root)));
}

Volume toVolume(const QStorageInfo& storage) {
    Volume volume;
    volume.root = withSeparator(storage.rootPath());
    volume.ready = storage.isValid() && storage.isReady();
    volume.removable = isDesktopMount(storage.rootPath());
    volume.label = volume.ready ? StorageDrives::labelOf(storage) : QString();
    return volume;
}

QString blkidLabel(const QByteArray& device) {
    if (!device.startsWith("/dev/"))
        return {};
    char* value = blkid_get_tag_value(nullptr, "LABEL", device.constData());
    if (!value)
        return {};
    QString label = QString::fromUtf8(value);
    free(value);
    return label;
}

} // namespace

QString StorageDrives::labelOf(const QStorageInfo& storage) {
    QString label = storage.name();
    if (label.isEmpty())
        label = blkidLabel(storage.device());
    if (label.isEmpty()) {
        // The desktop names its mount folder after the label.
        const QString root = storage.rootPath();
        const QStringList parts = root.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        const bool underMedia =
            (parts.size() == 3 && parts[0] == QLatin1String("media")) ||
            (parts.size() == 4 && parts[0] == QLatin1String("run") && parts[1] == QLatin1String("media"));
        if (underMedia)
            label = parts.last();
    }
    return label;
}

QList<Volume> StorageDrives::volumes() {
    QList<Volume> result;
    for (const QStorageInfo& storage : QStorageInfo::mountedVolumes()) {
        if (holdsUserData(storage))
            result.append(toVolume(storage));
    }
    std::sort(result.begin(), result.end(), [](const Volume& a, const Volume& b) { return a.root < b.root; });
    return result;
}

std::optional<Volume> StorageDrives::driveOf(const QString& path) {
    const QString absolute = QFileInfo(path).isAbsolute() ? path : QFileInfo(path).absoluteFilePath();
    std::optional<QStorageInfo> best;
    for (const QStorageInfo& storage : QStorageInfo::mountedVolumes()) {
        const QString root = withSeparator(storage.rootPath());
        if (!(absolute.startsWith(root) || withSeparator(absolute) == root))
            continue;
        if (!best || root.size() > withSeparator(best->rootPath()).size())
            best = storage;
    }
    if (!best)
        return std::nullopt;
    return toVolume(*best);
}
