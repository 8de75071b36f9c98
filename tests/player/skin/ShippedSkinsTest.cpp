// The skins the program ships: the half and small views cut the face at a
// height of their own, and a display, label or button cut through the middle
// there shows half its characters.
#include "TestHome.h"
#include "player/skin/core/SkinReader.h"

#include <QFile>
#include <QRect>
#include <gtest/gtest.h>

namespace {

// Top and height of an element's area; "D" keeps its size after the place of
// its characters in the resource bitmap.
std::pair<int, int> verticalExtent(const SkinElement& e) {
    if (e.letter == QLatin1Char('D'))
        return {e.number(1), e.number(5)};
    return {e.number(1), e.number(3)};
}

} // namespace

TEST(ShippedSkins, TheSmallerViewsNeverCutAnElementInHalf) {
    for (const char* name : {"default.skin", "skins/pebble/pebble.skin"}) {
        QFile file(TestHome::builtProgramFolder() + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        SkinReader reader(file.readAll());
        ASSERT_TRUE(reader.readHeader()) << name;
        const std::optional<SkinLayout> layout = reader.readLayout();
        ASSERT_TRUE(layout) << name;
        ASSERT_TRUE(reader.readOptions()) << name;
        const SkinElements read = reader.readElements([](const QString&) { return false; });
        for (const SkinElement& e : read.elements) {
            if (e.letter != QLatin1Char('D') && e.letter != QLatin1Char('L') && e.letter != QLatin1Char('B'))
                continue;
            const auto [top, height] = verticalExtent(e);
            for (int view = 1; view <= 2; ++view) {
                const int cut = layout->sizes[view].height();
                EXPECT_FALSE(top < cut && top + height > cut)
                    << name << ": " << e.letter.toLatin1() << e.index << " in view " << view;
            }
        }
    }
}

// The clock's display draws "hh:mm" in its first five cells and leaves the
// rest blank for label 9's AM or PM; the label must not cover those digits.
TEST(ShippedSkins, TheAmPmLabelLeavesTheClockDigitsClear) {
    for (const char* name : {"default.skin", "skins/pebble/pebble.skin"}) {
        QFile file(TestHome::builtProgramFolder() + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        SkinReader reader(file.readAll());
        ASSERT_TRUE(reader.readHeader() && reader.readLayout() && reader.readOptions()) << name;
        const SkinElements read = reader.readElements([](const QString&) { return true; });
        const SkinElement* clock = nullptr;
        const SkinElement* amPm = nullptr;
        for (const SkinElement& e : read.elements) {
            if (e.letter == QLatin1Char('D') && e.index == 3)
                clock = &e;
            if (e.letter == QLatin1Char('L') && e.index == 9)
                amPm = &e;
        }
        if (!clock || !amPm)
            continue;
        const QRect digits(clock->number(0), clock->number(1), 5 * clock->number(4), clock->number(5));
        const QRect label(amPm->number(0), amPm->number(1), amPm->number(2), amPm->number(3));
        EXPECT_FALSE(digits.intersects(label)) << name;
    }
}
