// The player window's start-up and close, driven through the window
// registry as the main window's player picture does.
#include "FakeServices.h"
#include "PlayerLife.h"
#include "TestHome.h"
#include "platform/RunValues.h"
#include "platform/gui/WindowRegistry.h"
#include "player/PlayerWindows.h"
#include "player/core/PlayerSettings.h"
#include "player/frmRondel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <gtest/gtest.h>

namespace {} // namespace

TEST_F(PlayerLife, FirstStartUsesDefaultsAndWritesThemAtClose) {
    frmRondel* player = open();
    ASSERT_TRUE(player);
    // No skin was ever chosen: the default is no fallback to report.
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(playerSettings().Skin, home.file("default.skin"));
    EXPECT_EQ(playerSettings().FriendlyNames, 1);
    EXPECT_EQ(playerSettings().SnoozeTime, QStringLiteral("23:59"));
    EXPECT_EQ(player->Prg, QStringLiteral("rondelpro"));
    EXPECT_EQ(player->Sect, QStringLiteral("config"));
    EXPECT_EQ(player->playback().TNum, 1);
    EXPECT_EQ(player->displays().ScrollStart, 1);
    EXPECT_EQ(player->face().PlNames->count(), 0);
    EXPECT_FALSE(player->face().Btn[12]->isHidden());
    EXPECT_TRUE(player->engine().Timer1->isActive());
    EXPECT_TRUE(player->schedule().Timer2->isActive());
    EXPECT_TRUE(player->isVisible());

    close();
    EXPECT_EQ(stored("Skin"), home.file("default.skin"));
    EXPECT_EQ(stored("FriendlyNames"), QStringLiteral("1"));
    EXPECT_EQ(stored("SnoozeTime"), QStringLiteral("23:59"));
    EXPECT_EQ(stored("WinOnTop"), QStringLiteral(" 0"));
    EXPECT_EQ(stored("StartMd"), QStringLiteral(" 0"));
    EXPECT_EQ(stored("AutoPlay"), QStringLiteral("0"));
    EXPECT_EQ(stored("LastTrack"), QStringLiteral(" 1"));
    EXPECT_TRUE(stored("X").isEmpty());
    ASSERT_TRUE(QFile::exists(home.file("playlist.m3u")));
    for (const auto& unit : fakes.mediaUnits.units) {
        if (unit) {
            EXPECT_TRUE(unit->commands.contains("close"));
        }
    }
}

TEST_F(PlayerLife, DeletedStoredSkinFallsBackToTheDefault) {
    store("Skin", QStringLiteral("/gone/old.skin"));
    open();
    EXPECT_EQ(messages(), QStringList{"Previously selected skin not found (/gone/old.skin)! Using default"});
    close();
    EXPECT_EQ(stored("Skin"), home.file("default.skin"));
}

