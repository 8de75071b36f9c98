// SetDD draws cells of the resource bitmap onto the window's surface;
// ShowLights follows the player's modes.
#include "player/skin/Displays.h"

#include "../PlayerFixture.h"
#include "FakeServices.h"
#include "SkinFixture.h"
#include "TestHome.h"
#include "player/core/PlayerSettings.h"
#include "player/frmRondel.h"
#include "player/skin/PlayerFace.h"
#include "player/skin/core/SkinRecords.h"

#include <QLabel>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Fonts in the position-coded resource bitmap: digits at (0, 200), cells
// 10 × 16 with 4-pixel separators; a character grid at (0, 0), cells 8 × 12.
const QString kDisplays = QStringLiteral("D1,20,10,0,200,10,16,4,0,1,0,time\n"
                                         "D2,20,40,0,200,10,16,4,0,0,4,track\n"
                                         "D3,20,70,0,200,10,16,4,0,0,8,clock\n"
                                         "D6,20,100,0,0,8,12,0,1,0,10,title\n"
                                         "L9,100,70,30,16,255,255,255,8,Liberation Sans,~\n");

class DisplayTest : public PlayerFixture {
protected:
    void SetUp() override {
        skins.writeBitmaps();
        player->LoadSkin(skins.writeSkin(QStringLiteral("d.skin"), kDisplays + "E\n"), false);
        ASSERT_TRUE(fakes.dialogs.messages.isEmpty());
    }

    // True when the surface at (x, y) shows the w × h block of the resource
    // bitmap at source.
    bool shows(QPoint at, QRect source) const {
        const QImage surface = player->face().Surface.toImage();
        for (int dy = 0; dy < source.height(); ++dy)
            for (int dx = 0; dx < source.width(); ++dx)
                if (surface.pixel(at.x() + dx, at.y() + dy) !=
                    SkinFolder::positionColour(source.x() + dx, source.y() + dy))
                    return false;
        return true;
    }
    // The digit cell k (10 blank, 11 ".", 12 ":") of width w.
    static QRect digit(int k, int w = 10) { return QRect(k * 10, 200, w, 16); }
    static QRect character(char c) { return QRect((c % 16) * 8, (c / 16 - 2) * 12, 8, 12); }

    SkinFolder skins{home.file(QStringLiteral("skins"))};
};

} // namespace

TEST_F(DisplayTest, DigitFontCellsOnTheSurface) {
    player->SetDD(1, 65); // blank, 1, ":", 0, 5; gap 1
    EXPECT_TRUE(shows({20, 10}, digit(10)));
    EXPECT_TRUE(shows({31, 10}, digit(1)));
    EXPECT_TRUE(shows({42, 10}, digit(12, 4)));
    EXPECT_TRUE(shows({47, 10}, digit(0)));
    EXPECT_TRUE(shows({58, 10}, digit(5)));

    player->SetDD(2, 120); // blank, 1, 2, 0 with no gap
    EXPECT_TRUE(shows({20, 40}, digit(10)));
    EXPECT_TRUE(shows({30, 40}, digit(1)));
    EXPECT_TRUE(shows({40, 40}, digit(2)));
    EXPECT_TRUE(shows({50, 40}, digit(0)));
}

TEST_F(DisplayTest, ClockAndMarker) {
    fakes.clock.current = QDateTime(QDate(2026, 12, 18), QTime(8, 5));
    playerSettings().TimeFmt = 0;
    player->SetDD(3, 0);
    EXPECT_TRUE(shows({20, 70}, digit(10)));
    EXPECT_TRUE(shows({30, 70}, digit(8)));
    EXPECT_TRUE(shows({40, 70}, digit(12, 4)));
    EXPECT_EQ(player->face().Lbl[9]->text(), QLocale::system().amText());

    playerSettings().TimeFmt = 1;
    player->SetDD(3, 0);
    EXPECT_TRUE(shows({20, 70}, digit(0)));
    EXPECT_EQ(player->face().Lbl[9]->text(), QStringLiteral("   "));
}

TEST_F(DisplayTest, TitleGridScrollsAndUndefinedDisplaysDrawNothing) {
    player->SetDD(6, QStringLiteral("ab"));
    EXPECT_TRUE(shows({20, 100}, character('a')));
    EXPECT_TRUE(shows({28, 100}, character('b')));
    for (int i = 2; i < 10; ++i)
        EXPECT_TRUE(shows({20 + 8 * i, 100}, character(' '))) << i;

    playerSettings().ScrollName = 1;
    player->SetDD(6, QStringLiteral("ABCDEFGHIJKL"));
    player->SetDD(6, QStringLiteral("ABCDEFGHIJKL"));
    EXPECT_TRUE(shows({20, 100}, character('B')));
    EXPECT_EQ(player->displays().ScrollStart, 3);

    const QImage before = player->face().Surface.toImage();
    player->SetDD(4, 128); // display 4 is not in this skin
    player->SetDD(5, 44);
    player->SetDD(0, 1);
    EXPECT_EQ(player->face().Surface.toImage(), before);
}

TEST_F(DisplayTest, FormPaintDrawsEveryDisplayAndTheClockLabel) {
    player->playback().Elapsed = 65400;
    player->playback().TNum = 7;
    player->playback().SongName = QStringLiteral("ab");
    fakes.clock.current = QDateTime(QDate(2026, 12, 18), QTime(14, 30, 12));
    player->Form_Paint();
    EXPECT_TRUE(shows({58, 10}, digit(5)));
    EXPECT_TRUE(shows({50, 40}, digit(7)));
    EXPECT_TRUE(shows({20, 100}, character('a')));
    EXPECT_EQ(player->face().Lbl[3]->text(), QStringLiteral("14:30"));
}

// The displays need the skin elements and the playback state, not the window.
TEST(Lights, FollowThePlayersModes) {
    QWidget window;
    PlayerFace face(window);
    PlaybackState playback;
    Displays displays(face, playback);
    struct Case {
        const char* name;
        int playing, paused, intro, stp, repeat, rptB, random, shuffle;
        QList<int> visible;
    };
    const Case cases[] = {
        {"all off", 0, 0, 0, 0, 0, 0, 0, 0, {2, 11, 12, 13, 14, 15, 16}},
        {"paused while not playing", 0, -1, 0, 0, 0, 0, 0, 0, {2, 3, 11, 12, 13, 14, 15, 16}},
        {"playing with every mode", -1, 0, -1, -1, -1, 5000, -1, -1, {4, 5, 6, 7, 8, 9, 10}},
    };
    for (const Case& c : cases) {
        playback.Playing = c.playing;
        playback.Paused = c.paused;
        playback.Intro = c.intro;
        playback.STP = c.stp;
        playback.Repeat = c.repeat;
        playback.RptB = c.rptB;
        playback.Random = c.random;
        playback.Shuffle = c.shuffle;
        displays.ShowLights();
        QList<int> visible;
        for (int n = 1; n <= 16; ++n)
            if (!face.Ind[n]->isHidden())
                visible.append(n);
        EXPECT_EQ(visible, c.visible) << c.name;
    }
}
