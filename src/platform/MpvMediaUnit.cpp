#include "platform/MpvMediaUnit.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QMetaObject>
#include <clocale>
#include <mpv/client.h>

namespace {

// How long "open" waits for mpv to load a file or give up. A local file
// answers within milliseconds; a slow disc may take a few seconds.
constexpr int kOpenTimeoutMs = 20000;
constexpr qint64 kWaitTimeObserver = 1;

qint64 toMs(double seconds) {
    return qRound64(seconds * 1000.0);
}

bool isCdAudio(const QString& deviceType) {
    return deviceType.compare(QLatin1String("cdaudio"), Qt::CaseInsensitive) == 0;
}

} // namespace

MpvMediaUnit::MpvMediaUnit(std::shared_ptr<SoftwareLevel> softwareLevel, QObject* parent)
    : MediaUnit(parent), m_softwareLevel(std::move(softwareLevel)) {
    if (m_softwareLevel)
        connect(m_softwareLevel.get(), &SoftwareLevel::levelChanged, this, [this] { applyVolume(); });
    // Started now rather than at the first open: starting a player takes a
    // moment, and an open during an overlap must not make the track before
    // it run out first.
    ensureCore();
}

MpvMediaUnit::~MpvMediaUnit() {
    if (!m_mpv)
        return;
    // After this returns mpv calls no wakeup any more, so no queued drain
    // can reach a destroyed unit.
    mpv_set_wakeup_callback(m_mpv, nullptr, nullptr);
    mpv_terminate_destroy(m_mpv);
}

QString MpvMediaUnit::audioOutput() {
    return qEnvironmentVariable("CANTABOX_AO");
}

void MpvMediaUnit::command(const QString& word) {
    const QString w = word.toLower();
    m_error = 0;
    m_errorMessage.clear();
    if (w == QLatin1String("open"))
        open();
    else if (w == QLatin1String("play"))
        play();
    else if (w == QLatin1String("stop"))
        stop();
    else if (w == QLatin1String("seek"))
        seek();
    else if (w == QLatin1String("close"))
        close();
    else
        setError(kErrorNoDriver,
                 QStringLiteral("The command \"%1\" is not known to the media unit.").arg(word));
}

bool MpvMediaUnit::ensureCore() {
    if (m_mpv)
        return true;
    // mpv refuses to start under a locale whose decimal point is not ".".
    std::setlocale(LC_NUMERIC, "C");
    mpv_handle* mpv = mpv_create();
    if (!mpv)
        return false;
    const QByteArray ao = audioOutput().toUtf8();
    const auto option = [mpv](const char* name, const char* value) {
        mpv_set_option_string(mpv, name, value);
    };
    option("config", "no");
    option("terminal", "no");
    option("idle", "yes");
    option("keep-open", "yes");
    option("pause", "yes");
    option("audio-display", "no");
    option("input-default-bindings", "no");
    option("osc", "no");
    option("ytdl", "no");
    // A media file is played, never followed: a playlist, EDL or reference
    // inside it could make the player open any address.
    option("access-references", "no");
    option("load-scripts", "no");
    option("audio-client-name", "Cantabox");
    if (!ao.isEmpty()) {
        // "driver/device" names one device of an output ("alsa/hw:1").
        const qsizetype slash = ao.indexOf('/');
        option("ao", ao.left(slash < 0 ? ao.size() : slash).constData());
        if (slash > 0)
            option("audio-device", ao.constData());
        // A silent output means a machine without a desktop: no video window.
        if (ao == "null") {
            option("vo", "null");
            // The silent output drops its whole buffer at the end of a file,
            // so the position would leap over the media's last moments.
            option("ao-null-buffer", "0.05");
            option("audio-buffer", "0.05");
        }
    }
    if (mpv_initialize(mpv) < 0) {
        mpv_terminate_destroy(mpv);
        return false;
    }
    m_mpv = mpv;
    mpv_observe_property(m_mpv, kWaitTimeObserver, "time-pos", MPV_FORMAT_DOUBLE);
    mpv_set_wakeup_callback(m_mpv, &MpvMediaUnit::wakeup, this);
    applyVolume();
    return true;
}

void MpvMediaUnit::wakeup(void* context) {
    auto* unit = static_cast<MpvMediaUnit*>(context);
    if (unit->m_drainQueued.exchange(true))
        return;
    QMetaObject::invokeMethod(
        unit,
        [unit] {
            unit->m_drainQueued = false;
            unit->drainEvents();
        },
        Qt::QueuedConnection);
}

