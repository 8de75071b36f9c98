#include "PlayerFixture.h"

#include "platform/gui/WindowRegistry.h"
#include "player/core/PlayerSettings.h"
#include "player/core/ScheduleRules.h"
#include "player/frmRondel.h"

#include <QApplication>
#include <QCoreApplication>

PlayerFixture::PlayerFixture() {
    playerSettings() = PlayerSettings{};
    SnoozeCount() = 0;
    player = new frmRondel;
    windows().adopt(player);
}

PlayerFixture::~PlayerFixture() {
    unloadAllWindows();
}

void unloadAllWindows() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        widget->close();
    }
    for (QWidget* widget : QApplication::topLevelWidgets())
        widget->deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
