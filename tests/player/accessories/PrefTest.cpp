#include "player/accessories/Pref.h"

#include "../PlayerFixture.h"
#include "platform/gui/WindowRegistry.h"
#include "player/core/PlayerSettings.h"
#include "player/core/ScheduleRules.h"
#include "player/frmRondel.h"
#include "player/skin/core/SkinRecords.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace {

class PrefTest : public PlayerFixture {
protected:
    Pref* open() {
        Pref* pref = windows().window<Pref>();
        pref->show();
        return pref;
    }
    template <class T> T* control(Pref* pref, const char* name) {
        T* widget = pref->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    /// Clicks a button as a user does: its tab first.
    void click(Pref* pref, const char* name) {
        QAbstractButton* button = control<QAbstractButton>(pref, name);
        for (int tab = 0; tab < pref->SSTab1->count(); ++tab)
            if (pref->SSTab1->widget(tab)->isAncestorOf(button))
                pref->SSTab1->setCurrentIndex(tab);
        QCoreApplication::processEvents(); // lays out the tab just shown
        // On the box or the dot: only they and the caption take a click.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
};

TEST_F(PrefTest, LoadShowsTheSettingsAndRestartsTheSnoozeAtThirty) {
    PlayerSettings& s = playerSettings();
    s.WinSnap = 1;
    s.Auto = 1;
    s.SnoozeMode = 1;
    s.SnoozeTime = "06:45";
    s.StartMd = 2;
    s.StartFile = "/music/start";
    s.ValidExt = "mp3 ogg"; // a store written by hand
    s.PBOverlap = 250;
    SnoozeCount() = 4; // a count-down is running
    Pref* pref = open();
    EXPECT_EQ(pref->windowTitle(), "Rondel Pro Prefs");
    EXPECT_TRUE(control<QCheckBox>(pref, "cbSnap")->isChecked());
    EXPECT_TRUE(control<QCheckBox>(pref, "cbAutoEn")->isChecked());
    EXPECT_TRUE(control<QCheckBox>(pref, "cbFriendly")->isChecked());
    EXPECT_FALSE(control<QCheckBox>(pref, "cbOnTop")->isChecked());
    EXPECT_TRUE(control<QRadioButton>(pref, "SnzMd_1")->isChecked());
    EXPECT_TRUE(control<QRadioButton>(pref, "StartOpt_2")->isChecked());
    EXPECT_EQ(control<QLineEdit>(pref, "SnoozeAt")->text(), "06:45");
    EXPECT_EQ(control<QLineEdit>(pref, "StartFile")->text(), "/music/start");
    EXPECT_EQ(control<QLineEdit>(pref, "ValExt")->text(), "MP3 OGG");
    EXPECT_EQ(control<QLineEdit>(pref, "PBOverlap")->text(), "250");
    EXPECT_EQ(control<QComboBox>(pref, "OODay")->currentText(), "E - Every Day!");
    EXPECT_EQ(control<QComboBox>(pref, "SnzMin")->currentText(), "30");
    EXPECT_EQ(SnoozeCount(), -30);
    // Loading wrote nothing new.
    EXPECT_EQ(s.ValidExt, "mp3 ogg");
    EXPECT_EQ(s.StartMd, 2);
}

TEST_F(PrefTest, AStartModeOutsideTheOptionsChoosesNone) {
    playerSettings().StartMd = 7;
    Pref* pref = open();
    for (const char* name : {"StartOpt_0", "StartOpt_1", "StartOpt_2"})
        EXPECT_FALSE(control<QRadioButton>(pref, name)->isChecked()) << name;
    click(pref, "StartOpt_1");
    EXPECT_EQ(playerSettings().StartMd, 1);
}

TEST_F(PrefTest, EveryControlWritesItsSettingAtOnce) {
    Pref* pref = open();
    const struct {
        const char* box;
        int PlayerSettings::*setting;
    } boxes[] = {
        {"cbSnap", &PlayerSettings::WinSnap},         {"cbSaveWin", &PlayerSettings::WinSavePos},
        {"cbAutoEn", &PlayerSettings::Auto},          {"cbAutoPlay", &PlayerSettings::AutoPlay},
        {"cbClrPl", &PlayerSettings::ClearPLFirst},   {"cbScrollName", &PlayerSettings::ScrollName},
        {"cbTagCover", &PlayerSettings::UseTagCover}, {"cbMinOnSnz", &PlayerSettings::SnoozeHide},
        {"cbStartMin", &PlayerSettings::StartMin},    {"cbFriendly", &PlayerSettings::FriendlyNames},
        {"cbTimeFmt", &PlayerSettings::TimeFmt},      {"cbSnoozeEn", &PlayerSettings::Snooze},
        {"cbStopOnSnz", &PlayerSettings::SnoozeStop},
    };
    for (const auto& b : boxes) {
        const int before = playerSettings().*b.setting;
        click(pref, b.box);
        EXPECT_EQ(playerSettings().*b.setting, 1 - before) << b.box;
    }
    control<QLineEdit>(pref, "PBOverlap")->setText("12x");
    EXPECT_EQ(playerSettings().PBOverlap, 12);
    control<QLineEdit>(pref, "PBOverlap")->setText("abc");
    EXPECT_EQ(playerSettings().PBOverlap, 0);
    control<QLineEdit>(pref, "ValExt")->clear();
    QTest::keyClicks(control<QLineEdit>(pref, "ValExt"), "mp3 wav");
    EXPECT_EQ(playerSettings().ValidExt, "MP3 WAV");
    control<QLineEdit>(pref, "SnoozeAt")->setText("07:15");
    EXPECT_EQ(playerSettings().SnoozeTime, "07:15");
    click(pref, "SnzMd_1");
    EXPECT_EQ(playerSettings().SnoozeMode, 1);
    click(pref, "StartOpt_1");
    EXPECT_EQ(playerSettings().StartMd, 1);
}

TEST_F(PrefTest, SnoozeMinutesAndTheEnableBoxMarkTheCountAsNew) {
    Pref* pref = open();
    QComboBox* minutes = control<QComboBox>(pref, "SnzMin");
    minutes->setCurrentIndex(minutes->findText("45"));
    emit minutes->activated(minutes->currentIndex());
    EXPECT_EQ(SnoozeCount(), -45);
    SnoozeCount() = 12; // shown by the timer meanwhile
    click(pref, "cbSnoozeEn");
    EXPECT_EQ(SnoozeCount(), -12);
    click(pref, "cbSnoozeEn");
    EXPECT_EQ(SnoozeCount(), -12);
}

TEST_F(PrefTest, AlwaysOnTopActsOnThePlayerAtOnce) {
    player->show();
    Pref* pref = open();
    click(pref, "cbOnTop");
    EXPECT_EQ(playerSettings().WinOnTop, 1);
    EXPECT_TRUE(player->windowFlags() & Qt::WindowStaysOnTopHint);
    click(pref, "cbOnTop");
    EXPECT_EQ(playerSettings().WinOnTop, 0);
    EXPECT_FALSE(player->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(player->isVisible());
}

TEST_F(PrefTest, OnOffListAddRefusesTheNullEntryAndDeleteKeepsASelection) {
    player->schedule().AutoList = {"D 07:30 08:15 01"};
    Pref* pref = open();
    QListWidget* list = control<QListWidget>(pref, "OOList");
    ASSERT_EQ(list->count(), 1);

    control<QLineEdit>(pref, "OOOnTime")->setText("7:00");
    control<QLineEdit>(pref, "OOOffTime")->setText("22:30");
    control<QLineEdit>(pref, "OOPreset")->setText("3");
    click(pref, "OOAddBtn");
    EXPECT_EQ(player->schedule().AutoList, QStringList({"D 07:30 08:15 01", "E 7:00  22:30 03"}));

    control<QLineEdit>(pref, "OOOnTime")->setText("00:00");
    control<QLineEdit>(pref, "OOOffTime")->setText("00:00");
    click(pref, "OOAddBtn");
    EXPECT_EQ(list->count(), 2);

    QComboBox* day = control<QComboBox>(pref, "OODay");
    day->setCurrentIndex(day->findText("R - Thursday"));
    control<QLineEdit>(pref, "OOOffTime")->setText("23:00");
    click(pref, "OOAddBtn");
    EXPECT_EQ(player->schedule().AutoList.last(), "R 00:00 23:00 03");

    list->setCurrentRow(2);
    click(pref, "OODelBtn");
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_TRUE(list->item(1)->isSelected());
    list->setCurrentRow(0);
    click(pref, "OODelBtn");
    click(pref, "OODelBtn");
    EXPECT_EQ(list->count(), 0);
    EXPECT_TRUE(list->selectedItems().isEmpty());
    EXPECT_TRUE(player->schedule().AutoList.isEmpty());
    click(pref, "OODelBtn"); // nothing left: no harm
    EXPECT_TRUE(player->schedule().AutoList.isEmpty());
}

TEST_F(PrefTest, FolderPickersTakeAChosenFolderAndIgnoreACancel) {
    playerSettings().SkinPath = "/skins/old/";
    Pref* pref = open();
    fakes.dialogs.folders.enqueue(std::nullopt);
    click(pref, "cSetSkinDir");
    EXPECT_EQ(control<QLineEdit>(pref, "SkinPath")->text(), "/skins/old/");
    EXPECT_EQ(playerSettings().SkinPath, "/skins/old/");
    ASSERT_EQ(fakes.dialogs.folderCalls.size(), 1);
    EXPECT_EQ(fakes.dialogs.folderCalls.last(), "Select Skin Directory:");

    const struct {
        const char* button;
        const char* prompt;
        const char* box;
        QString PlayerSettings::*setting;
    } pickers[] = {
        {"cSetSkinDir", "Select Skin Directory:", "SkinPath", &PlayerSettings::SkinPath},
        {"cSelDir", "Select Start File/Directory:", "StartFile", &PlayerSettings::StartFile},
        {"cSetVPD", "Select Initial VisPL Directory:", "VisPLD", &PlayerSettings::VisPLPath},
    };
    for (const auto& p : pickers) {
        fakes.dialogs.folders.enqueue(home.path());
        click(pref, p.button);
        EXPECT_EQ(fakes.dialogs.folderCalls.last(), QString::fromLatin1(p.prompt));
        const QString chosen = control<QLineEdit>(pref, p.box)->text();
        EXPECT_TRUE(chosen.startsWith(home.path()) && chosen.endsWith('/')) << chosen.toStdString();
        EXPECT_EQ(playerSettings().*p.setting, chosen) << p.button;
    }
}

TEST_F(PrefTest, StartFileDialogOpensOnTheFirstFilterInThePathFolder) {
    playerSettings().Path = "/music/last/";
    Pref* pref = open();
    fakes.dialogs.files.enqueue(std::nullopt);
    click(pref, "cSelFile");
    EXPECT_EQ(playerSettings().StartFile, "");
    fakes.dialogs.files.enqueue(Dialogs::FileChoice{"/music/a song.mp3", 3});
    click(pref, "cSelFile");
    ASSERT_EQ(fakes.dialogs.fileCalls.size(), 2);
    for (const auto& call : fakes.dialogs.fileCalls) {
        EXPECT_FALSE(call.save);
        EXPECT_EQ(call.request.title, "Open Media file");
        EXPECT_EQ(call.request.initialFolder, "/music/last/");
        EXPECT_EQ(call.request.filterIndex, 1);
        EXPECT_TRUE(call.request.filter.startsWith("MPEG Audio Files|*.MP?|"));
        EXPECT_TRUE(call.request.fileName.isEmpty());
    }
    EXPECT_EQ(control<QLineEdit>(pref, "StartFile")->text(), "/music/a song.mp3");
    EXPECT_EQ(playerSettings().StartFile, "/music/a song.mp3");
    EXPECT_EQ(playerSettings().Path, "/music/last/");
}

TEST_F(PrefTest, DocumentsShowTheFileOrSayItIsMissing) {
    QFile readme(home.file("readme.txt"));
    ASSERT_TRUE(readme.open(QIODevice::WriteOnly));
    readme.write("Read me first.\n");
    readme.close();
    Pref* pref = open();
    QPlainTextEdit* text = control<QPlainTextEdit>(pref, "txtMsg");
    EXPECT_EQ(text->toPlainText(), "Could not open file!"); // no rondelpro.txt here
    click(pref, "optView_1");
    EXPECT_EQ(text->toPlainText(), "Read me first.\n");
    click(pref, "optView_3");
    EXPECT_EQ(text->toPlainText(), "Could not open file!");
    EXPECT_TRUE(text->isReadOnly());
}

TEST_F(PrefTest, ShippedDocumentsAreThere) {
    for (const char* name : {"rondelpro.txt", "readme.txt", "credits.txt"}) {
        QFile file(TestHome::builtProgramFolder() + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        EXPECT_GT(file.size(), 200) << name;
    }
}

TEST_F(PrefTest, SelectSkinAsksThePlayerAndShowsTheSkinsDescription) {
    player->skin().SkinInfo = "Old skin";
    Pref* pref = open();
    EXPECT_EQ(pref->SkinInf->text(), "Old skin");
    player->skin().SkinInfo = "Changed meanwhile";
    fakes.dialogs.files.enqueue(std::nullopt);
    click(pref, "cSelSkin");
    ASSERT_EQ(fakes.dialogs.fileCalls.size(), 1);
    EXPECT_EQ(fakes.dialogs.fileCalls.last().request.title, "Select Skin");
    EXPECT_EQ(pref->SkinInf->text(), "Changed meanwhile");
}

TEST_F(PrefTest, OkayClosesAndRestoresThePlayersOnTopState) {
    player->show();
    playerSettings().WinOnTop = 1;
    Pref* pref = open();
    QPointer<Pref> guard(pref);
    click(pref, "cmdOK");
    EXPECT_TRUE(player->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(windows().isLoaded<Pref>());

    // Escape closes it the same way.
    playerSettings().WinOnTop = 0;
    pref = open();
    QTest::keyClick(pref, Qt::Key_Escape);
    EXPECT_FALSE(pref->isVisible());
    EXPECT_FALSE(player->windowFlags() & Qt::WindowStaysOnTopHint);
}

} // namespace
