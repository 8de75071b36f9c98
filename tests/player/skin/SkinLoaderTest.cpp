// LoadSkin and SelectSkin on a headless player window, with skins built in a
// temporary folder.
#include "../PlayerFixture.h"
#include "FakeServices.h"
#include "SkinFixture.h"
#include "TestHome.h"
#include "player/core/PlayerSettings.h"
#include "player/frmRondel.h"
#include "player/skin/core/SkinRecords.h"

#include <QLabel>
#include <QListWidget>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString kButton = QStringLiteral("B12,10,20,30,15,12,30,P,~Play\n");

class SkinLoad : public PlayerFixture {
protected:
    void SetUp() override { skins.writeBitmaps(); }

    QStringList messages() const {
        QStringList texts;
        for (const auto& m : fakes.dialogs.messages)
            texts.append(m.text);
        return texts;
    }

    SkinFolder skins{home.file(QStringLiteral("skins"))};
};

} // namespace

TEST_F(SkinLoad, AppliesElementsAndRecords) {
    const QString file = skins.writeSkin(
        QStringLiteral("a.skin"), kButton + "B49,1,1,5,5,0,0,,tip,other.skin\n"
                                            "L2,5,40,120,14,255,0,0,9,Liberation Sans,~title\n"
                                            "D1,150,10,0,0,10,16,4,0,1,0,time\nD3,150,40,0,0,10,16,4,0,1,6,\n"
                                            "S1,10,100,200,0,0,200,12,8,~pos\nI4,5,5,6,6,0,255,0,3,t\n"
                                            "X1,10,120,200,60,255,255,255,0,0,0,9,Liberation Sans,list\n"
                                            "C1,220,120,60,60,~\n/More about it\nE\n");
    player->LoadSkin(file, false);
    EXPECT_TRUE(messages().isEmpty()) << messages().join("|").toStdString();
    const SkinRecords& skin = player->skin();
    EXPECT_EQ(playerSettings().Skin, file);
    EXPECT_EQ(skin.SkinDir, skins.dir() + "/");
    EXPECT_EQ(skin.SkinInfo, QStringLiteral("Test skin\nMore about it"));
    EXPECT_EQ(skin.WinSize[0].width, qRound(300 * player->face().TwipX));
    EXPECT_EQ(player->size(), QSize(300, 200));
    EXPECT_TRUE(player->engine().Timer1->isActive());

    QLabel* button = player->findChild<QLabel*>("Btn_12");
    EXPECT_FALSE(button->isHidden());
    EXPECT_EQ(button->geometry(), QRect(10, 20, 30, 15));
    EXPECT_EQ(button->toolTip(), QStringLiteral("~Play")); // buttons keep the tilde
    EXPECT_EQ(button->property("Tag").toString(), QStringLiteral(" 12, 30"));
    EXPECT_EQ(skin.BtnKey[12], QLatin1Char('P'));
    EXPECT_EQ(skin.BtnKey[49], QLatin1Char(' '));
    EXPECT_EQ(player->skin().SkinLink1, QStringLiteral("other.skin"));
    // A button with PX = PY = 0 is pressed with the block at its own place.
    EXPECT_EQ(skin.BtnPX[49], 1);
    EXPECT_EQ(skin.BtnPY[49], 1);

    EXPECT_TRUE(player->face().Lbl[2]->toolTip().isEmpty());
    EXPECT_EQ(player->face().Lbl[2]->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(player->face().Dig[1]->geometry(), QRect(150, 10, 44, 16)); // length 0: 4 cells and a separator
    EXPECT_EQ(player->face().Dig[3]->width(), 44); // display 3: always the clock's width
    EXPECT_EQ(player->face().Dig[1]->toolTip(), QStringLiteral("time"));
    EXPECT_EQ(skin.SliderDef[1].TravelX, 200);
    EXPECT_EQ(player->face().iSlider[1]->pixmap().toImage().pixel(3, 2), SkinFolder::positionColour(3, 202));
    EXPECT_EQ(player->face().Ind[4]->geometry(), QRect(5, 5, 6, 6));
    EXPECT_FALSE(player->face().PlNames->isHidden());
    EXPECT_EQ(player->face().PlNames->palette().color(QPalette::Base), QColor(0, 0, 0));
    EXPECT_FALSE(player->face().iCover->isHidden());
    EXPECT_TRUE(player->face().iCover->toolTip().isEmpty());
    EXPECT_TRUE(player->face().Btn[1]->isHidden());
}

TEST_F(SkinLoad, FailureTable) {
    skins.writeSkin(QStringLiteral("good.skin"), QStringLiteral("E\n"));
    const QString bad = skins.writeSkin(QStringLiteral("bad.skin"), QStringLiteral("Rondel Skins\nx\n"));
    const QString nobitmaps =
        skins.writeSkin(QStringLiteral("nobmp.skin"), kButton, "300,200,150,100,100,50", "gone.bmp,lost.bmp");
    const QString extra =
        skins.writeSkin(QStringLiteral("extra.skin"), kButton + "B60,1,1,5,5,0,0,k,t\nC2,1,1,5,5,t\nE");
    const QString huge = skins.writeSkin(QStringLiteral("huge.skin"), kButton, "3000,200,150,100,100,50");
    const QString oversized =
        skins.writeSkin(QStringLiteral("oversized.skin"), kButton + "W0,20000,20000\nB60,1\nE");
    const QString broken =
        skins.writeSkin(QStringLiteral("broken.skin"), kButton + "B2,40000,1,5,5,0,0,k,t\nB60,1\nE");
    {
        QFile noPicture(skins.dir() + "/text.bmp");
        ASSERT_TRUE(noPicture.open(QIODevice::WriteOnly));
        noPicture.write("this is no picture");
    }
    const QString unreadableMain = skins.writeSkin(QStringLiteral("textmain.skin"), kButton,
                                                   "300,200,150,100,100,50", "text.bmp,lost.bmp");
    const QString unreadableResource = skins.writeSkin(QStringLiteral("textres.skin"), kButton,
                                                       "300,200,150,100,100,50", "gone.bmp,text.bmp");
    struct Case {
        QString name;
        QStringList messages;
        bool applied;
    };
    const QString dir = skins.dir() + "/";
    const Case cases[] = {
        {"missing.skin", {"Skin not found!\nSkinName=missing.skin\nSkinPath=" + skins.dir()}, false},
        {bad, {"Invalid Skin!"}, false},
        {nobitmaps,
         {"Main bitmap not found: " + dir + "gone.bmp", "Resource bitmap not found: " + dir + "lost.bmp"},
         true},
        {extra,
         {"Error in skin file!\nThe skin file contains references to the following elements that do not "
          "exist!:\n B60"},
         true},
        {huge, {}, false},
        {oversized, {}, true},
        {broken, {}, true}, // abandoned: what was applied stays, no end-of-load message
        {unreadableMain, {"Invalid Skin!"}, false},
        {unreadableResource, {"Invalid Skin!"}, false},
    };
    for (const Case& c : cases) {
        playerSettings() = PlayerSettings{};
        playerSettings().SkinPath = skins.dir();
        delete player;
        player = new frmRondel;
        fakes.dialogs.messages.clear();
        player->LoadSkin(c.name, false);
        EXPECT_EQ(messages(), c.messages) << c.name.toStdString();
        EXPECT_EQ(!player->face().Btn[12]->isHidden(), c.applied) << c.name.toStdString();
        EXPECT_EQ(playerSettings().Skin.isEmpty(), !c.applied) << c.name.toStdString();
    }
    // A load abandoned after the timer went off turns it on again.
    EXPECT_TRUE(player->engine().Timer1->isActive());
    EXPECT_TRUE(player->face().Btn[2]->isHidden());
}

TEST_F(SkinLoad, NameLookupAndScreenWidthStar) {
    SkinFolder other(home.file(QStringLiteral("other")));
    other.writeBitmaps();
    const QString inSkinPath = other.writeSkin(QStringLiteral("look.skin"), kButton);
    playerSettings().SkinPath = other.dir();
    player->LoadSkin(QStringLiteral("look.skin"), false);
    EXPECT_EQ(playerSettings().Skin, inSkinPath);

    SkinFolder program(home.path());
    program.writeBitmaps();
    const QString inProgram = program.writeSkin(QStringLiteral("only-here.skin"), kButton);
    player->LoadSkin(QStringLiteral("only-here.skin"), false);
    EXPECT_EQ(playerSettings().Skin, inProgram);

    const int width = player->screen()->geometry().width();
    const QString wide = other.writeSkin(QStringLiteral("wide%1.skin").arg(width), kButton);
    player->LoadSkin(QStringLiteral("wide*"), false);
    EXPECT_EQ(playerSettings().Skin, wide);
    EXPECT_TRUE(fakes.dialogs.messages.isEmpty());
}

TEST_F(SkinLoad, Placement) {
    const QRect screen = player->screen()->geometry();
    const QString centred = skins.writeSkin(QStringLiteral("c.skin"), kButton, "300,200,150,100,100,50",
                                            "main.bmp,res.bmp", "0,5,0,0,0,0,0,0");
    player->LoadSkin(centred, false);
    EXPECT_EQ(player->pos(),
              screen.topLeft() + QPoint((screen.width() - 300) / 2, (screen.height() - 200) / 2));

    const QString stay = skins.writeSkin(QStringLiteral("s.skin"), kButton);
    player->move(screen.topLeft() + QPoint(20, 30));
    player->LoadSkin(stay, false);
    EXPECT_EQ(player->pos(), screen.topLeft() + QPoint(20, 30));
    player->move(screen.topLeft() + QPoint(screen.width() - 50, screen.height() - 20));
    player->LoadSkin(stay, false);
    EXPECT_EQ(player->pos(), screen.topLeft() + QPoint(screen.width() - 300, screen.height() - 200));
}

TEST_F(SkinLoad, HotKeysOfAnEarlierSkinStay) {
    player->LoadSkin(skins.writeSkin(QStringLiteral("one.skin"), kButton + "B15,50,20,30,15,0,0,N,next\n"),
                     false);
    player->LoadSkin(
        skins.writeSkin(QStringLiteral("two.skin"), QStringLiteral("B15,60,20,30,15,4,4,X,next\n")), false);
    EXPECT_EQ(player->skin().BtnKey[12], QLatin1Char('P'));
    EXPECT_EQ(player->skin().BtnPX[12], 12);
    EXPECT_EQ(player->face().Btn[12]->property("Tag").toString(), QStringLiteral(" 12, 30"));
    EXPECT_TRUE(player->face().Btn[12]->isHidden());
    EXPECT_EQ(player->skin().BtnKey[15], QLatin1Char('X'));
}

TEST_F(SkinLoad, SelectSkin) {
    const QString file = skins.writeSkin(QStringLiteral("pick.skin"), kButton);
    fakes.dialogs.files.enqueue(Dialogs::FileChoice{file, 1});
    player->SelectSkin();
    ASSERT_EQ(fakes.dialogs.fileCalls.size(), 1);
    const Dialogs::FileRequest& request = fakes.dialogs.fileCalls[0].request;
    EXPECT_EQ(request.title, QStringLiteral("Select Skin"));
    EXPECT_EQ(request.filter, QStringLiteral("Skin control file (*.skin)|*.skin"));
    EXPECT_EQ(request.initialFolder, home.path());
    EXPECT_EQ(playerSettings().Skin, file);

    fakes.dialogs.files.enqueue(std::nullopt);
    player->SelectSkin();
    EXPECT_EQ(playerSettings().Skin, file);
}

namespace {
// An import-mode skin composing its bitmaps from another skin's pieces.
QString importSkin(const QString& defaultFolder) {
    return QStringLiteral("Rondel Skin\nImported\n300,200,150,100,100,50\n*,") + defaultFolder +
           "\n\"Pieces (*.bmp)|*.bmp\",main.bmp\n0,0,0,0,0,0,0,0\n"
           "R2,res.bmp\nW0,300,200\nW1,400,300\nZ0,0,0,300,200,0,0\nZ1,0,0,400,300,0,0\nU\n" +
           kButton + "E\n";
}
} // namespace

TEST_F(SkinLoad, ImportModeAtStartTakesTheRememberedFolder) {
    SkinFolder pieces(home.file(QStringLiteral("pieces")));
    pieces.writeBitmaps();
    playerSettings().SkinImport = pieces.dir();
    player->LoadSkin(skins.writeSkin(QStringLiteral("imp.skin"), importSkin(QStringLiteral("/nowhere"))),
                     true);
    EXPECT_TRUE(fakes.dialogs.fileCalls.isEmpty());
    EXPECT_TRUE(fakes.dialogs.messages.isEmpty());
    EXPECT_EQ(player->skin().SkinDir, pieces.dir() + "/");
    EXPECT_EQ(player->face().Surface.toImage().pixel(7, 9), SkinFolder::positionColour(7, 9));
    EXPECT_EQ(player->face().ResBmp.toImage().pixel(390, 290), SkinFolder::positionColour(390, 290));
    EXPECT_FALSE(player->face().Btn[12]->isHidden());
}

TEST_F(SkinLoad, ImportModeAsksForTheFolderLater) {
    SkinFolder pieces(home.file(QStringLiteral("pieces")));
    pieces.writeBitmaps();
    const QString file =
        skins.writeSkin(QStringLiteral("imp.skin"), importSkin(QStringLiteral("/start/here")));
    fakes.dialogs.files.enqueue(std::nullopt);
    player->LoadSkin(file, false);
    ASSERT_EQ(fakes.dialogs.fileCalls.size(), 1);
    const Dialogs::FileRequest& request = fakes.dialogs.fileCalls[0].request;
    EXPECT_EQ(request.title, QStringLiteral("Import Skin"));
    EXPECT_EQ(request.initialFolder, QStringLiteral("/start/here/"));
    EXPECT_EQ(request.filter, QStringLiteral("Pieces (*.bmp)|*.bmp"));
    EXPECT_EQ(request.fileName, QStringLiteral("main.bmp"));
    EXPECT_TRUE(playerSettings().Skin.isEmpty()); // cancelled: abandoned
    EXPECT_TRUE(player->engine().Timer1->isActive());

    fakes.dialogs.files.enqueue(Dialogs::FileChoice{pieces.path(QStringLiteral("main.bmp")), 1});
    player->LoadSkin(file, false);
    EXPECT_EQ(playerSettings().Skin, file);
    EXPECT_EQ(playerSettings().SkinImport, pieces.dir() + "/");
    EXPECT_FALSE(player->face().Btn[12]->isHidden());
}
