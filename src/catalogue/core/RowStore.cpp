#include "catalogue/core/RowStore.h"

#include "catalogue/core/EngineError.h"
#include "catalogue/core/HumanOrder.h"

#include <algorithm>
#include <cstring>
#include <sqlite3.h>

namespace {

constexpr int kLengthBits = 24;
constexpr std::uint64_t kNullLength = (std::uint64_t(1) << kLengthBits) - 1;
static_assert(kNullLength == RowStore::kNullCell);
constexpr size_t kChunkSize = size_t(1) << kLengthBits; // every value fits in one chunk

std::uint64_t lengthOf(std::uint64_t cell) {
    return cell & kNullLength;
}

} // namespace

RowStore::RowStore(int columnCount) : m_columns(columnCount) {}

std::uint64_t RowStore::store(const char* text, size_t length) {
    if (length >= kNullLength)
        throw EngineError(QStringLiteral("A value of %1 bytes is too long for the catalogue.").arg(length));
    if (m_chunks.empty() || m_used + length > kChunkSize) {
        m_chunks.push_back(std::make_unique_for_overwrite<char[]>(kChunkSize));
        m_used = 0;
    }
    const std::uint64_t offset = (m_chunks.size() - 1) * kChunkSize + m_used;
    if (length > 0)
        std::memcpy(m_chunks.back().get() + m_used, text, length);
    m_used += length;
    return (offset << kLengthBits) | length;
}

const char* RowStore::address(std::uint64_t cell) const {
    const std::uint64_t offset = cell >> kLengthBits;
    return m_chunks[offset / kChunkSize].get() + offset % kChunkSize;
}

int RowStore::readAll(sqlite3_stmt* statement) {
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        m_rowids.push_back(sqlite3_column_int64(statement, 0));
        for (int c = 1; c <= m_columns; ++c) {
            if (sqlite3_column_type(statement, c) == SQLITE_NULL) {
                m_cells.push_back(kNullLength);
                continue;
            }
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
            m_cells.push_back(store(text, size_t(sqlite3_column_bytes(statement, c))));
        }
    }
    return rc;
}

std::uint32_t RowStore::appendEmptyRow() {
    m_rowids.push_back(kNewRow);
    m_cells.insert(m_cells.end(), size_t(m_columns), kNullLength);
    return slotCount() - 1;
}

bool RowStore::isNull(std::uint32_t slot, int column) const {
    return lengthOf(m_cells[index(slot, column)]) == kNullLength;
}

QByteArrayView RowStore::bytes(std::uint32_t slot, int column) const {
    const std::uint64_t cell = m_cells[index(slot, column)];
    const std::uint64_t length = lengthOf(cell);
    if (length == kNullLength || length == 0)
        return {};
    return QByteArrayView(address(cell), qsizetype(length));
}

std::optional<QByteArrayView> RowStore::cellBytes(std::uint64_t cell) const {
    const std::uint64_t length = lengthOf(cell);
    if (length == kNullLength)
        return std::nullopt;
    if (length == 0)
        return QByteArrayView("", 0);
    return QByteArrayView(address(cell), qsizetype(length));
}

QVariant RowStore::value(std::uint32_t slot, int column) const {
    if (isNull(slot, column))
        return QVariant(QMetaType::fromType<QString>());
    const QByteArrayView text = bytes(slot, column);
    return QString::fromUtf8(text.data(), text.size());
}

void RowStore::setValue(std::uint32_t slot, int column, const QVariant& value) {
    if (value.isNull()) {
        m_cells[index(slot, column)] = kNullLength;
        return;
    }
    const QByteArray text = value.toString().toUtf8();
    m_cells[index(slot, column)] = store(text.constData(), size_t(text.size()));
}

std::vector<std::uint32_t> RowStore::sortedSlots(int column) const {
    struct Key {
        std::uint64_t prefix;
        std::uint32_t slot;
    };
    std::vector<std::uint32_t> result;
    result.reserve(slotCount());
    std::vector<Key> keys;
    keys.reserve(slotCount());
    for (std::uint32_t slot = 0; slot < slotCount(); ++slot) {
        if (isNull(slot, column))
            result.push_back(slot); // no value sorts first, in table order
        else
            keys.push_back({HumanOrder::prefix(bytes(slot, column)), slot});
    }
    std::sort(keys.begin(), keys.end(), [this, column](const Key& a, const Key& b) {
        if (a.prefix != b.prefix)
            return a.prefix < b.prefix;
        const int order = HumanOrder::compare(bytes(a.slot, column), bytes(b.slot, column));
        return order != 0 ? order < 0 : a.slot < b.slot;
    });
    for (const Key& key : keys)
        result.push_back(key.slot);
    return result;
}
