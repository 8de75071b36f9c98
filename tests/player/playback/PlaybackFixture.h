#pragma once

#include "FakeServices.h"
#include "TestHome.h"
#include "player/core/PlayerSettings.h"
#include "player/frmRondel.h"

#include <QLabel>
#include <QListWidget>
#include <gtest/gtest.h>
#include <memory>

/// A player window on fake media units, a fake clock and a fake volume, in a
/// fresh program folder with the settings at their defaults. No skin is
/// loaded; tests show and place the elements they need.
class PlaybackFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Adds an entry for a file made in the program folder (unless missing),
    /// with the given media length; returns its path.
    QString addEntry(const QString& fileName, qint64 lengthMs = 180000, bool create = true);
    /// Entries "t1.mp3" ... of the given lengths.
    void addTracks(const QList<qint64>& lengths);

    /// One clock tick after the media has moved on by 100 ms.
    void tick(int count = 1);
    /// Ticks until the condition holds (at most limit ticks); false when it
    /// never did.
    bool tickUntil(const std::function<bool()>& condition, int limit = 20000);

    FakeMediaUnit& unit(int n) const { return *fakes.mediaUnits.units[n]; }
    QString label(int n) const { return player->Lbl[n]->text(); }
    QString entryName(int row) const { return player->PlNames->item(row)->text(); }
    /// Shows slider n on a track (horizontal when travelY is 0).
    void placeSlider(int n, int x, int y, int travelX, int travelY, QSize size = {6, 6});

    TestHome home;
    FakeServices fakes;
    std::unique_ptr<frmRondel> player;
};
