#pragma once

#include <QObject>
#include <QString>
#include <memory>

/// One media control unit: opens one file (or a CD-audio track) on a named
/// device type and plays it. Properties are set first, then a command word is
/// sent; the unit answers with an error number (0 on success) and message.
///
/// Device types: "ActiveMovie", "M4W_MCI", "Animation", "Animation1",
/// "MMMovie", "cdaudio". Commands: "open", "play", "Play", "stop", "seek",
/// "close". All times are in milliseconds.
class MediaUnit : public QObject {
    Q_OBJECT
public:
    /// Error numbers the player interprets.
    static constexpr int kErrorNoDriver = 263;
    static constexpr int kErrorUnknownFormat = 277;
    /// The file named for "open" does not exist.
    static constexpr int kErrorFileNotFound = 275;

    using QObject::QObject;
    ~MediaUnit() override = default;

    QString deviceType() const { return m_deviceType; }
    void setDeviceType(const QString& type) { m_deviceType = type; }
    QString fileName() const { return m_fileName; }
    void setFileName(const QString& name) { m_fileName = name; }
    /// Only milliseconds are supported; kept so callers follow the contract.
    void setTimeFormatMilliseconds() {}
    bool wait() const { return m_wait; }
    void setWait(bool wait) { m_wait = wait; }
    /// The range of the next "play" ("seek" goes to "from"). Both are used by
    /// one command and then forgotten; -1 means unset: "play" resumes at the
    /// current position and plays to the end.
    qint64 from() const { return m_from; }
    void setFrom(qint64 ms) { m_from = ms; }
    qint64 to() const { return m_to; }
    void setTo(qint64 ms) { m_to = ms; }
    int track() const { return m_track; }
    void setTrack(int track) { m_track = track; }

    /// Sends a command word; afterwards error() tells how it went.
    virtual void command(const QString& word) = 0;

    virtual int error() const = 0;
    virtual QString errorMessage() const = 0;
    virtual qint64 length() const = 0;
    virtual qint64 position() const = 0;
    virtual qint64 trackPosition() const = 0;
    virtual qint64 trackLength() const = 0;
    /// True while the unit is playing (not stopped, not at its end).
    virtual bool isPlaying() const = 0;
    /// Software output level of this unit, 0.0 to 1.0.
    virtual void setLevel(double level) = 0;

protected:
    void clearRange() {
        m_from = -1;
        m_to = -1;
    }

private:
    QString m_deviceType;
    QString m_fileName;
    bool m_wait = false;
    qint64 m_from = -1;
    qint64 m_to = -1;
    int m_track = 1;
};

class MediaUnitFactory {
public:
    virtual ~MediaUnitFactory() = default;
    virtual std::unique_ptr<MediaUnit> create() = 0;
};
