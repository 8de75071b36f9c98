#include "player/skin/ButtonInput.h"

#include "player/core/PlayerSettings.h"
#include "player/core/PlayerSlots.h"
#include "player/skin/Placement.h"
#include "player/skin/PlayerFace.h"
#include "player/skin/Sliders.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QWindow>

namespace {

template <std::size_t N> int indexIn(const std::array<QLabel*, N>& pool, const QObject* object) {
    for (std::size_t n = 1; n < N; ++n)
        if (pool[n] == object)
            return int(n);
    return 0;
}

bool isMouseEvent(QEvent::Type type) {
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
           type == QEvent::MouseMove || type == QEvent::MouseButtonDblClick;
}

// A window cannot place itself on Wayland; the compositor moves it instead.
bool compositorMovesWindows() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

ButtonInput::ButtonInput(PlayerFace& face, Sliders& sliders, Placement& placement)
    : m_face(face), m_sliders(sliders), m_placement(placement) {
    m_face.window.installEventFilter(this);
    m_face.window.setMouseTracking(true);
    watchElements();
}

void ButtonInput::watchElements() {
    if (m_watching)
        return;
    m_watching = true;
    const auto watch = [this](QLabel* element) {
        if (!element)
            return;
        element->installEventFilter(this);
        element->setMouseTracking(true);
    };
    for (QLabel* button : m_face.Btn)
        watch(button);
    for (QLabel* label : m_face.Lbl)
        watch(label);
    for (QLabel* slider : m_face.iSlider)
        watch(slider);
    watch(m_face.Dig[kDigPlayTime]);
    watch(TmpBtn());
}

QLabel* ButtonInput::TmpBtn() {
    if (!m_tmpBtn) {
        m_tmpBtn = new QLabel(&m_face.window);
        m_tmpBtn->setObjectName(QStringLiteral("TmpBtn"));
        m_tmpBtn->setMouseTracking(true);
        m_tmpBtn->hide();
    }
    return m_tmpBtn;
}

bool ButtonInput::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_face.window)
        return windowEvent(event);
    const QEvent::Type type = event->type();
    if (!isMouseEvent(type))
        return false;
    if (watched == m_tmpBtn) {
        if (type == QEvent::MouseButtonRelease)
            ButtonRelease(LastIndex);
        return true;
    }
    if (const int button = indexIn(m_face.Btn, watched))
        return buttonEvent(button, event);
    if (const int slider = indexIn(m_face.iSlider, watched))
        return sliderEvent(slider, event);
    // The digit display of the play time is the time display of most skins;
    // a click on it switches elapsed and remaining time as label 1 does,
    // instead of starting to drag the window.
    if (watched == m_face.Dig[kDigPlayTime] &&
        (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease) &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (type == QEvent::MouseButtonRelease)
            labelClick(kLblPlayTime);
        return true;
    }
    if (const int label = indexIn(m_face.Lbl, watched)) {
        if (type == QEvent::MouseButtonRelease)
            labelClick(label);
        return label == kLblPlayTime || label == kLblTitle;
    }
    return false;
}

bool ButtonInput::windowEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        Form_MouseDown(*static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::MouseMove:
        Form_MouseMove(*static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::MouseButtonRelease:
        Form_MouseUp();
        return true;
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        int ascii = key->key() == Qt::Key_Escape ? 27 : 0;
        if (!ascii && !key->text().isEmpty())
            ascii = key->text().at(0).unicode();
        if (ascii)
            Form_KeyPress(ascii);
        return true;
    }
    default:
        return false;
    }
}

bool ButtonInput::buttonEvent(int index, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseMove:
        hover(index);
        break;
    case QEvent::MouseButtonPress:
        ButtonDown(index);
        break;
    case QEvent::MouseButtonRelease:
        // The button keeps the mouse from the press on, so this arrives
        // wherever the mouse button is released.
        ButtonRelease(index);
        break;
    default:
        break;
    }
    return true;
}

bool ButtonInput::sliderEvent(int index, QEvent* event) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint inside = mouse->position().toPoint();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        m_sliders.mouseDown(index, inside);
        break;
    case QEvent::MouseMove:
        m_sliders.mouseMove(index, inside);
        break;
    case QEvent::MouseButtonRelease:
        m_sliders.mouseUp(index);
        break;
    default:
        break;
    }
    return true;
}

