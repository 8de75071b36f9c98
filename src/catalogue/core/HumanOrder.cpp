#include "catalogue/core/HumanOrder.h"

#include <QChar>
#include <QString>
#include <algorithm>
#include <array>
#include <cstring>
#include <sqlite3.h>

namespace HumanOrder {

namespace {

/// What one character sorts as: up to two code points (none for a combining accent).
struct Folded {
    char32_t first = 0;
    char32_t second = 0;
    std::uint8_t count = 0;
};

/// Letters without a decomposition that a person reads as plain letters.
Folded specialLetter(char32_t c) {
    switch (c) {
    case U'ß':
        return {U's', U's', 2};
    case U'æ':
        return {U'a', U'e', 2};
    case U'œ':
        return {U'o', U'e', 2};
    case U'þ':
        return {U't', U'h', 2};
    case U'ø':
        return {U'o', 0, 1};
    case U'đ':
    case U'ð':
        return {U'd', 0, 1};
    case U'ł':
        return {U'l', 0, 1};
    case U'ı':
        return {U'i', 0, 1};
    case U'ħ':
        return {U'h', 0, 1};
    case U'ŧ':
        return {U't', 0, 1};
    default:
        return {};
    }
}

Folded foldSlowly(char32_t c) {
    if (QChar::category(c) == QChar::Mark_NonSpacing)
        return {}; // an accent written apart from its letter
    char32_t folded = QChar::toCaseFolded(c);
    // Strip accents: follow canonical decompositions down to the base letter.
    for (int depth = 0; depth < 4 && QChar::decompositionTag(folded) == QChar::Canonical; ++depth) {
        const QString parts = QChar::decomposition(folded);
        if (parts.isEmpty())
            break;
        const char32_t base = parts.at(0).isHighSurrogate() && parts.size() > 1
                                  ? QChar::surrogateToUcs4(parts.at(0), parts.at(1))
                                  : parts.at(0).unicode();
        folded = QChar::toCaseFolded(base);
    }
    if (const Folded special = specialLetter(folded); special.count > 0)
        return special;
    return {folded, 0, 1};
}

/// The Latin letters of names are looked up; other scripts are folded as they come.
constexpr char32_t kTableSize = 0x250;
const std::array<Folded, kTableSize>& foldTable() {
    static const std::array<Folded, kTableSize> table = [] {
        std::array<Folded, kTableSize> t{};
        for (char32_t c = 0; c < kTableSize; ++c)
            t[c] = foldSlowly(c);
        return t;
    }();
    return table;
}

/// Past every code point: a byte that is not part of a UTF-8 sequence.
constexpr char32_t kStrayByte = 0x110000;

/// Walks a text's sort key one code point at a time.
class KeyCursor {
public:
    KeyCursor(QByteArrayView text, const std::array<Folded, kTableSize>& table)
        : m_at(reinterpret_cast<const unsigned char*>(text.data())), m_end(m_at + text.size()),
          m_table(table) {}

    /// The next key code point; false at the end.
    bool next(char32_t& out) {
        if (m_pending) {
            out = m_pending;
            m_pending = 0;
            return true;
        }
        while (m_at < m_end) {
            const unsigned char lead = *m_at;
            if (lead < 0x80) {
                ++m_at;
                out = (lead >= 'A' && lead <= 'Z') ? char32_t(lead + 32) : char32_t(lead);
                return true;
            }
            const char32_t c = decode();
            if (c >= kStrayByte) {
                out = c;
                return true;
            }
            const Folded f = c < kTableSize ? m_table[c] : foldSlowly(c);
            if (f.count == 0)
                continue;
            out = f.first;
            m_pending = f.count > 1 ? f.second : 0;
            return true;
        }
        return false;
    }

private:
    char32_t decode() {
        const unsigned char lead = *m_at;
        int size = 0;
        char32_t c = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            size = 2;
            c = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            size = 3;
            c = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            size = 4;
            c = lead & 0x07;
        }
        if (size == 0 || m_end - m_at < size) {
            ++m_at;
            return kStrayByte + lead;
        }
        for (int i = 1; i < size; ++i) {
            if ((m_at[i] & 0xC0) != 0x80) {
                ++m_at;
                return kStrayByte + lead;
            }
            c = (c << 6) | (m_at[i] & 0x3F);
        }
        m_at += size;
        return c;
    }

