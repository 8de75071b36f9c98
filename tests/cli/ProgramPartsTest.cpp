#include <QProcess>
#include <gtest/gtest.h>

// A command starts on Qt Core and Qt Sql: the window system, Qt Gui, the
// player's libmpv and the sound libraries stay out of what the executable
// loads (the windows and the reports are modules it loads when asked), as
// does the PostgreSQL client library with the score of libraries it brings
// (loaded when a server catalogue is first used).
TEST(ProgramPartsTest, TheExecutableLoadsNeitherTheWindowSystemNorThePlayer) {
    QProcess ldd;
    ldd.start(QStringLiteral("ldd"), {QStringLiteral(CANTABOX_EXECUTABLE)});
    ASSERT_TRUE(ldd.waitForFinished(30000));
    const QString libraries = QString::fromUtf8(ldd.readAllStandardOutput());
    ASSERT_TRUE(libraries.contains(QLatin1String("libQt6Core"))) << libraries.toStdString();
    for (const char* library :
         {"libQt6Gui", "libQt6Widgets", "libQt6PrintSupport", "libmpv", "libasound", "libpq"})
        EXPECT_FALSE(libraries.contains(QLatin1String(library))) << library;
}
