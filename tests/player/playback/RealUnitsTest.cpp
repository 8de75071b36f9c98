#include "RealUnits.h"

#include "FakeServices.h"
#include "TestHome.h"
#include "catalogue/core/CatalogueDb.h"
#include "platform/AppSettings.h"
#include "platform/MpvMediaUnit.h"
#include "platform/gui/WindowRegistry.h"
#include "player/PlaybackEngine.h"
#include "player/PlayerWindows.h"
#include "player/Playlist.h"
#include "player/core/PlayerSettings.h"
#include "player/frmRondel.h"
#include "player/skin/PlayerFace.h"
#include "shell/ShellWindows.h"
#include "shell/frmMain.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Short real files on real mpv units through the silent output: the clock
// runs on its own timer in real time here.
class RealUnitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        qputenv("CANTABOX_AO", "null");
        useRealMediaUnits(real);
        guard = std::make_unique<ScopedServices>(&real);
        playerSettings() = PlayerSettings{};
    }
    void TearDown() override {
        windows().unload(QStringLiteral("frmRondel"));
        if (QWidget* main = windows().find(QStringLiteral("frmMain")))
            delete main;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CatalogueDb::closeReportConnections();
        guard.reset();
    }

    static QString media(const char* name) { return QStringLiteral(CANTABOX_TEST_MEDIA_DIR "/") + name; }
    static void add(frmRondel& player, const QString& path) {
        player.playlist().AddName = path;
        player.playlist().AddPath = path;
        player.playlist().AddTitle = path;
        player.PlAddEntry();
    }
    QStringList messages() const {
        QStringList texts;
        for (const auto& m : static_cast<FakeDialogs&>(*real.dialogs).messages)
            texts.append(m.text);
        return texts;
    }

    TestHome home;
    Services real;
    std::unique_ptr<ScopedServices> guard;
};

TEST_F(RealUnitsTest, TwoFilesPlayOneAfterTheOtherWithOverlapAndTheLastToItsEnd) {
    // An overlap of most of the first track: the second starts while the
    // first has a good second left, however long its open takes.
    playerSettings().PBOverlap = 1000;
    frmRondel player;
    add(player, media("tone.mp3"));
    add(player, media("tone_tagged.mp3"));
    ASSERT_EQ(player.playlist().PlPath.size(), 2);
    player.playback().TNum = 1;
    player.PlayIt();
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.playback().Playing != 0; }, 10000));
    ASSERT_EQ(player.playback().Playing, -1);
    ASSERT_GT(player.playback().SongLen, 1000);

    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return player.playback().TNum == 2 && player.engine().MMControl[1]->isPlaying(); }, 10000));
    // The second track started on the other unit while the first one still
    // had its last moments to play.
    EXPECT_EQ(player.playback().PlayUnit, 1);
    EXPECT_TRUE(player.engine().MMControl[1]->isPlaying());
    EXPECT_TRUE(player.engine().MMControl[0]->isPlaying());
    EXPECT_LT(player.engine().MMControl[0]->position(), player.engine().MMControl[0]->length());

    // The last track has nothing to overlap: it is not cut short.
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.playback().Playing == 0; }, 10000));
    EXPECT_EQ(player.playback().TNum, 1);
    EXPECT_GE(player.playback().Elapsed, player.playback().SongLen - 100);
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(RealUnitsTest, AMissingEntryInTheMiddleGivesWayToTheNext) {
    frmRondel player;
    add(player, media("tone.mp3"));
    add(player, home.file(QStringLiteral("gone.mp3")));
    add(player, media("tone_tagged.mp3"));
    player.playback().TNum = 1;
    player.PlayIt();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return player.playback().TNum == 3 && player.engine().MMControl[0]->isPlaying(); }, 10000));
    EXPECT_EQ(player.playback().Playing, -1);
    EXPECT_TRUE(player.engine().MMControl[0]->isPlaying());
    EXPECT_TRUE(player.face().PlNames->item(1)->text().endsWith(QStringLiteral("[FILE NOT FOUND]")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.playback().Playing == 0; }, 10000));
    EXPECT_TRUE(messages().isEmpty());
}

// Exit from the main window ends the program with the player still open:
// the player's own shutdown keeps its playlist and settings.
TEST_F(RealUnitsTest, ExitFromTheMainWindowSavesThePlayersPlaylist) {
    home.ship(QStringLiteral("Cantabox.dat"));
    home.ship(QStringLiteral("default.skin"));
    AppSettings::SaveSetting(AppSettings::catalogueAppName(), QStringLiteral("Options"),
                             QStringLiteral("Show Tips at Startup"), QStringLiteral("0"));
    registerShellWindows(windows());
    registerPlayerWindows(windows());
    auto* main = static_cast<frmMain*>(windows().window(QStringLiteral("frmMain")));
    ASSERT_TRUE(main);
    int ends = 0;
    main->setProgramEnd([&] { ++ends; });

    auto* player = static_cast<frmRondel*>(windows().show(QStringLiteral("frmRondel")));
    ASSERT_TRUE(player);
    add(*player, media("tone.mp3"));
    add(*player, media("tone_tagged.mp3"));
    player->playback().TNum = 2;
    player->PlayIt();
    ASSERT_TRUE(QTest::qWaitFor([&] { return player->playback().Playing != 0; }, 10000));
    ASSERT_EQ(player->playback().Playing, -1);
    playerSettings().ScrollName = 1;

    main->Exit->trigger();
    EXPECT_EQ(ends, 1);
    QFile list(home.file(QStringLiteral("playlist.m3u")));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_EQ(list.readAll(),
              (media("tone.mp3") + QStringLiteral("\r\n") + media("tone_tagged.mp3") + QStringLiteral("\r\n"))
                  .toUtf8());
    EXPECT_EQ(PlayerSettings::get(QStringLiteral("LastTrack")), QStringLiteral(" 2"));
    EXPECT_EQ(PlayerSettings::get(QStringLiteral("ScrollName")), QStringLiteral("1"));
}

} // namespace