TEST_F(PlayerLife, StartModes) {
    for (const char* name : {"a.mp3", "b.mp3", "c.mp3", "song.mp3"})
        writeFile(QString::fromLatin1(name));
    struct Case {
        const char* name;
        int startMode;
        bool listPresent;
        QString commandLine;
        int autoPlay;
        int entries;
        int track;
        int playing;
    };
    const Case cases[] = {
        {"last playlist, entry 3 current", 1, true, {}, 0, 3, 3, 0},
        {"last playlist with AutoPlay", 1, true, {}, 1, 3, 3, -1},
        {"last playlist missing: silent, empty", 1, false, {}, 0, 0, 1, 0},
        {"the command line wins over the start mode", 1, true, home.file("song.mp3"), 0, 1, 1, 0},
        {"start file", 2, false, {}, 0, 1, 1, 0},
        {"empty start", 0, true, {}, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        playerSettings() = PlayerSettings{};
        store("Skin", home.file("default.skin"));
        store("StartMd", QString::number(c.startMode));
        store("StartFile", home.file("b.mp3"));
        store("AutoPlay", QString::number(c.autoPlay));
        store("LastTrack", QStringLiteral(" 3"));
        QFile::remove(home.file("playlist.m3u"));
        if (c.listPresent)
            writeFile(QStringLiteral("playlist.m3u"), "a.mp3\nb.mp3\nc.mp3\n");
        runValues().CommandLine = c.commandLine;
        fakes.dialogs.messages.clear();

        frmRondel* player = open();
        EXPECT_TRUE(messages().isEmpty()) << c.name << ": " << messages().join("|").toStdString();
        EXPECT_EQ(player->face().PlNames->count(), c.entries) << c.name;
        EXPECT_EQ(player->playback().TNum, c.track) << c.name;
        EXPECT_EQ(player->playback().Playing, c.playing) << c.name;
        if (!c.commandLine.isEmpty()) {
            EXPECT_EQ(player->playlist().AddName, QStringLiteral("Commandline")) << c.name;
            EXPECT_EQ(player->face().PlNames->item(0)->text(), QStringLiteral("song")) << c.name;
        }
        close();
    }
}

// A name relative to the folder the program was started from is stored in
// full: the next start from another folder still finds it.
TEST_F(PlayerLife, ARelativeCommandLineIsStoredInFull) {
    writeFile(QStringLiteral("song.mp3"));
    store("Skin", home.file("default.skin"));
    const QString before = QDir::currentPath();
    QDir::setCurrent(home.path());
    runValues().CommandLine = QStringLiteral("song.mp3");
    frmRondel* player = open();
    QDir::setCurrent(before);
    ASSERT_EQ(player->playlist().PlPath.size(), 1);
    EXPECT_EQ(player->playlist().PlPath[0], home.file("song.mp3"));
    close();
    QFile list(home.file("playlist.m3u"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_EQ(list.readAll(), "song.mp3\r\n"); // the list itself sits beside it
}

TEST_F(PlayerLife, ClosingWithAnEmptyPlaylistWritesAnEmptyList) {
    writeFile(QStringLiteral("playlist.m3u"), "old.mp3\n");
    store("Skin", home.file("default.skin"));
    open();
    close();
    QFile list(home.file("playlist.m3u"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_FALSE(list.readAll().contains("old.mp3"));
}

TEST_F(PlayerLife, StoredPosition) {
    store("Skin", home.file("default.skin"));
    store("X", QStringLiteral("1500"));
    store("Y", QStringLiteral("1200"));
    frmRondel* player = open();
    const double twipX = player->face().TwipX;
    const double twipY = player->face().TwipY;
    EXPECT_EQ(player->pos(), QPoint(qRound(1500 / twipX), qRound(1200 / twipY)));
    player->move(40, 50);
    close();
    EXPECT_EQ(stored("X"), QStringLiteral("1500")); // WinSavePos 0 keeps the last saved place

    store("WinSavePos", QStringLiteral(" 1"));
    player = open();
    player->move(40, 50);
    close();
    EXPECT_EQ(stored("X"), QString::number(qRound(40 * twipX)));
    EXPECT_EQ(stored("Y"), QString::number(qRound(50 * twipY)));

    // A stored value beyond 16 bits does not stop the start.
    store("X", QStringLiteral("99999"));
    player = open();
    EXPECT_TRUE(player->engine().Timer1->isActive());
    EXPECT_FALSE(player->face().Btn[12]->isHidden());
    EXPECT_EQ(player->pos().y(), 50);
}

TEST_F(PlayerLife, StartMinimisedStaysHidden) {
    store("Skin", home.file("default.skin"));
    store("StartMin", QStringLiteral(" 1"));
    frmRondel* player = open();
    EXPECT_TRUE(player->isHidden());
    EXPECT_TRUE(player->engine().Timer1->isActive());
    player->show(); // the tray icon's way back
    EXPECT_TRUE(player->isVisible());
}

TEST_F(PlayerLife, ReopenedWindowKeepsTheSettings) {
    store("Skin", home.file("default.skin"));
    frmRondel* first = open();
    playerSettings().ScrollName = 1;
    playerSettings().ValidExt = QStringLiteral("MP3 WAV");
    first->playback().TNum = 1;
    close();
    frmRondel* second = open();
    ASSERT_TRUE(second);
    EXPECT_EQ(playerSettings().ScrollName, 1);
    EXPECT_EQ(playerSettings().ValidExt, QStringLiteral("MP3 WAV"));
    EXPECT_EQ(second->playback().Playing, 0);
    EXPECT_TRUE(messages().isEmpty());
}
