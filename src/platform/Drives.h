#pragma once

#include <QList>
#include <QString>
#include <optional>

/// A mounted volume: what the catalogue calls a drive, and the disk in it.
struct Volume {
    QString root;  ///< mount point with a trailing separator
    QString label; ///< the file system's label, empty when it has none
    bool ready = true;
    bool removable = false;
    QString uuid{};   ///< the file system's UUID, empty when it has none or it cannot be read
    QString fsType{}; ///< the file-system type ("ext4", "vfat", "iso9660"...)
    qint64 size = 0;  ///< total bytes
};

/// The mounted volumes of the machine.
class Drives {
public:
    virtual ~Drives() = default;
    /// The volumes that hold user data (removable media, the root and home
    /// volumes): the drive list of the scan window.
    virtual QList<Volume> volumes() = 0;
    /// Every mounted volume of a real file system, wherever it is mounted:
    /// where a catalogued disk is looked for.
    virtual QList<Volume> mounted() = 0;
    /// The volume whose root is the longest prefix of the path, if any.
    virtual std::optional<Volume> driveOf(const QString& path) = 0;
};
