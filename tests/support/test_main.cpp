// The shared main of every test executable: a QApplication on the offscreen
// platform unless the environment names another (the outline tests run under
// xvfb-run with QT_QPA_PLATFORM=xcb).
#include <QApplication>
#include <clocale>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("CANTABOX_AO"))
        qputenv("CANTABOX_AO", "null");
    // No test reaches the desktop's own session bus: those that need a bus
    // start one of their own and name it here before they first use it.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/cantabox-tests-have-no-session-bus");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    return RUN_ALL_TESTS();
}
