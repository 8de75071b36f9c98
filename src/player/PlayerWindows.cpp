#include "player/PlayerWindows.h"

#include "platform/RunValues.h"
#include "platform/gui/WindowRegistry.h"
#include "player/frmRondel.h"

#include <QStringList>

void registerPlayerWindows(WindowRegistry& registry) {
    registry.registerWindow(QStringLiteral("frmRondel"), [] {
        auto* player = new frmRondel();
        player->Form_Load();
        return player;
    });
}

void openPlayerWith(WindowRegistry& registry, const QStringList& names) {
    if (names.isEmpty())
        return;
    const QString name = QStringLiteral("frmRondel");
    if (!registry.isLoaded(name)) {
        // The start-up takes the first name as its command line.
        runValues().CommandLine = names.first();
        auto* player = static_cast<frmRondel*>(registry.show(name));
        if (player && names.size() > 1)
            player->addCommandLineEntries(names.mid(1), false);
        return;
    }
    auto* player = static_cast<frmRondel*>(registry.show(name));
    player->addCommandLineEntries(names);
}
