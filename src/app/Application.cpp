#include "app/Application.h"

#include "catalogue/core/CatalogueDb.h"
#include "platform/AppPaths.h"
#include "platform/DesktopServices.h"
#include "platform/RunValues.h"
#include "platform/gui/QtDialogs.h"
#include "platform/gui/QtPrinter.h"
#include "platform/gui/WindowRegistry.h"

#include <QApplication>
#include <QIcon>

// Each subsystem registers the windows other subsystems open by name.
#include "catalogue/CatalogueWindows.h"
#include "catalogue/ReportWindows.h"
#include "player/PlayerWindows.h"
#include "scan/ScanWindows.h"
#include "shell/ShellWindows.h"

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
    AppPaths::seedProgramFolder();
    // A media file, folder or playlist as the only argument goes to the player.
    if (arguments.size() == 2)
        runValues().CommandLine = arguments.at(1);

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
    if (!runValues().CommandLine.isEmpty())
        registry.show(QStringLiteral("frmRondel"));
    return QApplication::exec();
}
