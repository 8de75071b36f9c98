#include "platform/MpvMediaUnit.h"

#include "MediaFiles.h"
#include "MediaFixtures.h"
#include "TestHome.h"
#include "platform/FileNames.h"

#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <arpa/inet.h>
#include <cstdio>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Real mpv plays in real time; these bounds only cap a failing wait.
constexpr int kWaitMs = 10000;

bool waitFor(const std::function<bool()>& condition) {
    return QTest::qWaitFor(condition, kWaitMs);
}

class MpvMediaUnitTest : public ::testing::Test {
protected:
    void SetUp() override { qputenv("CANTABOX_AO", "null"); }

    /// A unit that has opened the file, or answered that it cannot.
    std::unique_ptr<MpvMediaUnit> openedUnit(const QString& path) {
        auto unit = std::make_unique<MpvMediaUnit>(level);
        open(*unit, path);
        return unit;
    }
    static void open(MpvMediaUnit& unit, const QString& path) {
        int answers = 0;
        const QMetaObject::Connection onLoad =
            QObject::connect(&unit, &MediaUnit::loaded, [&] { ++answers; });
        const QMetaObject::Connection onFail =
            QObject::connect(&unit, &MediaUnit::failed, [&] { ++answers; });
        unit.open(path, MediaUnit::Device::ActiveMovie);
        EXPECT_TRUE(waitFor([&] { return answers > 0; })) << path.toStdString();
        QObject::disconnect(onLoad);
        QObject::disconnect(onFail);
    }

    /// A silent WAV file of the given length: long enough that no test
    /// races its end, however busy the machine.
    QString silence(const QString& name, int seconds) const {
        return writeFile(name, mediafixtures::silentWav(seconds));
    }

