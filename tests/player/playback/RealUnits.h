#pragma once

#include "FakeServices.h"
#include "platform/MpvMediaUnit.h"
#include "platform/Services.h"

#include <memory>

/// Services for playing real media: mpv units (on mpv's null output in the
/// tests) and fakes for everything else.
inline void useRealMediaUnits(Services& services) {
    services.dialogs = std::make_unique<FakeDialogs>();
    services.shell = std::make_unique<FakeShell>();
    services.drives = std::make_unique<FakeDrives>();
    services.printer = std::make_unique<FakePrinter>();
    services.mediaUnits = std::make_unique<MpvMediaUnitFactory>();
    services.systemVolume = std::make_unique<FakeSystemVolume>();
    services.clock = std::make_unique<FakeClock>();
    services.random = std::make_unique<FakeRandom>();
}
