#pragma once

#include <QObject>
#include <QString>
#include <memory>

/// One media unit: opens one file (or a CD-audio track) as a kind of device
/// and plays it. Every call returns at once: an open answers later with
/// loaded() or error(), and what the unit reports (length, position, whether
/// it plays) is what it last heard from its player, so no call waits on it.
/// All times are in milliseconds.
class MediaUnit : public QObject {
    Q_OBJECT
public:
    /// Error numbers the player interprets.
    static constexpr int kErrorNoDriver = 263;
    static constexpr int kErrorUnknownFormat = 277;
    /// The file named for an open does not exist.
    static constexpr int kErrorFileNotFound = 275;

    /// What a file is opened as, chosen by the player from its extension.
    enum class Device { ActiveMovie, Module, Animation, Animation1, Movie, CdAudio };
    /// The device's name as the player shows it: "ActiveMovie", "M4W_MCI",
    /// "Animation", "Animation1", "MMMovie", "cdaudio".
    static QString deviceName(Device device);

    using QObject::QObject;
    ~MediaUnit() override = default;

    /// Opens the file (a CD: the disc in the drive, the path is not used),
    /// replacing what the unit held. The media rests at its start, not
    /// playing, once loaded() has come; failed() tells why it cannot.
    virtual void open(const QString& path, Device device) = 0;
    /// Plays from a position (where the media stands when negative) up to a
    /// position (its end when negative), where it holds.
    virtual void play(qint64 from = -1, qint64 to = -1) = 0;
    /// Holds where the media stands; play() goes on from there.
    virtual void pause() = 0;
    /// Goes to a position and holds there.
    virtual void seek(qint64 position) = 0;
    /// Goes back to the start and holds there.
    virtual void stop() = 0;
    /// Lets go of the media; a unit may be closed at any time.
    virtual void close() = 0;

    /// A media is loaded (and not closed since).
    virtual bool isOpen() const = 0;
    /// The number and text of the last failure: of an open, or of a call on
    /// a unit with nothing open (263, "The device is not open."). 0 after a
    /// call that succeeded.
    int error() const { return m_error; }
    QString errorMessage() const { return m_errorMessage; }
    virtual qint64 length() const = 0;
    virtual qint64 position() const = 0;
    /// Playing: not held, not at its end.
    virtual bool isPlaying() const = 0;
    /// CD audio: where a track (counted from 1) starts on the disc and how
    /// long it is; 0 when the disc has no such track.
    virtual qint64 trackStart(int track) const = 0;
    virtual qint64 trackLength(int track) const = 0;
    /// Software output level of this unit, 0.0 to 1.0.
    virtual void setLevel(double level) = 0;

signals:
    /// An open succeeded; the media holds at its start.
    void loaded(qint64 length);
    /// An open failed: the file is missing, no decoder or output takes it.
    void failed(int error, const QString& message);
    /// The media reached its end, or broke off while playing.
    void ended();
    /// The position moved (at most a few times a second while playing).
    void positionChanged(qint64 position);

protected:
    /// Records the outcome of a call (a failed open also emits failed()).
    void succeed() {
        m_error = 0;
        m_errorMessage.clear();
    }
    void fail(int number, const QString& message) {
        m_error = number;
        m_errorMessage = message;
    }
    /// Begins a call that needs an open media: records its success and
    /// answers true when one is open, else records the failure of a call on a
    /// unit with nothing open and answers false.
    bool beginCallOnOpen() {
        if (!isOpen()) {
            fail(kErrorNoDriver, QStringLiteral("The device is not open."));
            return false;
        }
        succeed();
        return true;
    }

private:
    int m_error = 0;
    QString m_errorMessage;
};

class MediaUnitFactory {
public:
    virtual ~MediaUnitFactory() = default;
    virtual std::unique_ptr<MediaUnit> create() = 0;
};
