#include "app/Application.h"

#include "catalogue/core/CatalogueDb.h"
#include "platform/AppPaths.h"
#include "platform/DesktopServices.h"
#include "platform/gui/QtDialogs.h"
#include "platform/gui/QtPrinter.h"
#include "platform/gui/WindowRegistry.h"
#include "platform/instance/SingleInstance.h"

#include <QApplication>
#include <QIcon>

// Each subsystem registers the windows other subsystems open by name.
#include "catalogue/CatalogueWindows.h"
#include "catalogue/ReportWindows.h"
#include "player/PlayerWindows.h"
#include "scan/ScanWindows.h"
#include "shell/ShellWindows.h"

namespace {

/// Brings the main window to the front; while it waits behind the tip of
/// the day, the tip comes to the front instead.
void raiseMainWindow(WindowRegistry& registry) {
    QWidget* main = registry.find(QStringLiteral("frmMain"));
    const QWidgetList candidates =
        main && main->isVisible() ? QWidgetList{main} : QApplication::topLevelWidgets();
    for (QWidget* window : candidates) {
        if (!window->isVisible())
            continue;
        if (window->isMinimized())
            window->showNormal();
        window->raise();
        window->activateWindow();
    }
}

} // namespace

Application::Application() : m_guard(&m_services) {
    installDesktopServices(m_services);
    m_services.dialogs = std::make_unique<QtDialogs>();
    m_services.printer = std::make_unique<QtPrinter>();
}

Application::~Application() {
    CatalogueDb::closeReportConnections();
}

int Application::run(const QStringList& arguments) {
    AppPaths::resolve();
    // The media files, folders or playlists named go to the player: to the
    // one that already runs for this program folder, when there is one.
    const QStringList media = arguments.mid(1);
    m_instance = std::make_unique<SingleInstance>(AppPaths::programFolder());
    if (m_instance->handOver(media))
        return 0;
    m_instance->listen();
    AppPaths::seedProgramFolder();

    WindowRegistry& registry = windows();
    registerShellWindows(registry);
    registerScanWindows(registry);
    registerCatalogueWindows(registry);
    registerReportWindows(registry);
    registerPlayerWindows(registry);

    // The main window's creation runs the start-up, which shows the main
    // window itself, or keeps it hidden behind the tip of the day. No window
    // means the start-up could not complete and has told the user why.
    if (!registry.window(QStringLiteral("frmMain")))
        return 1;
    openPlayerWith(registry, media);
    QObject::connect(m_instance.get(), &SingleInstance::openRequested, m_instance.get(),
                     [&registry](const QStringList& names) { openPlayerWith(registry, names); });
    QObject::connect(m_instance.get(), &SingleInstance::raiseRequested, m_instance.get(),
                     [&registry] { raiseMainWindow(registry); });
    return QApplication::exec();
}
