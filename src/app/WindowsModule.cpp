// The windows: the module the program loads when no command is given.
#include "app/Application.h"
#include "platform/AppPaths.h"
#include "platform/FileNames.h"

#include <QApplication>
#include <clocale>

extern "C" Q_DECL_EXPORT int cantabox_windows_main(int argc, char* argv[]) {
    QApplication qtApp(argc, argv);
    AppPaths::nameTheApplication();
    // libmpv refuses to start under a non-C numeric locale.
    std::setlocale(LC_NUMERIC, "C");

    Application app;
    return app.run(FileNames::arguments(argc, argv));
}
