// The player on a private session bus as the desktop's media controls see
// it: its name comes and goes with the window, playerctl drives real mpv
// units on the null output, and the properties follow a track change.
#include "player/Mpris.h"

#include "../PlayerFixture.h"
#include "../skin/SkinFixture.h"
#include "FakeServices.h"
#include "MediaFixtures.h"
#include "RealUnits.h"
#include "TestHome.h"
#include "TestSessionBus.h"
#include "platform/MpvMediaUnit.h"
#include "platform/RunValues.h"
#include "platform/gui/WindowRegistry.h"
#include "player/PlaybackEngine.h"
#include "player/PlayerWindows.h"
#include "player/Playlist.h"
#include "player/core/PlayerSettings.h"
#include "player/frmRondel.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString kName = QString::fromLatin1(Mpris::kServiceName);

/// The bus every test of this process shares.
TestSessionBus& bus() {
    static TestSessionBus privateBus;
    return privateBus;
}

bool onTheBus(const QString& name) {
    const QDBusConnection connection =
        QDBusConnection::connectToBus(bus().address(), QStringLiteral("asking"));
    return connection.interface()->isServiceRegistered(name).value();
}

/// Runs playerctl on the player, serving this process's events meanwhile
/// (the player it talks to runs here); what it printed.
QString playerctl(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral("playerctl"), QStringList{QStringLiteral("--player=cantabox")} + arguments);
    const QDeadlineTimer deadline(20000);
    while (!process.waitForFinished(10) && !deadline.hasExpired())
        QCoreApplication::processEvents();
    EXPECT_EQ(process.exitCode(), 0) << arguments.join(' ').toStdString() << ": "
                                     << process.readAllStandardError().toStdString();
    QCoreApplication::processEvents();
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

/// What the player announces, as a listener on its own connection hears it.
class Announcements : public QObject {
    Q_OBJECT
public:
    explicit Announcements(const QString& address)
        : m_connection(QDBusConnection::connectToBus(address, QStringLiteral("listener"))) {
        const QString path = QString::fromLatin1(Mpris::kObjectPath);
        m_connection.connect(kName, path, QStringLiteral("org.freedesktop.DBus.Properties"),
                             QStringLiteral("PropertiesChanged"), this,
                             SLOT(changed(QString, QVariantMap, QStringList)));
        m_connection.connect(kName, path, QStringLiteral("org.mpris.MediaPlayer2.Player"),
                             QStringLiteral("Seeked"), this, SLOT(seeked(qlonglong)));
    }
    ~Announcements() override { QDBusConnection::disconnectFromBus(QStringLiteral("listener")); }

    /// The changed properties, each as last announced.
    QVariantMap properties;
    QList<qlonglong> seeks;

    QVariantMap metadata() const {
        return qdbus_cast<QVariantMap>(properties.value(QStringLiteral("Metadata")));
    }

public slots:
    void changed(const QString& interface, const QVariantMap& changedProperties, const QStringList&) {
        if (interface == QLatin1String("org.mpris.MediaPlayer2.Player"))
            properties.insert(changedProperties);
    }
    void seeked(qlonglong position) { seeks.append(position); }

private:
    QDBusConnection m_connection;
};

class MprisTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { bus(); }
    void SetUp() override {
        if (!bus().isRunning())
            GTEST_SKIP() << bus().reason().toStdString();
        playerSettings() = PlayerSettings{};
    }
};

TEST_F(MprisTest, TheNameComesAndGoesWithThePlayerWindow) {
    TestHome home;
    FakeServices fakes;
    SkinFolder program(home.path());
    program.writeBitmaps();
    program.writeSkin(QStringLiteral("default.skin"), QStringLiteral("B12,10,20,30,15,0,0,X,Play\nE\n"));
    registerPlayerWindows(windows());

    EXPECT_FALSE(onTheBus(kName));
    windows().show(QStringLiteral("frmRondel"));
    EXPECT_TRUE(onTheBus(kName));
    EXPECT_EQ(playerctl({QStringLiteral("status")}), QStringLiteral("Stopped"));
    windows().unload(QStringLiteral("frmRondel"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(onTheBus(kName));
}

TEST_F(MprisTest, PlayerctlDrivesRealUnitsAndHearsWhatChanged) {
    TestHome home;
    // Real media units on mpv's null output, fakes for the rest.
    Services real;
    useRealMediaUnits(real);
    const ScopedServices guard(&real);
    const auto silent = [&home](const QString& name) {
        QFile file(home.file(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(mediafixtures::silentWav(30));
        return file.fileName();
    };
    const QString first = silent(QStringLiteral("first.wav"));
    const QString second = silent(QStringLiteral("second.wav"));

    frmRondel player;
    player.PlAddEntry(QStringLiteral("first.wav"), first, QStringLiteral("First Silence"));
    player.PlAddEntry(QStringLiteral("second.wav"), second, QStringLiteral("Second Silence"));
    Mpris mpris(player);
    ASSERT_TRUE(mpris.isRegistered());
    Announcements heard(bus().address());

    player.playback().TNum = 1;
    player.PlayIt();
    ASSERT_TRUE(QTest::qWaitFor([&] { return player.playback().Playing != 0; }, 10000));
    EXPECT_EQ(playerctl({QStringLiteral("status")}), QStringLiteral("Playing"));

    playerctl({QStringLiteral("play-pause")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return heard.properties.value("PlaybackStatus") == "Paused"; }, 5000));
    EXPECT_NE(player.playback().Paused, 0);
    playerctl({QStringLiteral("play-pause")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return heard.properties.value("PlaybackStatus") == "Playing"; }, 5000));

    // Next: the second track plays, and its metadata is announced.
    playerctl({QStringLiteral("next")});
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return heard.metadata().value("mpris:trackid").value<QDBusObjectPath>().path() ==
                   QLatin1String("/org/cantabox/track/2");
        },
        10000));
    EXPECT_EQ(player.playback().SongPath, second);
    EXPECT_TRUE(QTest::qWaitFor([&] { return heard.metadata().contains("mpris:length"); }, 10000));
    const QVariantMap metadata = heard.metadata();
    EXPECT_EQ(metadata.value("xesam:title").toString(), QStringLiteral("Second Silence"));
    EXPECT_NEAR(metadata.value("mpris:length").toLongLong(), 30'000'000, 200'000);
    EXPECT_EQ(metadata.value("xesam:url").toString(), QUrl::fromLocalFile(second).toString());
    EXPECT_EQ(playerctl({QStringLiteral("metadata"), QStringLiteral("title")}),
              QStringLiteral("Second Silence"));

    // Seek by ten seconds: the position follows and Seeked tells of it.
    playerctl({QStringLiteral("position"), QStringLiteral("10+")});
    EXPECT_TRUE(QTest::qWaitFor([&] { return player.engine().position() >= 10000; }, 10000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !heard.seeks.isEmpty(); }, 5000));
    EXPECT_GE(heard.seeks.last(), 10'000'000);

    // Volume: written as the volume slider writes it, read back, announced.
    playerctl({QStringLiteral("volume"), QStringLiteral("0.3")});
    EXPECT_NEAR(player.GetVolume(), 0.3, 0.01);
    EXPECT_NEAR(playerctl({QStringLiteral("volume")}).toDouble(), 0.3, 0.01);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return qAbs(heard.properties.value("Volume").toDouble() - 0.3) < 0.01; }, 5000));

    playerctl({QStringLiteral("stop")});
    EXPECT_EQ(player.playback().Playing, 0);
    for (auto& unit : player.engine().MMControl)
        unit->close();
}

} // namespace

#include "MprisTest.moc"
