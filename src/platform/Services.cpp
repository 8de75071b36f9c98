#include "platform/Services.h"

#include "platform/AlsaSystemVolume.h"
#include "platform/DesktopShell.h"
#include "platform/MpvMediaUnit.h"
#include "platform/StorageDrives.h"
#include "platform/SystemClock.h"

#include <cstdio>
#include <cstdlib>

namespace {
Services* g_services = nullptr;
}

Services& services() {
    if (!g_services) {
        std::fputs("cantabox: no platform services installed\n", stderr);
        std::abort();
    }
    return *g_services;
}

ScopedServices::ScopedServices(Services* replacement) : m_previous(g_services) {
    g_services = replacement;
}

ScopedServices::~ScopedServices() {
    g_services = m_previous;
}

void installCoreServices(Services& target) {
    target.shell = std::make_unique<DesktopShell>();
    target.drives = std::make_unique<StorageDrives>();
    // One software level for the volume and the units: where the machine's
    // default device has no mixer, the units carry the volume themselves.
    auto softwareLevel = std::make_shared<SoftwareLevel>();
    target.mediaUnits = std::make_unique<MpvMediaUnitFactory>(softwareLevel);
    target.systemVolume = std::make_unique<AlsaSystemVolume>(softwareLevel);
    target.clock = std::make_unique<SystemClock>();
    target.random = std::make_unique<SystemRandom>();
}
