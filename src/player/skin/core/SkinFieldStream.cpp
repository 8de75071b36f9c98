#include "player/skin/core/SkinFieldStream.h"

#include "platform/Windows1252.h"

namespace {

bool isBlank(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}
bool isLineEnd(QChar c) {
    return c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

} // namespace

QString SkinFieldStream::decode(const QByteArray& bytes) {
    return windows1252::decodeUtf8OrWindows1252(bytes);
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