    const unsigned char* m_at;
    const unsigned char* m_end;
    const std::array<Folded, kTableSize>& m_table;
    char32_t m_pending = 0;
};

/// Appends a key code point as UTF-8; a stray byte as 0xFF (above any UTF-8
/// lead) and the byte itself, so that the bytes keep the code points' order.
int appendUtf8(char32_t c, unsigned char* out) {
    if (c >= kStrayByte) {
        out[0] = 0xFF;
        out[1] = static_cast<unsigned char>(c - kStrayByte);
        return 2;
    }
    if (c < 0x80) {
        out[0] = static_cast<unsigned char>(c);
        return 1;
    }
    if (c < 0x800) {
        out[0] = static_cast<unsigned char>(0xC0 | (c >> 6));
        out[1] = static_cast<unsigned char>(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000) {
        out[0] = static_cast<unsigned char>(0xE0 | (c >> 12));
        out[1] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
        out[2] = static_cast<unsigned char>(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = static_cast<unsigned char>(0xF0 | (c >> 18));
    out[1] = static_cast<unsigned char>(0x80 | ((c >> 12) & 0x3F));
    out[2] = static_cast<unsigned char>(0x80 | ((c >> 6) & 0x3F));
    out[3] = static_cast<unsigned char>(0x80 | (c & 0x3F));
    return 4;
}

int compareBytes(QByteArrayView a, QByteArrayView b) {
    const size_t common = size_t(std::min(a.size(), b.size()));
    const int order = common == 0 ? 0 : std::memcmp(a.data(), b.data(), common);
    if (order != 0)
        return order;
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

int collate(void*, int lengthA, const void* a, int lengthB, const void* b) {
    return compare(QByteArrayView(static_cast<const char*>(a), lengthA),
                   QByteArrayView(static_cast<const char*>(b), lengthB));
}

} // namespace

int compareIgnoringCaseAndAccents(QByteArrayView a, QByteArrayView b) {
    // Names of one disk or artist share long beginnings: the same plain ASCII
    // bytes fold alike, so the comparison starts after them.
    const qsizetype common = std::min(a.size(), b.size());
    qsizetype same = 0;
    while (same < common && a[same] == b[same] && static_cast<unsigned char>(a[same]) < 0x80)
        ++same;
    const auto& table = foldTable();
    KeyCursor x(a.sliced(same), table);
    KeyCursor y(b.sliced(same), table);
    for (;;) {
        char32_t cx = 0, cy = 0;
        const bool hasX = x.next(cx);
        const bool hasY = y.next(cy);
        if (!hasX || !hasY)
            return hasX ? 1 : hasY ? -1 : 0;
        if (cx != cy)
            return cx < cy ? -1 : 1;
    }
}

int compare(QByteArrayView a, QByteArrayView b) {
    if (a.size() == b.size() && (a.isEmpty() || std::memcmp(a.data(), b.data(), size_t(a.size())) == 0))
        return 0;
    if (const int order = compareIgnoringCaseAndAccents(a, b); order != 0)
        return order;
    return compareBytes(a, b);
}

std::uint64_t prefix(QByteArrayView text) {
    // Most names begin with eight plain ASCII characters: fold those in place.
    std::uint64_t ascii = 0;
    qsizetype plain = 0;
    const qsizetype head = std::min<qsizetype>(text.size(), 8);
    while (plain < head && static_cast<unsigned char>(text[plain]) < 0x80) {
        const unsigned char c = static_cast<unsigned char>(text[plain]);
        ascii = (ascii << 8) | ((c >= 'A' && c <= 'Z') ? c + 32u : c);
        ++plain;
    }
    if (plain == head)
        return head == 0 ? 0 : ascii << (8 * (8 - head));

    unsigned char bytes[8 + 4] = {};
    int used = 0;
    KeyCursor cursor(text, foldTable());
    char32_t c = 0;
    while (used < 8 && cursor.next(c))
        used += appendUtf8(c, bytes + used);
    std::uint64_t result = 0;
    for (int i = 0; i < 8; ++i)
        result = (result << 8) | bytes[i];
    return result;
}

void registerCollation(sqlite3* handle) {
    sqlite3_create_collation_v2(handle, "human", SQLITE_UTF8, nullptr, collate, nullptr);
}

} // namespace HumanOrder