void ButtonInput::hover(int index) {
    if (index == LastIndex)
        return;
    if (m_face.skin.CoolFlag == 1) {
        if (LastIndex > 0)
            setBorder(m_face.Btn[LastIndex], false);
        setBorder(m_face.Btn[index], true);
    } else if (m_face.skin.CoolFlag == 2) {
        ButtonDown(index);
    }
    LastIndex = index;
}

void ButtonInput::ButtonDown(int index) {
    if (index < 1 || index > Cmd::kLast)
        return;
    const QLabel* button = m_face.Btn[index];
    const QRect area = button->geometry();
    QLabel* pressed = TmpBtn();
    pressed->hide();
    pressed->setGeometry(area);
    const SkinRecords& skin = m_face.skin;
    pressed->setPixmap(
        m_face.resourcePart(QRect(skin.BtnPX[index], skin.BtnPY[index], area.width(), area.height())));
    pressed->setToolTip(button->toolTip());
    pressed->show();
    pressed->raise();
    pressed->update();
}

void ButtonInput::ButtonRelease(int index) {
    TmpBtn()->hide();
    if (index < 1 || index > Cmd::kLast)
        return;
    setBorder(m_face.Btn[index], false);
    emit commandIssued(index);
}

void ButtonInput::Form_MouseDown(const QMouseEvent& event) {
    QWidget& window = m_face.window;
    const QPoint at = event.position().toPoint();
    if ((event.buttons() & Qt::LeftButton) && !DragFlag) {
        // The track of a slider is part of the slider, not a handle for
        // moving the window.
        if (m_sliders.pressOnTrack(at))
            return;
        if (compositorMovesWindows()) {
            if (QWindow* handle = window.windowHandle())
                handle->startSystemMove();
            return;
        }
        IX = qRound(at.x() * m_face.TwipX);
        IY = qRound(at.y() * m_face.TwipY);
        FX = qRound(window.x() * m_face.TwipX);
        FY = qRound(window.y() * m_face.TwipY);
        DragFlag = true;
    } else if (event.buttons() & Qt::RightButton) {
        emit popupMenuAsked(window.pos() + at);
    }
}

void ButtonInput::Form_MouseMove(const QMouseEvent& event) {
    QWidget& window = m_face.window;
    const QPoint at = event.position().toPoint();
    if (DragFlag) {
        const double left = FX + at.x() * m_face.TwipX - IX;
        const double top = FY + at.y() * m_face.TwipY - IY;
        window.move(qRound(left / m_face.TwipX), qRound(top / m_face.TwipY));
        FX = qRound(window.x() * m_face.TwipX);
        FY = qRound(window.y() * m_face.TwipY);
        return;
    }
    if (LastIndex != 0) {
        setBorder(m_face.Btn[LastIndex], false);
        LastIndex = 0;
        TmpBtn()->hide();
    }
}

void ButtonInput::Form_MouseUp() {
    DragFlag = false;
    if (playerSettings().WinSnap == 1)
        m_placement.SnapToEdge(&m_face.window);
}

void ButtonInput::Form_KeyPress(int keyAscii) {
    PlayerFace& p = m_face;
    switch (keyAscii) {
    case 27:
        for (int n = 1; n <= Cmd::kLast; ++n) {
            setOpaque(p.Btn[n], false);
            setBorder(p.Btn[n], false);
        }
        for (int n = 1; n <= 20; ++n)
            setOpaque(p.Lbl[n], false);
        return;
    case 96:
        for (int n = 1; n <= Cmd::kLast; ++n)
            setOpaque(p.Btn[n], true);
        for (int n = 1; n <= 20; ++n)
            setOpaque(p.Lbl[n], true);
        return;
    case 126:
        for (int n = 1; n <= Cmd::kLast; ++n)
            setBorder(p.Btn[n], true);
        return;
    default:
        break;
    }
    const QChar key = QChar(keyAscii).toUpper();
    for (int n = 1; n <= Cmd::kLastWithHotKey; ++n) {
        if (p.skin.BtnKey[n] == key) {
            emit commandIssued(n);
            return;
        }
    }
}

void ButtonInput::labelClick(int index) {
    if (index == kLblPlayTime)
        emit timeDisplayClicked();
    else if (index == kLblTitle)
        emit commandIssued(Cmd::Info);
}

void ButtonInput::setBorder(QLabel* label, bool line) {
    if (!label)
        return;
    label->setFrameShape(line ? QFrame::Box : QFrame::NoFrame);
    label->setLineWidth(1);
}

void ButtonInput::setOpaque(QLabel* label, bool opaque) {
    if (label)
        label->setAutoFillBackground(opaque);
}
