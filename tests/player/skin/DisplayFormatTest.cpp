// Values to display texts and texts to font cells.
#include "player/skin/core/DisplayFormat.h"

#include <gtest/gtest.h>

namespace {

ClockFormat clockAt(int hour, int minute, int timeFmt) {
    return {QTime(hour, minute), timeFmt, "AM", "PM"};
}

// The digit font: cells of width 10, separators 4 wide, at (100, 50).
DigitDef digits(int length) {
    return DigitDef{100, 50, 10, 16, 4, 0, 1, length};
}

// The column (cell number) of each drawn cell of a one-row font.
QList<int> cellNumbers(const QList<DisplayCell>& cells, const DigitDef& def) {
    QList<int> numbers;
    for (const DisplayCell& cell : cells)
        numbers.append((cell.source.x() - def.SX) / def.CW);
    return numbers;
}

} // namespace

TEST(DisplayFormat, TextsByLengthCode) {
    struct Case {
        int length;
        QVariant value;
        ClockFormat clock;
        QString text;
        Blanking blanking;
    };
    const ClockFormat any = clockAt(14, 30, 1);
    const Case cases[] = {
        {0, 65, any, "01:05", Blanking::FirstCharacter},
        {0, 600, any, "10:00", Blanking::FirstCharacter},
        {0, 6000, any, "100:00", Blanking::FirstCharacter},
        {4, 0, any, "0000", Blanking::LeadingZeros},
        {4, 120, any, "0120", Blanking::LeadingZeros},
        {4, 12345, any, "12345", Blanking::LeadingZeros},
        {3, 128.6, any, "129", Blanking::LeadingZeros},
        {3, QStringLiteral("44 kHz"), any, "044", Blanking::LeadingZeros},
        {7, 44.1, any, "044.1", Blanking::LeadingZeros},
        {8, 0, clockAt(8, 5, 0), "08:05", Blanking::LeadingZeros},
        {8, 0, clockAt(20, 5, 0), "08:05", Blanking::LeadingZeros},
        {8, 0, clockAt(0, 30, 0), "12:30", Blanking::LeadingZeros},
        {8, 0, clockAt(8, 5, 1), "08:05", Blanking::None},
        {9, 3725, any, "01:02:05", Blanking::LeadingZeros},
        {12, QStringLiteral("Some title"), any, "Some title", Blanking::LeadingZeros},
    };
    for (const Case& c : cases) {
        const DisplayText shown = formatDisplayValue(c.length, c.value, c.clock);
        EXPECT_EQ(shown.text, c.text) << c.length << " " << c.value.toString().toStdString();
        EXPECT_EQ(shown.blanking, c.blanking) << c.length << " " << c.value.toString().toStdString();
    }
}

TEST(DisplayFormat, ClockMarker) {
    EXPECT_EQ(formatDisplayValue(8, 0, clockAt(8, 5, 0)).marker, QStringLiteral("AM"));
    EXPECT_EQ(formatDisplayValue(8, 0, clockAt(13, 5, 0)).marker, QStringLiteral("PM"));
    EXPECT_EQ(formatDisplayValue(8, 0, clockAt(13, 5, 1)).marker, QStringLiteral("   "));
    EXPECT_FALSE(formatDisplayValue(4, 0, clockAt(13, 5, 1)).marker);
}

TEST(DisplayFormat, DigitFontCells) {
    struct Case {
        const char* name;
        int length;
        QVariant value;
        ClockFormat clock;
        QList<int> cells;
    };
    const ClockFormat any = clockAt(14, 30, 1);
    const Case cases[] = {
        {"length 4, value 0: four blanks", 4, 0, any, {10, 10, 10, 10}},
        {"length 4, value 120: blank, 1, 2, 0", 4, 120, any, {10, 1, 2, 0}},
        {"length 0, 65 seconds: blank, 1, colon, 0, 5", 0, 65, any, {10, 1, 12, 0, 5}},
        {"12-hour clock at 8:05", 8, 0, clockAt(8, 5, 0), {10, 8, 12, 0, 5}},
        {"24-hour clock at 8:05 keeps its zero", 8, 0, clockAt(8, 5, 1), {0, 8, 12, 0, 5}},
        {"one decimal", 7, 44.1, any, {10, 4, 4, 11, 1}},
        {"blanking runs through separators", 9, 65, any, {10, 10, 12, 10, 1, 12, 0, 5}},
    };
    for (const Case& c : cases) {
        const DigitDef def = digits(c.length);
        const DisplayText shown = formatDisplayValue(c.length, c.value, c.clock);
        EXPECT_EQ(cellNumbers(layoutDisplayCells(def, shown.text, shown.blanking), def), c.cells) << c.name;
    }
}

