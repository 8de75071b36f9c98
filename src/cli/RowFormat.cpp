#include "cli/RowFormat.h"

#include <algorithm>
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

/// Whether reading the bytes as a text gives them back unchanged: valid
/// UTF-8 that does not start with a byte-order mark.
bool readsUnchanged(QByteArrayView bytes) {
    const auto* text = reinterpret_cast<const unsigned char*>(bytes.data());
    const qsizetype size = bytes.size();
    if (size >= 3 && text[0] == 0xEF && text[1] == 0xBB && text[2] == 0xBF)
        return false;
    qsizetype i = 0;
    while (i < size) {
        // Plain ASCII eight bytes at a time.
        if (i + 8 <= size) {
            std::uint64_t word;
            std::memcpy(&word, text + i, 8);
            if ((word & 0x8080808080808080ull) == 0) {
                i += 8;
                continue;
            }
        }
        if (text[i] < 0x80) {
            ++i;
            continue;
        }
        const int length = sequenceLength(text + i, size - i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

/// Appends the bytes, each byte for which `special` holds replaced by what
/// `escape` appends.
template <class Special, class Escape>
void appendEscaped(QByteArray& out, QByteArrayView text, Special special, Escape escape) {
    const char* start = text.data();
    const char* const end = start + text.size();
    for (const char* p = start; p != end; ++p) {
        if (!special(static_cast<unsigned char>(*p)))
            continue;
        out.append(start, p - start);
        escape(out, static_cast<unsigned char>(*p));
        start = p + 1;
    }
    out.append(start, end - start);
}

void appendTsvField(QByteArray& out, QByteArrayView text) {
    appendEscaped(
        out, text, [](unsigned char c) { return c == '\\' || c == '\t' || c == '\r' || c == '\n'; },
        [](QByteArray& to, unsigned char c) {
            to.append('\\');
            to.append(c == '\\' ? '\\' : c == '\t' ? 't' : c == '\r' ? 'r' : 'n');
        });
}

void appendCsvField(QByteArray& out, QByteArrayView text) {
    const bool quoted = std::any_of(text.begin(), text.end(),
                                    [](char c) { return c == ',' || c == '"' || c == '\n' || c == '\r'; });
    if (!quoted) {
        out.append(text);
        return;
    }
    out.append('"');
    appendEscaped(
        out, text, [](unsigned char c) { return c == '"'; },
        [](QByteArray& to, unsigned char) { to.append("\"\""); });
    out.append('"');
}

/// A JSON string as Qt's JSON writer writes it: quotes, backslashes and
/// control characters escaped, everything else as it stands.
void appendJsonString(QByteArray& out, QByteArrayView text) {
    static const char kHex[] = "0123456789abcdef";
    out.append('"');
    appendEscaped(
        out, text, [](unsigned char c) { return c < 0x20 || c == '"' || c == '\\'; },
        [](QByteArray& to, unsigned char c) {
            to.append('\\');
            switch (c) {
            case '"':
                to.append('"');
                break;
            case '\\':
                to.append('\\');
                break;
            case '\b':
                to.append('b');
                break;
            case '\f':
                to.append('f');
                break;
            case '\n':
                to.append('n');
                break;
            case '\r':
                to.append('r');
                break;
            case '\t':
                to.append('t');
                break;
            default:
                to.append("u00");
                to.append(kHex[c >> 4]);
                to.append(kHex[c & 0xF]);
            }
        });
    out.append('"');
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
        m_buffer.append("[\n");
        return;
    }
    for (size_t c = 0; c < m_names.size(); ++c)
        appendValue(int(c), m_names[c]);
    m_buffer.append(m_kind == Kind::Tsv ? "\n" : "\r\n");
}

void Writer::addRow(std::span<const std::optional<QByteArrayView>> stored) {
    startRow();
    for (size_t c = 0; c < stored.size() && c < m_names.size(); ++c) {
        std::optional<QByteArrayView> value = stored[c];
        // The catalogue reads an empty stored text as no value at all.
        if (value && value->isEmpty())
            value.reset();
        if (value && !readsUnchanged(*value)) {
            m_texts[c] = QString::fromUtf8(*value).toUtf8();
            value = QByteArrayView(m_texts[c]);
        }
        appendValue(int(c), value);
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
        appendValue(int(c), QByteArrayView(m_texts[c]));
    }
    endRow();
}

void Writer::startRow() {
    m_values.assign(m_values.size(), std::nullopt);
    if (m_kind == Kind::Json)
        m_buffer.append(m_rows > 0 ? ",\n    {\n" : "    {\n");
}

void Writer::appendValue(int column, std::optional<QByteArrayView> utf8) {
    switch (m_kind) {
    case Kind::Tsv:
        if (column > 0)
            m_buffer.append('\t');
        if (utf8)
            appendTsvField(m_buffer, *utf8);
        break;
    case Kind::Csv:
        if (column > 0)
            m_buffer.append(',');
        if (utf8)
            appendCsvField(m_buffer, *utf8);
        break;
    case Kind::Json:
        m_values[column] = utf8;
        break;
    }
}

void Writer::endRow() {
    switch (m_kind) {
    case Kind::Tsv:
        m_buffer.append('\n');
        break;
    case Kind::Csv:
        m_buffer.append("\r\n");
        break;
    case Kind::Json:
        for (size_t k = 0; k < m_keyOrder.size(); ++k) {
            const int column = m_keyOrder[k];
            m_buffer.append("        \"");
            m_buffer.append(m_names[column]);
            m_buffer.append("\": ");
            if (m_values[column])
                appendJsonString(m_buffer, *m_values[column]);
            else
                m_buffer.append("null");
            m_buffer.append(k + 1 < m_keyOrder.size() ? ",\n" : "\n");
        }
        m_buffer.append("    }");
        break;
    }
    ++m_rows;
    flushWhenFull();
}

void Writer::flushWhenFull() {
    // The first row goes out at once, the rest in large pieces.
    if (m_buffer.size() < kPieceSize && m_rows > 1)
        return;
    m_sink(m_buffer);
    m_buffer.resize(0);
}

void Writer::finish() {
    if (m_kind == Kind::Json)
        m_buffer.append(m_rows > 0 ? "\n]\n" : "]\n");
    if (!m_buffer.isEmpty())
        m_sink(m_buffer);
    m_buffer.resize(0);
}

QByteArray format(Kind kind, const QStringList& columns, const QList<QStringList>& rows) {
    QByteArray out;
    Writer writer(kind, columns, [&](QByteArrayView piece) { out.append(piece); });
    for (const QStringList& row : rows)
        writer.addRow(std::span<const QString>(row.constData(), size_t(row.size())));
    writer.finish();
    return out;
}

QByteArray tsvLine(const QStringList& values) {
    QByteArray line;
    for (qsizetype c = 0; c < values.size(); ++c) {
        if (c > 0)
            line.append('\t');
        appendTsvField(line, values[c].toUtf8());
    }
    line.append('\n');
    return line;
}

} // namespace RowFormat
