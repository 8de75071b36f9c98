#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <functional>

struct PlayerFace;
class QWidget;

/// Keeping the player above other windows, snapping it to the screen edges
/// after a drag, and the desktop work area.
class Placement : public QObject {
    Q_OBJECT
public:
    /// Snap distance and bottom gap, in twips.
    static constexpr int kSnapDistance = 240;
    static constexpr int kBottomGap = 15;

    explicit Placement(PlayerFace& face);

    /// Places the window above all windows that are not on top themselves
    /// (onTop != 0) or releases it, without hiding it on the way.
    static void SetOnTop(QWidget* window, int onTop);
    /// The part of the desktop not covered by docked bars, in twips.
    QRect GetWorkArea() const;
    /// Snaps the window to the screen edges when WinSnap is on.
    void SnapToEdge(QWidget* window) const;

    /// The new top-left of a window (in twips) after the four snapping steps
    /// against the work area; each step sees the moves of the steps before.
    static QPoint snappedPosition(const QRect& window, const QRect& workArea);

    /// Each activation of the player restores the on-top state the settings ask for.
    void Form_Activate();

    /// The work area in pixels; tests replace it with a fake one.
    std::function<QRect()> workAreaPixels;

    /// On Wayland a window cannot place itself: snapping is skipped there.
    static bool canPlaceWindows();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PlayerFace& m_face;
};