TEST(DisplayFormat, DigitCellGeometry) {
    const DigitDef def = digits(0);
    const QList<DisplayCell> cells = layoutDisplayCells(def, QStringLiteral("1:2"), Blanking::None);
    const QList<DisplayCell> expected{
        {QRect(110, 50, 10, 16), 0}, {QRect(220, 50, 4, 16), 11}, {QRect(120, 50, 10, 16), 16}};
    EXPECT_EQ(cells, expected);
}

TEST(DisplayFormat, CharacterGridAndSymbols) {
    const DigitDef letters{0, 0, 8, 12, 0, 1, 0, 10};
    const QList<DisplayCell> ab = layoutDisplayCells(letters, QStringLiteral("ab"), Blanking::None);
    ASSERT_EQ(ab.size(), 10);
    EXPECT_EQ(ab[0].source, QRect(1 * 8, 4 * 12, 8, 12)); // 'a' = 97: column 1, row 4
    EXPECT_EQ(ab[1].source, QRect(2 * 8, 4 * 12, 8, 12));
    for (int i = 2; i < 10; ++i)
        EXPECT_EQ(ab[i].source, QRect(0, 0, 8, 12)) << i; // the space: row 0, column 0
    EXPECT_EQ(ab[9].x, 9 * 8);

    DigitDef upper = letters;
    upper.Font = 2;
    EXPECT_EQ(layoutDisplayCells(upper, QStringLiteral("ab"), Blanking::None)[0].source,
              QRect(1 * 8, 2 * 12, 8, 12));
    // Outside 32..127 a letter draws as its plain letter, a typographic dash
    // or quote as the plain sign, anything else as the space.
    const struct {
        const char* text;
        DigitDef def;
        QRect cell;
    } outside[] = {
        {"é", letters, QRect(5 * 8, 4 * 12, 8, 12)},  // e = 101
        {"é", upper, QRect(5 * 8, 2 * 12, 8, 12)},    // E = 69
        {"Ö", letters, QRect(15 * 8, 2 * 12, 8, 12)}, // O = 79
        {"\u2014", letters, QRect(13 * 8, 0, 8, 12)}, // - = 45
        {"\u2019", letters, QRect(7 * 8, 0, 8, 12)},  // ' = 39
        {"€", letters, QRect(0, 0, 8, 12)},           {"\u00A0", letters, QRect(0, 0, 8, 12)},
    };
    for (const auto& c : outside)
        EXPECT_EQ(layoutDisplayCells(c.def, QString::fromUtf8(c.text), Blanking::None)[0].source, c.cell)
            << c.text;

    DigitDef symbols = letters;
    symbols.Font = 3;
    symbols.Length = 4;
    const QList<DisplayCell> cells = layoutDisplayCells(symbols, QStringLiteral("z~9%"), Blanking::None);
    EXPECT_EQ(cells[0].source, QRect(25 * 8, 0, 8, 12));
    EXPECT_EQ(cells[1].source, QRect(29 * 8, 0, 8, 12));
    EXPECT_EQ(cells[2].source, QRect(9 * 8, 12, 8, 12));
    EXPECT_EQ(cells[3].source, QRect(26 * 8, 12, 8, 12));

    DigitDef unknown = letters;
    unknown.Font = 4;
    EXPECT_TRUE(layoutDisplayCells(unknown, QStringLiteral("ab"), Blanking::None).isEmpty());
}

TEST(DisplayFormat, SymbolTable) {
    const struct {
        QChar c;
        QPoint cell; // (row, column)
    } cases[] = {{' ', {0, 29}}, {'"', {0, 27}}, {'@', {0, 8}},  {'A', {0, 0}},
                 {'Z', {0, 25}}, {'0', {1, 0}},  {':', {1, 12}}, {'#', {1, 30}},
                 {'.', {1, 27}}, {'?', {2, 3}},  {'*', {2, 4}},  {'a', {0, 29}}};
    for (const auto& c : cases)
        EXPECT_EQ(symbolCell(c.c), c.cell) << QString(c.c).toStdString();
}

TEST(DisplayFormat, ScrollingTitle) {
    const QString title = QStringLiteral("ABCDEFGHIJKLMNOPQRST"); // 20 characters
    int start = 1;
    EXPECT_EQ(scrollTitle(title, 10, start).left(10), QStringLiteral("ABCDEFGHIJ"));
    EXPECT_EQ(scrollTitle(title, 10, start).left(10), QStringLiteral("BCDEFGHIJK"));
    for (int step = 3; step <= 24; ++step)
        scrollTitle(title, 10, start);
    EXPECT_EQ(scrollTitle(title, 10, start).left(10), QStringLiteral("ABCDEFGHIJ"));
    EXPECT_EQ(scrollTitle(QStringLiteral("short"), 10, start), QStringLiteral("short"));
    EXPECT_EQ(start, 1);
}
