#pragma once

#include "FakeServices.h"
#include "TestHome.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

class frmMain;

/// A fresh program folder with the shipped template, fake services and the
/// shell's windows registered. Every window still open at the end is deleted.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// Creates the main window through the registry, as the program does;
    /// nullptr when the start-up could not complete.
    frmMain* startMain();
    /// Puts the main window away the way a test needs: no settings written.
    void dropMain();

    static QString regValue(const QString& name);
    static void setRegValue(const QString& name, const QString& value);
    static QString tipsSetting();
    static void setTipsSetting(const QString& value);

    /// A catalogue file at the path holding one row per artist.
    void writeCatalogue(const QString& path, const QStringList& artists) const;
    static QStringList artistsIn(const QString& path);
    static QByteArray bytesOf(const QString& path);

    TestHome home;
    FakeServices fake;
    int programEnds = 0;
};
