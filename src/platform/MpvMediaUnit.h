#pragma once

#include "platform/MediaUnit.h"
#include "platform/SoftwareLevel.h"

#include <QTimer>
#include <atomic>
#include <memory>

struct mpv_handle;
struct mpv_event;

/// A media unit on its own libmpv player. Every device plays through mpv
/// (audio, modules, animations, movies; CD audio as "cdda://").
///
/// Nothing waits on mpv: commands go out asynchronously, and mpv's events
/// (the file loaded or refused, the sound output opened, the position, the
/// end) come back through its wakeup callback, which queues a drain of the
/// event queue on the thread the unit lives on. mpv runs with keep-open, so a
/// held media keeps its position and a finished one rests on its last
/// moment, its position equal to its length.
class MpvMediaUnit : public MediaUnit {
    Q_OBJECT
public:
    /// The unit's output follows the shared software level (may be null).
    explicit MpvMediaUnit(std::shared_ptr<SoftwareLevel> softwareLevel = {}, QObject* parent = nullptr);
    ~MpvMediaUnit() override;

    void open(const QString& path, Device device) override;
    void play(qint64 from = -1, qint64 to = -1) override;
    void pause() override;
    void seek(qint64 position) override;
    void stop() override;
    void close() override;

    bool isOpen() const override { return m_state == State::Open; }
    qint64 length() const override;
    qint64 position() const override;
    bool isPlaying() const override;
    qint64 trackStart(int track) const override;
    qint64 trackLength(int track) const override;
    void setLevel(double level) override;

    /// The volume mpv plays at, 0 to 100: the unit's level times the
    /// software level.
    double outputVolume() const;

    /// The audio output mpv was asked for: $CANTABOX_AO ("null", "pulse",
    /// or a driver and device such as "alsa/hw:1"), else mpv's choice.
    static QString audioOutput();

    /// How long an open may go unanswered before it counts as failed.
    static constexpr int kOpenTimeoutMs = 20000;

private:
    enum class State { Closed, Opening, Open };

    bool ensureCore();
    void drainEvents();
    void handleEvent(const mpv_event& event);
    /// mpv's answer to the load: the file's entry in its list.
    void loadAnswered(const mpv_event& event);
    void onPropertyChange(const mpv_event& event);
    /// An opening file is playable once mpv has loaded it, prepared its first
    /// moments and, for a file with sound, opened the sound output.
    void finishOpenWhenReady();
    void failOpen(int mpvError);
    void reportFailure(int number, const QString& message);
    /// The media has ended; brokeOff: mpv let go of it (it cannot go on).
    void markEnded(bool brokeOff);
    void emitPosition();
    bool fileHasAudio() const;
    void seekTo(qint64 ms);
    void setPaused(bool paused);
    void command(const char* const* args);
    void applyVolume();
    double doubleProperty(const char* name, double fallback) const;
    static void wakeup(void* context);

    mpv_handle* m_mpv = nullptr;
    std::shared_ptr<SoftwareLevel> m_softwareLevel;
    std::atomic_bool m_drainQueued{false};
    QTimer m_openTimeout;

    State m_state = State::Closed;
    bool m_cd = false;
    /// Opens asked for so far; mpv's answer to a load carries the count.
    quint64 m_openCount = 0;
    /// mpv's playlist entry of the file asked for (-1 until mpv answered);
    /// events of other entries are old.
    qint64 m_entry = -1;
    /// The entry mpv last started.
    qint64 m_startedEntry = -1;
    // What the opening file has reached.
    bool m_fileLoaded = false;
    bool m_restarted = false;
    bool m_hasAudio = false;
    bool m_outputOpen = false;

    // What mpv last reported of the open file.
    qint64 m_length = 0;
    qint64 m_timePos = 0;
    bool m_paused = true;
    bool m_eof = false;
    /// mpv has let go of the open file (it ended, or broke off while playing).
    bool m_ended = false;
    /// ended() has been emitted since the last open or seek.
    bool m_endAnnounced = false;
    qint64 m_lastEmitted = -1;

    double m_level = 1.0;
    /// Where a play with an end holds (-1: at the end of the media).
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
