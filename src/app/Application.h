#pragma once

#include "platform/Services.h"

#include <QStringList>
#include <memory>

class SingleInstance;

/// Owns the platform services and the window registry of a windowed run.
class Application {
public:
    Application();
    ~Application();

    /// Creates the main window and runs the event loop; returns the exit code.
    int run(const QStringList& arguments);

private:
    Services m_services;
    ScopedServices m_guard;
    std::unique_ptr<SingleInstance> m_instance;
};
