#pragma once

#include "catalogue/core/DiskTable.h"
#include "platform/Drives.h"

#include <QList>
#include <QString>
#include <optional>

/// Where a catalogued song is now.
struct SongLocation {
    enum class Status { Mounted, Absent };
    Status status = Status::Absent;
    /// The disk found, when mounted.
    std::optional<Volume> disk;
    /// The file's path under the disk's current mount point (the catalogued
    /// path when the disk is absent, or mounted where it was scanned).
    QString path;
    /// The disk found is not the one the catalogue names: another label, or
    /// another file system than every one recorded under the disk name.
    bool wrongDisk = false;
};

/// Finds the disk of a catalogued song among the mounted volumes: by the
/// identity recorded for its disk name (the file system's UUID; for one
/// without, its mount point, type and size), else by its disk name as label
/// (a label-less disk, whose name is blank, is never found by label, and a
/// volume whose UUID tells it is another disk never is), else as the volume
/// that holds the catalogued path when the file is there. A disk found by
/// identity or label is re-rooted: the path below the mount point recorded at
/// the scan is placed under the disk's current mount point. When several
/// volumes fit, the one where the file exists wins.
SongLocation locateSong(const QString& path, const QString& diskName, const QList<DiskRecord>& records,
                        const QList<Volume>& mounted);

/// The message that asks for an absent disk.
QString insertDiskText(const QString& diskName, const QList<DiskRecord>& records);
