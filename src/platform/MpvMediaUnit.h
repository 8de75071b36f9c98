#pragma once

#include "platform/MediaUnit.h"
#include "platform/SoftwareLevel.h"

#include <atomic>
#include <memory>

struct mpv_handle;
struct mpv_event;

/// A media unit on its own libmpv player. Every device type plays through
/// mpv (audio, modules, animations, movies; CD audio as "cdda://").
///
/// "open" loads the file paused and waits until mpv has either loaded it or
/// given up, so the error number is known when the command returns. mpv runs
/// with keep-open, so "stop" only pauses (the position stays) and a finished
/// media rests on its last moment, its position equal to its length.
class MpvMediaUnit : public MediaUnit {
    Q_OBJECT
public:
    /// The unit's output follows the shared software level (may be null).
    explicit MpvMediaUnit(std::shared_ptr<SoftwareLevel> softwareLevel = {}, QObject* parent = nullptr);
    ~MpvMediaUnit() override;

    void command(const QString& word) override;
    int error() const override { return m_error; }
    QString errorMessage() const override { return m_errorMessage; }
    qint64 length() const override;
    qint64 position() const override;
    qint64 trackPosition() const override;
    qint64 trackLength() const override;
    bool isPlaying() const override;
    void setLevel(double level) override;

    /// The volume mpv plays at, 0 to 100: the unit's level times the
    /// software level.
    double outputVolume() const;

    /// The audio output mpv was asked for: $CANTABOX_AO ("null", "pulse",
    /// or a driver and device such as "alsa/hw:1"), else mpv's choice.
    static QString audioOutput();

private:
    void open();
    void play();
    void stop();
    void seek();
    void close();
    bool ensureCore();
    bool waitForLoad();
    bool hasProperty(const char* name) const;
    void unloadAfterFailure(int mpvError);
    void failOpen(int mpvError);
    void setError(int number, const QString& message);
    void seekTo(qint64 ms);
    void applyVolume();
    void drainEvents();
    void handleEvent(const mpv_event& event);
    double doubleProperty(const char* name, double fallback) const;
    bool flagProperty(const char* name) const;
    void setFlag(const char* name, bool value);
    static void wakeup(void* context);

    mpv_handle* m_mpv = nullptr;
    std::shared_ptr<SoftwareLevel> m_softwareLevel;
    std::atomic_bool m_drainQueued{false};
    bool m_open = false;
    bool m_cd = false;
    /// mpv has let go of the open file (it broke off while playing).
    bool m_ended = false;
    /// The length read when the file was opened.
    qint64 m_length = 0;
    int m_error = 0;
    QString m_errorMessage;
    double m_level = 1.0;
    /// Where a "play" with an end stops (-1: at the end of the media).
    qint64 m_playEnd = -1;
    /// A seek mpv has not finished yet: reported as the position until then.
    qint64 m_seekTarget = -1;
};

/// Makes mpv units that all follow one software level.
class MpvMediaUnitFactory : public MediaUnitFactory {
public:
    explicit MpvMediaUnitFactory(std::shared_ptr<SoftwareLevel> softwareLevel = {})
        : m_softwareLevel(std::move(softwareLevel)) {}
    std::unique_ptr<MediaUnit> create() override { return std::make_unique<MpvMediaUnit>(m_softwareLevel); }

private:
    std::shared_ptr<SoftwareLevel> m_softwareLevel;
};
