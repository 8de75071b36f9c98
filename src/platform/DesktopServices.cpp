#include "platform/DesktopServices.h"

#include "platform/AlsaSystemVolume.h"
#include "platform/DesktopShell.h"
#include "platform/MpvMediaUnit.h"
#include "platform/Services.h"

void installDesktopServices(Services& target) {
    installCoreServices(target);
    target.shell = std::make_unique<DesktopShell>();
    // One software level for the volume and the units: where the machine's
    // default device has no mixer, the units carry the volume themselves.
    auto softwareLevel = std::make_shared<SoftwareLevel>();
    target.mediaUnits = std::make_unique<MpvMediaUnitFactory>(softwareLevel);
    target.systemVolume = std::make_unique<AlsaSystemVolume>(softwareLevel);
}
