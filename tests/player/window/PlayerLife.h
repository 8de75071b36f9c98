#pragma once

// A player window opened and closed the way the program does, on a default
// skin that leaves the window where start-up put it.
#include "../PlayerFixture.h"
#include "../skin/SkinFixture.h"
#include "platform/RunValues.h"
#include "platform/gui/WindowRegistry.h"
#include "player/PlayerWindows.h"
#include "player/core/PlayerSettings.h"
#include "player/frmRondel.h"

#include <QCoreApplication>
#include <QFile>

class PlayerLife : public PlayerFixture {
protected:
    PlayerLife() : PlayerFixture(Player::None) {}
    void SetUp() override {
        runValues().CommandLine.clear();
        SkinFolder program(home.path());
        program.writeBitmaps();
        program.writeSkin(QStringLiteral("default.skin"), QStringLiteral("B12,10,20,30,15,0,0,X,Play\nE\n"));
        registerPlayerWindows(windows());
    }
    void TearDown() override {
        close();
        runValues().CommandLine.clear();
    }

    frmRondel* open() { return static_cast<frmRondel*>(windows().show(QStringLiteral("frmRondel"))); }
    void close() {
        windows().unload(QStringLiteral("frmRondel"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static QString stored(const char* key) { return PlayerSettings::get(QLatin1String(key)); }
    static void store(const char* key, const QString& value) {
        PlayerSettings::put(QLatin1String(key), value);
    }
    QStringList messages() const {
        QStringList texts;
        for (const auto& m : fakes.dialogs.messages)
            texts.append(m.text);
        return texts;
    }
    void writeFile(const QString& name, const QByteArray& content = "x") const {
        QFile file(home.file(name));
        file.open(QIODevice::WriteOnly);
        file.write(content);
    }
};
