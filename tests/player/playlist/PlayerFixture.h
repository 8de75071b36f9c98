#pragma once

#include "FakeServices.h"
#include "TestHome.h"
#include "player/core/PlayerSettings.h"
#include "player/frmRondel.h"

#include <QLabel>
#include <QListWidget>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

/// A player window on fakes in a fresh program folder, with the settings at
/// their defaults. The skin is not loaded: `iCover` is hidden until a test
/// shows it.
class PlayerFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Writes bytes to path (relative to the program folder unless absolute),
    /// creating folders; returns the full path.
    QString write(const QString& path, const QByteArray& bytes = "data");
    QString home(const QString& relative) const { return m_home.file(relative); }

    QStringList names() const;
    QStringList& paths() { return player->PlPath; }
    QString label(int n) const { return player->Lbl[n]->text(); }
    int selected() const;
    /// Adds entries with the given display names, paths "/m/<name>.mp3".
    void fill(const QStringList& entryNames);

    TestHome m_home;
    FakeServices fakes;
    std::unique_ptr<frmRondel> player;
};
