#pragma once

#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct sqlite3_stmt;

/// The values of a snapshot: every text in one arena of fixed-size chunks
/// (no reallocation while a million rows stream in), one 64-bit cell per
/// value, and the table's rowid of each row. Rows are addressed by slot,
/// which never changes while the store lives; the recordset keeps the order.
class RowStore {
public:
    static constexpr std::int64_t kNewRow = INT64_MIN;
    /// The cell of no value.
    static constexpr std::uint64_t kNullCell = (std::uint64_t(1) << 24) - 1;

    explicit RowStore(int columnCount = 0);

    int columnCount() const { return m_columns; }
    std::uint32_t slotCount() const { return std::uint32_t(m_rowids.size()); }

    /// Reads every row of a prepared statement whose first column is the
    /// rowid; returns the engine's result code (SQLITE_DONE on success).
    int readAll(sqlite3_stmt* statement);

    /// Appends a row read from the engine: its key, then each column's value
    /// in order (std::nullopt for no value).
    void appendReadRow(std::int64_t key) { m_rowids.push_back(key); }
    void appendReadValue(std::optional<QByteArrayView> text) {
        m_cells.push_back(text ? store(text->data(), size_t(text->size())) : kNullCell);
    }

    std::uint32_t appendEmptyRow();
    bool isNull(std::uint32_t slot, int column) const;
    QByteArrayView bytes(std::uint32_t slot, int column) const;
    QVariant value(std::uint32_t slot, int column) const;
    void setValue(std::uint32_t slot, int column, const QVariant& value);

    std::int64_t rowid(std::uint32_t slot) const { return m_rowids[slot]; }
    void setRowid(std::uint32_t slot, std::int64_t rowid) { m_rowids[slot] = rowid; }

    /// The raw cell, to put a value back as it was.
    std::uint64_t cell(std::uint32_t slot, int column) const { return m_cells[index(slot, column)]; }
    void setCell(std::uint32_t slot, int column, std::uint64_t cell) { m_cells[index(slot, column)] = cell; }

    /// The bytes of a raw cell; std::nullopt for no value.
    std::optional<QByteArrayView> cellBytes(std::uint64_t cell) const;

    /// Slots in the human order of one column (HumanOrder: letter case and
    /// accents ignored, bytes breaking ties), no value first; ties keep slot order.
    std::vector<std::uint32_t> sortedSlots(int column) const;

private:
    size_t index(std::uint32_t slot, int column) const {
        return size_t(slot) * size_t(m_columns) + size_t(column);
    }
    std::uint64_t store(const char* text, size_t length);
    const char* address(std::uint64_t cell) const;

    int m_columns;
    std::vector<std::unique_ptr<char[]>> m_chunks;
    size_t m_used = 0; // bytes used in the last chunk
    std::vector<std::uint64_t> m_cells;
    std::vector<std::int64_t> m_rowids;
};
