#include "player/Mpris.h"

#include "player/CoverArt.h"
#include "player/PlaybackEngine.h"
#include "player/Playlist.h"
#include "player/core/PlaybackState.h"
#include "player/core/PlayerSlots.h"
#include "player/core/modCommon.h"
#include "player/frmRondel.h"
#include "scan/core/ModernTags.h"

#include <QCoreApplication>
#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>
#include <algorithm>

namespace {

const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString kNoTrack = QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack");
/// How often the properties are compared with the player besides the
/// commands and the media units' reports (the schedule, a double-click).
constexpr int kWatchMs = 500;
/// A reported position this far from where the media should stand is a seek.
constexpr qint64 kSeekToleranceMs = 1000;

QString firstOf(const QString& a, const QString& b) {
    return a.isEmpty() ? b : a;
}

/// org.mpris.MediaPlayer2: the program as a whole.
class MprisRoot : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
    Q_PROPERTY(bool CanQuit READ canQuit)
    Q_PROPERTY(bool CanRaise READ canRaise)
    Q_PROPERTY(bool HasTrackList READ hasTrackList)
    Q_PROPERTY(QString Identity READ identity)
    Q_PROPERTY(QString DesktopEntry READ desktopEntry)
    Q_PROPERTY(QStringList SupportedUriSchemes READ supportedUriSchemes)
    Q_PROPERTY(QStringList SupportedMimeTypes READ supportedMimeTypes)
public:
    explicit MprisRoot(Mpris& mpris) : QDBusAbstractAdaptor(&mpris), m_mpris(mpris) {}
    bool canQuit() const { return true; }
    bool canRaise() const { return true; }
    bool hasTrackList() const { return false; }
    QString identity() const { return QStringLiteral("Cantabox"); }
    QString desktopEntry() const { return QStringLiteral("cantabox"); }
    QStringList supportedUriSchemes() const { return {QStringLiteral("file")}; }
    QStringList supportedMimeTypes() const {
        return {QStringLiteral("audio/mpeg"),   QStringLiteral("audio/flac"),
                QStringLiteral("audio/ogg"),    QStringLiteral("audio/x-wav"),
                QStringLiteral("audio/mp4"),    QStringLiteral("audio/x-ms-wma"),
                QStringLiteral("audio/x-mod"),  QStringLiteral("audio/x-mpegurl"),
                QStringLiteral("audio/x-scpls")};
    }

public slots:
    void Raise() { m_mpris.raise(); }
    void Quit() { m_mpris.quit(); }

private:
    Mpris& m_mpris;
};

/// org.mpris.MediaPlayer2.Player: what plays and the transport.
class MprisPlayer : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
    Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
    Q_PROPERTY(double Rate READ rate WRITE setRate)
    Q_PROPERTY(double MinimumRate READ rate)
    Q_PROPERTY(double MaximumRate READ rate)
    Q_PROPERTY(QVariantMap Metadata READ metadata)
    Q_PROPERTY(double Volume READ volume WRITE setVolume)
    Q_PROPERTY(qlonglong Position READ position)
    Q_PROPERTY(bool CanGoNext READ canGoNext)
    Q_PROPERTY(bool CanGoPrevious READ canGoPrevious)
    Q_PROPERTY(bool CanPlay READ canPlay)
    Q_PROPERTY(bool CanPause READ canPlay)
    Q_PROPERTY(bool CanSeek READ canSeek)
    Q_PROPERTY(bool CanControl READ canControl)
public:
    explicit MprisPlayer(Mpris& mpris) : QDBusAbstractAdaptor(&mpris), m_mpris(mpris) {
        connect(&mpris, &Mpris::seeked, this, &MprisPlayer::Seeked);
    }
    QString playbackStatus() const { return m_mpris.playbackStatus(); }
    double rate() const { return 1.0; }
    void setRate(double) {}
    QVariantMap metadata() const { return m_mpris.metadata(); }
    double volume() const { return m_mpris.volume(); }
    void setVolume(double value) { m_mpris.setVolume(value); }
    qlonglong position() const { return m_mpris.positionMicroseconds(); }
    bool canGoNext() const { return m_mpris.canGoNext(); }
    bool canGoPrevious() const { return m_mpris.canGoPrevious(); }
    bool canPlay() const { return m_mpris.canPlay(); }
    bool canSeek() const { return m_mpris.canSeek(); }
    bool canControl() const { return true; }

public slots:
    void Next() { m_mpris.command(Cmd::Next); }
    void Previous() { m_mpris.command(Cmd::Previous); }
    void Pause() {
        if (m_mpris.playbackStatus() == QLatin1String("Playing"))
            m_mpris.command(Cmd::Pause);
    }
    void PlayPause() { m_mpris.command(Cmd::PlayPause); }
    void Stop() { m_mpris.command(Cmd::Stop); }
    void Play() {
        // Play resumes a paused track; the Play button would start it afresh.
        m_mpris.command(m_mpris.playbackStatus() == QLatin1String("Paused") ? Cmd::Pause : Cmd::Play);
    }
    void Seek(qlonglong offset) { m_mpris.seekBy(offset); }
    void SetPosition(const QDBusObjectPath& trackId, qlonglong position) {
        m_mpris.setPosition(trackId.path(), position);
    }
    void OpenUri(const QString& uri) { m_mpris.openUri(uri); }