void MpvMediaUnit::open() {
    m_open = false;
    m_playEnd = -1;
    m_seekTarget = -1;
    m_cd = isCdAudio(deviceType());
    const QString name = fileName();
    if (!m_cd && !QFileInfo::exists(name)) {
        setError(
            kErrorFileNotFound,
            QStringLiteral("The file \"%1\" cannot be found. Make sure the path and file name are correct.")
                .arg(name));
        return;
    }
    if (!ensureCore()) {
        setError(kErrorNoDriver, QStringLiteral("The media player (libmpv) could not be started."));
        return;
    }
    setFlag("pause", true);
    const QByteArray target = m_cd ? QByteArray("cdda://") : QFileInfo(name).absoluteFilePath().toUtf8();
    const char* args[] = {"loadfile", target.constData(), "replace", nullptr};
    const int rc = mpv_command(m_mpv, args);
    if (rc < 0) {
        failOpen(rc);
        return;
    }
    if (waitForLoad()) {
        m_open = true;
        m_ended = false;
        m_length = toMs(doubleProperty("duration", 0.0));
    }
    clearRange();
}

// Loaded is not yet playable: mpv opens the sound output only while it
// prepares the first moments (the restart after loading, paused), and a
// machine without a usable output fails there. So the wait goes on to that
// restart; a file mpv loaded but never prepared still counts as opened.
bool MpvMediaUnit::waitForLoad() {
    QElapsedTimer waited;
    waited.start();
    bool loaded = false;
    bool hasAudio = false;
    while (waited.elapsed() < kOpenTimeoutMs) {
        const double left = (kOpenTimeoutMs - waited.elapsed()) / 1000.0;
        const mpv_event* event = mpv_wait_event(m_mpv, left);
        switch (event->event_id) {
        case MPV_EVENT_FILE_LOADED:
            loaded = true;
            hasAudio = hasProperty("current-tracks/audio/id");
            break;
        case MPV_EVENT_PLAYBACK_RESTART:
            if (!loaded)
                break;
            // mpv drops the sound of a file whose output failed to open; on a
            // busy machine it has dropped every track before the loaded file
            // is looked at.
            if ((hasAudio || !hasProperty("track-list/0/type")) && !hasProperty("current-ao")) {
                unloadAfterFailure(MPV_ERROR_AO_INIT_FAILED);
                return false;
            }
            return true;
        case MPV_EVENT_END_FILE: {
            const auto* end = static_cast<const mpv_event_end_file*>(event->data);
            // The end of the file this one replaces.
            if (end->reason == MPV_END_FILE_REASON_STOP || end->reason == MPV_END_FILE_REASON_REDIRECT)
                break;
            failOpen(end->reason == MPV_END_FILE_REASON_ERROR ? end->error : MPV_ERROR_NOTHING_TO_PLAY);
            return false;
        }
        case MPV_EVENT_NONE:
            break;
        default:
            handleEvent(*event);
            break;
        }
    }
    if (loaded)
        return true;
    unloadAfterFailure(MPV_ERROR_GENERIC);
    return false;
}

bool MpvMediaUnit::hasProperty(const char* name) const {
    char* value = mpv_get_property_string(m_mpv, name);
    mpv_free(value);
    return value != nullptr;
}

void MpvMediaUnit::unloadAfterFailure(int mpvError) {
    failOpen(mpvError);
    const char* stopArgs[] = {"stop", nullptr};
    mpv_command(m_mpv, stopArgs);
}

void MpvMediaUnit::failOpen(int mpvError) {
    const QString detail = QString::fromUtf8(mpv_error_string(mpvError));
    switch (mpvError) {
    case MPV_ERROR_UNKNOWN_FORMAT:
    case MPV_ERROR_LOADING_FAILED:
        setError(
            kErrorUnknownFormat,
            QStringLiteral("The file is not in a known media format, or it is damaged (%1).").arg(detail));
        break;
    case MPV_ERROR_GENERIC:
        setError(kErrorNoDriver, QStringLiteral("The media player did not answer while opening the file."));
        break;
    default:
        setError(kErrorNoDriver,
                 QStringLiteral("No decoder or sound output could play this media (%1).").arg(detail));
        break;
    }
}

void MpvMediaUnit::setError(int number, const QString& message) {
    m_error = number;
    m_errorMessage = message;
}

void MpvMediaUnit::play() {
    if (!m_open) {
        clearRange();
        setError(kErrorNoDriver, QStringLiteral("The device is not open."));
        return;
    }
    if (from() >= 0)
        seekTo(from());
    m_playEnd = to();
    clearRange();
    setFlag("pause", false);
}

void MpvMediaUnit::stop() {
    if (!m_open) {
        setError(kErrorNoDriver, QStringLiteral("The device is not open."));
        return;
    }
    setFlag("pause", true);
}

void MpvMediaUnit::seek() {
    if (!m_open) {
        clearRange();
        setError(kErrorNoDriver, QStringLiteral("The device is not open."));
        return;
    }
    setFlag("pause", true);
    if (from() >= 0)
        seekTo(from());
    m_playEnd = -1;
    clearRange();
}

