#include "player/core/AutoListFile.h"

#include "TestHome.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(AutoListFile, BlankLinesAreDroppedAndLeadingBlanksKept) {
    const QByteArray bytes = "E 00:00 22:00 00\r\n\r\n   \r\n  D 07:30 08:15 01\r\nN 06:00 07:00 02";
    EXPECT_EQ(AutoListFile::parse(bytes),
              QStringList({"E 00:00 22:00 00", "  D 07:30 08:15 01", "N 06:00 07:00 02"}));
}

TEST(AutoListFile, WritesCrLfLinesAndReadsThemBack) {
    TestHome home;
    const QStringList entries{"E 00:00 22:00 00", "R 7:00  08:00 03"};
    ASSERT_TRUE(AutoListFile::write(home.file("autolist.txt"), entries));
    QFile file(home.file("autolist.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("E 00:00 22:00 00\r\nR 7:00  08:00 03\r\n"));
    EXPECT_EQ(AutoListFile::read(home.file("autolist.txt")), entries);
    EXPECT_TRUE(AutoListFile::read(home.file("missing.txt")).isEmpty());
    ASSERT_TRUE(AutoListFile::write(home.file("autolist.txt"), {}));
    EXPECT_EQ(QFile(home.file("autolist.txt")).size(), 0);
}

} // namespace
