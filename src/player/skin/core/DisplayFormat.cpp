#include "player/skin/core/DisplayFormat.h"

#include "player/core/PlayerSettings.h"

#include <cmath>

namespace {

double numberOf(const QVariant& value) {
    if (value.typeId() == QMetaType::QString)
        return leadingNumber(value.toString());
    return value.toDouble();
}

// A number padded with zeros: at least minDigits integer digits, decimals
// digits after the point, rounded half away from zero.
QString zeroPadded(double value, int minDigits, int decimals = 0) {
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(std::fabs(value) * scale) / scale;
    QString digits = QString::number(rounded, 'f', decimals);
    const qsizetype point = digits.indexOf(QLatin1Char('.'));
    const qsizetype integerDigits = point < 0 ? digits.size() : point;
    if (integerDigits < minDigits)
        digits.prepend(QString(minDigits - integerDigits, QLatin1Char('0')));
    return value < 0 && rounded != 0 ? QLatin1Char('-') + digits : digits;
}

QString textOf(const QVariant& value) {
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return QString::number(value.toDouble(), 'g', 15);
    return value.toString();
}

QString hoursMinutesSeconds(const QVariant& value) {
    if (value.typeId() == QMetaType::QTime)
        return value.toTime().toString(QStringLiteral("hh:mm:ss"));
    const long long total = std::llround(numberOf(value));
    const long long seconds = ((total % 86400) + 86400) % 86400;
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

DisplayText timeOfDay(const ClockFormat& clock) {
    const QTime now = clock.now;
    if (clock.timeFmt == 0) {
        const int hour12 = now.hour() % 12 == 0 ? 12 : now.hour() % 12;
        const QString designator = now.hour() < 12 ? clock.amText : clock.pmText;
        const QString full = QStringLiteral("%1:%2 ")
                                 .arg(hour12, 2, 10, QLatin1Char('0'))
                                 .arg(now.minute(), 2, 10, QLatin1Char('0')) +
                             designator;
        return {full.left(5), Blanking::LeadingZeros, full.mid(6)};
    }
    const QString full = now.toString(QStringLiteral("hh:mm")) + QStringLiteral("    ");
    return {full.left(5), Blanking::None, QStringLiteral("   ")};
}

} // namespace

DisplayText formatDisplayValue(int length, const QVariant& value, const ClockFormat& clock) {
    if (length == 0) {
        const double seconds = numberOf(value);
        const long long minutes = std::llround(std::nearbyint(seconds)) / 60;
        const double rest = std::nearbyint(seconds - 60.0 * double(minutes));
        return {zeroPadded(double(minutes), 2) + QLatin1Char(':') + zeroPadded(rest, 2),
                Blanking::FirstCharacter,
                {}};
    }
    if (length >= 1 && length <= 6)
        return {zeroPadded(numberOf(value), length), Blanking::LeadingZeros, {}};
    if (length == 7)
        return {zeroPadded(numberOf(value), 3, 1), Blanking::LeadingZeros, {}};
    if (length == 8)
        return timeOfDay(clock);
    if (length == 9)
        return {hoursMinutesSeconds(value), Blanking::LeadingZeros, {}};
    return {textOf(value), Blanking::LeadingZeros, {}};
}

QString scrollTitle(const QString& text, int length, int& scrollStart) {
    if (text.size() <= length) {
        scrollStart = 1;
        return text;
    }
    if (scrollStart > text.size() + 4 || scrollStart < 1)
        scrollStart = 1;
    const QString shown = (text + QStringLiteral("  *  ") + text).mid(scrollStart - 1);
    ++scrollStart;
    return shown;
}

QPoint symbolCell(QChar c) {
    static const QString punctuation = QStringLiteral(":()-'!_+\\/[]^&%.=$#");
    const char16_t u = c.unicode();
    if (u >= 'A' && u <= 'Z')
        return {0, u - 'A'};
    if (u >= '0' && u <= '9')
        return {1, u - '0'};
    if (u == '"')
        return {0, 27};
    if (u == '@')
        return {0, 8};
    if (u == '?')
        return {2, 3};
    if (u == '*')
        return {2, 4};
    const qsizetype at = punctuation.indexOf(c);
    if (at >= 0)
        return {1, int(12 + at)};
    return {0, 29}; // the blank cell, for the space and everything else
}

namespace {

QList<DisplayCell> digitCells(const DigitDef& def, const QString& text, Blanking blanking) {
    QList<DisplayCell> cells;
    bool blanking_ = blanking != Blanking::None;
    int x = 0;
    for (QChar c : text) {
        if (c == QLatin1Char('0') && blanking_)
            c = QLatin1Char(' ');
        int cell = 10;
        int width = def.CW;
        if (c.isDigit() && c.unicode() <= '9') {
            cell = c.unicode() - '0';
            blanking_ = false;
        } else if (c == QLatin1Char('.') || c == QLatin1Char(':')) {
            cell = c == QLatin1Char('.') ? 11 : 12;
            width = def.SepW;
        }
        if (blanking == Blanking::FirstCharacter)
            blanking_ = false;
        cells.append({QRect(def.SX + cell * def.CW, def.SY, width, def.CH), x});
        x += width + def.Gap;
    }
    return cells;
}

// The grid holds codes 32 to 127 only. Titles with accented letters and
// typographic dashes or quotes are common; they are drawn as their plain
// letter or sign rather than as a gap. What has no plain form stays a space.
int gridCode(QChar c) {
    if (c.unicode() >= 32 && c.unicode() <= 127)
        return c.unicode();
    switch (c.unicode()) {
    case 0x2010:
    case 0x2011:
    case 0x2012:
    case 0x2013:
    case 0x2014:
    case 0x2212:
        return '-';
    case 0x2018:
    case 0x2019:
    case 0x201A:
    case 0x2032:
        return '\'';
    case 0x201C:
    case 0x201D:
    case 0x201E:
    case 0x2033:
        return '"';
    default:
        break;
    }
    const QString plain = QString(c).normalized(QString::NormalizationForm_KD);
    const char16_t base = plain.isEmpty() ? 0 : plain[0].unicode();
    return base > 32 && base < 127 ? base : 32;
}

QList<DisplayCell> gridCells(const DigitDef& def, const QString& text, bool symbols) {
    QList<DisplayCell> cells;
    int x = 0;
    for (int i = 0; i < def.Length; ++i) {
        const QChar c = i < text.size() ? text[i] : QLatin1Char(' ');
        QPoint cell; // (row, column)
        if (symbols) {
            cell = symbolCell(c);
        } else {
            const int code = gridCode(c);
            cell = QPoint(code / 16 - 2, code % 16);
        }
        cells.append({QRect(def.SX + cell.y() * def.CW, def.SY + cell.x() * def.CH, def.CW, def.CH), x});
        x += def.CW + def.Gap;
    }
    return cells;
}

} // namespace

QList<DisplayCell> layoutDisplayCells(const DigitDef& def, const QString& text, Blanking blanking) {
    switch (def.Font) {
    case 0:
        return digitCells(def, text, blanking);
    case 1:
        return gridCells(def, text, false);
    case 2:
        return gridCells(def, text.toUpper(), false);
    case 3:
        return gridCells(def, text.toUpper(), true);
    default:
        return {};
    }
}
