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
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    return RUN_ALL_TESTS();
}