    QString writeFile(const QString& name, const QByteArray& bytes) const {
        QFile file(home.file(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    TestHome home;
    std::shared_ptr<SoftwareLevel> level = std::make_shared<SoftwareLevel>();
};

TEST_F(MpvMediaUnitTest, OpensRealFilesWithTheirLength) {
    struct Case {
        const char* file;
        qint64 length;
    };
    const Case cases[] = {{"tone.mp3", 1500}, {"tone_tagged.mp3", 1500}, {"tone.wav", 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        auto unit = openedUnit(mediaFile(QString::fromLatin1(c.file)));
        EXPECT_EQ(unit->error(), 0) << unit->errorMessage().toStdString();
        // MP3 frames pad the end; a tag-only file carries no gapless length.
        EXPECT_NEAR(double(unit->length()), double(c.length), 120.0);
        EXPECT_EQ(unit->position(), 0);
        EXPECT_FALSE(unit->isPlaying());
    }
}

// A name that is not UTF-8 (a Latin-1 name from an old stick) opens by the
// text a scan stores for it.
TEST_F(MpvMediaUnitTest, OpensAFileWhoseNameIsNotUtf8ByItsText) {
    const QFileInfo wav(silence("plain.wav", 1));
    const QByteArray latin = QFile::encodeName(wav.absolutePath()) + "/Bj\xf6rk.wav";
    ASSERT_EQ(::rename(QFile::encodeName(wav.absoluteFilePath()).constData(), latin.constData()), 0);
    auto unit = openedUnit(FileNames::decode(latin));
    EXPECT_EQ(unit->error(), 0) << unit->errorMessage().toStdString();
    EXPECT_NEAR(double(unit->length()), 1000.0, 120.0);
    ::unlink(latin.constData());
}

TEST_F(MpvMediaUnitTest, PlaysToTheEndAndRestsThereAtTheLength) {
    auto unit = openedUnit(mediaFile(QStringLiteral("tone.mp3")));
    ASSERT_EQ(unit->error(), 0);
    unit->play(0);
    EXPECT_EQ(unit->error(), 0);
    EXPECT_TRUE(waitFor([&] { return unit->position() > 200; }));
    EXPECT_TRUE(unit->isPlaying());
    EXPECT_TRUE(waitFor([&] { return !unit->isPlaying(); }));
    EXPECT_EQ(unit->position(), unit->length());
}

TEST_F(MpvMediaUnitTest, StopKeepsThePositionAndPlayResumesThere) {
    auto unit = openedUnit(silence(QStringLiteral("long.wav"), 30));
    unit->play();
    ASSERT_TRUE(waitFor([&] { return unit->position() > 300; }));
    unit->pause();
    EXPECT_EQ(unit->error(), 0);
    EXPECT_FALSE(unit->isPlaying());
    const qint64 stoppedAt = unit->position();
    QTest::qWait(150);
    EXPECT_NEAR(double(unit->position()), double(stoppedAt), 30.0);
    unit->play();
    EXPECT_TRUE(waitFor([&] { return unit->position() > stoppedAt + 150; }));
    EXPECT_TRUE(unit->isPlaying());
}

TEST_F(MpvMediaUnitTest, SeekGoesToFromAndPlayFromStartsThere) {
    auto unit = openedUnit(mediaFile(QStringLiteral("tone.mp3")));
    unit->seek(800);
    EXPECT_EQ(unit->error(), 0);
    EXPECT_EQ(unit->position(), 800);
    EXPECT_FALSE(unit->isPlaying());
    QTest::qWait(100);
    EXPECT_NEAR(double(unit->position()), 800.0, 40.0);

    unit->play(200);
    EXPECT_LT(unit->position(), 500);
    EXPECT_TRUE(waitFor([&] { return unit->position() > 400; }));
    // The range is used once: a later play resumes where the unit stands.
    unit->pause();
    const qint64 stoppedAt = unit->position();
    unit->play();
    EXPECT_GE(unit->position(), stoppedAt - 30);
}

TEST_F(MpvMediaUnitTest, PlayWithAnEndStopsThere) {
    auto unit = openedUnit(mediaFile(QStringLiteral("tone.mp3")));
    unit->play(300, 700);
    EXPECT_TRUE(waitFor([&] { return !unit->isPlaying(); }));
    EXPECT_EQ(unit->position(), 700);
    QTest::qWait(100);
    EXPECT_EQ(unit->position(), 700);
}

TEST_F(MpvMediaUnitTest, CloseAndReopenWithAnotherFile) {
    auto unit = openedUnit(mediaFile(QStringLiteral("tone.mp3")));
    unit->play();
    ASSERT_TRUE(waitFor([&] { return unit->position() > 100; }));
    unit->close();
    EXPECT_EQ(unit->error(), 0);
    EXPECT_EQ(unit->length(), 0);
    EXPECT_EQ(unit->position(), 0);
    EXPECT_FALSE(unit->isPlaying());
    unit->close();
    EXPECT_EQ(unit->error(), 0);

    open(*unit, mediaFile(QStringLiteral("tone.wav")));
    ASSERT_EQ(unit->error(), 0);
    EXPECT_NEAR(double(unit->length()), 1000.0, 80.0);
    EXPECT_EQ(unit->position(), 0);
    unit->play();
    EXPECT_TRUE(waitFor([&] { return unit->position() > 100; }));
}

TEST_F(MpvMediaUnitTest, OpeningOverAnOpenFileReplacesIt) {
    auto unit = openedUnit(mediaFile(QStringLiteral("tone.mp3")));
    unit->play();
    ASSERT_TRUE(waitFor([&] { return unit->position() > 100; }));
    open(*unit, mediaFile(QStringLiteral("tone.wav")));
    ASSERT_EQ(unit->error(), 0);
    EXPECT_NEAR(double(unit->length()), 1000.0, 80.0);
    EXPECT_EQ(unit->position(), 0);
    EXPECT_FALSE(unit->isPlaying());
}

TEST_F(MpvMediaUnitTest, TwoUnitsPlayAtTheSameTime) {
    auto first = openedUnit(silence(QStringLiteral("first.wav"), 30));
    auto second = openedUnit(silence(QStringLiteral("second.wav"), 30));
    first->play();
    ASSERT_TRUE(waitFor([&] { return first->position() > 200; }));
    second->play();
    EXPECT_TRUE(waitFor([&] { return second->position() > 200; }));
    EXPECT_TRUE(first->isPlaying());
    EXPECT_TRUE(second->isPlaying());
    EXPECT_GT(first->position(), second->position());
}

TEST_F(MpvMediaUnitTest, FilesThatCannotBePlayedAnswerWithAnError) {
    struct Case {
        const char* name;
        QByteArray bytes;
        bool create;
        int error;
    };
    QByteArray garbage;
    for (int i = 0; i < 4096; ++i)
        garbage.append(char((i * 7919 + 13) % 251));
    const Case cases[] = {
        {"garbage.mp3", garbage, true, MediaUnit::kErrorUnknownFormat},
        {"empty.mp3", {}, true, MediaUnit::kErrorUnknownFormat},
        {"notes.wav", "These are not sounds.\n", true, MediaUnit::kErrorUnknownFormat},
        {"missing.mp3", {}, false, MediaUnit::kErrorFileNotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = c.create ? writeFile(QString::fromLatin1(c.name), c.bytes) : home.file(c.name);
        auto unit = openedUnit(path);
        EXPECT_EQ(unit->error(), c.error) << unit->errorMessage().toStdString();
        EXPECT_FALSE(unit->errorMessage().isEmpty());
        EXPECT_EQ(unit->length(), 0);
        unit->play();
        EXPECT_NE(unit->error(), 0);
        EXPECT_FALSE(unit->isPlaying());
        // The unit stays usable.
        open(*unit, mediaFile(QStringLiteral("tone.wav")));
        EXPECT_EQ(unit->error(), 0);
    }
}

TEST_F(MpvMediaUnitTest, AnOutputThatCannotOpenAnswersWithNoDriver) {
    qputenv("CANTABOX_AO", "alsa/cantabox_no_such_device");
    auto unit = openedUnit(mediaFile(QStringLiteral("tone.mp3")));
    EXPECT_EQ(unit->error(), MediaUnit::kErrorNoDriver);
    EXPECT_FALSE(unit->errorMessage().isEmpty());
    EXPECT_EQ(unit->length(), 0);
    EXPECT_FALSE(unit->isPlaying());
}

// A file that takes its time to come (a slow disc, a stream): a named pipe
// that nobody writes to until the open has returned. An open that waited for
// mpv would never return here.
TEST_F(MpvMediaUnitTest, AnOpenReturnsAtOnceAndItsAnswerComesWhenTheFileDoes) {
    const QString pipe = home.file(QStringLiteral("slow.mp3"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    MpvMediaUnit unit(level);
    QList<int> answers;
    QObject::connect(&unit, &MediaUnit::loaded, [&] { answers.append(0); });
    QObject::connect(&unit, &MediaUnit::failed, [&](int error) { answers.append(error); });
    unit.open(pipe, MediaUnit::Device::ActiveMovie);
    EXPECT_FALSE(unit.isOpen());
    EXPECT_EQ(unit.error(), 0);
    EXPECT_TRUE(answers.isEmpty());

    // The data comes at last, and it is no media.
    QFile writer(pipe);
    ASSERT_TRUE(writer.open(QIODevice::WriteOnly));
    QByteArray garbage;
    for (int i = 0; i < 4096; ++i)
        garbage.append(char((i * 7919 + 13) % 251));
    writer.write(garbage);
    writer.close();
    ASSERT_TRUE(waitFor([&] { return !answers.isEmpty(); }));
    EXPECT_EQ(answers, QList<int>{MediaUnit::kErrorUnknownFormat});
    EXPECT_FALSE(unit.isOpen());
}

TEST_F(MpvMediaUnitTest, CommandsBeforeAnyOpen) {
    MpvMediaUnit unit(level);
    unit.close();
    EXPECT_EQ(unit.error(), 0);
    unit.play();
    EXPECT_EQ(unit.error(), MediaUnit::kErrorNoDriver);
    EXPECT_FALSE(unit.errorMessage().isEmpty());
    EXPECT_EQ(unit.position(), 0);
    EXPECT_EQ(unit.length(), 0);
}

TEST_F(MpvMediaUnitTest, OutputFollowsTheUnitLevelAndTheSoftwareLevel) {
    auto unit = openedUnit(mediaFile(QStringLiteral("tone.wav")));
    ASSERT_EQ(unit->error(), 0);
    EXPECT_DOUBLE_EQ(unit->outputVolume(), 100.0);
    level->setLevel(0.5);
    EXPECT_DOUBLE_EQ(unit->outputVolume(), 50.0);
    unit->setLevel(0.5);
    EXPECT_DOUBLE_EQ(unit->outputVolume(), 25.0);
    // A unit made later starts at the level in force.
    auto later = openedUnit(mediaFile(QStringLiteral("tone.mp3")));
    EXPECT_DOUBLE_EQ(later->outputVolume(), 50.0);
}

} // namespace

/// A TCP server on 127.0.0.1 and a free port that accepts nothing but counts
/// the connections waiting for it.
class ListeningPort {
public:
    ListeningPort() {
        m_socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(::listen(m_socket, 8), 0);
        socklen_t length = sizeof address;
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
    }
    ~ListeningPort() { ::close(m_socket); }
    int port() const { return m_port; }
    /// Connections made so far (each is accepted and closed).
    int connections() {
        int count = 0;
        for (int client; (client = ::accept(m_socket, nullptr, nullptr)) >= 0; ++count)
            ::close(client);
        return count;
    }

private:
    int m_socket = -1;
    int m_port = 0;
};

TEST_F(MpvMediaUnitTest, AReferenceInsideAMediaFileIsNeverFollowed) {
    ListeningPort server;
    const QString address = QStringLiteral("http://127.0.0.1:%1/elsewhere.mp3").arg(server.port());
    const struct {
        const char* name;
        QByteArray content;
    } cases[] = {
        {"edl.mp3", "# mpv EDL v0\n" + address.toUtf8() + "\n"},
        {"list.mp3", "#EXTM3U\n" + address.toUtf8() + "\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto unit = openedUnit(writeFile(QString::fromLatin1(c.name), c.content));
        unit->play();
        // The open has decided, one way or the other: a fetch would have
        // connected by now.
        waitFor([&] { return !unit->isPlaying(); });
        EXPECT_EQ(server.connections(), 0);
    }
}
