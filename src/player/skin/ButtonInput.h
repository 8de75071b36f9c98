#pragma once

#include <QObject>

class frmRondel;
class QLabel;
class QMouseEvent;

/// Makes the skin's button areas behave like buttons (pressed image, hover,
/// the command on release), and handles the window background (dragging,
/// the popup menu), the keyboard and clicks on labels 1 and 2. It watches
/// the window and its elements' mouse events.
class ButtonInput : public QObject {
    Q_OBJECT
public:
    explicit ButtonInput(frmRondel& player);

    void ButtonDown(int index);
    void ButtonRelease(int index);
    void Form_KeyPress(int keyAscii);

    /// The picture box that shows a pressed image over a button.
    QLabel* TmpBtn();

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

    frmRondel& m_player;
    QLabel* m_tmpBtn = nullptr;
    bool m_watching = false;
};
