#include "FakeServices.h"

std::optional<Volume> FakeDrives::driveOf(const QString& path) {
    if (real)
        return real->driveOf(path);
    std::optional<Volume> best;
    for (const Volume& volume : table) {
        const bool inside = path.startsWith(volume.root) || path + QLatin1Char('/') == volume.root;
        if (inside && (!best || volume.root.size() > best->root.size()))
            best = volume;
    }
    return best;
}

namespace {
template <class Base, class T> T& installAs(std::unique_ptr<Base>& slot, T* fake) {
    slot.reset(fake);
    return *fake;
}
} // namespace

FakeServices::FakeServices()
    : dialogs(installAs(m_services.dialogs, new FakeDialogs)),
      shell(installAs(m_services.shell, new FakeShell)), drives(installAs(m_services.drives, new FakeDrives)),
      printer(installAs(m_services.printer, new FakePrinter)),
      mediaUnits(installAs(m_services.mediaUnits, new FakeMediaUnitFactory)),
      systemVolume(installAs(m_services.systemVolume, new FakeSystemVolume)),
      clock(installAs(m_services.clock, new FakeClock)), random(installAs(m_services.random, new FakeRandom)),
      m_guard(&m_services) {}

FakeServices::~FakeServices() = default;
