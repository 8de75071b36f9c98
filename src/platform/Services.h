#pragma once

#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Drives.h"
#include "platform/MediaUnit.h"
#include "platform/Printer.h"
#include "platform/Shell.h"
#include "platform/SystemVolume.h"

#include <memory>

/// The replaceable layer over the operating system. The application owns one
/// set; tests install fakes with ScopedServices.
struct Services {
    std::unique_ptr<Dialogs> dialogs;
    std::unique_ptr<Shell> shell;
    std::unique_ptr<Drives> drives;
    std::unique_ptr<Printer> printer;
    std::unique_ptr<MediaUnitFactory> mediaUnits;
    std::unique_ptr<SystemVolume> systemVolume;
    std::unique_ptr<Clock> clock;
    std::unique_ptr<Random> random;
};

/// The services in force. Aborts with a clear message when none are installed.
Services& services();

/// Installs a set of services for the lifetime of the guard and restores the
/// previous set afterwards.
class ScopedServices {
public:
    explicit ScopedServices(Services* replacement);
    ~ScopedServices();
    ScopedServices(const ScopedServices&) = delete;
    ScopedServices& operator=(const ScopedServices&) = delete;

private:
    Services* m_previous;
};

/// Creates the real implementations that the command line needs too (drives,
/// clock, random), on Qt Core alone. The desktop's shell, media units and
/// system volume come from installDesktopServices(); dialogs and printer from
/// the GUI layer or the command line.
void installCoreServices(Services& target);
