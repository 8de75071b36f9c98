// The test run's set-up and clean-up of its PostgreSQL server:
//   cantabox_test_server start STATE   starts one, for as long as the
//                                      calling test run lasts
//   cantabox_test_server stop STATE    stops it and removes its folder
#include "TestServer.h"

#include <QCoreApplication>
#include <cstdio>
#include <unistd.h>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 3) {
        std::fputs("usage: cantabox_test_server start|stop STATE\n", stderr);
        return 2;
    }
    if (arguments[1] == QLatin1String("stop")) {
        TestServer::stopForRun(arguments[2]);
        return 0;
    }
    QString reason;
    if (!TestServer::startForRun(arguments[2], long(getppid()), &reason)) {
        std::fprintf(stderr, "cantabox_test_server: %s\n", reason.toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
