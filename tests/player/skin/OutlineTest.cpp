// The window outline on a real X server (the offscreen platform ignores
// masks).
#include "FakeServices.h"
#include "SkinFixture.h"
#include "TestHome.h"
#include "player/core/PlayerSettings.h"
#include "player/frmRondel.h"

#include <QTest>
#include <gtest/gtest.h>

TEST(Outline, ShapesFromTheSkin) {
    TestHome home;
    FakeServices fakes;
    playerSettings() = PlayerSettings{};
    SkinFolder skins(home.file(QStringLiteral("skins")));
    skins.writeBitmaps();
    frmRondel player;
    player.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&player));

    struct Case {
        const char* name;
        const char* outline;
        QList<QPoint> inside;
        QList<QPoint> outside;
    };
    const Case cases[] = {
        {"N4 with four vertices: a diamond",
         "N4,P150,0,P300,100,P150,200,P0,100",
         {{150, 100}, {150, 5}},
         {{5, 5}, {295, 195}}},
        {"N4 with three vertices: rectangular", "N4,P150,0,P300,100,P150,200", {{5, 5}, {295, 195}}, {}},
        {"N4 with five vertices: the first four",
         "N4,P150,0,P300,100,P150,200,P0,100,P0,0",
         {{150, 100}},
         {{5, 5}}},
        {"M8: two separate areas",
         "M8,2,4,4,P0,0,P100,0,P100,100,P0,100,P200,100,P300,100,P300,200,P200,200",
         {{50, 50}, {250, 150}},
         {{150, 50}, {50, 150}, {250, 50}}},
        {"two N elements: rectangular",
         "N3,P0,0,P300,0,P0,200,N3,P0,0,P300,0,P0,200",
         {{5, 5}, {295, 195}},
         {}},
        {"no outline after a shaped skin: rectangular", "", {{5, 5}, {295, 195}, {150, 100}}, {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString file =
            skins.writeSkin(QStringLiteral("o%1.skin").arg(n++), QString::fromUtf8(c.outline) + "\nE\n");
        player.LoadSkin(file, false);
        ASSERT_TRUE(fakes.dialogs.messages.isEmpty()) << c.name;
        const QRegion mask = player.mask();
        for (const QPoint& p : c.inside)
            EXPECT_TRUE(mask.isEmpty() || mask.contains(p)) << c.name << " inside " << p.x() << "," << p.y();
        for (const QPoint& p : c.outside)
            EXPECT_FALSE(mask.isEmpty() || mask.contains(p))
                << c.name << " outside " << p.x() << "," << p.y();
        if (c.outside.isEmpty()) {
            EXPECT_TRUE(mask.isEmpty()) << c.name;
        }
    }
}
