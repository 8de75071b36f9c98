#include "../PlayerFixture.h"
#include "platform/gui/WindowRegistry.h"
#include "player/accessories/Pref.h"
#include "player/core/PlayerSettings.h"
#include "player/frmIcon.h"
#include "player/frmRondel.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

namespace {

using TrayIconTest = PlayerFixture;

TEST_F(TrayIconTest, TwelveEntriesWithTheirCaptionsAndCommandCodes) {
    player->LoadTrayIcon();
    frmIcon* icon = player->TrayIcon;
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->isVisible());
    const struct {
        const char* caption;
        int code;
    } entries[] = {{"&Info/Prefs...", 5},  {"&Play", 12},          {"&Stop", 10},
                   {"P&ause", 11},         {"&Next", 15},          {"Pre&vious", 14},
                   {"Add &File", 23},      {"Select S&kin", 6},    {"&Visual Playlist Selector", 35},
                   {"&Load Playlist", 21}, {"Clear Playlist", 20}, {"&Close", 1}};
    ASSERT_EQ(icon->mnuPopup->actions().size(), 12);
    for (int index = 1; index <= 12; ++index) {
        QAction* entry = icon->findChild<QAction*>(QStringLiteral("mnu_%1").arg(index));
        ASSERT_NE(entry, nullptr) << index;
        EXPECT_EQ(entry->text(), QString::fromLatin1(entries[index - 1].caption));
        EXPECT_EQ(frmIcon::commandOf(index), entries[index - 1].code);
    }
    EXPECT_EQ(frmIcon::commandOf(0), 0);
    EXPECT_EQ(frmIcon::commandOf(13), 0);
    EXPECT_EQ(icon->mnuPopup->title(), "Popup Menu");
    if (icon->TrayIcon) {
        EXPECT_EQ(icon->TrayIcon->toolTip(), "Rondel Pro");
    }
}

TEST_F(TrayIconTest, DoubleClickShowsThePlayerUnlessThePreferencesAreOpen) {
    player->LoadTrayIcon();
    player->hide();
    Pref* pref = windows().window<Pref>();
    pref->show();
    player->TrayIcon->IconDoubleClick();
    EXPECT_FALSE(player->isVisible());
    pref->cmdOK->click();
    player->TrayIcon->IconDoubleClick();
    EXPECT_TRUE(player->isVisible());
    EXPECT_FALSE(player->windowFlags() & Qt::WindowStaysOnTopHint); // WinOnTop = 0

    player->hide();
    playerSettings().WinOnTop = 1;
    player->TrayIcon->IconDoubleClick();
    EXPECT_TRUE(player->isVisible());
    EXPECT_TRUE(player->windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(TrayIconTest, UnloadRemovesTheIcon) {
    player->LoadTrayIcon();
    QPointer<frmIcon> icon = player->TrayIcon;
    player->UnloadTrayIcon();
    EXPECT_EQ(player->TrayIcon, nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(icon.isNull());
}

} // namespace

namespace {

TEST_F(TrayIconTest, AChosenEntryRunsItsPlayerCommand) {
    player->LoadTrayIcon();
    player->playlist().PlPath = {"/music/a.mp3", "/music/b.mp3"};
    player->face().PlNames->addItems({"a", "b"});
    player->TrayIcon->mnu[11]->trigger(); // "Clear Playlist", command 20
    EXPECT_TRUE(player->playlist().PlPath.isEmpty());
    EXPECT_EQ(player->face().PlNames->count(), 0);
    player->hide();
    player->TrayIcon->mnu_Click(0); // outside 1..12: command 0, which does nothing
    player->TrayIcon->mnu_Click(13);
    EXPECT_FALSE(player->isVisible());
    EXPECT_NE(player->TrayIcon, nullptr);
}

} // namespace
