#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

struct Volume;

/// A disk as the catalogue knows it: one row of the side table Disk, which
/// lives beside table MP3 in the catalogue file and joins it on the disk name.
struct DiskRecord {
    QString name;       ///< fldVolum, as its songs store it (a label-less disk: one space)
    QString uuid;       ///< the file system's UUID, empty when it had none
    QString fsType;     ///< "ext4", "vfat", "iso9660"...
    qint64 size = 0;    ///< total bytes of the volume
    QString mountPoint; ///< where it was mounted when scanned, with a trailing separator
    QString scanned;    ///< when it was scanned, ISO 8601
};

/// The SQL of the disk side table and of a disk's songs, kept in one place and
/// with every value bound. Table MP3 keeps its shape: a catalogue without the
/// side table reads as one that knows no disks, and gains the table on its
/// first write. Writing operations throw EngineError with the engine's text.
namespace DiskTable {

/// The disk name as table MP3 stores it: an empty name is one space.
QString storedName(const QString& name);

/// The disk name as messages show it: in quotes, or "without a label" for a
/// label-less disk.
QString shownName(const QString& name);

/// The record of a volume scanned under a disk name.
DiskRecord recordOf(const QString& name, const Volume& volume, const QString& scanned);

/// Creates the side table when the catalogue has none.
void create(const QSqlDatabase& db);
/// Records a disk: replaces the record of the same name, UUID and mount point
/// (a rescan at the same place), keeps those of other places, whose songs
/// still carry those paths.
void record(const QSqlDatabase& db, const DiskRecord& disk);
/// The records of a disk name, the latest scan first (several when disks of
/// one name, or one disk mounted at several places, were added).
/// Empty when the catalogue has no side table or cannot be read.
QList<DiskRecord> recordsNamed(const QSqlDatabase& db, const QString& name);
/// The number of songs (rows of table MP3) of a disk name.
qint64 songCount(const QSqlDatabase& db, const QString& name);
/// Removes a disk's songs and its records.
void removeDisk(const QSqlDatabase& db, const QString& name);

} // namespace DiskTable
