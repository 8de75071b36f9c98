#pragma once

#include <QObject>

struct PlayerFace;
class Placement;
class QLabel;
class QMouseEvent;
class Sliders;

/// Makes the skin's button areas behave like buttons (pressed image, hover,
/// the command on release), and handles the window background (dragging,
/// the popup menu), the keyboard and clicks on labels 1 and 2. It watches
/// the window and its elements' mouse events; what they ask of the player
/// goes out as signals.
class ButtonInput : public QObject {
    Q_OBJECT
public:
    ButtonInput(PlayerFace& face, Sliders& sliders, Placement& placement);

    void ButtonDown(int index);
    void ButtonRelease(int index);
    void Form_KeyPress(int keyAscii);

    /// The picture box that shows a pressed image over a button.
    QLabel* TmpBtn();

    /// The window is being dragged by its background.
    bool DragFlag = false;
    /// The skin button under the mouse, 0 when none.
    int LastIndex = 0;

signals:
    /// A button or hot key issues a command code.
    void commandIssued(int code);
    /// A right click on the background asks for the popup menu there.
    void popupMenuAsked(const QPoint& globalPos);
    /// A click on the time display switches elapsed and remaining time.
    void timeDisplayClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchElements();
    bool windowEvent(QEvent* event);
    bool buttonEvent(int index, QEvent* event);
    bool sliderEvent(int index, QEvent* event);
    void hover(int index);
    void Form_MouseDown(const QMouseEvent& event);
    void Form_MouseMove(const QMouseEvent& event);
    void Form_MouseUp();
    void labelClick(int index);
    static void setBorder(QLabel* label, bool line);
    static void setOpaque(QLabel* label, bool opaque);

    PlayerFace& m_face;
    Sliders& m_sliders;
    Placement& m_placement;
    /// Where a window drag took hold, in twips: the point inside the window
    /// and the window's place then.
    int IX = 0;
    int IY = 0;
    int FX = 0;
    int FY = 0;
    QLabel* m_tmpBtn = nullptr;
    bool m_watching = false;
};
