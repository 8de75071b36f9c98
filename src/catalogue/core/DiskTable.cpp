#include "catalogue/core/DiskTable.h"

#include "catalogue/core/CatalogueEngine.h"
#include "catalogue/core/EngineError.h"
#include "catalogue/core/RowCursor.h"
#include "catalogue/core/SqliteAccess.h"
#include "platform/Drives.h"

#include <QSqlError>
#include <QVariant>
#include <initializer_list>

namespace {

const QString kCreate = QStringLiteral("CREATE TABLE IF NOT EXISTS Disk ("
                                       "fldVolum TEXT NOT NULL, "
                                       "fldUuid TEXT NOT NULL DEFAULT '', "
                                       "fldFsType TEXT, "
                                       "fldSize BIGINT, "
                                       "fldMountPoint TEXT NOT NULL DEFAULT '', "
                                       "fldScanned TEXT, "
                                       "PRIMARY KEY (fldVolum, fldUuid, fldMountPoint))");
// One statement, so that two programs recording the same disk at once (on a
// server catalogue) leave one record and neither fails.
const QString kRecord =
    QStringLiteral("INSERT INTO Disk (fldVolum, fldUuid, fldFsType, fldSize, fldMountPoint, "
                   "fldScanned) VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (fldVolum, fldUuid, fldMountPoint) "
                   "DO UPDATE SET fldFsType = excluded.fldFsType, fldSize = excluded.fldSize, "
                   "fldScanned = excluded.fldScanned");
const QString kSelect =
    QStringLiteral("SELECT fldVolum, fldUuid, fldFsType, fldSize, fldMountPoint, fldScanned "
                   "FROM Disk WHERE fldVolum = ? ORDER BY fldScanned DESC");
const QString kCount = QStringLiteral("SELECT COUNT(*) FROM MP3 WHERE fldVolum = ?");
const QString kRemoveSongs = QStringLiteral("DELETE FROM MP3 WHERE fldVolum = ?");
const QString kRemoveRecords = QStringLiteral("DELETE FROM Disk WHERE fldVolum = ?");

/// Runs a statement with its values bound, on either engine; throws the
/// engine's description.
void run(const QSqlDatabase& db, const QString& statement, const QVariantList& values) {
    CatalogueEngine::of(db).run(db, statement, values);
}

/// A text value as the table keeps it: never NULL, empty when unknown.
QString text(const QString& value) {
    return value.isNull() ? QStringLiteral("") : value;
}

} // namespace

namespace DiskTable {

QString storedName(const QString& name) {
    return name.isEmpty() ? QStringLiteral(" ") : name;
}

QString shownName(const QString& name) {
    if (name.trimmed().isEmpty())
        return QStringLiteral("without a label");
    return QLatin1Char('"') + name + QLatin1Char('"');
}

DiskRecord recordOf(const QString& name, const Volume& volume, const QString& scanned) {
    return {storedName(name), volume.uuid, volume.fsType, volume.size, volume.root, scanned};
}

void create(const QSqlDatabase& db) {
    run(db, kCreate, {});
}

void record(const QSqlDatabase& db, const DiskRecord& disk) {
    create(db);
    run(db, kRecord,
        {text(disk.name), text(disk.uuid), text(disk.fsType), disk.size, text(disk.mountPoint),
         text(disk.scanned)});
}

QList<DiskRecord> recordsNamed(const QSqlDatabase& db, const QString& name) {
    QList<DiskRecord> records;
    try {
        RowCursor query(db, kSelect, {storedName(name)});
        while (query.next())
            records.append({query.text(0), query.text(1), query.text(2), query.text(3).toLongLong(),
                            query.text(4), query.text(5)});
    } catch (const EngineError&) {
        // A catalogue without the side table (or that cannot be read) knows no disks.
    }
    return records;
}

qint64 songCount(const QSqlDatabase& db, const QString& name) {
    RowCursor query(db, kCount, {storedName(name)});
    return query.next() ? query.text(0).toLongLong() : 0;
}

void removeDisk(const QSqlDatabase& db, const QString& name) {
    run(db, kRemoveSongs, {storedName(name)});
    create(db);
    run(db, kRemoveRecords, {storedName(name)});
}

} // namespace DiskTable
