#include "player/skin/Placement.h"

#include "platform/gui/TwipScale.h"
#include "player/core/PlayerSettings.h"
#include "player/skin/PlayerFace.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <cmath>

Placement::Placement(PlayerFace& face) : m_face(face) {
    workAreaPixels = [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? screen->availableGeometry() : QRect();
    };
    m_face.window.installEventFilter(this);
}

bool Placement::canPlaceWindows() {
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void Placement::SetOnTop(QWidget* window, int onTop) {
    if (!window)
        return;
    Qt::WindowFlags flags = window->windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, onTop != 0);
    if (flags != window->windowFlags()) {
        if (QWindow* handle = window->windowHandle()) {
            // setWindowFlags would destroy and re-create a shown window, so
            // that it flickers and loses its place; the native window takes
            // the new hint in place.
            window->overrideWindowFlags(flags);
            handle->setFlags(flags);
        } else {
            window->setWindowFlags(flags);
        }
    }
    // A Wayland client can neither raise nor activate itself.
    if (window->isVisible() && canPlaceWindows()) {
        window->raise();
        window->activateWindow();
    }
}

QRect Placement::GetWorkArea() const {
    // A failed query leaves the rectangle all zeros.
    const QRect pixels = workAreaPixels ? workAreaPixels() : QRect();
    if (!pixels.isValid())
        return QRect(0, 0, 0, 0);
    const TwipScale scale = TwipScale::primary();
    const QPoint topLeft = scale.toTwips(pixels.topLeft());
    const QPoint end = scale.toTwips(pixels.topLeft() + QPoint(pixels.width(), pixels.height()));
    return QRect(topLeft, QSize(end.x() - topLeft.x(), end.y() - topLeft.y()));
}

QPoint Placement::snappedPosition(const QRect& window, const QRect& workArea) {
    int left = window.x();
    int top = window.y();
    const int width = window.width();
    const int height = window.height();
    // The work area's right and bottom are the edges past its last pixel.
    const int waRight = workArea.x() + workArea.width();
    const int waBottom = workArea.y() + workArea.height();
    if (-kSnapDistance < top && top < kSnapDistance)
        top = 0;
    if (-kSnapDistance < left && left < kSnapDistance)
        left = 0;
    if (waBottom - kSnapDistance < top + height && top + height < waBottom + kSnapDistance)
        top = waBottom - height - kBottomGap;
    if (waRight - kSnapDistance < left + width && left + width < waRight + kSnapDistance)
        left = waRight - width;
    return {left, top};
}

void Placement::SnapToEdge(QWidget* window) const {
    if (!window || playerSettings().WinSnap == 0 || !canPlaceWindows())
        return;
    const TwipScale scale = TwipScale::primary();
    const QRect frame = window->frameGeometry();
    const QRect twips(scale.toTwips(frame.topLeft()),
                      QSize(scale.toTwipsX(frame.width()), scale.toTwipsY(frame.height())));
    window->move(scale.toPixels(snappedPosition(twips, GetWorkArea())));
}

void Placement::Form_Activate() {
    const TwipScale scale = TwipScale::primary();
    m_face.TwipX = scale.x;
    m_face.TwipY = scale.y;
    SetOnTop(&m_face.window, playerSettings().WinOnTop);
}

bool Placement::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_face.window && event->type() == QEvent::WindowActivate)
        Form_Activate();
    return QObject::eventFilter(watched, event);
}