signals:
    void Seeked(qlonglong Position);

private:
    Mpris& m_mpris;
};

} // namespace

namespace {
/// The player's own connection to the session bus, made anew for each life
/// of the window: a bus that came up since (a desktop session started
/// later) is found, and closing the connection takes the name away.
const QString kConnectionName = QStringLiteral("cantabox-mpris");
} // namespace

Mpris::Mpris(frmRondel& player) : m_player(player) {
    // The address is read here each time (the bus library keeps the first
    // it saw); without one, the bus library finds the session bus its way.
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    QDBusConnection bus = address.isEmpty()
                              ? QDBusConnection::connectToBus(QDBusConnection::SessionBus, kConnectionName)
                              : QDBusConnection::connectToBus(address, kConnectionName);
    if (!bus.isConnected()) {
        QDBusConnection::disconnectFromBus(kConnectionName);
        return;
    }
    new MprisRoot(*this);
    new MprisPlayer(*this);
    if (!bus.registerObject(QString::fromLatin1(kObjectPath), this)) {
        QDBusConnection::disconnectFromBus(kConnectionName);
        return;
    }
    // One name for each player: a second program folder's player is another
    // instance of the same media player.
    QString name = QString::fromLatin1(kServiceName);
    if (!bus.registerService(name)) {
        name += QStringLiteral(".instance") + QString::number(QCoreApplication::applicationPid());
        if (!bus.registerService(name)) {
            QDBusConnection::disconnectFromBus(kConnectionName);
            return;
        }
    }
    m_serviceName = name;
    m_last = announced();
    m_sinceReport.start();

    for (const auto& unit : player.engine().MMControl) {
        connect(unit.get(), &MediaUnit::loaded, this, &Mpris::refresh, Qt::QueuedConnection);
        connect(unit.get(), &MediaUnit::failed, this, &Mpris::refresh, Qt::QueuedConnection);
        connect(unit.get(), &MediaUnit::ended, this, &Mpris::refresh, Qt::QueuedConnection);
        connect(unit.get(), &MediaUnit::positionChanged, this, &Mpris::followPosition);
    }
    m_watch = new QTimer(this);
    m_watch->setInterval(kWatchMs);
    connect(m_watch, &QTimer::timeout, this, &Mpris::refresh);
    m_watch->start();
}

Mpris::~Mpris() {
    if (m_serviceName.isEmpty())
        return;
    QDBusConnection bus(kConnectionName);
    bus.unregisterService(m_serviceName);
    bus.unregisterObject(QString::fromLatin1(kObjectPath));
    QDBusConnection::disconnectFromBus(kConnectionName);
}

QString Mpris::playbackStatus() const {
    const PlaybackState& p = m_player.playback();
    if (p.Playing == 0)
        return QStringLiteral("Stopped");
    return p.Paused ? QStringLiteral("Paused") : QStringLiteral("Playing");
}

QString Mpris::trackId() const {
    const PlaybackState& p = m_player.playback();
    if (p.SongPath.isEmpty() || p.TNum < 1)
        return kNoTrack;
    return QStringLiteral("/org/cantabox/track/") + QString::number(p.TNum);
}

void Mpris::readTags() const {
    const PlaybackState& p = m_player.playback();
    if (p.SongPath == m_taggedPath)
        return;
    m_taggedPath = p.SongPath;
    m_title.clear();
    m_artist.clear();
    m_album.clear();
    if (const auto tag = moderntags::readModernTag(p.SongPath)) {
        m_title = tag->title;
        m_artist = tag->artist;
        m_album = tag->album;
    }
    // The ID3v1 record the player read fills what the modern tag leaves out.
    m_title = firstOf(m_title, id3v1::shownText(p.TrackTag.Title));
    m_artist = firstOf(m_artist, id3v1::shownText(p.TrackTag.Artist));
    m_album = firstOf(m_album, id3v1::shownText(p.TrackTag.Album));
}

QVariantMap Mpris::metadata() const {
    const PlaybackState& p = m_player.playback();
    QVariantMap data;
    data.insert(QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(trackId())));
    if (p.SongPath.isEmpty())
        return data;
    readTags();
    if (p.SongLen > 0)
        data.insert(QStringLiteral("mpris:length"), qlonglong(p.SongLen) * 1000);
    data.insert(QStringLiteral("xesam:title"), firstOf(m_title, p.SongName));
    if (!m_artist.isEmpty())
        data.insert(QStringLiteral("xesam:artist"), QStringList{m_artist});
    if (!m_album.isEmpty())
        data.insert(QStringLiteral("xesam:album"), m_album);
    if (QFileInfo(p.SongPath).isAbsolute())
        data.insert(QStringLiteral("xesam:url"), QUrl::fromLocalFile(p.SongPath).toString());
    const QString cover = m_player.coverArt().LastCover;
    if (!cover.isEmpty() && QFileInfo::exists(cover))
        data.insert(QStringLiteral("mpris:artUrl"),
                    QUrl::fromLocalFile(QFileInfo(cover).absoluteFilePath()).toString());
    return data;
}

