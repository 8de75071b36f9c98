#include "player/PlayerWindows.h"

#include "platform/gui/WindowRegistry.h"
#include "player/frmRondel.h"

void registerPlayerWindows(WindowRegistry& registry) {
    registry.registerWindow(QStringLiteral("frmRondel"), [] {
        auto* player = new frmRondel();
        player->Form_Load();
        return player;
    });
}
