#include "catalogue/core/CatalogueTransfer.h"

#include "catalogue/core/CatalogueEngine.h"
#include "catalogue/core/CatalogueQuery.h"
#include "catalogue/core/DiskTable.h"
#include "catalogue/core/EngineError.h"
#include "catalogue/core/RowCursor.h"
#include "catalogue/core/TrigramIndex.h"

#include <QStringList>
#include <QVariantList>

namespace CatalogueTransfer {

namespace {

/// Rows put in by one statement: few round trips to a server, and well under
/// the engines' limits on values per statement.
constexpr int kRowsPerStatement = 100;
constexpr qint64 kProgressStep = 10000;

const QString kDiskColumns =
    QStringLiteral("fldVolum, fldUuid, fldFsType, fldSize, fldMountPoint, fldScanned");

QString insertText(int rows) {
    QStringList marks;
    for (int i = 0; i < rows; ++i)
        marks << QStringLiteral("(?, ?, ?, ?, ?, ?, ?)");
    return QStringLiteral("INSERT INTO MP3 (%1) VALUES %2")
        .arg(kCatalogueColumns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

/// The transaction of the target, rolled back unless committed.
class Transaction {
public:
    explicit Transaction(const QSqlDatabase& db, const QString& begin = QStringLiteral("BEGIN"))
        : m_db(db), m_engine(CatalogueEngine::of(db)) {
        m_engine.run(m_db, begin, {});
    }
    ~Transaction() {
        if (m_done)
            return;
        try {
            m_engine.run(m_db, QStringLiteral("ROLLBACK"), {});
        } catch (const EngineError&) {
            // The engine may have undone it already.
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit() {
        m_engine.run(m_db, QStringLiteral("COMMIT"), {});
        m_done = true;
    }

private:
    QSqlDatabase m_db;
    const CatalogueEngine& m_engine;
    bool m_done = false;
};

void copyDisks(const QSqlDatabase& from, const QSqlDatabase& to) {
    if (!CatalogueEngine::of(from).hasTable(from, QStringLiteral("Disk")))
        return;
    RowCursor disks(from, QStringLiteral("SELECT %1 FROM Disk").arg(kDiskColumns));
    while (disks.next())
        DiskTable::record(to, {disks.text(0), disks.text(1), disks.text(2), disks.text(3).toLongLong(),
                               disks.text(4), disks.text(5)});
}

} // namespace

qint64 songCount(const QSqlDatabase& db) {
    RowCursor count(db, QStringLiteral("SELECT count(*) FROM MP3"));
    return count.next() ? count.text(0).toLongLong() : 0;
}

bool ensureCatalogue(const QSqlDatabase& db) {
    const CatalogueEngine& engine = CatalogueEngine::of(db);
    if (engine.kind() != CatalogueEngine::Kind::Server || engine.hasTable(db, QStringLiteral("MP3")))
        return false;
    engine.createCatalogue(db);
    return true;
}

qint64 copyRows(const QSqlDatabase& from, const QSqlDatabase& to, Mode mode, const Progress& progress) {
    const CatalogueEngine& target = CatalogueEngine::of(to);
    const CatalogueEngine& source = CatalogueEngine::of(from);
    const qint64 total = songCount(from);
    qint64 done = 0;
    {
        // The rows and disk records as one moment of the source saw them.
        Transaction reading(from, source.kind() == CatalogueEngine::Kind::Server
                                      ? QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY")
                                      : QStringLiteral("BEGIN"));
        Transaction transaction(to);
        if (mode == Mode::IntoEmpty) {
            if (const qint64 held = songCount(to); held > 0)
                throw EngineError(
                    QStringLiteral("The target catalogue already holds %1 songs; nothing was copied.")
                        .arg(held));
        } else if (mode == Mode::Replace) {
            target.run(to, QStringLiteral("DELETE FROM MP3"), {});
            DiskTable::create(to);
            target.run(to, QStringLiteral("DELETE FROM Disk"), {});
        }
        RowCursor rows(from, QStringLiteral("SELECT %1 FROM MP3 ORDER BY %2")
                                 .arg(kCatalogueColumns.join(QStringLiteral(", ")), source.keyColumn()));
        const QString fullStatement = insertText(kRowsPerStatement);
        QVariantList values;
        int pending = 0;
        const auto flush = [&] {
            if (pending == 0)
                return;
            target.run(to, pending == kRowsPerStatement ? fullStatement : insertText(pending), values);
            done += pending;
            values.clear();
            pending = 0;
        };
        while (rows.next()) {
            for (int c = 0; c < int(kCatalogueColumns.size()); ++c) {
                const QString value = rows.text(c);
                values << (value.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(value));
            }
            if (++pending == kRowsPerStatement)
                flush();
            if (progress && done % kProgressStep == 0 && pending == 0)
                progress(done, total);
        }
        flush();
        copyDisks(from, to);
        transaction.commit();
        reading.commit();
    }
    // A file's search index takes the new rows in now rather than at the next search.
    TrigramIndex::catchUp(to);
    if (progress)
        progress(done, total);
    return done;
}

} // namespace CatalogueTransfer
