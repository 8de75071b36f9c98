#include "catalogue/core/Recordset.h"

#include "catalogue/core/CatalogueEngine.h"
#include "catalogue/core/EngineError.h"
#include "catalogue/core/FindCriterion.h"
#include "catalogue/core/SearchIndex.h"

#include <algorithm>

namespace {

const QString kNoCurrentRow =
    QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. "
                   "Requested operation requires a current record.");
const QString kNoSuchField =
    QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal.");
const QString kRowGone = QStringLiteral(
    "Row cannot be located for updating. Some values may have been changed since it was last read.");
/// A find tries a few rows ahead one by one before it asks the index (which
/// costs about as much as trying twenty thousand): a share of the rows, at
/// least a few hundred and at most that many.
qint64 findNearRows(int recordCount) {
    return std::clamp<qint64>(recordCount / 16, 256, 20000);
}

const QString kBadBookmark = QStringLiteral("The bookmark is invalid or names a row that has been deleted.");

} // namespace

Recordset::Recordset(const QSqlDatabase& db, CatalogueQuery query, QObject* parent)
    : QObject(parent), m_db(db), m_engine(&CatalogueEngine::of(db)), m_query(std::move(query)) {
    load();
    m_position = m_order.empty() ? -1 : 0;
}

void Recordset::load() {
    CatalogueQuery withKey = m_query;
    withKey.columns.prepend(m_engine->keyColumn());
    withKey.orderBy.clear(); // read in table order, ordered below

    RowStore rows(fieldCount());
    m_engine->readRows(m_db, withKey, rows);
    std::vector<std::uint32_t> order;
    if (!m_query.orderBy.isEmpty()) {
        order = rows.sortedSlots(requireField(m_query.orderBy));
    } else {
        order.resize(rows.slotCount());
        for (std::uint32_t slot = 0; slot < rows.slotCount(); ++slot)
            order[slot] = slot;
    }
    m_rows = std::move(rows);
    m_order = std::move(order);
    m_pending.clear();
    m_currentDeleted = false;
    m_loadedSlots = m_rows.slotCount();
    m_loadedKeysAscend = true;
    for (std::uint32_t slot = 1; slot < m_loadedSlots && m_loadedKeysAscend; ++slot)
        m_loadedKeysAscend = m_rows.rowid(slot - 1) < m_rows.rowid(slot);
    noteTableState();
}

void Recordset::noteTableState() {
    m_changeMark = m_engine->changeMark(m_db);
}

bool Recordset::tableAsKnown() const {
    return m_changeMark && m_engine->changeMark(m_db) == m_changeMark;
}

int Recordset::absolutePosition() const {
    if (m_order.empty())
        return m_position >= 0 ? -3 : -2;
    if (m_position < 0)
        return -2;
    if (m_position >= recordCount())
        return -3;
    return m_position + 1;
}

