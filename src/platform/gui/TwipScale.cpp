#include "platform/gui/TwipScale.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

TwipScale TwipScale::of(const QScreen* screen) {
    TwipScale scale;
    if (screen && screen->logicalDotsPerInchX() > 0)
        scale.x = 1440.0 / screen->logicalDotsPerInchX();
    if (screen && screen->logicalDotsPerInchY() > 0)
        scale.y = 1440.0 / screen->logicalDotsPerInchY();
    return scale;
}

TwipScale TwipScale::of(const QWidget* widget) {
    const QScreen* screen = widget ? widget->screen() : nullptr;
    return of(screen ? screen : QGuiApplication::primaryScreen());
}

TwipScale TwipScale::primary() {
    return of(QGuiApplication::primaryScreen());
}
