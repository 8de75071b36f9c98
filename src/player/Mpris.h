#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QVariantMap>

class frmRondel;
class QTimer;

/// The player on the session bus as an MPRIS media player: the desktop's
/// media controls and media keys reach the player through it. It exists
/// while the player window does, under the name
/// org.mpris.MediaPlayer2.cantabox (a second program folder's player adds
/// ".instance" and its process number). Every method runs the command a
/// button of the player would; the properties follow the player and are
/// announced with PropertiesChanged when they change. Without a session bus
/// it does nothing.
class Mpris : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kObjectPath = "/org/mpris/MediaPlayer2";
    static constexpr const char* kServiceName = "org.mpris.MediaPlayer2.cantabox";

    explicit Mpris(frmRondel& player);
    ~Mpris() override;

    /// On the bus under its name.
    bool isRegistered() const { return !m_serviceName.isEmpty(); }
    QString serviceName() const { return m_serviceName; }

    /// Compares what the bus shows with the player and announces what
    /// changed; run after each command and when a media unit reports.
    void refresh();
    /// The position jumped (a seek): the Seeked signal.
    void announceSeek();

    // What the two interfaces read and do.
    QString playbackStatus() const;
    QVariantMap metadata() const;
    qlonglong positionMicroseconds() const;
    double volume() const;
    void setVolume(double value);
    bool canGoNext() const;
    bool canGoPrevious() const;
    bool canPlay() const;
    bool canSeek() const;
    void command(int code);
    void seekBy(qlonglong offsetMicroseconds);
    void setPosition(const QString& trackId, qlonglong positionMicroseconds);
    void openUri(const QString& uri);
    void raise();
    void quit();

signals:
    void seeked(qlonglong positionMicroseconds);

private:
    /// The properties of the Player interface that PropertiesChanged carries.
    QVariantMap announced() const;
    QString trackId() const;
    /// Title, artist and album of the current file, from its tags.
    void readTags() const;
    void followPosition(qint64 position);
    void seekTo(qint64 positionMs);

    frmRondel& m_player;
    QString m_serviceName;
    QVariantMap m_last;
    QTimer* m_watch = nullptr;
    /// The last position a media unit reported, -1 after a change of state.
    qint64 m_lastPosition = -1;
    QElapsedTimer m_sinceReport;
    mutable QString m_taggedPath;
    mutable QString m_title, m_artist, m_album;
};
