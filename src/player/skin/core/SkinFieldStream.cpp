#include "player/skin/core/SkinFieldStream.h"

#include <QStringDecoder>

namespace {

bool isBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}
bool isLineEnd(QChar c) {
    return c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

// The code points of bytes 0x80 to 0x9F in Windows-1252; the five undefined
// bytes keep their Latin-1 value.
constexpr char16_t kHighControls[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

QString SkinFieldStream::decode(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    text.clear();
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        text.append(value >= 0x80 && value < 0xA0 ? QChar(kHighControls[value - 0x80]) : QChar(value));
    }
    return text;
}

SkinFieldStream::SkinFieldStream(const QByteArray& bytes) : m_text(decode(bytes)) {
    if (m_text.startsWith(QChar(0xFEFF)))
        m_text.remove(0, 1);
}

bool SkinFieldStream::atEnd() const {
    for (qsizetype i = m_pos; i < m_text.size(); ++i) {
        if (!isBlank(m_text[i]) && !isLineEnd(m_text[i]))
            return false;
    }
    return true;
}

void SkinFieldStream::skipBlanks() {
    while (m_pos < m_text.size() && isBlank(m_text[m_pos]))
        ++m_pos;
}

std::optional<QString> SkinFieldStream::next() {
    // A field starting a line may be preceded by blank lines.
    if (!m_midLine) {
        while (m_pos < m_text.size() && (isBlank(m_text[m_pos]) || isLineEnd(m_text[m_pos])))
            ++m_pos;
    } else {
        skipBlanks();
    }
    if (m_pos >= m_text.size())
        return std::nullopt;
    const QString field = m_text[m_pos] == QLatin1Char('"') ? readQuoted() : readUnquoted();
    finishField();
    return field;
}

QString SkinFieldStream::readUnquoted() {
    const qsizetype start = m_pos;
    while (m_pos < m_text.size() && m_text[m_pos] != QLatin1Char(',') && !isLineEnd(m_text[m_pos]))
        ++m_pos;
    return m_text.mid(start, m_pos - start).trimmed();
}

QString SkinFieldStream::readQuoted() {
    ++m_pos;
    const qsizetype start = m_pos;
    while (m_pos < m_text.size() && m_text[m_pos] != QLatin1Char('"') && !isLineEnd(m_text[m_pos]))
        ++m_pos;
    const QString field = m_text.mid(start, m_pos - start);
    if (m_pos < m_text.size() && m_text[m_pos] == QLatin1Char('"'))
        ++m_pos;
    // Anything between the closing quote and the end of the field is dropped.
    while (m_pos < m_text.size() && m_text[m_pos] != QLatin1Char(',') && !isLineEnd(m_text[m_pos]))
        ++m_pos;
    return field;
}

// Consumes the comma or the line end that ended the field.
void SkinFieldStream::finishField() {
    if (m_pos < m_text.size() && m_text[m_pos] == QLatin1Char(',')) {
        ++m_pos;
        m_midLine = true;
        return;
    }
    if (m_pos < m_text.size() && m_text[m_pos] == QLatin1Char('\r'))
        ++m_pos;
    if (m_pos < m_text.size() && m_text[m_pos] == QLatin1Char('\n'))
        ++m_pos;
    m_midLine = false;
}

QString SkinFieldStream::restOfLine() {
    if (!m_midLine)
        return {};
    return wholeLine().value_or(QString());
}

std::optional<QString> SkinFieldStream::wholeLine() {
    if (m_pos >= m_text.size())
        return std::nullopt;
    const qsizetype start = m_pos;
    while (m_pos < m_text.size() && !isLineEnd(m_text[m_pos]))
        ++m_pos;
    const QString line = m_text.mid(start, m_pos - start);
    if (m_pos < m_text.size() && m_text[m_pos] == QLatin1Char('\r'))
        ++m_pos;
    if (m_pos < m_text.size() && m_text[m_pos] == QLatin1Char('\n'))
        ++m_pos;
    m_midLine = false;
    return line;
}
