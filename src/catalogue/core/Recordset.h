#pragma once

#include "catalogue/core/CatalogueQuery.h"
#include "catalogue/core/LikePattern.h"
#include "catalogue/core/RowStore.h"

#include <QObject>
#include <QSqlDatabase>
#include <QVariant>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

/// A static, updatable snapshot of a query over the catalogue, read once and
/// kept on the client: a current row (or none, before the first or after the
/// last), moves, bookmarks, a forward find, add, delete, cancel and write.
/// A blank value is written as one space, as the scan's insert writes an
/// empty cell; a row added to table MP3 gets the columns the query leaves
/// out blank in the same way.
/// Each row carries the table's key (SQLite's rowid on a file), so that rows of identical content stay
/// distinct; a write names its row by that key and by the values read from
/// it, so a row changed or deleted elsewhere (whose rowid a later insert may
/// reuse) is refused rather than overwritten. In immediate-update mode
/// leaving a row writes its pending changes. Every refused operation throws
/// EngineError with the engine's description.
class CatalogueEngine;

class Recordset : public QObject {
    Q_OBJECT

public:
    /// A value that makes a row current again (the row's slot).
    using Bookmark = std::uint32_t;

    /// Runs the query on the connection; throws EngineError when it fails.
    Recordset(const QSqlDatabase& db, CatalogueQuery query, QObject* parent = nullptr);

    const CatalogueQuery& query() const { return m_query; }
    bool immediateUpdate() const { return m_immediate; }
    void setImmediateUpdate(bool immediate) { m_immediate = immediate; }

    bool bof() const { return m_order.empty() || m_position < 0; }
    bool eof() const { return m_order.empty() || m_position >= recordCount(); }
    int recordCount() const { return int(m_order.size()); }
    /// 1-based position of the current row; -2 before the first, -3 after the last.
    int absolutePosition() const;
    /// 0-based index of the current row, -1 when there is none.
    int currentIndex() const { return hasCurrentRow() ? m_position : -1; }
    bool hasCurrentRow() const { return !bof() && !eof() && !m_currentDeleted; }

    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    /// Makes the row at a 0-based index current.
    void moveTo(int index);

    Bookmark bookmark() const;
    void setBookmark(Bookmark bookmark);

    /// Searches forward from the current row (after skipping `skip` rows) for
    /// the first row that meets a criterion such as "fldArtist like '*x*'";
    /// none found leaves the set after its last row.
    void find(const QString& criterion, int skip = 0);

    void addNew();
    void deleteCurrent();
    void cancelUpdate();
    void updateBatch();
    void requery();

    int fieldCount() const { return int(m_query.columns.size()); }
    QString fieldName(int field) const { return m_query.columns.value(field); }
    int fieldIndex(const QString& column) const;

    /// The current row's value of a column (a null QVariant for no value).
    QVariant value(const QString& column) const;
    QString text(const QString& column) const { return value(column).toString(); }
    /// Turns a text into a pending change of the current row.
    void setValue(const QString& column, const QVariant& value);

    /// Any row's value without moving (for grids).
    QVariant valueAt(int index, int field) const;
    bool isAdding() const;
    bool hasPendingChanges() const { return !m_pending.empty(); }

signals:
    void moveComplete();
    void willChangeRecord();
    void aboutToReset();
    void reset();
    void rowAboutToBeInserted(int index);
    void rowInserted(int index);
    void rowAboutToBeRemoved(int index);
    void rowRemoved(int index);
    void rowChanged(int index);

private:
    /// The original cells of a row's changed columns; a new row is pending
    /// even without a change.
    struct Pending {
        std::map<int, std::uint64_t> originals;
    };

    /// What names a row in a write: its key and the values this snapshot
    /// read from it (before any pending change).
    struct RowMatch {
        QString condition;
        /// The key, then each column's value as read.
        QVariantList values;
    };
    RowMatch rowMatch(std::uint32_t slot, const Pending* pending) const;

    void load();
    /// Notes what the table holds now as what this snapshot knows of it.
    void noteTableState();
    /// Whether the table is still exactly the snapshot plus this recordset's
    /// own writes: no other connection has committed, nothing else wrote here.
    bool tableAsKnown() const;
    /// The slots the index names for a find (every row added since the load
    /// and every row with pending changes among them); std::nullopt when the
    /// index cannot say, and every row is tried.
    std::optional<std::vector<bool>> findCandidates(const QString& column, const LikePattern& pattern) const;
    void requireCurrent() const;
    int requireField(const QString& column) const;
    /// Writes the current row's pending changes before it is left.
    void leaveRow();
    void writeRow(std::uint32_t slot);
    /// The value written for a cell: a blank one (empty or none) is stored,
    /// and kept in the snapshot, as one space.
    QVariant storedValue(std::uint32_t slot, int field);
    void insertRow(std::uint32_t slot);
    void updateRow(std::uint32_t slot, const Pending& pending);
    void setPosition(int position);
    void removeFromOrder(int index);
    int indexOfSlot(std::uint32_t slot) const;

    QSqlDatabase m_db;
    const CatalogueEngine* m_engine;
    CatalogueQuery m_query;
    RowStore m_rows;
    std::vector<std::uint32_t> m_order;
    std::map<std::uint32_t, Pending> m_pending;
    int m_position = -1;
    int m_positionBeforeAdd = -1;
    bool m_currentDeleted = false;
    bool m_immediate = true;
    /// The slots read by the load, and whether their rowids ascend.
    std::uint32_t m_loadedSlots = 0;
    bool m_loadedKeysAscend = false;
    std::optional<qint64> m_changeMark;
};
