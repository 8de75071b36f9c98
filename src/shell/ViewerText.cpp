#include "shell/ViewerText.h"

#include "platform/Windows1252.h"

#include <QList>
#include <QSet>

namespace ViewerText {

namespace {

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int hexValue(char c) {
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

/// Groups whose content is not text of the document.
const QSet<QByteArray>& skippedDestinations() {
    static const QSet<QByteArray> names{"fonttbl",
                                        "colortbl",
                                        "stylesheet",
                                        "info",
                                        "pict",
                                        "object",
                                        "header",
                                        "footer",
                                        "headerl",
                                        "headerr",
                                        "footerl",
                                        "footerr",
                                        "listtable",
                                        "listoverridetable",
                                        "rsidtbl",
                                        "themedata",
                                        "colorschememapping",
                                        "datastore",
                                        "latentstyles",
                                        "generator",
                                        "xmlnstbl",
                                        "filetbl",
                                        "revtbl"};
    return names;
}

/// Walks an RTF document once, keeping per group whether its text is shown
/// and how many fallback characters follow a "\u" character.
class RtfReader {
public:
    explicit RtfReader(const QByteArray& rtf) : m_in(rtf) {}

    QString read() {
        while (m_pos < m_in.size()) {
            const char c = m_in[m_pos++];
            if (c == '{') {
                m_groups.append(group());
            } else if (c == '}') {
                if (m_groups.size() > 1)
                    m_groups.removeLast();
            } else if (c == '\\') {
                controlSymbolOrWord();
            } else if (c != '\r' && c != '\n') {
                text(windows1252::toChar(static_cast<unsigned char>(c)));
            }
        }
        return m_out;
    }

private:
    struct Group {
        bool skip = false;
        int fallbackCount = 1;
    };

    Group& group() { return m_groups.last(); }

    void text(QChar ch) {
        if (m_pendingFallback > 0) {
            --m_pendingFallback;
            return;
        }
        if (!group().skip)
            m_out.append(ch);
    }

    void controlSymbolOrWord() {
        if (m_pos >= m_in.size())
            return;
        const char c = m_in[m_pos];
        if (isLetter(c)) {
            controlWord();
            return;
        }
        ++m_pos;
        switch (c) {
        case '\'':
            hexByte();
            break;
        case '*':
            group().skip = true;
            break;
        case '~':
            text(QChar(0x00A0));
            break;
        case '_':
            text(QLatin1Char('-'));
            break;
        case '\r':
        case '\n':
            text(QLatin1Char('\n'));
            break;
        case '-':
            break; // an optional hyphen is not shown
        default:
            text(QLatin1Char(c)); // "\\", "\{", "\}"
        }
    }

    void hexByte() {
        const int high = m_pos < m_in.size() ? hexValue(m_in[m_pos]) : -1;
        const int low = m_pos + 1 < m_in.size() ? hexValue(m_in[m_pos + 1]) : -1;
        if (high < 0)
            return;
        if (low < 0) {
            ++m_pos; // a cut-off escape stands for nothing
            return;
        }
        m_pos += 2;
        text(windows1252::toChar(static_cast<unsigned char>(high * 16 + low)));
    }

    void controlWord() {
        const qsizetype start = m_pos;
        while (m_pos < m_in.size() && isLetter(m_in[m_pos]))
            ++m_pos;
        const QByteArray word = m_in.mid(start, m_pos - start);
        bool hasParameter = false;
        int parameter = 0;
        const qsizetype numberStart = m_pos;
        if (m_pos < m_in.size() && m_in[m_pos] == '-')
            ++m_pos;
        while (m_pos < m_in.size() && isDigit(m_in[m_pos]))
            ++m_pos;
        if (m_pos > numberStart) {
            parameter = m_in.mid(numberStart, m_pos - numberStart).toInt(&hasParameter);
        }
        if (m_pos < m_in.size() && m_in[m_pos] == ' ')
            ++m_pos;
        apply(word, hasParameter ? parameter : 1);
    }

    void apply(const QByteArray& word, int parameter) {
        if (word == "par" || word == "line" || word == "row" || word == "page" || word == "sect")
            text(QLatin1Char('\n'));
        else if (word == "tab" || word == "cell")
            text(QLatin1Char('\t'));
        else if (word == "uc")
            group().fallbackCount = qMax(0, parameter);
        else if (word == "u")
            unicode(parameter);
        else if (word == "emdash")
            text(QChar(0x2014));
        else if (word == "endash")
            text(QChar(0x2013));
        else if (word == "bullet")
            text(QChar(0x2022));
        else if (word == "lquote")
            text(QChar(0x2018));
        else if (word == "rquote")
            text(QChar(0x2019));
        else if (word == "ldblquote")
            text(QChar(0x201C));
        else if (word == "rdblquote")
            text(QChar(0x201D));
        else if (word == "bin")
            m_pos = qMin(m_in.size(), m_pos + qMax(0, parameter)); // raw bytes of a picture
        else if (skippedDestinations().contains(word))
            group().skip = true;
    }

    void unicode(int parameter) {
        // Negative values stand for code units above 32767.
        const char16_t unit = static_cast<char16_t>(parameter < 0 ? parameter + 65536 : parameter);
        m_pendingFallback = 0;
        if (!group().skip)
            m_out.append(QChar(unit));
        m_pendingFallback = group().fallbackCount;
    }

    const QByteArray& m_in;
    qsizetype m_pos = 0;
    QList<Group> m_groups{Group{}};
    int m_pendingFallback = 0;
    QString m_out;
};

} // namespace

bool isRtf(const QByteArray& bytes) {
    QByteArray head = bytes.left(16);
    if (head.startsWith("\xEF\xBB\xBF"))
        head.remove(0, 3);
    return head.trimmed().startsWith("{\\rtf");
}

QString rtfToPlainText(const QByteArray& rtf) {
    return RtfReader(rtf).read();
}

QString decodePlainText(const QByteArray& bytes) {
    return windows1252::decodeUtf8OrWindows1252(bytes);
}

QString fromBytes(const QByteArray& bytes) {
    return isRtf(bytes) ? rtfToPlainText(bytes) : decodePlainText(bytes);
}

} // namespace ViewerText
