#pragma once

#include "player/skin/core/SkinRecords.h"

#include <QList>
#include <QRect>
#include <QString>
#include <QTime>
#include <QVariant>

/// How leading zeros of a digit-font text turn into blank cells.
enum class Blanking { None, FirstCharacter, LeadingZeros };

/// The text a display shows for a value, by its length code.
struct DisplayText {
    QString text;
    Blanking blanking = Blanking::LeadingZeros;
    /// Length code 8 only: the caption of label 9 (AM/PM marker or blanks).
    std::optional<QString> marker;
};

/// The clock's view of the time of day for length code 8.
struct ClockFormat {
    QTime now;
    /// 0: 12-hour clock with AM/PM; any other value: 24-hour clock.
    int timeFmt = 0;
    QString amText = QStringLiteral("AM");
    QString pmText = QStringLiteral("PM");
};

/// Formats value by the display's length code. Numeric codes take the
/// leading number of a text value. Code 9 takes a number as seconds.
DisplayText formatDisplayValue(int length, const QVariant& value, const ClockFormat& clock);

/// The scrolling title: when text is longer than length, the part of
/// text + "  *  " + text from scrollStart on, and scrollStart moves one on;
/// otherwise the text, and scrollStart goes back to 1.
QString scrollTitle(const QString& text, int length, int& scrollStart);

/// One block copy of a display: the source rectangle in the resource bitmap
/// and the horizontal offset of its target from the display's left edge.
struct DisplayCell {
    QRect source;
    int x = 0;
    bool operator==(const DisplayCell&) const = default;
};

/// The cells that draw text in the display's font (kinds 0 to 3; other
/// kinds draw nothing).
QList<DisplayCell> layoutDisplayCells(const DigitDef& def, const QString& text, Blanking blanking);

/// The (row, column) of a character of the symbol font.
QPoint symbolCell(QChar c);
