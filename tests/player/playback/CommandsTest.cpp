#include "player/Commands.h"

#include "../PlayerFixture.h"
#include "player/skin/core/SkinRecords.h"

#include <QFile>

namespace {

class CommandsTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        // Full 300x150, half 150x75, small 90x30 pixels, in twips.
        player->skin().WinSize = {WindowSize{4500, 2250}, WindowSize{2250, 1125}, WindowSize{1350, 450}};
        player->resize(300, 150);
        Commands::savedVolume() = 0;
    }
    void press(std::initializer_list<int> codes) {
        for (int code : codes)
            player->DoIt(code);
    }
};

TEST_F(CommandsTest, CodesWithoutAnActionDoNothing) {
    addTracks({60000});
    player->PlayIt();
    tick(10);
    const QStringList before = unit(0).commands;
    for (int code : {0, 37, 40, 48, 51, -3})
        player->DoIt(code);
    EXPECT_EQ(unit(0).commands, before);
    EXPECT_EQ(player->playback().Playing, -1);
    EXPECT_EQ(player->size(), QSize(300, 150));
    EXPECT_DOUBLE_EQ(fakes.systemVolume.level, 0.5);
}

TEST_F(CommandsTest, SizeTogglesFollowHalfAndSmallFlags) {
    struct Case {
        std::initializer_list<int> codes;
        int small;
        int half;
        QSize size;
    };
    const Case cases[] = {
        {{3}, 0, 1, {150, 75}},   {{3, 3}, 0, 0, {300, 150}}, {{4}, 1, 0, {90, 30}},
        {{4, 3}, 1, 1, {90, 30}}, {{4, 4}, 0, 0, {300, 150}}, {{3, 4, 4}, 0, 1, {150, 75}},
    };
    for (const Case& c : cases) {
        player->face().HFlag = 0;
        player->face().Small = 0;
        player->resize(300, 150);
        press(c.codes);
        EXPECT_EQ(player->face().Small, c.small);
        EXPECT_EQ(player->face().HFlag, c.half);
        EXPECT_EQ(player->size(), c.size);
    }
}

TEST_F(CommandsTest, RepeatButtonCyclesWithoutAButtonForB) {
    player->face().Btn[31]->hide();
    player->playback().Elapsed = 30000;
    press({30});
    EXPECT_EQ(player->playback().RptA, 30000);
    EXPECT_EQ(player->playback().RptB, 0);
    player->playback().Elapsed = 45000;
    press({30});
    EXPECT_EQ(player->playback().RptB, 45000);
    press({30});
    EXPECT_EQ(player->playback().RptA, 0);
    EXPECT_EQ(player->playback().RptB, 0);
    // A set at the very start counts as no A: the next press sets A again.
    player->playback().Elapsed = 0;
    press({30});
    player->playback().Elapsed = 8000;
    press({30});
    EXPECT_EQ(player->playback().RptA, 8000);
    EXPECT_EQ(player->playback().RptB, 0);
}

TEST_F(CommandsTest, RepeatButtonAlwaysSetsAWhenTheSkinHasAButtonForB) {
    player->face().Btn[31]->show();
    player->playback().Elapsed = 30000;
    press({30});
    player->playback().Elapsed = 45000;
    press({31});
    EXPECT_EQ(player->playback().RptB, 45000);
    player->playback().Elapsed = 50000;
    press({30});
    EXPECT_EQ(player->playback().RptA, 50000);
    EXPECT_EQ(player->playback().RptB, 0);
}

TEST_F(CommandsTest, VolumeStepsClampAndShowThePercentage) {
    struct Case {
        double volume;
        int code;
        double after;
        const char* label;
    };
    const Case cases[] = {
        {0.98, 8, 1.0, " 100%"}, {0.03, 7, 0.0, " 0%"}, {0.5, 8, 0.55, " 55%"}, {0.5, 7, 0.45, " 45%"}};
    for (const Case& c : cases) {
        fakes.systemVolume.level = c.volume;
        player->DoIt(c.code);
        EXPECT_NEAR(fakes.systemVolume.level, c.after, 1e-4) << c.volume;
        EXPECT_EQ(label(18), QString::fromLatin1(c.label));
    }
}

