// The skins the program ships: their views, placement, keys and sliders.
#include "../PlayerFixture.h"
#include "FakeServices.h"
#include "TestHome.h"
#include "player/core/PlayerSettings.h"
#include "player/frmRondel.h"
#include "player/skin/core/SkinReader.h"
#include "player/skin/core/SkinRecords.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QRect>
#include <QTest>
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

// The half and small views cut the face at a height of their own; a display,
// label or button cut through the middle there shows half its characters.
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

namespace {

// The shipped skins on a player window started as the main window starts it.
class ShippedSkinPlayer : public PlayerFixture {
protected:
    ShippedSkinPlayer() : PlayerFixture(Player::None) {}
    static QString skinFile(const char* name) {
        return TestHome::builtProgramFolder() + QLatin1Char('/') + QLatin1String(name);
    }
    void start(const char* skin) {
        delete player;
        PlayerSettings::put(QStringLiteral("Skin"), skinFile(skin));
        player = new frmRondel;
        player->Form_Load();
    }
};

const char* const kShipped[] = {"default.skin", "skins/pebble/pebble.skin"};

} // namespace

TEST_F(ShippedSkinPlayer, ASavedPositionWinsOverThePlacementCode) {
    for (const char* skin : kShipped) {
        SCOPED_TRACE(skin);
        start(skin);
        const QPoint placedBySkin = player->pos();
        const QPoint saved = placedBySkin == QPoint(30, 20) ? QPoint(40, 25) : QPoint(30, 20);
        PlayerSettings::put(QStringLiteral("X"), QString::number(qRound(saved.x() * player->face().TwipX)));
        PlayerSettings::put(QStringLiteral("Y"), QString::number(qRound(saved.y() * player->face().TwipY)));

        // Save Window Position on: the saved place; off: the skin places it.
        PlayerSettings::put(QStringLiteral("WinSavePos"), QStringLiteral(" 1"));
        start(skin);
        EXPECT_EQ(player->pos(), saved);
        PlayerSettings::put(QStringLiteral("WinSavePos"), QStringLiteral(" 0"));
        start(skin);
        EXPECT_EQ(player->pos(), placedBySkin);
        EXPECT_TRUE(fakes.dialogs.messages.isEmpty());
    }
}

TEST_F(ShippedSkinPlayer, TheSpaceBarRunsNoButton) {
    for (const char* skin : kShipped) {
        SCOPED_TRACE(skin);
        start(skin);
        const QSize size = player->size();
        QTest::keyClick(player.get(), Qt::Key_Space);
        player->Form_KeyPress(' ');
        EXPECT_EQ(player->size(), size);
        EXPECT_EQ(player->face().HFlag, 0);
        EXPECT_EQ(player->face().Small, 0);
        for (int n = 1; n <= 40; ++n) {
            if (!player->face().Btn[n]->isHidden()) {
                EXPECT_NE(player->skin().BtnKey[n], QLatin1Char(' ')) << "button " << n;
            }
        }
    }
}

TEST_F(ShippedSkinPlayer, APressOnThePositionTrackSeeksThere) {
    for (const char* skin : kShipped) {
        SCOPED_TRACE(skin);
        start(skin);
        QFile song(home.file(QStringLiteral("song.mp3")));
        ASSERT_TRUE(song.open(QIODevice::WriteOnly));
        song.write("not really sound");
        song.close();
        fakes.mediaUnits.lengths[song.fileName()] = 60000;
        player->playlist().AddName = player->playlist().AddPath = player->playlist().AddTitle =
            song.fileName();
        player->PlAddEntry();
        player->playback().TNum = 1;
        player->PlayIt();
        ASSERT_FALSE(player->face().iSlider[1]->isHidden());

        // Three quarters along the track, far from the knob at its start.
        const SliderDefinition& def = player->skin().SliderDef[1];
        const QPoint at(def.X + def.TravelX * 3 / 4 + def.W / 2, def.Y + def.H / 2);
        const QPoint windowAt = player->pos();
        QTest::mousePress(player.get(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(player.get(), Qt::LeftButton, {}, at);
        EXPECT_NEAR(double(player->engine().MMControl[player->playback().PlayUnit]->position()), 45000.0,
                    60000.0 / def.TravelX);
        EXPECT_EQ(player->face().iSlider[1]->x(), def.X + def.TravelX * 3 / 4);
        EXPECT_FALSE(player->buttonInput().DragFlag);
        EXPECT_EQ(player->pos(), windowAt);
        player->PlClear();
    }
}
