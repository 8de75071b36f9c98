#include "catalogue/core/SpillMusikk.h"

#include "platform/RegistryAccess.h"
#include "platform/Services.h"

namespace {

void showMissingPlayer() {
    services().dialogs->message(missingPlayerText(), QStringLiteral("Missing Player"), Dialogs::Icon::None,
                                Dialogs::Buttons::Ok);
}

} // namespace

QString missingPlayerText() {
    return QStringList{
        QStringLiteral("This player is no more...."), QStringLiteral("You should install an MP3 player."),
        QStringLiteral("VLC media player is free: https://www.videolan.org/vlc/"),
        QStringLiteral("And then select to Use your installed MP3 player in the Options menu.")}
        .join(QLatin1Char('\r'));
}

void SpillMusikk(const QString& path, const QString& diskName) {
    // A path that names no mounted volume, or a drive without its disk,
    // cannot be checked nor played.
    const auto drive = path.isEmpty() ? std::nullopt : services().drives->driveOf(path);
    if (!drive || !drive->ready) {
        showMissingPlayer();
        return;
    }
    if (diskName != drive->label)
        services().dialogs->message(
            QStringLiteral("Disk Name does not match, Make sure you are using the right disk."),
            QStringLiteral("IMPORTANT"), Dialogs::Icon::Information, Dialogs::Buttons::Ok);

    const QString choice =
        RegistryAccess::ReadRegValue(RegistryAccess::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Cantabox"),
                                     QStringLiteral("MP3player"));
    if (choice == QLatin1String("0")) {
        showMissingPlayer();
        return;
    }
    // The shell's own handling of a missing file or an unknown type is all
    // the user gets; the hand-off reports nothing more.
    services().shell->openFile(path);
}