TEST_F(CommandsTest, MuteAndUnmuteReturnToTheWholePercent) {
    fakes.systemVolume.level = 0.578;
    press({9});
    EXPECT_EQ(player->playback().Mute, -1);
    EXPECT_DOUBLE_EQ(fakes.systemVolume.level, 0.0);
    press({9});
    EXPECT_EQ(player->playback().Mute, 0);
    EXPECT_NEAR(fakes.systemVolume.level, 0.57, 1e-4);

    // A volume step while muted unmutes first.
    press({9, 8});
    EXPECT_EQ(player->playback().Mute, 0);
    EXPECT_NEAR(fakes.systemVolume.level, 0.62, 1e-4);
}

// Steps and mute come back to the very level they left, however many times.
TEST_F(CommandsTest, VolumeStepsAndMuteReturnToTheLevelTheyLeft) {
    fakes.systemVolume.level = 1.0;
    QStringList shown;
    for (int code : {7, 7, 7, 9, 9, 9, 9, 9, 9, 8, 8, 8}) {
        player->DoIt(code);
        if (player->playback().Mute == 0)
            shown.append(label(18));
    }
    EXPECT_EQ(shown, (QStringList{" 95%", " 90%", " 85%", " 85%", " 85%", " 85%", " 90%", " 95%", " 100%"}));
    EXPECT_DOUBLE_EQ(fakes.systemVolume.level, 1.0);
}

TEST_F(CommandsTest, SavedVolumeOutlivesThePlayerWindow) {
    fakes.systemVolume.level = 0.4;
    press({9});
    delete player;
    player = new frmRondel;
    player->playback().Mute = -1; // the output is still silent from the first window
    press({9});
    EXPECT_NEAR(fakes.systemVolume.level, 0.4, 1e-4);
}

TEST_F(CommandsTest, OpenAndPlayCancelledLeavesThePlaylist) {
    addTracks({1000, 1000});
    fakes.dialogs.files.enqueue(std::nullopt);
    press({13});
    EXPECT_EQ(player->playlist().PlPath.size(), 2);
    EXPECT_EQ(player->playback().Playing, 0);

    const QString chosen = home.file(QStringLiteral("chosen.mp3"));
    QFile file(chosen);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    fakes.dialogs.files.enqueue(Dialogs::FileChoice{chosen, 0});
    press({13});
    EXPECT_EQ(player->playlist().PlPath, QStringList{chosen});
    EXPECT_EQ(player->playback().TNum, 1);
    EXPECT_EQ(player->playback().Playing, -1);
}

TEST_F(CommandsTest, ModeTogglesFlipBetweenZeroAndMinusOne) {
    press({25, 26, 27, 28});
    EXPECT_EQ(player->playback().Intro, -1);
    EXPECT_EQ(player->playback().STP, -1);
    EXPECT_EQ(player->playback().Repeat, -1);
    EXPECT_EQ(player->playback().Shuffle, -1);
    EXPECT_EQ(player->playback().Random, -1);
    press({25, 26, 27, 28});
    EXPECT_EQ(player->playback().Intro, 0);
    EXPECT_EQ(player->playback().STP, 0);
    EXPECT_EQ(player->playback().Repeat, 0);
    EXPECT_EQ(player->playback().Shuffle, 0);
    EXPECT_EQ(player->playback().Random, 0);
}

TEST_F(CommandsTest, PlaybackCodesReachTheEngine) {
    addTracks({60000, 60000});
    press({12});
    EXPECT_EQ(player->playback().Playing, -1);
    press({15});
    EXPECT_EQ(player->playback().TNum, 2);
    press({11});
    EXPECT_EQ(player->playback().Paused, -1);
    press({36});
    EXPECT_EQ(player->playback().Paused, 0);
    press({14});
    EXPECT_EQ(player->playback().TNum, 1);
    press({10});
    EXPECT_EQ(player->playback().Playing, 0);
    player->show();
    press({2});
    EXPECT_TRUE(player->isHidden());
}

} // namespace
