#include "player/skin/Placement.h"

#include "../PlayerFixture.h"
#include "platform/gui/WindowRegistry.h"
#include "player/accessories/Pref.h"
#include "player/accessories/frmVisLoader.h"
#include "player/core/PlayerSettings.h"
#include "player/frmRondel.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {

// Work area of 1280 x 1000 pixels below a 40-pixel bar along the top, at 15
// twips per pixel: left 0, top 600, right 19200, bottom 15600 twips.
const QRect kWorkAreaTwips(QPoint(0, 600), QSize(19200, 15000));

TEST(SnapToEdge, TheFourStepsInOrder) {
    const struct {
        QRect window; // twips
        QPoint expected;
        const char* what;
    } cases[] = {
        {{3000, 200, 4000, 2000}, {3000, 0}, "top 200 snaps to 0"},
        {{3000, -200, 4000, 2000}, {3000, 0}, "top -200 snaps to 0"},
        {{3000, 240, 4000, 2000}, {3000, 240}, "top 240 stays"},
        {{3000, -240, 4000, 2000}, {3000, -240}, "top -240 stays"},
        {{100, 3000, 4000, 2000}, {0, 3000}, "left 100 snaps to 0"},
        {{3000, 13500, 4000, 2000}, {3000, 13585}, "bottom 100 above the work area's bottom"},
        {{15400, 3000, 4000, 2000}, {15200, 3000}, "right edge 200 past the work area's right"},
        {{15000, 3000, 4000, 2000}, {15200, 3000}, "right edge 200 inside"},
        {{14960, 3000, 4000, 2000}, {14960, 3000}, "right edge 240 inside stays"},
        {{3000, 700, 4000, 2000}, {3000, 700}, "near the bar but not near 0"},
        {{3000, 100, 4000, 15400}, {3000, 185}, "tall window: first top, then bottom"},
        {{100, 100, 4000, 2000}, {0, 0}, "corner"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Placement::snappedPosition(c.window, kWorkAreaTwips), c.expected) << c.what;
    // A failed work-area query leaves zeros: bottom and right compare with 0.
    EXPECT_EQ(Placement::snappedPosition({3000, -2100, 4000, 2000}, QRect()), QPoint(3000, -2015));
}

class PlacementTest : public PlayerFixture {
protected:
    PlacementTest() {
        player->resize(200, 100);
        player->placement().workAreaPixels = [] { return QRect(0, 40, 1280, 1000); };
    }
};

TEST_F(PlacementTest, WorkAreaIsInTwips) {
    const double scale = 1440.0 / player->screen()->logicalDotsPerInchX();
    const QRect area = player->GetWorkArea();
    EXPECT_EQ(area.left(), 0);
    EXPECT_EQ(area.top(), qRound(40 * scale));
    EXPECT_EQ(area.left() + area.width(), qRound(1280 * scale));
    EXPECT_EQ(area.top() + area.height(), qRound(1040 * scale));
}

TEST_F(PlacementTest, SnapToEdgeMovesOnlyWhenSnapIsOn) {
    if (!Placement::canPlaceWindows())
        GTEST_SKIP() << "windows cannot place themselves here";
    player->move(5, 500);
    player->show();
    player->SnapToEdge(player);
    EXPECT_EQ(player->pos(), QPoint(5, 500));
    playerSettings().WinSnap = 1;
    player->SnapToEdge(player);
    EXPECT_EQ(player->pos(), QPoint(0, 500));
    player->move(1075, 500); // right edge 5 pixels short of the work area's right
    player->SnapToEdge(player);
    EXPECT_EQ(player->pos(), QPoint(1080, 500));
}

TEST_F(PlacementTest, ActivationRestoresOnTopForAnyNonZeroSetting) {
    player->show();
    for (int setting : {1, -1, 0}) {
        playerSettings().WinOnTop = setting;
        QEvent activation(QEvent::WindowActivate); // what the window system sends
        QApplication::sendEvent(player, &activation);
        EXPECT_EQ(bool(player->windowFlags() & Qt::WindowStaysOnTopHint), setting != 0) << setting;
        EXPECT_TRUE(player->isVisible());
    }
}

TEST_F(PlacementTest, ShowPrefsReleasesThePlayerOpensModallyAndIsANoOpWhileOpen) {
    player->show();
    playerSettings().WinOnTop = 1;
    player->placement().Form_Activate();
    bool checked = false;
    QTimer::singleShot(0, [&] {
        Pref* pref = Pref::showing();
        ASSERT_NE(pref, nullptr);
        ASSERT_EQ(QApplication::activeModalWidget(), pref);
        EXPECT_TRUE(pref->isModal());
        EXPECT_FALSE(player->windowFlags() & Qt::WindowStaysOnTopHint);
        // A second request while it is open leaves everything alone.
        frmRondel::SetOnTop(player, 1);
        player->ShowPrefs();
        EXPECT_TRUE(player->windowFlags() & Qt::WindowStaysOnTopHint);
        checked = true;
        pref->cmdOK->click();
    });
    player->ShowPrefs();
    EXPECT_TRUE(checked);
    EXPECT_TRUE(player->windowFlags() & Qt::WindowStaysOnTopHint); // WinOnTop came back
}

TEST_F(PlacementTest, MixerStartsTheConfiguredProgramOrSaysWhyNot) {
    player->ShowMixer();
    ASSERT_EQ(fakes.shell.started.size(), 1);
    EXPECT_EQ(fakes.shell.started.last(), QStringList({"pavucontrol"}));
    EXPECT_TRUE(fakes.dialogs.messages.isEmpty());

    PlayerSettings::put("Mixer", "qasmixer");
    fakes.shell.result = false;
    player->ShowMixer();
    EXPECT_EQ(fakes.shell.started.last(), QStringList({"qasmixer"}));
    ASSERT_EQ(fakes.dialogs.messages.size(), 1);
    EXPECT_TRUE(fakes.dialogs.messages.last().text.contains("qasmixer"));
}

TEST_F(PlacementTest, VisualSelectorOpensWithThePlayerReleased) {
    player->show();
    frmRondel::SetOnTop(player, 1);
    player->ShowVisSelect();
    EXPECT_FALSE(player->windowFlags() & Qt::WindowStaysOnTopHint);
    frmVisLoader* selector = windows().find<frmVisLoader>();
    ASSERT_NE(selector, nullptr);
    EXPECT_TRUE(selector->isVisible());
}

} // namespace
