#include "platform/FileNames.h"

#include "MediaFixtures.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

TEST(FileNames, NamesAreReadAsUtf8ElseAsWindows1252PartByPart) {
    const std::pair<QByteArray, QString> cases[] = {
        {"/media/CD/Abba - Waterloo.mp3", "/media/CD/Abba - Waterloo.mp3"},
        {"/media/CD/Bj\xc3\xb6rk.mp3", "/media/CD/Björk.mp3"},
        {"/media/CD/Bj\xf6rk \x96 live.mp3", "/media/CD/Björk – live.mp3"},
        // A UTF-8 folder above a Latin-1 name, and the other way round.
        {"/m/Caf\xc3\xa9/Caf\xe9.mp3", "/m/Café/Café.mp3"},
        {"/m/Caf\xe9/Caf\xc3\xa9.mp3", "/m/Café/Café.mp3"},
        {"/m/\x81\x8d\x8f\x90\x9d", QString::fromUtf16(u"/m/\u0081\u008D\u008F\u0090\u009D")},
    };
    for (const auto& [bytes, text] : cases)
        EXPECT_EQ(FileNames::decode(bytes), text) << bytes.toHex().constData();
}

TEST(FileNames, TheTextPathFindsTheFileByItsOwnBytes) {
    QTemporaryDir dir;
    const mediafixtures::RawTreeRemover remover(dir.path());
    const QByteArray root = QFile::encodeName(dir.path());
    ASSERT_EQ(::mkdir((root + "/Caf\xe9").constData(), 0755), 0);
    ASSERT_TRUE(mediafixtures::writeRawNamedFile(root + "/Caf\xe9/J\xf3ga.mp3", "x"));
    ASSERT_TRUE(mediafixtures::writeRawNamedFile(dir.path(), "plain.mp3", "y"));

    const QString latin = dir.path() + "/Café/Jóga.mp3";
    EXPECT_EQ(FileNames::native(latin), root + "/Caf\xe9/J\xf3ga.mp3");
    EXPECT_EQ(FileNames::decode(FileNames::native(latin)), latin);
    EXPECT_TRUE(FileNames::isFile(latin));
    const int fd = FileNames::open(latin, O_RDONLY);
    ASSERT_GE(fd, 0);
    char byte = 0;
    EXPECT_EQ(::read(fd, &byte, 1), 1);
    EXPECT_EQ(byte, 'x');
    ::close(fd);
    EXPECT_TRUE(FileNames::url(latin).toString(QUrl::FullyEncoded).endsWith("/Caf%E9/J%F3ga.mp3"));

    // UTF-8 names and missing files keep their UTF-8 form.
    EXPECT_EQ(FileNames::native(dir.path() + "/plain.mp3"), root + "/plain.mp3");
    EXPECT_EQ(FileNames::url(dir.path() + "/plain.mp3"), QUrl::fromLocalFile(dir.path() + "/plain.mp3"));
    EXPECT_EQ(FileNames::native(dir.path() + "/Café/Gone.mp3"), (dir.path() + "/Café/Gone.mp3").toUtf8());
    EXPECT_EQ(FileNames::open(dir.path() + "/Gone.mp3", O_RDONLY), -1);
    EXPECT_FALSE(FileNames::isFile(dir.path() + "/Café"));
}
