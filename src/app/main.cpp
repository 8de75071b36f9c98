#include "app/ProgramModule.h"
#include "cli/CommandLine.h"
#include "platform/AppPaths.h"
#include "platform/FileNames.h"

#include <QCoreApplication>

// A command runs here, on Qt Core and Qt Sql; the windows and the report
// command, which need the window system or Qt Gui, are modules loaded only
// for them, so that a search or a scan starts without loading those.
int main(int argc, char* argv[]) {
    const QStringList arguments = FileNames::arguments(argc, argv);
    if (!CommandLine::isCommand(arguments))
        return runProgramModule("cantabox-windows", "cantabox_windows_main", argc, argv);
    if (CommandLine::verbOf(arguments) == QLatin1String("report"))
        return runProgramModule("cantabox-report", "cantabox_report_main", argc, argv);

    CommandLine::keepOnlyCriticalMessages();
    QCoreApplication qtApp(argc, argv);
    AppPaths::nameTheApplication();
    return CommandLine::run(arguments, CommandLine::coreCommands());
}
