#include "cli/RowFormat.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <numeric>

namespace RowFormat {

namespace {

constexpr qsizetype kPieceSize = 64 * 1024;

/// The length of a valid UTF-8 sequence starting at `text` (which holds
/// `left` bytes), 0 when it is not one: no overlong forms, no surrogates,
/// nothing above U+10FFFF.
int sequenceLength(const unsigned char* text, qsizetype left) {
    const unsigned char lead = text[0];
    int length;
    unsigned char low = 0x80, high = 0xBF; // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (left < length || text[1] < low || text[1] > high)
        return 0;
    for (int i = 2; i < length; ++i) {
        if (text[i] < 0x80 || text[i] > 0xBF)
            return 0;
    }
    return length;
}

// What a text holds that a format may have to escape or quote, found eight
// bytes at a time where the text is plain ASCII.
enum Traits : unsigned {
    kNonAscii = 1,
    kControl = 2, ///< a byte below 0x20: tab, CR, LF and the other controls
    kBackslash = 4,
    kQuote = 8,
    kComma = 16,
    kInvalid = 32, ///< no valid UTF-8
};

constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

/// The high bit of every byte of the word that is zero.
std::uint64_t zeroBytes(std::uint64_t word) {
    return (word - kOnes) & ~word & kHighBits;
}

/// Whether a word of ASCII bytes holds one that some format escapes or quotes.
bool mayNeedEscape(std::uint64_t word) {
    const std::uint64_t controls = (word - kOnes * 0x20) & ~word & kHighBits;
    return (controls | zeroBytes(word ^ (kOnes * '\\')) | zeroBytes(word ^ (kOnes * '"')) |
            zeroBytes(word ^ (kOnes * ','))) != 0;
}

unsigned traitsOfByte(unsigned char c) {
    if (c < 0x20)
        return kControl;
    return c == '\\' ? unsigned(kBackslash) : c == '"' ? unsigned(kQuote) : c == ',' ? unsigned(kComma) : 0u;
}

/// A word that holds each of the n bytes (1 to 8) at least once, and spaces
/// (which ask for nothing) in the rest: short texts are read in two or three
/// loads instead of byte by byte.
std::uint64_t wordOf(const unsigned char* text, qsizetype n) {
    std::uint64_t word;
    if (n == 8) {
        std::memcpy(&word, text, 8);
        return word;
    }
    if (n >= 4) {
        std::uint32_t low, high;
        std::memcpy(&low, text, 4);
        std::memcpy(&high, text + n - 4, 4);
        return low | std::uint64_t(high) << 32;
    }
    word = (kOnes * ' ') & ~std::uint64_t(0xFFFFFF);
    return word | text[0] | std::uint64_t(text[n / 2]) << 8 | std::uint64_t(text[n - 1]) << 16;
}

unsigned traitsOf(QByteArrayView bytes) {
    const auto* text = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype size = bytes.size();
    unsigned traits = 0;
    qsizetype i = 0;
    while (i < size) {
        const qsizetype n = std::min<qsizetype>(8, size - i);
        const std::uint64_t word = wordOf(text + i, n);
        if ((word & kHighBits) == 0) {
            if (mayNeedEscape(word)) {
                for (qsizetype k = 0; k < n; ++k)
                    traits |= traitsOfByte(text[i + k]);
            }
            i += n;
            continue;
        }
        if (n == 8) {
            // The ASCII bytes before the first other one, as a word of their own.
            const int ascii = std::countr_zero(word & kHighBits) / 8;
            const std::uint64_t kept = ascii == 0 ? 0 : ~std::uint64_t(0) >> (64 - 8 * ascii);
            if (mayNeedEscape((word & kept) | (kOnes * ' ' & ~kept))) {
                for (int k = 0; k < ascii; ++k)
                    traits |= traitsOfByte(text[i + k]);
            }
            i += ascii;
        } else {
            while (text[i] < 0x80) // stops within the word, at its first non-ASCII byte
                traits |= traitsOfByte(text[i++]);
        }
        const int length = sequenceLength(text + i, size - i);
        if (length == 0)
            return traits | kInvalid;
        traits |= kNonAscii;
        i += length;
    }
    return traits;
}

bool startsWithByteOrderMark(QByteArrayView bytes) {
    return bytes.size() >= 3 && bytes[0] == '\xEF' && bytes[1] == '\xBB' && bytes[2] == '\xBF';
}

/// Appends the bytes, each byte for which `special` holds replaced by what
/// `escape` appends.
template <class Special, class Escape>
void appendEscaped(std::string& out, QByteArrayView text, Special special, Escape escape) {
    const char* start = text.data();
    const char* const end = start + text.size();
    for (const char* p = start; p != end; ++p) {
        if (!special(static_cast<unsigned char>(*p)))
            continue;
        out.append(start, size_t(p - start));
        escape(out, static_cast<unsigned char>(*p));
        start = p + 1;
    }
    out.append(start, size_t(end - start));
}

void appendTsvField(std::string& out, QByteArrayView text, unsigned traits) {
    if ((traits & (kControl | kBackslash)) == 0) {
        out.append(text.data(), size_t(text.size()));
        return;
    }
    appendEscaped(
        out, text, [](unsigned char c) { return c == '\\' || c == '\t' || c == '\r' || c == '\n'; },
        [](std::string& to, unsigned char c) {
            to += '\\';
            to += c == '\\' ? '\\' : c == '\t' ? 't' : c == '\r' ? 'r' : 'n';
        });
}

void appendCsvField(std::string& out, QByteArrayView text, unsigned traits) {
    const bool quoted = (traits & (kComma | kQuote)) != 0 ||
                        ((traits & kControl) != 0 && std::any_of(text.begin(), text.end(), [](char c) {
                             return c == '\n' || c == '\r';
                         }));
    if (!quoted) {
        out.append(text.data(), size_t(text.size()));
        return;
    }
    out += '"';
    appendEscaped(
        out, text, [](unsigned char c) { return c == '"'; },
        [](std::string& to, unsigned char) { to += "\"\""; });
    out += '"';
}

/// A JSON string as Qt's JSON writer writes it: quotes, backslashes and
/// control characters escaped, everything else as it stands.
void appendJsonString(std::string& out, QByteArrayView text, unsigned traits) {
    out += '"';
    if ((traits & (kControl | kBackslash | kQuote)) == 0) {
        out.append(text.data(), size_t(text.size()));
        out += '"';
        return;
    }
    static const char kHex[] = "0123456789abcdef";
    appendEscaped(
        out, text, [](unsigned char c) { return c < 0x20 || c == '"' || c == '\\'; },
        [](std::string& to, unsigned char c) {
            to += '\\';
            switch (c) {
            case '"':
                to += '"';
                break;
            case '\\':
                to += '\\';
                break;
            case '\b':
                to += 'b';
                break;
            case '\f':
                to += 'f';
                break;
            case '\n':
                to += 'n';
                break;
            case '\r':
                to += 'r';
                break;
            case '\t':
                to += 't';
                break;
            default:
                to += "u00";
                to += kHex[c >> 4];
                to += kHex[c & 0xF];
            }
        });
    out += '"';
}

} // namespace

std::optional<Kind> parse(const QString& name) {
    if (name == QLatin1String("tsv"))
        return Kind::Tsv;
    if (name == QLatin1String("csv"))
        return Kind::Csv;
    if (name == QLatin1String("json"))
        return Kind::Json;
    return std::nullopt;
}

Writer::Writer(Kind kind, const QStringList& columns, Sink sink) : m_kind(kind), m_sink(std::move(sink)) {
    for (const QString& column : columns)
        m_names.push_back(column.toUtf8());
    m_values.resize(m_names.size());
    m_texts.resize(m_names.size());
    m_buffer.reserve(kPieceSize + 4096);
    if (m_kind == Kind::Json) {
        // The keys of an object come out sorted.
        m_keyOrder.resize(m_names.size());
        std::iota(m_keyOrder.begin(), m_keyOrder.end(), 0);
        std::sort(m_keyOrder.begin(), m_keyOrder.end(),
                  [&](int a, int b) { return columns[a] < columns[b]; });
        m_buffer += "[\n";
        return;
    }
    for (size_t c = 0; c < m_names.size(); ++c)
        appendValue(int(c), Value{m_names[c], traitsOf(m_names[c])});
    m_buffer += m_kind == Kind::Tsv ? "\n" : "\r\n";
}

void Writer::addRow(std::span<const std::optional<QByteArrayView>> stored) {
    startRow();
    for (size_t c = 0; c < stored.size() && c < m_names.size(); ++c) {
        // The catalogue reads an empty stored text as no value at all, drops a
        // leading byte-order mark and replaces bytes that are no UTF-8.
        const std::optional<QByteArrayView>& bytes = stored[c];
        if (!bytes || bytes->isEmpty()) {
            appendValue(int(c), std::nullopt);
            continue;
        }
        unsigned traits = traitsOf(*bytes);
        if ((traits & kInvalid) == 0 && !startsWithByteOrderMark(*bytes)) {
            appendValue(int(c), Value{*bytes, traits});
            continue;
        }
        m_texts[c] = QString::fromUtf8(*bytes).toUtf8();
        traits = traitsOf(m_texts[c]);
        appendValue(int(c), Value{m_texts[c], traits});
    }
    endRow();
}

void Writer::addRow(std::span<const QString> values) {
    startRow();
    for (size_t c = 0; c < values.size() && c < m_names.size(); ++c) {
        if (values[c].isNull()) {
            appendValue(int(c), std::nullopt);
            continue;
        }
        m_texts[c] = values[c].toUtf8();
        appendValue(int(c), Value{m_texts[c], traitsOf(m_texts[c])});
    }
    endRow();
}

void Writer::startRow() {
    if (m_kind != Kind::Json)
        return;
    m_values.assign(m_values.size(), std::nullopt);
    m_buffer += m_rows > 0 ? ",\n    {\n" : "    {\n";
}

void Writer::appendValue(int column, const std::optional<Value>& value) {
    switch (m_kind) {
    case Kind::Tsv:
        if (column > 0)
            m_buffer += '\t';
        if (value)
            appendTsvField(m_buffer, value->text, value->traits);
        break;
    case Kind::Csv:
        if (column > 0)
            m_buffer += ',';
        if (value)
            appendCsvField(m_buffer, value->text, value->traits);
        break;
    case Kind::Json:
        m_values[size_t(column)] = value;
        break;
    }
}

void Writer::endRow() {
    switch (m_kind) {
    case Kind::Tsv:
        m_buffer += '\n';
        break;
    case Kind::Csv:
        m_buffer += "\r\n";
        break;
    case Kind::Json:
        for (size_t k = 0; k < m_keyOrder.size(); ++k) {
            const size_t column = size_t(m_keyOrder[k]);
            m_buffer += "        \"";
            m_buffer.append(m_names[column].constData(), size_t(m_names[column].size()));
            m_buffer += "\": ";
            if (const std::optional<Value>& value = m_values[column])
                appendJsonString(m_buffer, value->text, value->traits);
            else
                m_buffer += "null";
            m_buffer += k + 1 < m_keyOrder.size() ? ",\n" : "\n";
        }
        m_buffer += "    }";
        break;
    }
    ++m_rows;
    // The first row goes out at once, the rest in large pieces.
    if (qsizetype(m_buffer.size()) >= kPieceSize || m_rows == 1)
        flush();
}

void Writer::flush() {
    if (!m_buffer.empty())
        m_sink(QByteArrayView(m_buffer.data(), qsizetype(m_buffer.size())));
    m_buffer.clear();
}

void Writer::finish() {
    if (m_kind == Kind::Json)
        m_buffer += m_rows > 0 ? "\n]\n" : "]\n";
    flush();
}

QByteArray format(Kind kind, const QStringList& columns, const QList<QStringList>& rows) {
    QByteArray out;
    Writer writer(kind, columns, [&](QByteArrayView piece) { out.append(piece); });
    for (const QStringList& row : rows)
        writer.addRow(std::span<const QString>(row.constData(), size_t(row.size())));
    writer.finish();
    return out;
}

void appendTsvLine(std::string& out, std::span<const QString> values) {
    // At most three bytes for each UTF-16 unit (an escape takes two, a pair
    // four), a separator after each text.
    size_t most = 0;
    for (const QString& text : values)
        most += size_t(text.size()) * 3 + 1;
    const size_t start = out.size();
    out.resize(start + most);
    char* o = out.data() + start;
    for (size_t c = 0; c < values.size(); ++c) {
        if (c > 0)
            *o++ = '\t';
        const QString& text = values[c];
        const char16_t* p = reinterpret_cast<const char16_t*>(text.constData());
        const char16_t* const end = p + text.size();
        // UTF-8 as QString::toUtf8() writes it (a lone surrogate as '?'),
        // with the four characters of tsv escaped.
        while (p != end) {
            const char16_t u = *p++;
            if (u < 0x80) {
                const char escape = u == '\\'   ? '\\'
                                    : u == '\t' ? 't'
                                    : u == '\r' ? 'r'
                                    : u == '\n' ? 'n'
                                                : 0;
                if (escape) {
                    *o++ = '\\';
                    *o++ = escape;
                } else {
                    *o++ = char(u);
                }
            } else if (u < 0x800) {
                *o++ = char(0xC0 | (u >> 6));
                *o++ = char(0x80 | (u & 0x3F));
            } else if (QChar::isHighSurrogate(u) && p != end && QChar::isLowSurrogate(*p)) {
                const char32_t code = QChar::surrogateToUcs4(u, *p++);
                *o++ = char(0xF0 | (code >> 18));
                *o++ = char(0x80 | ((code >> 12) & 0x3F));
                *o++ = char(0x80 | ((code >> 6) & 0x3F));
                *o++ = char(0x80 | (code & 0x3F));
            } else if (QChar::isSurrogate(u)) {
                *o++ = '?';
            } else {
                *o++ = char(0xE0 | (u >> 12));
                *o++ = char(0x80 | ((u >> 6) & 0x3F));
                *o++ = char(0x80 | (u & 0x3F));
            }
        }
    }
    *o++ = '\n';
    out.resize(size_t(o - out.data()));
}

QByteArray tsvLine(const QStringList& values) {
    std::string line;
    appendTsvLine(line, std::span<const QString>(values.constData(), size_t(values.size())));
    return QByteArray(line.data(), qsizetype(line.size()));
}

} // namespace RowFormat
