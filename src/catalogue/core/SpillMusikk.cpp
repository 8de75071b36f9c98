#include "catalogue/core/SpillMusikk.h"

#include "catalogue/core/CatalogueDb.h"
#include "catalogue/core/DiskTable.h"
#include "catalogue/core/EngineError.h"
#include "catalogue/core/SongLocation.h"
#include "platform/RegistryAccess.h"
#include "platform/Services.h"

namespace {

void showMissingPlayer() {
    services().dialogs->message(missingPlayerText(), QStringLiteral("Missing Player"), Dialogs::Icon::None,
                                Dialogs::Buttons::Ok);
}

QList<DiskRecord> diskRecords(const QString& diskName) {
    try {
        const CatalogueDb catalogue(QStringLiteral("SpillMusikk"));
        return DiskTable::recordsNamed(catalogue.database(), diskName);
    } catch (const EngineError&) {
        return {}; // no catalogue to ask: the disk is looked for by its label
    }
}

/// Looks for the song's disk until it is found or the user gives up.
std::optional<SongLocation> findDisk(const QString& path, const QString& diskName) {
    const QList<DiskRecord> records = diskRecords(diskName);
    for (;;) {
        const SongLocation location = locateSong(path, diskName, records, services().drives->mounted());
        if (location.status == SongLocation::Status::Mounted)
            return location;
        const Dialogs::Answer answer =
            services().dialogs->message(insertDiskText(diskName, records), QStringLiteral("Insert Disk"),
                                        Dialogs::Icon::Information, Dialogs::Buttons::RetryCancel);
        if (answer != Dialogs::Answer::Retry)
            return std::nullopt;
    }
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
    if (path.isEmpty()) {
        showMissingPlayer();
        return;
    }
    const std::optional<SongLocation> location = findDisk(path, diskName);
    if (!location)
        return;
    if (location->wrongDisk)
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
    // The shell's own handling of a file that is gone or of an unknown type
    // is all the user gets; the hand-off reports nothing more.
    services().shell->openFile(location->path);
}
