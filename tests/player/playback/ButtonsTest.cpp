#include "../PlayerFixture.h"
#include "platform/gui/WindowRegistry.h"
#include "player/accessories/frmInfo.h"
#include "player/frmIcon.h"
#include "player/skin/core/SkinRecords.h"

#include <QImage>
#include <QMenu>
#include <QTest>

namespace {

// Buttons 7 (volume down) and 8 (volume up) side by side; their pressed
// images lie in a resource bitmap painted in two colours.
class ButtonsTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        player->resize(300, 150);
        QImage resource(100, 40, QImage::Format_RGB32);
        resource.fill(Qt::blue);
        for (int y = 0; y < 20; ++y)
            for (int x = 50; x < 70; ++x)
                resource.setPixel(x, y, qRgb(255, 0, 0));
        player->face().ResBmp = QPixmap::fromImage(resource);
        placeButton(7, QRect(10, 10, 20, 20), 50, 0);
        placeButton(8, QRect(40, 10, 20, 20), 0, 20);
        player->show();
    }
    void placeButton(int n, const QRect& area, int px, int py) {
        player->face().Btn[n]->setGeometry(area);
        player->face().Btn[n]->show();
        player->skin().BtnPX[n] = px;
        player->skin().BtnPY[n] = py;
    }
    QLabel* pressedImage() const { return player->findChild<QLabel*>(QStringLiteral("TmpBtn")); }
    bool pressedShown() const { return pressedImage() && !pressedImage()->isHidden(); }
    void moveOver(QWidget* widget, QPoint at = {5, 5}) { QTest::mouseMove(widget, at); }
    double volume() const { return fakes.systemVolume.level; }
};

