#include "catalogue/core/FindCriterion.h"

#include "catalogue/core/EngineError.h"

namespace {

[[noreturn]] void refuse() {
    throw EngineError(QStringLiteral("Arguments are of the wrong type, are out of acceptable range, or are "
                                     "in conflict with one another."));
}

void skipSpaces(const QString& text, qsizetype& at) {
    while (at < text.size() && text[at].isSpace())
        ++at;
}

QString readName(const QString& text, qsizetype& at) {
    skipSpaces(text, at);
    if (at < text.size() && text[at] == u'[') {
        const qsizetype close = text.indexOf(u']', at);
        if (close < 0)
            refuse();
        const QString name = text.mid(at + 1, close - at - 1);
        at = close + 1;
        return name;
    }
    const qsizetype start = at;
    while (at < text.size() && (text[at].isLetterOrNumber() || text[at] == u'_'))
        ++at;
    return text.mid(start, at - start);
}

QString readOperator(const QString& text, qsizetype& at) {
    skipSpaces(text, at);
    if (at < text.size() && text[at] == u'=') {
        ++at;
        return QStringLiteral("=");
    }
    const qsizetype start = at;
    while (at < text.size() && text[at].isLetter())
        ++at;
    return text.mid(start, at - start).toLower();
}

/// A quoted literal: '...' or "..." with the quote doubled inside.
QString readLiteral(const QString& text, qsizetype& at) {
    skipSpaces(text, at);
    if (at >= text.size() || (text[at] != u'\'' && text[at] != u'"'))
        refuse();
    const QChar quote = text[at++];
    QString value;
    while (true) {
        if (at >= text.size())
            refuse(); // unterminated
        if (text[at] == quote) {
            if (at + 1 < text.size() && text[at + 1] == quote) {
                value += quote;
                at += 2;
                continue;
            }
            ++at;
            return value;
        }
        value += text[at++];
    }
}

} // namespace

FindCriterion FindCriterion::parse(const QString& criterion) {
    qsizetype at = 0;
    const QString column = readName(criterion, at);
    const QString op = readOperator(criterion, at);
    const QString literal = readLiteral(criterion, at);
    skipSpaces(criterion, at);
    if (column.isEmpty() || at != criterion.size() ||
        (op != QLatin1String("like") && op != QLatin1String("=")))
        refuse();
    const QByteArray utf8 = literal.toUtf8();
    if (op == QLatin1String("like"))
        return {column, LikePattern(utf8, "*%", 0)};
    return {column, LikePattern(utf8, "", 0)};
}

QString FindCriterion::containing(const QString& column, const QString& text) {
    QString quoted = text;
    quoted.replace(u'\'', QStringLiteral("''"));
    return QStringLiteral("%1 like '*%2*'").arg(column, quoted);
}
