#include "platform/StorageDrives.h"

#include <QDir>
#include <QDirIterator>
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
    const QString home = withSeparator(QDir::homePath());
    // The home volume, and volumes mounted inside the home folder (disk images).
    return home.startsWith(withSeparator(root)) || withSeparator(root).startsWith(home);
}

/// A volume of a real file system: one on a device, or the root volume
/// (which a container may give a device-less overlay).
bool isRealVolume(const QStorageInfo& storage) {
    return storage.isValid() &&
           (storage.device().startsWith('/') || storage.rootPath() == QLatin1String("/"));
}

/// A tag (LABEL, UUID) of the file system on a device, probed afresh (a loop
/// device may hold another image than any cache remembers); nullopt when
/// the device cannot be read.
std::optional<QString> probedTag(const char* tag, const QByteArray& device) {
    if (!device.startsWith("/dev/"))
        return std::nullopt;
    blkid_probe probe = blkid_new_probe_from_filename(device.constData());
    if (!probe)
        return std::nullopt;
    blkid_probe_enable_superblocks(probe, 1);
    blkid_probe_set_superblocks_flags(probe, BLKID_SUBLKS_LABEL | BLKID_SUBLKS_UUID);
    QString text;
    const char* value = nullptr;
    if (blkid_do_safeprobe(probe) == 0 && blkid_probe_lookup_value(probe, tag, &value, nullptr) == 0)
        text = QString::fromUtf8(value);
    blkid_free_probe(probe);
    return text;
}

/// The tag as libblkid's cache knows it, for a device this user cannot read.
QString cachedTag(const char* tag, const QByteArray& device) {
    if (!device.startsWith("/dev/"))
        return {};
    char* value = blkid_get_tag_value(nullptr, tag, device.constData());
    if (!value)
        return {};
    QString text = QString::fromUtf8(value);
    free(value);
    return text;
}

/// The link udev keeps in /dev/disk/by-uuid for the device, readable by every user.
QString linkedUuid(const QByteArray& device) {
    const QString target = QFileInfo(QString::fromLocal8Bit(device)).canonicalFilePath();
    if (target.isEmpty())
        return {};
    QDirIterator links(QStringLiteral("/dev/disk/by-uuid"),
                       QDir::System | QDir::Files | QDir::NoDotAndDotDot);
    while (links.hasNext()) {
        const QFileInfo link = links.nextFileInfo();
        if (link.canonicalFilePath() == target)
            return link.fileName();
    }
    return {};
}

QString uuidOf(const QByteArray& device) {
    if (!device.startsWith("/dev/"))
        return {};
    if (std::optional<QString> probed = probedTag("UUID", device))
        return *probed;
    const QString linked = linkedUuid(device);
    return linked.isEmpty() ? cachedTag("UUID", device) : linked;
}

Volume toVolume(const QStorageInfo& storage) {
    Volume volume;
    volume.root = withSeparator(storage.rootPath());
    volume.ready = storage.isValid() && storage.isReady();
    volume.removable = isDesktopMount(storage.rootPath());
    if (volume.ready) {
        volume.label = StorageDrives::labelOf(storage);
        volume.uuid = uuidOf(storage.device());
        volume.fsType = QString::fromLatin1(storage.fileSystemType());
        volume.size = storage.bytesTotal();
    }
    return volume;
}

QList<Volume> sortedVolumes(bool (*keep)(const QStorageInfo&)) {
    QList<Volume> result;
    for (const QStorageInfo& storage : QStorageInfo::mountedVolumes()) {
        if (keep(storage))
            result.append(toVolume(storage));
    }
    std::sort(result.begin(), result.end(), [](const Volume& a, const Volume& b) { return a.root < b.root; });
    return result;
}

} // namespace

QString StorageDrives::labelOf(const QStorageInfo& storage) {
    QString label = storage.name();
    if (label.isEmpty()) {
        const std::optional<QString> probed = probedTag("LABEL", storage.device());
        label = probed ? *probed : cachedTag("LABEL", storage.device());
    }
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
    return sortedVolumes(holdsUserData);
}

QList<Volume> StorageDrives::mounted() {
    return sortedVolumes(isRealVolume);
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
