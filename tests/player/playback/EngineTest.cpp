#include "../PlayerFixture.h"
#include "player/PlaybackEngine.h"

#include <QImage>
#include <QTimer>

namespace {

using Kind = PlaybackEngine::Kind;

class EngineTest : public PlayerFixture {};

TEST_F(EngineTest, ExtensionsChooseTheDevice) {
    struct Case {
        const char* file;
        const char* dev;
        bool opensUnit;
    };
    const Case cases[] = {
        {"song.mp3", "ActiveMovie", true}, {"song.Mp2", "ActiveMovie", true},
        {"tune.xm", "M4W_MCI", true},      {"tune.S3M", "M4W_MCI", true},
        {"clip.flc", "Animation", true},   {"clip.awm", "Animation1", true},
        {"film.mmm", "MMMovie", true},     {"sound.wav", "ActiveMovie", true},
        {"noext", "ActiveMovie", true},    {"photo.jpg", "Delay", false},
        {"notes.txt", "Delay", false},     {"setup.exe", "Delay", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        player->PlClear();
        const QString path = addEntry(QString::fromLatin1(c.file));
        player->playback().TNum = 1;
        unit(0).commands.clear();
        player->PlayIt();
        EXPECT_EQ(player->playback().Dev, QString::fromLatin1(c.dev));
        EXPECT_EQ(unit(0).commands.contains(QStringLiteral("open:") + path), c.opensUnit);
        if (c.opensUnit) {
            EXPECT_EQ(unit(0).deviceType(), QString::fromLatin1(c.dev));
            EXPECT_TRUE(unit(0).isPlaying());
        }
    }
}

TEST_F(EngineTest, PlayingAnEntryFillsTheDisplaysAndStartsTheClock) {
    addTracks({60000, 60000});
    player->playback().TNum = 2;
    player->PlayIt();
    EXPECT_EQ(player->playback().Playing, -1);
    EXPECT_EQ(player->playback().Paused, 0);
    EXPECT_EQ(player->playback().SongName, entryName(1));
    EXPECT_EQ(label(2), entryName(1));
    EXPECT_EQ(label(4), QStringLiteral(" 2"));
    EXPECT_EQ(label(13), QStringLiteral("1:00"));
    EXPECT_EQ(player->playback().SongLen, 60000);
    EXPECT_EQ(player->face().PlNames->currentRow(), 1);
    EXPECT_TRUE(player->engine().Timer1->isActive());
    EXPECT_EQ(unit(0).commands,
              (QStringList{QStringLiteral("close"), QStringLiteral("open:") + player->playback().SongPath,
                           QStringLiteral("play")}));
}

TEST_F(EngineTest, LengthLabelRoundsHalfSecondsToEven) {
    struct Case {
        qint64 ms;
        const char* text;
    };
    const Case cases[] = {{187499, "3:07"}, {187500, "3:08"},  {186500, "3:06"},
                          {5000, "0:05"},   {720000, "12:00"}, {499, "0:00"}};
    for (const Case& c : cases) {
        player->PlClear();
        addEntry(QStringLiteral("a.mp3"), c.ms);
        player->playback().TNum = 1;
        player->PlayIt();
        EXPECT_EQ(label(13), QString::fromLatin1(c.text)) << c.ms;
    }
}

TEST_F(EngineTest, CdTrackPlaysFromItsStartToItsEnd) {
    fakes.mediaUnits.cdTracks = {{0, 100000}, {100000, 187000}};
    addEntry(QStringLiteral("Track02.cda"));
    player->PlayIt();
    EXPECT_EQ(unit(0).deviceType(), QStringLiteral("cdaudio"));
    EXPECT_EQ(unit(0).fileName(), QString());
    EXPECT_EQ(unit(0).track(), 2);
    EXPECT_EQ(player->playback().SongLen, 187000);
    EXPECT_EQ(unit(0).position(), 100000);
    EXPECT_EQ(label(13), QStringLiteral("3:07"));
    // The clock counts from the track's start; the unit stops 1 ms before
    // the next track.
    tick(10);
    EXPECT_EQ(player->playback().Elapsed, 1000);
    fakes.mediaUnits.advance(200000);
    EXPECT_EQ(unit(0).position(), 100000 + 187000 - 1);
    EXPECT_EQ(PlaybackEngine::cdTrackNumber(QStringLiteral("/cd/Track05.cda")), 5);
}

TEST_F(EngineTest, PictureShowsForFiveSecondsWithoutAUnit) {
    const QString picture = addEntry(QStringLiteral("cover.jpg"));
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(picture, "JPG"));
    player->face().iCover->show();
    addEntry(QStringLiteral("next.mp3"));
    player->PlayIt();
    EXPECT_EQ(player->playback().Dev, QStringLiteral("Delay"));
    EXPECT_EQ(player->playback().SongLen, 5000);
    EXPECT_EQ(label(13), QStringLiteral("0:05"));
    EXPECT_EQ(player->playback().Playing, -1);
    EXPECT_EQ(unit(0).commands, QStringList{QStringLiteral("close")});
    EXPECT_EQ(player->coverArt().LastCover, picture);
    tick(49);
    EXPECT_EQ(player->playback().TNum, 1);
    tick();
    EXPECT_EQ(player->playback().TNum, 2);
    EXPECT_TRUE(unit(0).isPlaying());
}

// A document, a missing file or one no decoder takes gives way to the next
// entry; after the last one the player stops with the stopped light on.
TEST_F(EngineTest, EntriesThatCannotPlayGiveWayToTheNext) {
    addEntry(QStringLiteral("readme.txt"));
    addEntry(QStringLiteral("gone.mp3"), 1000, false);
    const QString bad = addEntry(QStringLiteral("bad.mp3"));
    fakes.mediaUnits.openErrors[bad] = 277;
    const QString good = addEntry(QStringLiteral("song.mp3"), 60000);
    addEntry(QStringLiteral("later.txt"));
    player->face().Ind[2]->show();
    player->PlayIt();
    EXPECT_EQ(player->playback().TNum, 4);
    EXPECT_EQ(player->playback().SongPath, good);
    EXPECT_EQ(player->playback().Playing, -1);
    EXPECT_TRUE(player->engine().Timer1->isActive());
    EXPECT_TRUE(player->face().Ind[2]->isHidden());
    EXPECT_EQ(entryName(1), QStringLiteral("gone.mp3 [FILE NOT FOUND]"));
    EXPECT_EQ(fakes.dialogs.messages.size(), 1); // the open error, naming its file

    // At its end the text entry after it is passed over and the list ends.
    ASSERT_TRUE(tickUntil([&] { return player->playback().Playing == 0; }));
    EXPECT_EQ(player->playback().TNum, 1);
    EXPECT_FALSE(player->face().Ind[2]->isHidden());

    // Round again: the missing file keeps a single mark, the bad file's
    // message is not shown a second time.
    player->PlayIt();
    EXPECT_EQ(player->playback().TNum, 4);
    EXPECT_EQ(entryName(1), QStringLiteral("gone.mp3 [FILE NOT FOUND]"));
    EXPECT_EQ(player->playlist().PlPath[1], QString());
    EXPECT_EQ(fakes.dialogs.messages.size(), 1);
}

TEST_F(EngineTest, AListOfNothingPlayableStops) {
    addEntry(QStringLiteral("gone.mp3"), 1000, false);
    addEntry(QStringLiteral("notes.txt"));
    player->playback().TNum = 1;
    player->playback().Playing = -1;
    player->PlayIt();
    EXPECT_EQ(player->playback().Playing, 0);
    EXPECT_EQ(player->playback().TNum, 1);
    EXPECT_EQ(player->playback().Dev, QStringLiteral("Delay"));
    EXPECT_FALSE(player->engine().Timer1->isActive());
    EXPECT_TRUE(fakes.dialogs.messages.isEmpty());
}

// A disk or stream that takes its time: the entry shows while its media
// opens, the clock waits, and the answer decides.
TEST_F(EngineTest, TheWindowGoesOnWhileAMediaOpens) {
    fakes.mediaUnits.holdOpenAnswers = true;
    const QString bad = addEntry(QStringLiteral("bad.mp3"));
    fakes.mediaUnits.openErrors[bad] = 277;
    addTracks({60000});
    player->PlayIt();
    EXPECT_TRUE(unit(0).isOpening());
    EXPECT_EQ(label(2), entryName(0));
    EXPECT_EQ(player->playback().Playing, 0);
    EXPECT_FALSE(player->engine().Timer1->isActive());

    // The refusal comes: reported, and the next entry opens.
    unit(0).answerOpen();
    EXPECT_EQ(fakes.dialogs.messages.size(), 1);
    EXPECT_EQ(player->playback().TNum, 2);
    EXPECT_TRUE(unit(0).isOpening());
    unit(0).answerOpen();
    EXPECT_EQ(player->playback().Playing, -1);
    EXPECT_EQ(player->playback().SongLen, 60000);
    EXPECT_TRUE(player->engine().Timer1->isActive());
    EXPECT_TRUE(unit(0).isPlaying());

    // Stopped while the next one opens: its answer starts nothing.
    player->PlayIt();
    player->StopIt();
    unit(0).answerOpen();
    EXPECT_EQ(player->playback().Playing, 0);
    EXPECT_FALSE(unit(0).isPlaying());
}

TEST_F(EngineTest, OpenErrorsAreReportedWithAdvice) {
    struct Case {
        int error;
        const char* advice;
    };
    const Case cases[] = {
        {263, "MCI driver is NOT installed.\nSee Rondel documentation!"},
        {277, "Unknown file format, corrupt file, or un-supported variation of known format."},
        {300, "Unhandled Rondel error"},
    };
    for (const Case& c : cases) {
        player->PlClear();
        const QString path = addEntry(QStringLiteral("bad%1.mp3").arg(c.error));
        fakes.mediaUnits.openErrors[path] = c.error;
        fakes.dialogs.messages.clear();
        player->playback().TNum = 1;
        player->PlayIt();
        ASSERT_EQ(fakes.dialogs.messages.size(), 1);
        EXPECT_EQ(fakes.dialogs.messages[0].text,
                  QStringLiteral("MCI Device: ActiveMovie\nFile: %1\n\nscripted error %2\n\n")
                          .arg(path)
                          .arg(c.error) +
                      QString::fromLatin1(c.advice));
        EXPECT_EQ(fakes.dialogs.messages[0].buttons, Dialogs::Buttons::Ok);
        EXPECT_EQ(player->playback().Playing, 0);
        EXPECT_FALSE(player->engine().Timer1->isActive());
    }
}

TEST_F(EngineTest, ReverseAndForwardStayWithinTheMedia) {
    struct Case {
        qint32 elapsed;
        bool forward;
        qint64 position;
    };
    const Case cases[] = {
        {4000, false, 0}, {30000, false, 20000}, {30000, true, 40000}, {175000, true, 179000}};
    addTracks({180000});
    player->PlayIt();
    for (const Case& c : cases) {
        player->playback().Elapsed = c.elapsed;
        unit(0).commands.clear();
        c.forward ? player->Forward() : player->Reverse();
        EXPECT_EQ(unit(0).position(), c.position) << c.elapsed;
        EXPECT_EQ(unit(0).commands, QStringList{QStringLiteral("play")});
    }
}

TEST_F(EngineTest, PauseWhileStoppedDoesNothingAndPlayFromKeepsPause) {
    addTracks({180000});
    player->PauseIt();
    EXPECT_EQ(player->playback().Paused, 0);
    EXPECT_TRUE(unit(0).commands.isEmpty());

    player->PlayIt();
    tick(10);
    player->PauseIt();
    EXPECT_EQ(player->playback().Paused, -1);
    EXPECT_FALSE(unit(0).isPlaying());
    tick(10);
    EXPECT_EQ(player->playback().Elapsed, 1000);
    player->PlayFrom(50000);
    EXPECT_EQ(player->playback().Paused, -1);
    EXPECT_TRUE(unit(0).isPlaying());
    EXPECT_EQ(unit(0).position(), 50000);
    player->PlayPause();
    EXPECT_EQ(player->playback().Paused, 0);
}

TEST_F(EngineTest, StopItAlsoStopsTheUnitFinishingTheLastTrack) {
    playerSettings().PBOverlap = 2000;
    addTracks({10000, 10000});
    player->PlayIt();
    ASSERT_TRUE(tickUntil([&] { return player->playback().TNum == 2; }));
    ASSERT_TRUE(unit(0).isPlaying());
    ASSERT_TRUE(unit(1).isPlaying());
    player->StopIt();
    EXPECT_FALSE(unit(0).isPlaying());
    EXPECT_FALSE(unit(1).isPlaying());
    EXPECT_EQ(unit(0).position(), 0);
    EXPECT_EQ(unit(1).position(), 0);
    EXPECT_EQ(player->playback().Playing, 0);
    EXPECT_EQ(label(1), QString());
    EXPECT_TRUE(player->face().iSlider[1]->isHidden());
}

TEST_F(EngineTest, StepsWrapAtTheEndsOfThePlaylist) {
    addTracks({1000, 1000, 1000});
    player->playback().TNum = 3;
    player->PlayIt();
    player->NextTrack();
    EXPECT_EQ(player->playback().TNum, 1);
    EXPECT_EQ(player->playback().Playing, 0);
    player->playback().TNum = 1;
    player->PrevTrack();
    EXPECT_EQ(player->playback().TNum, 3);
    EXPECT_EQ(player->playback().Playing, -1);
}

TEST_F(EngineTest, ClearInfBlanksTheInformation) {
    for (int n : {1, 4, 10, 11, 12, 13})
        player->face().Lbl[n]->setText(QStringLiteral("x"));
    placeSlider(1, 0, 0, 100, 0);
    player->ClearInf();
    EXPECT_EQ(label(1), QStringLiteral(":"));
    for (int n : {4, 10, 11, 12, 13})
        EXPECT_EQ(label(n), QString()) << n;
    EXPECT_TRUE(player->face().iSlider[1]->isHidden());
}

} // namespace
