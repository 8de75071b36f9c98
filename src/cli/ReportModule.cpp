// The report command, in a module of its own that the program loads for it:
// a report draws its pages with Qt Gui and its fonts, which no other command
// needs to load.
#include "cli/CliCommands.h"
#include "cli/CommandLine.h"
#include "platform/AppPaths.h"
#include "platform/FileNames.h"

#include <QGuiApplication>

extern "C" Q_DECL_EXPORT int cantabox_report_main(int argc, char* argv[]) {
    // Fonts and a paint device, never a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    CommandLine::keepOnlyCriticalMessages();
    QGuiApplication qtApp(argc, argv);
    AppPaths::nameTheApplication();
    static const CommandLine::Command commands[] = {{"report", runReport}};
    return CommandLine::run(FileNames::arguments(argc, argv), commands);
}
