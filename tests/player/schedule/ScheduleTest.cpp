#include "player/Schedule.h"

#include "../PlayerFixture.h"
#include "FakeServices.h"
#include "TestHome.h"
#include "player/core/PlayerSettings.h"
#include "player/frmRondel.h"

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class ScheduleTest : public PlayerFixture {
protected:
    ScheduleTest() {
        fakes.clock.current = QDateTime(QDate(2026, 12, 17), QTime(21, 59, 58)); // a Thursday
        player->show();
    }
    void runSeconds(int seconds) {
        for (int i = 0; i < seconds * 5; ++i) {
            player->schedule().Timer2_Timer();
            fakes.clock.advance(200);
        }
    }
    QString label(int n) const { return player->face().Lbl[n]->text(); }
};

TEST_F(ScheduleTest, OffTimeHidesThePlayerWithoutTouchingPlayback) {
    PlayerSettings& s = playerSettings();
    s.Auto = 1;
    s.SnoozeHide = 1;
    s.TimeFmt = 1;
    player->playback().Playing = -1;
    player->schedule().AutoList = {"E 00:00 22:00 00"};
    player->MakeDayStr();
    runSeconds(1);
    EXPECT_TRUE(player->isVisible());
    runSeconds(2);
    EXPECT_FALSE(player->isVisible());
    EXPECT_EQ(player->playback().Playing, -1);
    EXPECT_EQ(label(3), "22:00   ");
}

TEST_F(ScheduleTest, SnoozeCountDownShowsOnLabel5AndIsUsedUp) {
    PlayerSettings& s = playerSettings();
    s.Auto = 1;
    s.Snooze = 1;
    SnoozeCount() = -2;
    runSeconds(1);
    EXPECT_EQ(label(5), "02");
    runSeconds(60);
    EXPECT_EQ(label(5), "01");
    runSeconds(60);
    EXPECT_EQ(s.Snooze, 0);
    EXPECT_TRUE(player->isVisible()); // SnoozeHide = 0
    runSeconds(1);
    EXPECT_EQ(label(5), "");
}

// "Stop playback": the volume falls over the last ten seconds before the off
// time, playback stops at it, and the volume is back for the next start.
TEST_F(ScheduleTest, StopPlaybackFadesOutStopsAndGivesTheVolumeBack) {
    PlayerSettings& s = playerSettings();
    s.Auto = 1;
    s.SnoozeStop = 1;
    player->schedule().AutoList = {"E 00:00 22:00 00"};
    player->MakeDayStr();
    fakes.systemVolume.level = 0.8;
    fakes.clock.current = QDateTime(QDate(2026, 12, 17), QTime(21, 59, 45));
    player->playback().Playing = -1;
    runSeconds(5); // to 21:59:50
    EXPECT_DOUBLE_EQ(fakes.systemVolume.level, 0.8);
    runSeconds(5); // to 21:59:55
    EXPECT_NEAR(fakes.systemVolume.level, 0.4, 0.02);
    EXPECT_EQ(player->playback().Playing, -1);
    runSeconds(4);
    EXPECT_LT(fakes.systemVolume.level, 0.1);
    runSeconds(2); // past 22:00:00
    EXPECT_EQ(player->playback().Playing, 0);
    EXPECT_DOUBLE_EQ(fakes.systemVolume.level, 0.8);
    EXPECT_TRUE(player->isVisible()); // SnoozeHide = 0

    // A stop by hand during the fade gives the volume back at once; the
    // count-down snooze fades and stops as well.
    s.Snooze = 1;
    SnoozeCount() = 2;
    fakes.clock.current = QDateTime(QDate(2026, 12, 17), QTime(22, 10, 0));
    player->playback().Playing = -1;
    runSeconds(55); // the count-down reads 1 now
    EXPECT_NEAR(fakes.systemVolume.level, 0.4, 0.02);
    player->playback().Playing = 0;
    runSeconds(1);
    EXPECT_DOUBLE_EQ(fakes.systemVolume.level, 0.8);
    player->playback().Playing = -1;
    runSeconds(5);
    EXPECT_EQ(player->playback().Playing, 0);
    EXPECT_EQ(s.Snooze, 0);
    EXPECT_DOUBLE_EQ(fakes.systemVolume.level, 0.8);
}

// Without it the off time leaves playback and volume alone.
TEST_F(ScheduleTest, WithoutStopPlaybackTheOffTimeLeavesPlaybackAlone) {
    playerSettings().Auto = 1;
    player->schedule().AutoList = {"E 00:00 22:00 00"};
    player->MakeDayStr();
    fakes.systemVolume.level = 0.8;
    player->playback().Playing = -1;
    runSeconds(15);
    EXPECT_EQ(player->playback().Playing, -1);
    EXPECT_DOUBLE_EQ(fakes.systemVolume.level, 0.8);
}

TEST_F(ScheduleTest, TheTimerDrivesTheTickOnceTheListIsRead) {
    playerSettings().TimeFmt = 1;
    fakes.clock.current = QDateTime(QDate(2026, 12, 17), QTime(8, 15, 0));
    player->ReadAutoList();
    player->schedule().Timer2->setInterval(0); // fires at the next pass of the event loop
    player->schedule().Timer2->start();
    QCoreApplication::processEvents();
    player->schedule().Timer2->stop();
    EXPECT_EQ(label(3), "08:15   ");
}

TEST_F(ScheduleTest, DayLabelsAndTheOnOffFile) {
    player->MakeDayStr();
    EXPECT_EQ(label(6), "Thursday December  17, 2026");
    EXPECT_EQ(label(7), "Thu");
    EXPECT_EQ(player->schedule().DowS, "R");

    QFile file(home.file("autolist.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("R 06:00 07:00 01\r\n\r\n  E 00:00 22:00 00\r\n");
    file.close();
    player->ReadAutoList();
    EXPECT_EQ(player->schedule().AutoList, QStringList({"R 06:00 07:00 01", "  E 00:00 22:00 00"}));
    player->schedule().AutoList.removeFirst();
    player->WriteAutoList();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("  E 00:00 22:00 00\r\n"));
}

} // namespace
