// One Cantabox for each user and program folder: a later start of the real
// program hands its media to the instance that runs here, in the test, and
// ends; commands never reach it.
#include "platform/instance/SingleInstance.h"

#include "PlayerLife.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLocalServer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

class SecondStart : public PlayerLife {
protected:
    /// Runs the program from the program folder, serving this process's
    /// events meanwhile (the running instance is this process); its exit code.
    int start(const QStringList& arguments, const QString& program = QStringLiteral(CANTABOX_EXECUTABLE)) {
        QProcess second;
        second.setWorkingDirectory(home.path());
        second.start(program, arguments);
        const QDeadlineTimer deadline(30000);
        while (!second.waitForFinished(10) && !deadline.hasExpired())
            QCoreApplication::processEvents();
        EXPECT_EQ(second.state(), QProcess::NotRunning) << "the second start did not end";
        if (second.state() != QProcess::NotRunning) {
            second.kill();
            second.waitForFinished();
        }
        QCoreApplication::processEvents();
        return second.exitStatus() == QProcess::NormalExit ? second.exitCode() : -1;
    }

    frmRondel* runningPlayer() const {
        return static_cast<frmRondel*>(windows().find(QStringLiteral("frmRondel")));
    }
};

TEST_F(SecondStart, HandsItsMediaToTheRunningProgramAndEnds) {
    SingleInstance instance(home.path());
    ASSERT_TRUE(instance.listen());
    QObject::connect(&instance, &SingleInstance::openRequested, &instance,
                     [](const QStringList& names) { openPlayerWith(windows(), names); });
    const QString first = write(QStringLiteral("First Song.mp3"));
    const QString second = write(QStringLiteral("Second Song.mp3"));

    // The player was closed: it opens with the file, named relative to the
    // folder the second start ran in.
    EXPECT_EQ(start({QStringLiteral("First Song.mp3")}), 0);
    ASSERT_TRUE(runningPlayer());
    player = runningPlayer();
    EXPECT_EQ(paths(), QStringList{first});
    EXPECT_TRUE(player->isVisible());

    // The player runs: the files join its playlist, the first of them current.
    EXPECT_EQ(start({second, QStringLiteral("First Song.mp3")}), 0);
    EXPECT_EQ(paths(), (QStringList{first, second, first}));
    EXPECT_EQ(player->playback().TNum, 2);
}

TEST_F(SecondStart, ANameTypedInItsLatin1BytesIsHandedOnAsTheTextThatOpensIt) {
    SingleInstance instance(home.path());
    ASSERT_TRUE(instance.listen());
    QObject::connect(&instance, &SingleInstance::openRequested, &instance,
                     [](const QStringList& names) { openPlayerWith(windows(), names); });
    const QByteArray latin = QFile::encodeName(home.path()) + "/Bj\xf6rk.mp3";
    std::fclose(std::fopen(latin.constData(), "w"));

    // As a shell passes a name from an old disk.
    EXPECT_EQ(start({QStringLiteral("-c"), QStringLiteral(R"sh(exec "$0" "$(printf 'Bj\366rk.mp3')")sh"),
                     QStringLiteral(CANTABOX_EXECUTABLE)},
                    QStringLiteral("/bin/sh")),
              0);
    ASSERT_TRUE(runningPlayer());
    player = runningPlayer();
    EXPECT_EQ(paths(), QStringList{home.path() + QStringLiteral("/Björk.mp3")});
    std::remove(latin.constData());
}

TEST_F(SecondStart, WithoutArgumentsAsksForTheMainWindow) {
    SingleInstance instance(home.path());
    ASSERT_TRUE(instance.listen());
    QSignalSpy raised(&instance, &SingleInstance::raiseRequested);
    QSignalSpy opened(&instance, &SingleInstance::openRequested);
    EXPECT_EQ(start({}), 0);
    EXPECT_EQ(raised.count(), 1);
    EXPECT_EQ(opened.count(), 0);
}

TEST_F(SecondStart, CommandsNeverConnect) {
    // A bare listener at the instance's socket sees every connection.
    QLocalServer listener;
    ASSERT_TRUE(listener.listen(SingleInstance::socketPath(home.path())));
    QSignalSpy connections(&listener, &QLocalServer::newConnection);
    write(QStringLiteral("song.mp3"));
    EXPECT_NE(start({QStringLiteral("tag"), QStringLiteral("song.mp3")}), -1);
    EXPECT_NE(start({QStringLiteral("search"), QStringLiteral("--artist"), QStringLiteral("x")}), -1);
    EXPECT_EQ(connections.count(), 0);
    EXPECT_FALSE(listener.hasPendingConnections());
}

TEST(SingleInstanceName, TwoProgramFoldersAreTwoInstances) {
    QTemporaryDir one;
    QTemporaryDir two;
    EXPECT_NE(SingleInstance::socketPath(one.path()), SingleInstance::socketPath(two.path()));
    EXPECT_EQ(SingleInstance::socketPath(one.path()), SingleInstance::socketPath(one.path() + "/."));
    SingleInstance first(one.path());
    ASSERT_TRUE(first.listen());
    // Nothing runs for the other folder: the start goes on by itself.
    EXPECT_FALSE(SingleInstance(two.path()).handOver({QStringLiteral("a.mp3")}, 1000));
    SingleInstance again(one.path());
    EXPECT_FALSE(again.listen()) << "the folder's instance already runs";
}

TEST(SingleInstanceName, ASocketLeftByAnEndedProgramIsTakenOver) {
    QTemporaryDir home;
    const QByteArray path = SingleInstance::socketPath(home.path()).toLocal8Bit();
    // A bound socket closed without removing its file, as a crash leaves it.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(size_t(path.size()), sizeof(address.sun_path));
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);

    SingleInstance instance(home.path());
    EXPECT_FALSE(instance.handOver({}, 1000));
    EXPECT_TRUE(instance.listen());
}

} // namespace
