#include "app/Application.h"

#include <QApplication>

#include <clocale>

int main(int argc, char* argv[]) {
    QApplication qtApp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Cantabox"));
    QApplication::setOrganizationName(QStringLiteral("Cantabox"));
    QApplication::setApplicationVersion(QStringLiteral("3.7.0"));
    // libmpv refuses to start under a non-C numeric locale.
    std::setlocale(LC_NUMERIC, "C");

    Application app;
    return app.run(QApplication::arguments());
}
