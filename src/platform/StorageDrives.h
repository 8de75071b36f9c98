#pragma once

#include "platform/Drives.h"

class QStorageInfo;

/// Mounted volumes from QStorageInfo; labels and UUIDs from the file system
/// (through udev's links or libblkid).
class StorageDrives : public Drives {
public:
    QList<Volume> volumes() override;
    QList<Volume> mounted() override;
    std::optional<Volume> driveOf(const QString& path) override;

    /// The label of a mounted volume: the file system's label when Qt or
    /// libblkid can read it, else the folder name of a volume the desktop
    /// mounted under /media/<user>/ or /run/media/<user>/.
    static QString labelOf(const QStorageInfo& storage);
};