qlonglong Mpris::positionMicroseconds() const {
    if (m_player.playback().Playing == 0)
        return 0;
    return qlonglong(m_player.engine().position()) * 1000;
}

double Mpris::volume() const {
    return m_player.GetVolume();
}

void Mpris::setVolume(double value) {
    // As a drag of the volume slider sets it.
    const double level = std::clamp(value, 0.0, 1.0);
    m_player.SetSlider(kSliderVolume, level);
    m_player.ApplySlider(kSliderVolume, level);
    refresh();
}

bool Mpris::canGoNext() const {
    const PlaybackState& p = m_player.playback();
    return p.TNum < m_player.playlist().count() || (p.Repeat != 0 && m_player.playlist().count() > 0);
}

bool Mpris::canGoPrevious() const {
    return m_player.playback().TNum > 1;
}

bool Mpris::canPlay() const {
    return m_player.playlist().count() > 0;
}

bool Mpris::canSeek() const {
    const PlaybackState& p = m_player.playback();
    return p.Playing != 0 && p.SongLen > 0;
}

void Mpris::command(int code) {
    m_player.DoIt(code);
}

void Mpris::seekBy(qlonglong offsetMicroseconds) {
    if (!canSeek())
        return;
    const qint64 target = m_player.engine().position() + offsetMicroseconds / 1000;
    // Past the end is the next track, as the media player interface has it.
    if (target >= m_player.playback().SongLen) {
        command(Cmd::Next);
        return;
    }
    seekTo(std::max<qint64>(target, 0));
}

void Mpris::seekTo(qint64 positionMs) {
    m_player.PlayFrom(qint32(positionMs));
    // The jump is told now; the unit's next report is where it was sent.
    m_lastPosition = positionMs;
    m_sinceReport.restart();
    if (!m_serviceName.isEmpty())
        emit seeked(positionMs * 1000);
}

void Mpris::setPosition(const QString& id, qlonglong positionMicroseconds) {
    if (!canSeek() || id != trackId())
        return;
    const qint64 target = positionMicroseconds / 1000;
    if (target < 0 || target > m_player.playback().SongLen)
        return;
    seekTo(target);
}

void Mpris::openUri(const QString& uri) {
    const QUrl url(uri);
    const QString path = url.isLocalFile() ? url.toLocalFile() : uri;
    if (path.isEmpty())
        return;
    // What Open and Play does with the file its dialog chose.
    m_player.PlClear();
    m_player.PlAddEntry(modCommon::FileNameOf(path), path, modCommon::FriendlyName(path, 1));
    m_player.playback().TNum = 1;
    m_player.PlayIt();
    refresh();
}

void Mpris::raise() {
    m_player.show();
    m_player.raise();
    m_player.activateWindow();
}

void Mpris::quit() {
    command(Cmd::Close);
}

QVariantMap Mpris::announced() const {
    return {
        {QStringLiteral("PlaybackStatus"), playbackStatus()},
        {QStringLiteral("Metadata"), metadata()},
        {QStringLiteral("Volume"), volume()},
        {QStringLiteral("CanGoNext"), canGoNext()},
        {QStringLiteral("CanGoPrevious"), canGoPrevious()},
        {QStringLiteral("CanPlay"), canPlay()},
        {QStringLiteral("CanPause"), canPlay()},
        {QStringLiteral("CanSeek"), canSeek()},
    };
}

void Mpris::refresh() {
    if (m_serviceName.isEmpty())
        return;
    const QVariantMap now = announced();
    QVariantMap changed;
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        if (m_last.value(it.key()) != it.value())
            changed.insert(it.key(), it.value());
    }
    m_last = now;
    // A pause, a stop or another track: the next position report starts afresh.
    if (changed.contains(QStringLiteral("PlaybackStatus")) || changed.contains(QStringLiteral("Metadata")))
        m_lastPosition = -1;
    if (changed.isEmpty())
        return;
    QDBusMessage signal = QDBusMessage::createSignal(QString::fromLatin1(kObjectPath),
                                                     QStringLiteral("org.freedesktop.DBus.Properties"),
                                                     QStringLiteral("PropertiesChanged"));
    signal << kPlayerInterface << changed << QStringList();
    QDBusConnection(kConnectionName).send(signal);
}

void Mpris::followPosition(qint64 position) {
    // The Seeked signal: a position far from where playing would have taken
    // the media since the last report.
    const qint64 last = m_lastPosition;
    const qint64 playedSince = m_sinceReport.restart();
    m_lastPosition = position;
    if (last >= 0 && (position < last - kSeekToleranceMs || position > last + playedSince + kSeekToleranceMs))
        announceSeek();
}

void Mpris::announceSeek() {
    if (!m_serviceName.isEmpty())
        emit seeked(positionMicroseconds());
}

#include "Mpris.moc"
