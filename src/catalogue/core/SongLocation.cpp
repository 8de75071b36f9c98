#include "catalogue/core/SongLocation.h"

#include "platform/FileNames.h"

#include <QFileInfo>

namespace {

bool isBlank(const QString& name) {
    return name.trimmed().isEmpty();
}

QString withSeparator(QString folder) {
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

/// The path moved from one mount point to another; unchanged when it does
/// not lie below the old one.
QString reRooted(const QString& path, const QString& oldRoot, const QString& newRoot) {
    const QString from = withSeparator(oldRoot);
    if (from.isEmpty() || !path.startsWith(from))
        return path;
    return withSeparator(newRoot) + path.mid(from.size());
}

/// Where a disk found by its label was mounted when scanned: the recorded
/// mount point, else (a catalogue from before disks were recorded) the path
/// up to its folder named after the label, as desktops name their mounts.
QString scannedRoot(const QString& path, const QString& label, const QList<DiskRecord>& records) {
    for (const DiskRecord& record : records)
        if (path.startsWith(withSeparator(record.mountPoint)))
            return record.mountPoint;
    const QString folder = QLatin1Char('/') + label + QLatin1Char('/');
    const qsizetype at = path.indexOf(folder);
    return at < 0 ? QString() : path.left(at + folder.size());
}

struct Candidate {
    Volume volume;
    QString path;
};

/// The first candidate whose file exists, else the first one.
std::optional<Candidate> best(const QList<Candidate>& candidates) {
    for (const Candidate& candidate : candidates)
        if (FileNames::exists(candidate.path))
            return candidate;
    if (candidates.isEmpty())
        return std::nullopt;
    return candidates.first();
}

SongLocation found(const Candidate& candidate) {
    return {SongLocation::Status::Mounted, candidate.volume, candidate.path, false};
}

/// The ready volume whose root is the longest prefix of the path.
std::optional<Volume> volumeHolding(const QString& path, const QList<Volume>& mounted) {
    std::optional<Volume> holder;
    for (const Volume& volume : mounted) {
        const bool inside = path.startsWith(volume.root) || path + QLatin1Char('/') == volume.root;
        if (volume.ready && inside && (!holder || volume.root.size() > holder->root.size()))
            holder = volume;
    }
    return holder;
}

/// Whether the volume is the recorded disk: the same UUID; for a file system
/// without one, the same mount point, type and size.
bool isRecorded(const Volume& volume, const DiskRecord& record) {
    if (!record.uuid.isEmpty())
        return volume.uuid == record.uuid;
    return volume.uuid.isEmpty() && volume.root == withSeparator(record.mountPoint) &&
           volume.fsType == record.fsType && volume.size == record.size;
}

/// Whether the volume is known to be another disk than every one recorded
/// under the name: both sides know UUIDs, and they differ.
bool isKnownOther(const Volume& volume, const QList<DiskRecord>& records) {
    if (volume.uuid.isEmpty())
        return false;
    bool recordsKnowUuids = false;
    for (const DiskRecord& record : records) {
        if (record.uuid == volume.uuid)
            return false;
        recordsKnowUuids = recordsKnowUuids || !record.uuid.isEmpty();
    }
    return recordsKnowUuids;
}

/// Whether the volume holding the catalogued path is another disk than the
/// catalogue names: by UUID when both sides know one, else by label.
bool isOtherDisk(const Volume& volume, const QString& diskName, const QList<DiskRecord>& records) {
    for (const DiskRecord& record : records)
        if (isRecorded(volume, record))
            return false;
    if (isKnownOther(volume, records))
        return true;
    // A label-less disk has nothing to compare.
    return !isBlank(diskName) && diskName != volume.label;
}

} // namespace

SongLocation locateSong(const QString& path, const QString& diskName, const QList<DiskRecord>& records,
                        const QList<Volume>& mounted) {
    QList<Candidate> byIdentity;
    for (const DiskRecord& record : records) {
        if (!path.startsWith(withSeparator(record.mountPoint)))
            continue;
        for (const Volume& volume : mounted)
            if (volume.ready && isRecorded(volume, record))
                byIdentity.append({volume, reRooted(path, record.mountPoint, volume.root)});
    }
    if (const auto candidate = best(byIdentity))
        return found(*candidate);

    if (!isBlank(diskName)) {
        // A volume of the same label that is known to be another disk is not it.
        const QString scanRoot = scannedRoot(path, diskName, records);
        QList<Candidate> byLabel;
        for (const Volume& volume : mounted)
            if (volume.ready && volume.label == diskName && !isKnownOther(volume, records))
                byLabel.append({volume, reRooted(path, scanRoot, volume.root)});
        if (const auto candidate = best(byLabel))
            return found(*candidate);
    }

    if (const auto holder = volumeHolding(path, mounted); holder && FileNames::exists(path))
        return {SongLocation::Status::Mounted, holder, path, isOtherDisk(*holder, diskName, records)};
    return {SongLocation::Status::Absent, std::nullopt, path, false};
}

QString insertDiskText(const QString& diskName, const QList<DiskRecord>& records) {
    QString disk = DiskTable::shownName(diskName);
    if (isBlank(diskName)) {
        for (const DiskRecord& record : records)
            if (!record.uuid.isEmpty()) {
                disk += QStringLiteral(" (UUID %1)").arg(record.uuid);
                break;
            }
    }
    return QStringLiteral("Insert the disk %1 and press Retry.").arg(disk);
}
