#include "platform/Services.h"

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
    target.drives = std::make_unique<StorageDrives>();
    target.clock = std::make_unique<SystemClock>();
    target.random = std::make_unique<SystemRandom>();
}
