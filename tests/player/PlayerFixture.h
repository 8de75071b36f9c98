#pragma once

#include "FakeServices.h"
#include "TestHome.h"
#include "player/AccessoryWindows.h"
#include "player/Commands.h"
#include "player/CoverArt.h"
#include "player/PlaybackClock.h"
#include "player/PlaybackEngine.h"
#include "player/Playlist.h"
#include "player/Schedule.h"
#include "player/core/PlayerSettings.h"
#include "player/frmRondel.h"
#include "player/skin/ButtonInput.h"
#include "player/skin/Displays.h"
#include "player/skin/Placement.h"
#include "player/skin/PlayerFace.h"
#include "player/skin/SkinLoader.h"
#include "player/skin/Sliders.h"

#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

/// A player window on fake services (media units on a virtual clock, a fake
/// clock and volume) in a fresh program folder, with the settings at their
/// defaults, known to the window registry. It is not started and no skin is
/// loaded: tests drive its parts directly and show and place the elements
/// they need. Every window is closed at the end.
class PlayerFixture : public ::testing::Test {
protected:
    /// Without a player, for tests that open it the way the program does.
    enum class Player { Made, None };
    explicit PlayerFixture(Player made = Player::Made);
    ~PlayerFixture() override;

    // Playlist entries.
    /// Adds an entry for a file made in the program folder (unless missing),
    /// with the given media length; returns its path.
    QString addEntry(const QString& fileName, qint64 lengthMs = 180000, bool create = true);
    /// Entries "t1.mp3" ... of the given lengths.
    void addTracks(const QList<qint64>& lengths);
    /// Adds entries with the given display names, paths "/m/<name>.mp3".
    void fill(const QStringList& entryNames);
    QStringList names() const;
    QStringList& paths() { return player->playlist().PlPath; }
    QString entryName(int row) const { return player->face().PlNames->item(row)->text(); }
    int selected() const;

    // Playing.
    /// One clock tick after the media has moved on by 100 ms.
    void tick(int count = 1);
    /// Ticks until the condition holds (at most limit ticks); false when it
    /// never did.
    bool tickUntil(const std::function<bool()>& condition, int limit = 20000);
    FakeMediaUnit& unit(int n) const { return *fakes.mediaUnits.units[n]; }

    // The face.
    QString label(int n) const { return player->face().Lbl[n]->text(); }
    /// Shows slider n on a track (horizontal when travelY is 0).
    void placeSlider(int n, int x, int y, int travelX, int travelY, QSize size = {6, 6});

    /// Writes bytes to path (relative to the program folder unless absolute),
    /// creating folders; returns the full path.
    QString write(const QString& path, const QByteArray& bytes = "data");

    TestHome home;
    FakeServices fakes;
    QPointer<frmRondel> player;
};

/// Closes every window the registry knows and lets the deferred deletions run.
void unloadAllWindows();
