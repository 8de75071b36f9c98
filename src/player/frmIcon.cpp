#include "player/frmIcon.h"

#include "platform/gui/WindowRegistry.h"
#include "player/accessories/Pref.h"
#include "player/core/PlayerSettings.h"
#include "player/core/PlayerSlots.h"
#include "player/skin/Placement.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QPixmap>

namespace {
struct Entry {
    const char* caption;
    int code;
};
const Entry kEntries[13] = {
    {"", 0},
    {"&Info/Prefs...", Cmd::Prefs},
    {"&Play", Cmd::Play},
    {"&Stop", Cmd::Stop},
    {"P&ause", Cmd::Pause},
    {"&Next", Cmd::Next},
    {"Pre&vious", Cmd::Previous},
    {"Add &File", Cmd::AddFile},
    {"Select S&kin", Cmd::SelectSkin},
    {"&Visual Playlist Selector", Cmd::VisualSelector},
    {"&Load Playlist", Cmd::LoadPlaylist},
    {"Clear Playlist", Cmd::ClearPlaylist},
    {"&Close", Cmd::Close},
};

// The player has no icon of its own until a skin or the desktop gives one:
// a small record drawn in code stands in.
QIcon drawnPlayerIcon() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(30, 30, 30));
    painter.setPen(QPen(QColor(200, 200, 200), 1.5));
    painter.drawEllipse(QRectF(2, 2, 28, 28));
    painter.setBrush(QColor(220, 60, 40));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QRectF(11, 11, 10, 10));
    return QIcon(pixmap);
}
} // namespace

frmIcon::frmIcon(QWidget& player) : QWidget(&player, Qt::Window), m_player(player) {
    setObjectName(QStringLiteral("frmIcon"));
    mnuPopup = new QMenu(QStringLiteral("Popup Menu"), this);
    mnuPopup->setObjectName(QStringLiteral("mnuPopup"));
    for (int index = 1; index <= 12; ++index) {
        mnu[index] = mnuPopup->addAction(QString::fromLatin1(kEntries[index].caption));
        mnu[index]->setObjectName(QStringLiteral("mnu_%1").arg(index));
        connect(mnu[index], &QAction::triggered, this, [this, index] { mnu_Click(index); });
    }
    Form_Load();
}

frmIcon::~frmIcon() {
    Form_Unload();
}

int frmIcon::commandOf(int index) {
    return index >= 1 && index <= 12 ? kEntries[index].code : 0;
}

void frmIcon::Form_Load() {
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    const QIcon icon = m_player.windowIcon().isNull() ? drawnPlayerIcon() : m_player.windowIcon();
    setWindowIcon(icon);
    TrayIcon = new QSystemTrayIcon(icon, this);
    TrayIcon->setObjectName(QStringLiteral("TrayIcon"));
    TrayIcon->setToolTip(QStringLiteral("Rondel Pro"));
    TrayIcon->setContextMenu(mnuPopup);
    connect(TrayIcon, &QSystemTrayIcon::activated, this, &frmIcon::onActivated);
    TrayIcon->show();
}

void frmIcon::Form_Unload() {
    if (TrayIcon)
        TrayIcon->hide();
}

void frmIcon::onActivated(QSystemTrayIcon::ActivationReason reason) {
    if (reason == QSystemTrayIcon::DoubleClick)
        IconDoubleClick();
}

void frmIcon::mnu_Click(int index) {
    emit commandChosen(commandOf(index));
}

void frmIcon::IconDoubleClick() {
    if (Pref::showing())
        return;
    m_player.show();
    // On top first so that it comes in front of every window, then as the
    // setting asks.
    Placement::SetOnTop(&m_player, 1);
    Placement::SetOnTop(&m_player, playerSettings().WinOnTop);
}

void frmIcon::PopupAt(const QPoint& globalPos) {
    mnuPopup->popup(globalPos);
}
