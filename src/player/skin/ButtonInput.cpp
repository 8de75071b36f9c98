#include "player/skin/ButtonInput.h"

#include "player/core/PlayerSettings.h"
#include "player/core/PlayerSlots.h"
#include "player/frmRondel.h"
#include "player/skin/Sliders.h"
#include "player/skin/core/SkinRecords.h"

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

ButtonInput::ButtonInput(frmRondel& player) : m_player(player) {
    // The element pools are made after this part: they are watched from
    // the window's first polish on, before it can take any mouse input.
    m_player.installEventFilter(this);
    m_player.setMouseTracking(true);
}

void ButtonInput::watchElements() {
    if (m_watching || !m_player.Btn[Cmd::Close])
        return;
    m_watching = true;
    const auto watch = [this](QLabel* element) {
        if (!element)
            return;
        element->installEventFilter(this);
        element->setMouseTracking(true);
    };
    for (QLabel* button : m_player.Btn)
        watch(button);
    for (QLabel* label : m_player.Lbl)
        watch(label);
    for (QLabel* slider : m_player.iSlider)
        watch(slider);
    watch(m_player.Dig[kDigPlayTime]);
    watch(TmpBtn());
}

QLabel* ButtonInput::TmpBtn() {
    if (!m_tmpBtn) {
        m_tmpBtn = new QLabel(&m_player);
        m_tmpBtn->setObjectName(QStringLiteral("TmpBtn"));
        m_tmpBtn->setMouseTracking(true);
        m_tmpBtn->hide();
    }
    return m_tmpBtn;
}

bool ButtonInput::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_player)
        return windowEvent(event);
    const QEvent::Type type = event->type();
    if (!isMouseEvent(type))
        return false;
    if (watched == m_tmpBtn) {
        if (type == QEvent::MouseButtonRelease)
            ButtonRelease(m_player.LastIndex);
        return true;
    }
    if (const int button = indexIn(m_player.Btn, watched))
        return buttonEvent(button, event);
    if (const int slider = indexIn(m_player.iSlider, watched))
        return sliderEvent(slider, event);
    // The digit display of the play time is the time display of most skins;
    // a click on it switches elapsed and remaining time as label 1 does,
    // instead of starting to drag the window.
    if (watched == m_player.Dig[kDigPlayTime] &&
        (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease) &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (type == QEvent::MouseButtonRelease)
            labelClick(kLblPlayTime);
        return true;
    }
    if (const int label = indexIn(m_player.Lbl, watched)) {
        if (type == QEvent::MouseButtonRelease)
            labelClick(label);
        return label == kLblPlayTime || label == kLblTitle;
    }
    return false;
}

bool ButtonInput::windowEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::Polish:
    case QEvent::Show:
        watchElements();
        return false;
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
        m_player.sliders().mouseDown(index, inside);
        break;
    case QEvent::MouseMove:
        m_player.sliders().mouseMove(index, inside);
        break;
    case QEvent::MouseButtonRelease:
        m_player.sliders().mouseUp(index);
        break;
    default:
        break;
    }
    return true;
}

void ButtonInput::hover(int index) {
    frmRondel& p = m_player;
    if (index == p.LastIndex)
        return;
    if (p.CoolFlag == 1) {
        if (p.LastIndex > 0)
            setBorder(p.Btn[p.LastIndex], false);
        setBorder(p.Btn[index], true);
    } else if (p.CoolFlag == 2) {
        ButtonDown(index);
    }
    p.LastIndex = index;
}

void ButtonInput::ButtonDown(int index) {
    if (index < 1 || index > Cmd::kLast)
        return;
    const QLabel* button = m_player.Btn[index];
    const QRect area = button->geometry();
    QLabel* pressed = TmpBtn();
    pressed->hide();
    pressed->setGeometry(area);
    const SkinRecords& skin = m_player.skin();
    pressed->setPixmap(
        m_player.ResBmp.copy(skin.BtnPX[index], skin.BtnPY[index], area.width(), area.height()));
    pressed->setToolTip(button->toolTip());
    pressed->show();
    pressed->raise();
    pressed->update();
}

void ButtonInput::ButtonRelease(int index) {
    TmpBtn()->hide();
    if (index < 1 || index > Cmd::kLast)
        return;
    setBorder(m_player.Btn[index], false);
    m_player.DoIt(index);
}

void ButtonInput::Form_MouseDown(const QMouseEvent& event) {
    frmRondel& p = m_player;
    const QPoint at = event.position().toPoint();
    if ((event.buttons() & Qt::LeftButton) && !p.DragFlag) {
        // The track of a slider is part of the slider, not a handle for
        // moving the window.
        if (p.sliders().pressOnTrack(at))
            return;
        if (compositorMovesWindows()) {
            if (QWindow* window = p.windowHandle())
                window->startSystemMove();
            return;
        }
        p.IX = qRound(at.x() * p.TwipX);
        p.IY = qRound(at.y() * p.TwipY);
        p.FX = qRound(p.x() * p.TwipX);
        p.FY = qRound(p.y() * p.TwipY);
        p.DragFlag = true;
    } else if (event.buttons() & Qt::RightButton) {
        p.ShowPopupMenu(p.pos() + at);
    }
}

void ButtonInput::Form_MouseMove(const QMouseEvent& event) {
    frmRondel& p = m_player;
    const QPoint at = event.position().toPoint();
    if (p.DragFlag) {
        const double left = p.FX + at.x() * p.TwipX - p.IX;
        const double top = p.FY + at.y() * p.TwipY - p.IY;
        p.move(qRound(left / p.TwipX), qRound(top / p.TwipY));
        p.FX = qRound(p.x() * p.TwipX);
        p.FY = qRound(p.y() * p.TwipY);
        return;
    }
    if (p.LastIndex != 0) {
        setBorder(p.Btn[p.LastIndex], false);
        p.LastIndex = 0;
        TmpBtn()->hide();
    }
}

void ButtonInput::Form_MouseUp() {
    m_player.DragFlag = false;
    if (playerSettings().WinSnap == 1)
        m_player.SnapToEdge(&m_player);
}

void ButtonInput::Form_KeyPress(int keyAscii) {
    frmRondel& p = m_player;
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
        if (p.skin().BtnKey[n] == key) {
            p.DoIt(n);
            return;
        }
    }
}

void ButtonInput::labelClick(int index) {
    if (index == kLblPlayTime)
        m_player.TimeFlag = m_player.TimeFlag ? 0 : -1;
    else if (index == kLblTitle)
        m_player.DoIt(Cmd::Info);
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

void frmRondel::ButtonDown(int index) {
    buttonInput().ButtonDown(index);
}
void frmRondel::ButtonRelease(int index) {
    buttonInput().ButtonRelease(index);
}
void frmRondel::Form_KeyPress(int keyAscii) {
    buttonInput().Form_KeyPress(keyAscii);
}
