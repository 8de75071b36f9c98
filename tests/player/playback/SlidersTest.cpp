#include "../PlayerFixture.h"
#include "player/skin/core/SkinRecords.h"

#include <QTest>

namespace {

class SlidersTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        player->resize(300, 200);
        player->show();
    }
    /// Grabs slider n at (2, 2) inside it and drags it by a distance.
    void drag(int n, QPoint by, bool release = true) {
        QLabel* slider = player->face().iSlider[n];
        QTest::mousePress(slider, Qt::LeftButton, {}, {2, 2});
        QTest::mouseMove(slider, QPoint(2, 2) + by);
        if (release)
            QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(2, 2) + by);
    }
};

TEST_F(SlidersTest, HorizontalKnobStaysOnItsTrack) {
    struct Case {
        int by;
        int left;
    };
    const Case cases[] = {{-500, 10}, {500, 110}, {30, 40}, {-20, 10}};
    placeSlider(3, 10, 50, 100, 0);
    fakes.systemVolume.level = 0.5;
    for (const Case& c : cases) {
        player->face().iSlider[3]->move(10, 50);
        player->skin().SliderDef[3].Pos = 10;
        drag(3, {c.by, 0});
        EXPECT_EQ(player->face().iSlider[3]->x(), c.left) << c.by;
        EXPECT_EQ(player->sliders().SlideFlag, 0);
    }
    // Slider 3 drives nothing.
    EXPECT_DOUBLE_EQ(fakes.systemVolume.level, 0.5);
    EXPECT_TRUE(fakes.mediaUnits.units[0]->commands.isEmpty());
}

TEST_F(SlidersTest, VerticalVolumeSliderSetsTheVolumeAndTheBar) {
    placeSlider(2, 200, 20, 0, 80, {10, 8});
    placeSlider(4, 250, 20, 0, 50, {10, 50});
    player->face().Lbl[18]->show();
    player->face().iSlider[2]->move(200, 100); // at 0
    drag(2, {0, -40}, false);
    EXPECT_EQ(player->face().iSlider[2]->y(), 60);
    EXPECT_NEAR(fakes.systemVolume.level, 0.5, 1e-4);
    EXPECT_EQ(label(18), QStringLiteral(" 50%"));
    EXPECT_EQ(player->face().iSlider[4]->height(), 25);
    QTest::mouseMove(player->face().iSlider[2], {2, -500});
    QTest::mouseRelease(player->face().iSlider[2], Qt::LeftButton, {}, {2, -500});
    EXPECT_EQ(player->face().iSlider[2]->y(), 20);
    EXPECT_DOUBLE_EQ(fakes.systemVolume.level, 1.0);
    EXPECT_EQ(label(18), QStringLiteral(" 100%"));
}

TEST_F(SlidersTest, ReleasingThePositionSliderSeeks) {
    addTracks({187001});
    player->PlayIt();
    placeSlider(1, 10, 5, 100, 0);
    drag(1, {50, 0});
    EXPECT_EQ(unit(0).position(), 93500);
    EXPECT_EQ(player->sliders().SlideFlag, 0);
    // A click without a move seeks to where the last drag left off.
    QTest::mouseClick(player->face().iSlider[1], Qt::LeftButton, {}, {2, 2});
    EXPECT_EQ(unit(0).position(), 93500);
}

TEST_F(SlidersTest, SetSliderPlacesKnobsAndBarsAndSkipsHiddenOnes) {
    struct Case {
        int n;
        int travelX;
        int travelY;
        double value;
        QRect geometry;
    };
    const Case cases[] = {
        {1, 100, 0, 0.25, {35, 40, 6, 6}},
        {2, 0, 80, 0.25, {10, 100, 6, 6}},
        {4, 60, 0, 0.5, {10, 40, 30, 6}},
        {4, 0, 60, 0.25, {10, 40, 6, 45}},
    };
    for (const Case& c : cases) {
        placeSlider(c.n, 10, 40, c.travelX, c.travelY);
        player->SetSlider(c.n, c.value);
        EXPECT_EQ(player->face().iSlider[c.n]->geometry(), c.geometry) << c.n;
    }
    player->face().iSlider[3]->hide();
    player->face().iSlider[3]->move(1, 1);
    player->skin().SliderDef[3] = SliderDefinition{5, 5, 100, 0, 0, 0, 6, 6, 0};
    player->SetSlider(3, 1.0);
    EXPECT_EQ(player->face().iSlider[3]->pos(), QPoint(1, 1));
}

TEST_F(SlidersTest, VolumeGoesToTheSystemVolume) {
    player->SetVolume(1.0);
    EXPECT_DOUBLE_EQ(fakes.systemVolume.level, 1.0);
    EXPECT_DOUBLE_EQ(player->GetVolume(), 1.0);
    player->SetVolume(0.0);
    EXPECT_DOUBLE_EQ(fakes.systemVolume.level, 0.0);
    player->SetVolume(0.57);
    EXPECT_DOUBLE_EQ(fakes.systemVolume.level, 0.57);
}

} // namespace
