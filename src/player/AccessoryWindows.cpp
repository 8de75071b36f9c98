#include "player/AccessoryWindows.h"

#include "platform/Services.h"
#include "platform/gui/WindowRegistry.h"
#include "player/accessories/PlayerLink.h"
#include "player/accessories/Pref.h"
#include "player/accessories/frmAlbum.h"
#include "player/accessories/frmInfo.h"
#include "player/accessories/frmVisLoader.h"
#include "player/core/PlayerSettings.h"
#include "player/skin/Placement.h"

namespace {
template <class T> void registerWith(PlayerLink& link) {
    windows().registerWindow(QString::fromLatin1(T::staticMetaObject.className()),
                             [link = QPointer<PlayerLink>(&link)] { return new T(link.data()); });
}
} // namespace

AccessoryWindows::AccessoryWindows(QWidget& player, PlayerLink& link) : m_player(player), m_link(&link) {
    registerWith<Pref>(link);
    registerWith<frmInfo>(link);
    registerWith<frmVisLoader>(link);
    registerWith<frmAlbum>(link);
}

void AccessoryWindows::ShowPrefs() {
    if (Pref::showing())
        return;
    Placement::SetOnTop(&m_player, 0);
    windows().window<Pref>()->exec();
}

QString AccessoryWindows::mixerProgram() {
    const QString program = PlayerSettings::get(QStringLiteral("Mixer")).trimmed();
    return program.isEmpty() ? QStringLiteral("pavucontrol") : program;
}

void AccessoryWindows::ShowMixer() {
    const QString program = mixerProgram();
    if (!services().shell->startProgram(program, {}))
        services().dialogs->message(
            QStringLiteral("The volume mixer \"%1\" could not be started. Install it, or "
                           "name another mixer program as the setting Mixer of the "
                           "player.")
                .arg(program),
            QStringLiteral("Rondel Pro"), Dialogs::Icon::Warning);
}

void AccessoryWindows::ShowVisSelect() {
    Placement::SetOnTop(&m_player, 0);
    windows().window<frmVisLoader>(); // loading shows it
}

void AccessoryWindows::ShowInfo() {
    frmInfo* info = windows().window<frmInfo>();
    info->show();
    info->raise();
    info->activateWindow();
}

void AccessoryWindows::ToggleAlbumWindow() {
    if (frmAlbum* album = openAlbumWindow(); album && album->isVisible()) {
        album->hide();
        return;
    }
    frmAlbum* album = albumWindow();
    album->show();
    album->raise();
}

frmAlbum* AccessoryWindows::albumWindow() {
    return windows().window<frmAlbum>();
}

frmAlbum* AccessoryWindows::openAlbumWindow() const {
    return windows().find<frmAlbum>();
}
