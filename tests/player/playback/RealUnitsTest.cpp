#include "FakeServices.h"
#include "TestHome.h"
#include "platform/MpvMediaUnit.h"
#include "player/core/PlayerSettings.h"
#include "player/frmRondel.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Two short real files chained on real mpv units through the silent output:
// the clock runs on its own timer in real time here.
TEST(RealUnitsTest, TwoFilesPlayOneAfterTheOtherWithOverlap) {
    qputenv("CANTABOX_AO", "null");
    TestHome home;
    Services real;
    real.dialogs = std::make_unique<FakeDialogs>();
    real.shell = std::make_unique<FakeShell>();
    real.drives = std::make_unique<FakeDrives>();
    real.printer = std::make_unique<FakePrinter>();
    real.mediaUnits = std::make_unique<MpvMediaUnitFactory>();
    real.systemVolume = std::make_unique<FakeSystemVolume>();
    real.clock = std::make_unique<FakeClock>();
    real.random = std::make_unique<FakeRandom>();
    ScopedServices guard(&real);

    playerSettings() = PlayerSettings{};
    playerSettings().PBOverlap = 300;
    frmRondel player;
    for (const char* name : {"tone.mp3", "tone_tagged.mp3"}) {
        player.AddName = QString::fromLatin1(name);
        player.AddPath = QStringLiteral(CANTABOX_TEST_MEDIA_DIR "/") + player.AddName;
        player.AddTitle = player.AddName;
        player.PlAddEntry();
    }
    ASSERT_EQ(player.PlPath.size(), 2);
    player.TNum = 1;
    player.PlayIt();
    ASSERT_EQ(player.Playing, -1);
    ASSERT_GT(player.SongLen, 1000);

    ASSERT_TRUE(QTest::qWaitFor([&] { return player.TNum == 2; }, 5000));
    // The second track started on the other unit while the first one still
    // had its last moments to play.
    EXPECT_EQ(player.PlayUnit, 1);
    EXPECT_TRUE(player.MMControl[1]->isPlaying());
    EXPECT_TRUE(player.MMControl[0]->isPlaying());
    EXPECT_LT(player.MMControl[0]->position(), player.MMControl[0]->length());

    EXPECT_TRUE(QTest::qWaitFor([&] { return player.Playing == 0; }, 5000));
    EXPECT_EQ(player.TNum, 1);
    EXPECT_TRUE(static_cast<FakeDialogs&>(*real.dialogs).messages.isEmpty());
}

} // namespace