void MpvMediaUnit::close() {
    clearRange();
    m_playEnd = -1;
    m_seekTarget = -1;
    if (!m_open || !m_mpv) {
        m_open = false;
        return;
    }
    m_open = false;
    const char* args[] = {"stop", nullptr};
    mpv_command(m_mpv, args);
}

void MpvMediaUnit::seekTo(qint64 ms) {
    const qint64 target = std::clamp<qint64>(ms, 0, length());
    const QByteArray seconds = QByteArray::number(target / 1000.0, 'f', 3);
    const char* args[] = {"seek", seconds.constData(), "absolute+exact", nullptr};
    if (mpv_command(m_mpv, args) >= 0)
        m_seekTarget = target;
}

qint64 MpvMediaUnit::length() const {
    if (!m_open)
        return 0;
    if (m_ended)
        return m_length;
    // A file without a length header gets a better estimate while it plays.
    return toMs(doubleProperty("duration", m_length / 1000.0));
}

qint64 MpvMediaUnit::position() const {
    if (!m_open)
        return 0;
    const qint64 len = length();
    qint64 pos = m_seekTarget;
    if (pos < 0)
        pos = m_ended || flagProperty("eof-reached") ? len : toMs(doubleProperty("time-pos", 0.0));
    if (m_playEnd >= 0)
        pos = std::min(pos, m_playEnd);
    return std::clamp<qint64>(pos, 0, len);
}

qint64 MpvMediaUnit::trackPosition() const {
    if (!m_open || !m_cd)
        return 0;
    const QByteArray name = QByteArray("chapter-list/") + QByteArray::number(track() - 1) + "/time";
    return toMs(doubleProperty(name.constData(), 0.0));
}

qint64 MpvMediaUnit::trackLength() const {
    if (!m_open || !m_cd)
        return 0;
    const QByteArray next = QByteArray("chapter-list/") + QByteArray::number(track()) + "/time";
    const qint64 end = toMs(doubleProperty(next.constData(), -1.0));
    return std::max<qint64>(0, (end >= 0 ? end : length()) - trackPosition());
}

bool MpvMediaUnit::isPlaying() const {
    if (!m_open || m_ended || flagProperty("pause") || flagProperty("eof-reached"))
        return false;
    return m_playEnd < 0 || position() < m_playEnd;
}

void MpvMediaUnit::setLevel(double level) {
    m_level = qBound(0.0, level, 1.0);
    applyVolume();
}

void MpvMediaUnit::applyVolume() {
    if (!m_mpv)
        return;
    double volume = m_level * 100.0;
    if (m_softwareLevel)
        volume *= m_softwareLevel->level();
    mpv_set_property(m_mpv, "volume", MPV_FORMAT_DOUBLE, &volume);
}

double MpvMediaUnit::outputVolume() const {
    return doubleProperty("volume", 0.0);
}

void MpvMediaUnit::drainEvents() {
    if (!m_mpv)
        return;
    for (;;) {
        const mpv_event* event = mpv_wait_event(m_mpv, 0);
        if (event->event_id == MPV_EVENT_NONE)
            break;
        handleEvent(*event);
    }
}

void MpvMediaUnit::handleEvent(const mpv_event& event) {
    if (event.event_id == MPV_EVENT_PLAYBACK_RESTART) {
        m_seekTarget = -1;
    } else if (event.event_id == MPV_EVENT_END_FILE) {
        // A media that breaks off while playing counts as finished, so the
        // player moves on instead of waiting on it.
        const auto* end = static_cast<const mpv_event_end_file*>(event.data);
        if (m_open && (end->reason == MPV_END_FILE_REASON_ERROR || end->reason == MPV_END_FILE_REASON_EOF))
            m_ended = true;
    } else if (event.event_id == MPV_EVENT_PROPERTY_CHANGE && event.reply_userdata == kWaitTimeObserver) {
        // A "play" with an end: mpv itself cannot be told where to stop
        // within an open file, so the unit pauses it there.
        if (m_playEnd >= 0 && m_seekTarget < 0 && m_open) {
            const auto* property = static_cast<const mpv_event_property*>(event.data);
            if (property->format == MPV_FORMAT_DOUBLE &&
                toMs(*static_cast<const double*>(property->data)) >= m_playEnd)
                setFlag("pause", true);
        }
    }
}

double MpvMediaUnit::doubleProperty(const char* name, double fallback) const {
    double value = 0.0;
    if (!m_mpv || mpv_get_property(m_mpv, name, MPV_FORMAT_DOUBLE, &value) < 0)
        return fallback;
    return value;
}

bool MpvMediaUnit::flagProperty(const char* name) const {
    int value = 0;
    if (!m_mpv || mpv_get_property(m_mpv, name, MPV_FORMAT_FLAG, &value) < 0)
        return false;
    return value != 0;
}

void MpvMediaUnit::setFlag(const char* name, bool value) {
    int flag = value ? 1 : 0;
    mpv_set_property(m_mpv, name, MPV_FORMAT_FLAG, &flag);
}
