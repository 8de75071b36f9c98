#include "app/Application.h"
#include "cli/CommandLine.h"

#include <QApplication>
#include <QGuiApplication>
#include <clocale>
#include <cstdio>

namespace {

void nameTheApplication() {
    QCoreApplication::setApplicationName(QStringLiteral("Cantabox"));
    QCoreApplication::setOrganizationName(QStringLiteral("Cantabox"));
    QCoreApplication::setApplicationVersion(QStringLiteral("3.7.0"));
}

/// Standard error belongs to the commands' own one-line messages; Qt's
/// notes about the platform are of no use to a script.
void keepOnlyCriticalMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "cantabox: %s\n", message.toLocal8Bit().constData());
}

/// The command line needs fonts and a paint device for its PDF reports but
/// never a display: it runs on the offscreen platform, without QtWidgets.
int runCommand(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(keepOnlyCriticalMessages);
    QGuiApplication qtApp(argc, argv);
    nameTheApplication();
    return CommandLine::run(QCoreApplication::arguments());
}

} // namespace

int main(int argc, char* argv[]) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (CommandLine::isCommand(arguments))
        return runCommand(argc, argv);

    QApplication qtApp(argc, argv);
    nameTheApplication();
    // libmpv refuses to start under a non-C numeric locale.
    std::setlocale(LC_NUMERIC, "C");

    Application app;
    return app.run(QApplication::arguments());
}