int Recordset::fieldIndex(const QString& column) const {
    for (int i = 0; i < fieldCount(); ++i) {
        if (m_query.columns[i].compare(column, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int Recordset::requireField(const QString& column) const {
    const int field = fieldIndex(column);
    if (field < 0)
        throw EngineError(kNoSuchField);
    return field;
}

void Recordset::requireCurrent() const {
    if (!hasCurrentRow())
        throw EngineError(kNoCurrentRow);
}

void Recordset::setPosition(int position) {
    m_position = position;
    m_currentDeleted = false;
    emit moveComplete();
}

void Recordset::leaveRow() {
    if (!m_immediate || !hasCurrentRow())
        return;
    const std::uint32_t slot = m_order[size_t(m_position)];
    if (m_pending.count(slot))
        writeRow(slot);
}

void Recordset::moveFirst() {
    leaveRow();
    if (!m_order.empty())
        setPosition(0);
}

void Recordset::moveLast() {
    leaveRow();
    if (!m_order.empty())
        setPosition(recordCount() - 1);
}

void Recordset::moveNext() {
    if (m_currentDeleted) {
        // The row after a deleted one has moved into its place.
        setPosition(m_position);
        return;
    }
    if (eof())
        throw EngineError(kNoCurrentRow);
    leaveRow();
    setPosition(m_position + 1);
}

void Recordset::movePrevious() {
    if (bof())
        throw EngineError(kNoCurrentRow);
    if (!m_currentDeleted)
        leaveRow();
    setPosition(m_position - 1);
}

void Recordset::moveTo(int index) {
    if (index < 0 || index >= recordCount())
        throw EngineError(kNoCurrentRow);
    if (index == m_position && !m_currentDeleted)
        return;
    leaveRow();
    setPosition(index);
}

Recordset::Bookmark Recordset::bookmark() const {
    requireCurrent();
    return m_order[size_t(m_position)];
}

int Recordset::indexOfSlot(std::uint32_t slot) const {
    const auto found = std::find(m_order.begin(), m_order.end(), slot);
    return found == m_order.end() ? -1 : int(found - m_order.begin());
}

void Recordset::setBookmark(Bookmark bookmark) {
    const int index = indexOfSlot(bookmark);
    if (index < 0)
        throw EngineError(kBadBookmark);
    leaveRow();
    setPosition(index);
}

void Recordset::find(const QString& criterion, int skip) {
    const FindCriterion parsed = FindCriterion::parse(criterion);
    const int field = requireField(parsed.column);
    requireCurrent();
    leaveRow();
    const auto meets = [&](int index) {
        const std::uint32_t slot = m_order[size_t(index)];
        return !m_rows.isNull(slot, field) && parsed.pattern.matches(m_rows.bytes(slot, field));
    };
    // The rows close ahead are tried one by one, which finds a near row
    // faster than asking the index; beyond them the index names the rows.
    int index = std::max(0, m_position + skip);
    const int nearEnd = int(std::min<qint64>(recordCount(), qint64(index) + findNearRows(recordCount())));
    while (index < nearEnd && !meets(index))
        ++index;
    if (index < nearEnd) {
        setPosition(index);
        return;
    }
    const std::optional<std::vector<bool>> candidates =
        index < recordCount() ? findCandidates(parsed.column, parsed.pattern) : std::nullopt;
    for (; index < recordCount(); ++index) {
        if (candidates && !(*candidates)[m_order[size_t(index)]])
            continue;
        if (meets(index))
            break;
    }
    setPosition(std::min(index, recordCount()));
}

std::optional<std::vector<bool>> Recordset::findCandidates(const QString& column,
                                                           const LikePattern& pattern) const {
    // The index knows the table, not this snapshot: it may stand in for the
    // snapshot's values only while they are the table's.
    if (m_query.table != QLatin1String("MP3") || !m_loadedKeysAscend || !tableAsKnown())
        return std::nullopt;
    const std::unique_ptr<SearchIndex> index = m_engine->searchIndex(m_db);
    const std::optional<std::vector<qint64>> keys =
        index ? index->candidateKeys({column, pattern}) : std::nullopt;
    if (!keys)
        return std::nullopt;
    std::vector<bool> candidates(m_rows.slotCount(), false);
    std::uint32_t slot = 0;
    for (const qint64 key : *keys) {
        while (slot < m_loadedSlots && m_rows.rowid(slot) < key)
            ++slot;
        if (slot < m_loadedSlots && m_rows.rowid(slot) == key)
            candidates[slot] = true;
    }
    for (std::uint32_t added = m_loadedSlots; added < m_rows.slotCount(); ++added)
        candidates[added] = true;
    for (const auto& [pendingSlot, pending] : m_pending)
        candidates[pendingSlot] = true;
    return candidates;
}

bool Recordset::isAdding() const {
    return hasCurrentRow() && m_rows.rowid(m_order[size_t(m_position)]) == RowStore::kNewRow;
}

void Recordset::addNew() {
    leaveRow();
    m_positionBeforeAdd = hasCurrentRow() ? m_position : -1;
    const std::uint32_t slot = m_rows.appendEmptyRow();
    const int index = recordCount();
    emit rowAboutToBeInserted(index);
    m_order.push_back(slot);
    m_pending[slot];
    emit rowInserted(index);
    setPosition(index);
}

QVariant Recordset::value(const QString& column) const {
    const int field = requireField(column);
    requireCurrent();
    return m_rows.value(m_order[size_t(m_position)], field);
}

QVariant Recordset::valueAt(int index, int field) const {
    if (index < 0 || index >= recordCount() || field < 0 || field >= fieldCount())
        return {};
    return m_rows.value(m_order[size_t(index)], field);
}

void Recordset::setValue(const QString& column, const QVariant& value) {
    const int field = requireField(column);
    requireCurrent();
    const std::uint32_t slot = m_order[size_t(m_position)];
    if (m_rows.value(slot, field) == value && m_rows.isNull(slot, field) == value.isNull())
        return;
    if (!m_pending.count(slot))
        emit willChangeRecord();
    Pending& pending = m_pending[slot];
    pending.originals.try_emplace(field, m_rows.cell(slot, field));
    m_rows.setValue(slot, field, value);
    emit rowChanged(m_position);
}

void Recordset::writeRow(std::uint32_t slot) {
    const auto pending = m_pending.find(slot);
    if (pending == m_pending.end())
        return;
    if (m_rows.rowid(slot) == RowStore::kNewRow)
        insertRow(slot);
    else if (!pending->second.originals.empty())
        updateRow(slot, pending->second);
    m_pending.erase(slot);
}

QVariant Recordset::storedValue(std::uint32_t slot, int field) {
    const QVariant value = m_rows.value(slot, field);
    if (!value.toString().isEmpty())
        return value;
    m_rows.setValue(slot, field, kBlankValue);
    return kBlankValue;
}

void Recordset::insertRow(std::uint32_t slot) {
    QStringList columns = m_query.columns;
    QVariantList values;
    for (int field = 0; field < fieldCount(); ++field)
        values << storedValue(slot, field);
    // A row added through a view of some columns gets the others blank too.
    for (const QString& column : kCatalogueColumns) {
        if (m_query.table == QLatin1String("MP3") && fieldIndex(column) < 0) {
            columns << column;
            values << kBlankValue;
        }
    }
    const qint64 key = m_engine->insert(m_db, m_query.table, columns, values);
    noteTableState();
    m_rows.setRowid(slot, key);
}

Recordset::RowMatch Recordset::rowMatch(std::uint32_t slot, const Pending* pending) const {
    // A key alone is not enough: a row deleted elsewhere may hand its rowid to
    // the next row inserted, and the write would land on that unrelated song.
    // Every column must also still hold the bytes this snapshot read.
    RowMatch match;
    match.condition = m_engine->keyColumn() + QStringLiteral(" = ?");
    match.values << QVariant(qlonglong(m_rows.rowid(slot)));
    for (int field = 0; field < fieldCount(); ++field) {
        match.condition += QStringLiteral(" AND ") + m_engine->sameValue(m_query.columns[field]);
        std::uint64_t cell = m_rows.cell(slot, field);
        if (pending) {
            const auto original = pending->originals.find(field);
            if (original != pending->originals.end())
                cell = original->second;
        }
        match.values << m_engine->readValue(m_rows.cellBytes(cell));
    }
    return match;
}

void Recordset::updateRow(std::uint32_t slot, const Pending& pending) {
    QStringList assignments;
    QVariantList values;
    for (const auto& [field, original] : pending.originals) {
        assignments << m_query.columns[field] + QStringLiteral(" = ?");
        values << storedValue(slot, field);
    }
    const RowMatch match = rowMatch(slot, &pending);
    const bool updated =
        m_engine->run(m_db,
                      QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                          .arg(m_query.table, assignments.join(QStringLiteral(", ")), match.condition),
                      values + match.values) == 1;
    noteTableState();
    if (!updated)
        throw EngineError(kRowGone);
}

void Recordset::updateBatch() {
    std::vector<std::uint32_t> pendingSlots;
    for (const auto& entry : m_pending)
        pendingSlots.push_back(entry.first);
    for (const std::uint32_t slot : pendingSlots)
        writeRow(slot);
}

void Recordset::cancelUpdate() {
    if (!hasCurrentRow())
        return;
    const std::uint32_t slot = m_order[size_t(m_position)];
    const auto pending = m_pending.find(slot);
    if (pending == m_pending.end())
        return;
    if (m_rows.rowid(slot) == RowStore::kNewRow) {
        m_pending.erase(pending);
        removeFromOrder(m_position);
        setPosition(m_positionBeforeAdd >= 0 && m_positionBeforeAdd < recordCount() ? m_positionBeforeAdd
                                                                                    : recordCount());
        return;
    }
    for (const auto& [field, original] : pending->second.originals)
        m_rows.setCell(slot, field, original);
    m_pending.erase(pending);
    emit rowChanged(m_position);
}

void Recordset::deleteCurrent() {
    requireCurrent();
    const std::uint32_t slot = m_order[size_t(m_position)];
    if (m_rows.rowid(slot) != RowStore::kNewRow) {
        const auto pending = m_pending.find(slot);
        const RowMatch match = rowMatch(slot, pending == m_pending.end() ? nullptr : &pending->second);
        const bool removed =
            m_engine->run(m_db, QStringLiteral("DELETE FROM %1 WHERE %2").arg(m_query.table, match.condition),
                          match.values) == 1;
        noteTableState();
        if (!removed)
            throw EngineError(kRowGone);
    }
    m_pending.erase(slot);
    const int index = m_position;
    removeFromOrder(index);
    m_position = index;
    m_currentDeleted = true;
}

void Recordset::removeFromOrder(int index) {
    // Listeners may move while they hear of the removal; the row goes anyway.
    emit rowAboutToBeRemoved(index);
    m_order.erase(m_order.begin() + index);
    emit rowRemoved(index);
}

void Recordset::requery() {
    leaveRow();
    emit aboutToReset();
    try {
        load();
    } catch (...) {
        emit reset();
        throw;
    }
    m_position = m_order.empty() ? -1 : 0;
    emit reset();
    emit moveComplete();
}