TEST_F(ButtonsTest, WithoutHoverPressShowsThePressedImageAndReleaseIssuesTheCommand) {
    player->skin().CoolFlag = 0;
    moveOver(player->face().Btn[7]);
    EXPECT_FALSE(pressedShown());
    EXPECT_EQ(player->face().Btn[7]->frameShape(), QFrame::NoFrame);

    QTest::mousePress(player->face().Btn[7], Qt::LeftButton, {}, {5, 5});
    ASSERT_TRUE(pressedShown());
    EXPECT_EQ(pressedImage()->geometry(), QRect(10, 10, 20, 20));
    const QImage shown = pressedImage()->pixmap().toImage();
    EXPECT_EQ(shown.size(), QSize(20, 20));
    EXPECT_EQ(shown.pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_DOUBLE_EQ(volume(), 0.5);
    QTest::mouseRelease(player->face().Btn[7], Qt::LeftButton, {}, {5, 5});
    EXPECT_FALSE(pressedShown());
    EXPECT_NEAR(volume(), 0.45, 1e-4);
}

TEST_F(ButtonsTest, ReleaseOutsideTheButtonStillIssuesTheCommand) {
    QTest::mousePress(player->face().Btn[8], Qt::LeftButton, {}, {5, 5});
    // The pressed button keeps the mouse: the release arrives there, far
    // outside its area.
    QTest::mouseRelease(player->face().Btn[8], Qt::LeftButton, {}, {200, 100});
    EXPECT_NEAR(volume(), 0.55, 1e-4);
}

TEST_F(ButtonsTest, HoverModesFollowTheMouse) {
    player->skin().CoolFlag = 1;
    moveOver(player.data(), {200, 100});
    moveOver(player->face().Btn[7]);
    EXPECT_EQ(player->face().Btn[7]->frameShape(), QFrame::Box);
    moveOver(player->face().Btn[8]);
    EXPECT_EQ(player->face().Btn[7]->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(player->face().Btn[8]->frameShape(), QFrame::Box);
    EXPECT_FALSE(pressedShown());
    moveOver(player.data(), {200, 100});
    EXPECT_EQ(player->face().Btn[8]->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(player->buttonInput().LastIndex, 0);

    player->skin().CoolFlag = 2;
    moveOver(player->face().Btn[7]);
    ASSERT_TRUE(pressedShown());
    EXPECT_EQ(pressedImage()->geometry(), player->face().Btn[7]->geometry());
    moveOver(player->face().Btn[8]);
    EXPECT_EQ(pressedImage()->geometry(), player->face().Btn[8]->geometry());
    // A click on the pressed image issues the command of the button under it.
    QTest::mouseClick(pressedImage(), Qt::LeftButton, {}, {5, 5});
    EXPECT_NEAR(volume(), 0.55, 1e-4);
    EXPECT_FALSE(pressedShown());
    moveOver(player->face().Btn[7]);
    moveOver(player.data(), {200, 100});
    EXPECT_FALSE(pressedShown());
}

TEST_F(ButtonsTest, HotKeysMatchTheUpperCaseCharacter) {
    struct Case {
        char key;
        double volume;
    };
    // 7 has a lower-case key, 8 an upper-case one, 9 and 10 no key at all
    // (the space), 45 a key but no hot key role.
    player->skin().BtnKey[7] = QLatin1Char('d');
    player->skin().BtnKey[8] = QLatin1Char('U');
    player->skin().BtnKey[9] = QLatin1Char(' ');
    player->skin().BtnKey[10] = QLatin1Char(' ');
    player->skin().BtnKey[45] = QLatin1Char('Z');
    const Case cases[] = {{'d', 0.5}, {'D', 0.5}, {'u', 0.55}, {'U', 0.55},
                          {'z', 0.5}, {'Z', 0.5}, {' ', 0.0}};
    for (const Case& c : cases) {
        fakes.systemVolume.level = 0.5;
        player->playback().Mute = 0;
        QTest::keyClick(player.data(), c.key);
        EXPECT_NEAR(volume(), c.volume, 1e-4) << c.key;
    }
}

// A click in the playlist gives it the keyboard; the hot keys go on working
// while the arrow keys still move through the list.
TEST_F(ButtonsTest, HotKeysWorkWhileThePlaylistHasTheKeyboard) {
    addTracks({60000, 60000, 60000});
    player->face().PlNames->show();
    player->face().PlNames->setCurrentRow(0);
    player->skin().BtnKey[8] = QLatin1Char('U');
    fakes.systemVolume.level = 0.5;
    QTest::keyClick(player->face().PlNames, 'u');
    EXPECT_NEAR(volume(), 0.55, 1e-4);
    QTest::keyClick(player->face().PlNames, '`');
    EXPECT_TRUE(player->face().Btn[7]->autoFillBackground());
    QTest::keyClick(player->face().PlNames, Qt::Key_Escape);
    EXPECT_FALSE(player->face().Btn[7]->autoFillBackground());
    QTest::keyClick(player->face().PlNames, Qt::Key_Down);
    EXPECT_EQ(player->face().PlNames->currentRow(), 1);
    EXPECT_EQ(player->face().PlNames->count(), 3);
}

TEST_F(ButtonsTest, AuthorKeysShowAndHideTheAreas) {
    QTest::keyClick(player.data(), '`');
    EXPECT_TRUE(player->face().Btn[7]->autoFillBackground());
    EXPECT_TRUE(player->face().Btn[50]->autoFillBackground());
    EXPECT_TRUE(player->face().Lbl[20]->autoFillBackground());
    QTest::keyClick(player.data(), '~');
    EXPECT_EQ(player->face().Btn[3]->frameShape(), QFrame::Box);
    QTest::keyClick(player.data(), Qt::Key_Escape);
    EXPECT_FALSE(player->face().Btn[7]->autoFillBackground());
    EXPECT_FALSE(player->face().Lbl[20]->autoFillBackground());
    EXPECT_EQ(player->face().Btn[3]->frameShape(), QFrame::NoFrame);
}

TEST_F(ButtonsTest, RightClickOnTheBackgroundOpensTheTrayMenu) {
    addTracks({60000});
    player->PlayIt();
    QTest::mouseClick(player.data(), Qt::RightButton, {}, {150, 100});
    ASSERT_NE(player->TrayIcon, nullptr);
    EXPECT_TRUE(player->TrayIcon->mnuPopup->isVisible());
    EXPECT_EQ(player->playback().Playing, -1);
    player->TrayIcon->mnuPopup->hide();
}

TEST_F(ButtonsTest, DraggingTheBackgroundMovesTheWindow) {
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        GTEST_SKIP() << "the compositor moves windows on Wayland";
    player->move(100, 100);
    QTest::mousePress(player.data(), Qt::LeftButton, {}, {150, 100});
    EXPECT_TRUE(player->buttonInput().DragFlag);
    QTest::mouseMove(player.data(), {180, 90});
    EXPECT_EQ(player->pos(), QPoint(130, 90));
    QTest::mouseRelease(player.data(), Qt::LeftButton, {}, {150, 100});
    EXPECT_FALSE(player->buttonInput().DragFlag);
}

TEST_F(ButtonsTest, LabelClicksToggleTheTimeAndOpenTheTrackInformation) {
    player->face().Lbl[1]->setGeometry(100, 50, 40, 15);
    player->face().Lbl[1]->show();
    player->face().Lbl[2]->setGeometry(100, 70, 80, 15);
    player->face().Lbl[2]->show();
    QTest::mouseClick(player->face().Lbl[1], Qt::LeftButton);
    EXPECT_EQ(player->playback().TimeFlag, -1);
    QTest::mouseClick(player->face().Lbl[1], Qt::LeftButton);
    EXPECT_EQ(player->playback().TimeFlag, 0);
    QTest::mouseClick(player->face().Lbl[2], Qt::LeftButton);
    ASSERT_NE(windows().find<frmInfo>(), nullptr);
    EXPECT_TRUE(windows().find<frmInfo>()->isVisible());
}

// Skins show the play time in digit display 1; a click there switches the
// time as label 1 does and does not drag the window.
TEST_F(ButtonsTest, AClickOnThePlayTimeDigitsTogglesTheTime) {
    player->face().Dig[1]->setGeometry(100, 50, 60, 20);
    player->face().Dig[1]->show();
    const QPoint before = player->pos();
    QTest::mouseClick(player->face().Dig[1], Qt::LeftButton, {}, {10, 10});
    EXPECT_EQ(player->playback().TimeFlag, -1);
    EXPECT_FALSE(player->buttonInput().DragFlag);
    QTest::mouseClick(player->face().Dig[1], Qt::LeftButton, {}, {10, 10});
    EXPECT_EQ(player->playback().TimeFlag, 0);
    EXPECT_EQ(player->pos(), before);
}

} // namespace
