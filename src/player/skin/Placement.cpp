#include "player/skin/Placement.h"

#include "platform/Services.h"
#include "platform/gui/TwipScale.h"
#include "platform/gui/WindowRegistry.h"
#include "player/accessories/Pref.h"
#include "player/accessories/frmVisLoader.h"
#include "player/core/PlayerSettings.h"
#include "player/frmRondel.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <cmath>

Placement::Placement(frmRondel& player) : m_player(player) {
    workAreaPixels = [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? screen->availableGeometry() : QRect();
    };
    m_player.installEventFilter(this);
}

bool Placement::canPlaceWindows() {
    return QGuiApplication::platformName() != QLatin1String("wayland");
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
    m_player.TwipX = scale.x;
    m_player.TwipY = scale.y;
    SetOnTop(&m_player, playerSettings().WinOnTop);
}

bool Placement::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_player && event->type() == QEvent::WindowActivate)
        Form_Activate();
    return QObject::eventFilter(watched, event);
}

void Placement::ShowPrefs() {
    if (Pref::showing())
        return;
    SetOnTop(&m_player, 0);
    windows().window<Pref>()->exec();
}

QString Placement::mixerProgram() {
    const QString program = PlayerSettings::get(QStringLiteral("Mixer")).trimmed();
    return program.isEmpty() ? QStringLiteral("pavucontrol") : program;
}

void Placement::ShowMixer() {
    const QString program = mixerProgram();
    if (!services().shell->startProgram(program, {}))
        services().dialogs->message(
            QStringLiteral("The volume mixer \"%1\" could not be started. Install it, or "
                           "name another mixer program as the setting Mixer of the "
                           "player.")
                .arg(program),
            QStringLiteral("Rondel Pro"), Dialogs::Icon::Warning);
}

void Placement::ShowVisSelect() {
    SetOnTop(&m_player, 0);
    windows().window<frmVisLoader>(); // loading shows it
}

// The player's public procedures of window placement.
void frmRondel::SetOnTop(QWidget* window, int onTop) {
    Placement::SetOnTop(window, onTop);
}
QRect frmRondel::GetWorkArea() const {
    return placement().GetWorkArea();
}
void frmRondel::SnapToEdge(QWidget* window) {
    placement().SnapToEdge(window);
}
void frmRondel::ShowPrefs() {
    placement().ShowPrefs();
}
void frmRondel::ShowMixer() {
    placement().ShowMixer();
}
void frmRondel::ShowVisSelect() {
    placement().ShowVisSelect();
}
