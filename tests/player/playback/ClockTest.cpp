#include "../PlayerFixture.h"
#include "player/PlaybackClock.h"

namespace {

class ClockTest : public PlayerFixture {};

TEST_F(ClockTest, TimeTextShowsElapsedOrRemaining) {
    struct Case {
        qint64 advanced;
        int timeFlag;
        const char* text;
    };
    // The remaining time starts at the whole length and counts down a second
    // for each second played.
    const Case cases[] = {{0, -1, "-3:07"},    {100, -1, "-3:07"},    {999, -1, "-3:07"},
                          {1000, -1, "-3:06"}, {186500, -1, "-0:01"}, {186999, -1, "-0:01"},
                          {0, 0, "0:00"},      {186900, 0, "3:06"},   {65000, 0, "1:05"}};
    for (const Case& c : cases) {
        player->PlClear();
        addEntry(QStringLiteral("a.mp3"), 187000);
        player->playback().TNum = 1;
        player->PlayIt();
        player->playback().TimeFlag = c.timeFlag;
        fakes.mediaUnits.advance(c.advanced);
        player->Timer1_Timer();
        EXPECT_EQ(label(1), QString::fromLatin1(c.text)) << c.advanced;
    }
    EXPECT_EQ(PlaybackClock::timeText(600000, false), QStringLiteral("10:00"));
}

TEST_F(ClockTest, NextTrackStartsOverlapBeforeTheEndOnTheOtherUnit) {
    struct Case {
        int overlap;
        qint32 switchedAt;
        int unitOfSecond;
    };
    const Case cases[] = {{0, 10000, 0}, {2000, 8000, 1}, {-500, 10000, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.overlap);
        delete player;
        fakes.mediaUnits.units.clear();
        player = new frmRondel;
        playerSettings().PBOverlap = c.overlap;
        addTracks({10000, 10000});
        player->PlayIt();
        ASSERT_TRUE(tickUntil([&] { return player->playback().TNum == 2; }));
        EXPECT_EQ(player->playback().Elapsed, c.switchedAt);
        EXPECT_EQ(player->playback().PlayUnit, c.unitOfSecond);
        EXPECT_TRUE(unit(c.unitOfSecond).isPlaying());
        EXPECT_EQ(unit(c.unitOfSecond).fileName(), player->playlist().PlPath[1]);
        if (c.overlap > 0) {
            // The first track plays on to its end beside the second.
            EXPECT_TRUE(unit(0).isPlaying());
            tick(19);
            EXPECT_TRUE(unit(0).isPlaying());
            tick();
            EXPECT_FALSE(unit(0).isPlaying());
            EXPECT_EQ(unit(0).position(), 10000);
        }
    }
}

// The overlap starts the next track early; the last track has none to start
// and plays to its end.
TEST_F(ClockTest, TheLastTrackPlaysToItsEndWithAnOverlap) {
    playerSettings().PBOverlap = 2000;
    addTracks({10000, 10000});
    player->playback().TNum = 2;
    player->PlayIt();
    ASSERT_TRUE(tickUntil([&] { return player->playback().Playing == 0; }));
    EXPECT_EQ(player->playback().Elapsed, 10000);
    EXPECT_EQ(player->playback().TNum, 1);

    // With repeat on, the same track overlaps itself as before.
    player->playback().Repeat = -1;
    player->playback().TNum = 2;
    player->PlayIt();
    const int firstUnit = player->playback().PlayUnit;
    ASSERT_TRUE(tickUntil([&] { return player->playback().PlayUnit != firstUnit; }));
    EXPECT_EQ(player->playback().Elapsed, 8000);
    EXPECT_EQ(player->playback().TNum, 2);
}

TEST_F(ClockTest, PictureAdvancesOnlyWhileNotPaused) {
    addEntry(QStringLiteral("p.bmp"));
    addEntry(QStringLiteral("q.mp3"));
    player->PlayIt();
    tick(20);
    EXPECT_EQ(player->playback().Elapsed, 2000);
    player->PauseIt();
    tick(100);
    EXPECT_EQ(player->playback().Elapsed, 2000);
    EXPECT_EQ(player->playback().TNum, 1);
    player->PauseIt();
    tick(30);
    EXPECT_EQ(player->playback().TNum, 2);
}

TEST_F(ClockTest, IntroPlaysTenSecondsAndSkipsAShortNextEntryInTheSameTick) {
    addTracks({60000, 5000, 60000});
    player->playback().Intro = -1;
    player->PlayIt();
    tick(100);
    EXPECT_EQ(player->playback().TNum, 1);
    tick();
    // 10 100 ms passed the intro; the 5 s entry is shorter than that and is
    // left at once.
    EXPECT_EQ(player->playback().TNum, 3);
    EXPECT_EQ(player->playback().SongLen, 60000);
}

TEST_F(ClockTest, RepeatRangeJumpsBackToA) {
    addTracks({120000, 120000});
    player->PlayIt();
    player->playback().RptA = 30000;
    player->playback().RptB = 45000;
    ASSERT_TRUE(tickUntil([&] { return player->playback().Elapsed >= 44900; }));
    tick();
    EXPECT_EQ(unit(0).position(), 30000);
    tick(149);
    EXPECT_EQ(unit(0).position(), 44900);
    tick();
    EXPECT_EQ(unit(0).position(), 30000);
    EXPECT_EQ(player->playback().TNum, 1);
    player->NextTrack();
    EXPECT_EQ(player->playback().RptA, 0);
    EXPECT_EQ(player->playback().RptB, 0);
}

TEST_F(ClockTest, RepeatRestartsTheSameEntryOnTheOtherUnit) {
    playerSettings().PBOverlap = 500;
    addTracks({3000, 3000});
    player->playback().Repeat = -1;
    player->PlayIt();
    ASSERT_TRUE(tickUntil([&] { return player->playback().PlayUnit == 1; }, 100));
    EXPECT_EQ(player->playback().TNum, 1);
    EXPECT_EQ(unit(1).fileName(), player->playlist().PlPath[0]);
    EXPECT_TRUE(unit(1).isPlaying());
}

TEST_F(ClockTest, ShuffleDrawsTheNextEntry) {
    struct Case {
        int entries;
        double drawn;
        int next;
    };
    const Case cases[] = {{1, 0.7, 1}, {4, 0.6, 3}, {4, 0.0, 1}, {4, 0.999, 4}};
    for (const Case& c : cases) {
        player->PlClear();
        QList<qint64> lengths(c.entries, 2000);
        addTracks(lengths);
        player->playback().Shuffle = -1;
        player->playback().TNum = 1;
        player->PlayIt();
        fakes.random.numbers = {c.drawn};
        unit(0).commands.clear();
        tick(20);
        EXPECT_EQ(player->playback().TNum, c.next) << c.entries << " " << c.drawn;
        EXPECT_EQ(player->playback().Playing, -1);
        EXPECT_TRUE(
            unit(0).commands.contains(QStringLiteral("open:") + player->playlist().PlPath[c.next - 1]));
    }
}

TEST_F(ClockTest, StopAfterTrackWaitsAtTheStartOfTheNextEntry) {
    addTracks({2000, 2000});
    player->playback().STP = -1;
    player->PlayIt();
    tick(20);
    EXPECT_EQ(player->playback().TNum, 2);
    EXPECT_EQ(label(2), entryName(1));
    EXPECT_EQ(player->playback().Playing, 0);
    EXPECT_FALSE(unit(0).isPlaying());
    EXPECT_EQ(unit(0).position(), 0);
    tick(50);
    EXPECT_EQ(player->playback().TNum, 2);
}

TEST_F(ClockTest, EndOfTheLastEntryStopsOnEntryOne) {
    addTracks({2000, 2000});
    player->PlayIt();
    tick(40);
    EXPECT_EQ(player->playback().TNum, 1);
    EXPECT_EQ(player->playback().Playing, 0);
    EXPECT_FALSE(unit(0).isPlaying());
}

TEST_F(ClockTest, PositionSliderFollowsUnlessDragged) {
    placeSlider(1, 10, 5, 100, 0);
    addTracks({10000});
    player->PlayIt();
    tick(50);
    EXPECT_EQ(player->face().iSlider[1]->x(), 60);
    player->sliders().SlideFlag = 1;
    tick(20);
    EXPECT_EQ(player->face().iSlider[1]->x(), 60);
    player->sliders().SlideFlag = 0;
    tick();
    EXPECT_EQ(player->face().iSlider[1]->x(), 81);
}

TEST_F(ClockTest, TimeLabelIsRewrittenOnlyWhenItsTextChanges) {
    addTracks({60000});
    player->PlayIt();
    tick(3);
    EXPECT_EQ(label(1), QStringLiteral("0:00"));
    // Whatever else draws on the label stays until the shown second changes.
    player->face().Lbl[1]->setText(QStringLiteral("other"));
    tick(6);
    EXPECT_EQ(label(1), QStringLiteral("other"));
    tick();
    EXPECT_EQ(label(1), QStringLiteral("0:01"));
}

} // namespace
