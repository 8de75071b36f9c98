#pragma once

#include "FakeServices.h"
#include "TestHome.h"

#include <QPointer>
#include <gtest/gtest.h>

class frmRondel;

/// A fresh program folder, fake services, default player settings and a
/// player window known to the window registry (not started: its parts are
/// driven directly).
class PlayerFixture : public ::testing::Test {
protected:
    PlayerFixture();
    ~PlayerFixture() override;

    TestHome home;
    FakeServices fakes;
    QPointer<frmRondel> player;
};

/// Closes every window the registry knows and lets the deferred deletions run.
void unloadAllWindows();
