#include "platform/MpvMediaUnit.h"

#include "platform/FileNames.h"

#include <QFileInfo>
#include <QMetaObject>
#include <clocale>
#include <mpv/client.h>

namespace {

enum Observed : quint64 { kTimePos = 1, kDuration, kEofReached, kCurrentOutput };

qint64 toMs(double seconds) {
    return qRound64(seconds * 1000.0);
}

/// The position is passed on when it has moved this far, or has reached the end.
constexpr qint64 kPositionStepMs = 100;

} // namespace

MpvMediaUnit::MpvMediaUnit(std::shared_ptr<SoftwareLevel> softwareLevel, QObject* parent)
    : MediaUnit(parent), m_softwareLevel(std::move(softwareLevel)) {
    if (m_softwareLevel)
        connect(m_softwareLevel.get(), &SoftwareLevel::levelChanged, this, [this] { applyVolume(); });
    m_openTimeout.setSingleShot(true);
    m_openTimeout.setInterval(kOpenTimeoutMs);
    connect(&m_openTimeout, &QTimer::timeout, this, [this] {
        if (m_state != State::Opening)
            return;
        const char* stopArgs[] = {"stop", nullptr};
        command(stopArgs);
        failOpen(MPV_ERROR_GENERIC);
    });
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
    mpv_observe_property(m_mpv, kTimePos, "time-pos", MPV_FORMAT_DOUBLE);
    mpv_observe_property(m_mpv, kDuration, "duration", MPV_FORMAT_DOUBLE);
    mpv_observe_property(m_mpv, kEofReached, "eof-reached", MPV_FORMAT_FLAG);
    mpv_observe_property(m_mpv, kCurrentOutput, "current-ao", MPV_FORMAT_STRING);
    mpv_set_wakeup_callback(m_mpv, &MpvMediaUnit::wakeup, this);
    applyVolume();
    return true;
}

// mpv calls this from any of its threads; the events are read on the unit's.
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

void MpvMediaUnit::open(const QString& path, Device device) {
    succeed();
    m_openTimeout.stop();
    m_state = State::Opening;
    m_cd = device == Device::CdAudio;
    m_entry = -1;
    m_fileLoaded = m_restarted = m_hasAudio = m_outputOpen = false;
    m_length = m_timePos = 0;
    m_paused = true;
    m_eof = m_ended = m_endAnnounced = false;
    m_lastEmitted = -1;
    m_playEnd = -1;
    m_seekTarget = -1;
    if (!m_cd && !FileNames::exists(path)) {
        reportFailure(
            kErrorFileNotFound,
            QStringLiteral("The file \"%1\" cannot be found. Make sure the path and file name are correct.")
                .arg(path));
        return;
    }
    if (!ensureCore()) {
        reportFailure(kErrorNoDriver, QStringLiteral("The media player (libmpv) could not be started."));
        return;
    }
    setPaused(true);
    // mpv answers with the file's entry in its list, then loads it in the
    // background and tells through its events.
    const QByteArray target = m_cd ? QByteArray("cdda://") : FileNames::native(QFileInfo(path).absoluteFilePath());
    const char* args[] = {"loadfile", target.constData(), "replace", nullptr};
    ++m_openCount;
    mpv_command_async(m_mpv, m_openCount, args);
    m_openTimeout.start();
}

void MpvMediaUnit::loadAnswered(const mpv_event& event) {
    if (m_state != State::Opening || event.reply_userdata != m_openCount)
        return;
    if (event.error < 0) {
        failOpen(event.error);
        return;
    }
    const mpv_node& result = static_cast<const mpv_event_command*>(event.data)->result;
    if (result.format != MPV_FORMAT_NODE_MAP)
        return;
    for (int i = 0; i < result.u.list->num; ++i) {
        const mpv_node& value = result.u.list->values[i];
        if (qstrcmp(result.u.list->keys[i], "playlist_entry_id") == 0 && value.format == MPV_FORMAT_INT64)
            m_entry = value.u.int64;
    }
}

// A failure found before mpv was asked reaches the caller like any other
// answer, after the call has returned.
void MpvMediaUnit::reportFailure(int number, const QString& message) {
    fail(number, message);
    m_state = State::Closed;
    m_openTimeout.stop();
    QMetaObject::invokeMethod(
        this, [this, number, message] { emit failed(number, message); }, Qt::QueuedConnection);
}

void MpvMediaUnit::failOpen(int mpvError) {
    const QString detail = QString::fromUtf8(mpv_error_string(mpvError));
    switch (mpvError) {
    case MPV_ERROR_UNKNOWN_FORMAT:
    case MPV_ERROR_LOADING_FAILED:
        reportFailure(
            kErrorUnknownFormat,
            QStringLiteral("The file is not in a known media format, or it is damaged (%1).").arg(detail));
        break;
    case MPV_ERROR_GENERIC:
        reportFailure(kErrorNoDriver,
                      QStringLiteral("The media player did not answer while opening the file."));
        break;
    default:
        reportFailure(kErrorNoDriver,
                      QStringLiteral("No decoder or sound output could play this media (%1).").arg(detail));
        break;
    }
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
    // Decided once mpv has nothing more to tell: what was read of a file
    // while handling one event may be later than the events after it (a
    // file whose output failed has already lost its sound track).
    finishOpenWhenReady();
}

void MpvMediaUnit::handleEvent(const mpv_event& event) {
    switch (event.event_id) {
    case MPV_EVENT_COMMAND_REPLY:
        loadAnswered(event);
        break;
    case MPV_EVENT_START_FILE:
        m_startedEntry = static_cast<const mpv_event_start_file*>(event.data)->playlist_entry_id;
        break;
    case MPV_EVENT_FILE_LOADED:
        if (m_state != State::Opening || m_entry < 0 || m_startedEntry != m_entry)
            break;
        m_fileLoaded = true;
        m_hasAudio = fileHasAudio();
        m_length = toMs(doubleProperty("duration", 0.0));
        break;
    case MPV_EVENT_PLAYBACK_RESTART:
        if (m_entry < 0 || m_startedEntry != m_entry)
            break;
        m_seekTarget = -1;
        if (m_state == State::Opening && m_fileLoaded) {
            m_restarted = true;
            // The output may have opened before the restart, or stayed open
            // from the file before.
            char* output = mpv_get_property_string(m_mpv, "current-ao");
            m_outputOpen = m_outputOpen || (output && *output);
            mpv_free(output);
        }
        emitPosition();
        break;
    case MPV_EVENT_END_FILE: {
        const auto* end = static_cast<const mpv_event_end_file*>(event.data);
        // The end of a file this one replaced, or of one closed since.
        if (m_entry < 0 || end->playlist_entry_id != m_entry || end->reason == MPV_END_FILE_REASON_STOP ||
            end->reason == MPV_END_FILE_REASON_REDIRECT)
            break;
        if (m_state == State::Opening)
            failOpen(end->reason == MPV_END_FILE_REASON_ERROR ? end->error : MPV_ERROR_NOTHING_TO_PLAY);
        else if (m_state == State::Open)
            // A media that breaks off while playing counts as finished, so the
            // player moves on instead of waiting on it.
            markEnded(true);
        break;
    }
    case MPV_EVENT_PROPERTY_CHANGE:
        onPropertyChange(event);
        break;
    default:
        break;
    }
}

void MpvMediaUnit::onPropertyChange(const mpv_event& event) {
    const auto* property = static_cast<const mpv_event_property*>(event.data);
    switch (event.reply_userdata) {
    case kCurrentOutput:
        if (property->format == MPV_FORMAT_STRING && **static_cast<char* const*>(property->data))
            m_outputOpen = true;
        break;
    case kDuration:
        // A file without a length header gets a better estimate while it plays.
        if (m_state == State::Open && !m_ended && property->format == MPV_FORMAT_DOUBLE)
            m_length = toMs(*static_cast<const double*>(property->data));
        break;
    case kEofReached:
        if (m_state != State::Open || property->format != MPV_FORMAT_FLAG)
            break;
        if (*static_cast<const int*>(property->data) != 0) {
            // keep-open holds a finished media on its last moment.
            m_paused = true;
            m_eof = true;
            markEnded(false);
        } else {
            m_eof = false;
        }
        break;
    case kTimePos:
        if (m_state != State::Open || property->format != MPV_FORMAT_DOUBLE)
            break;
        m_timePos = toMs(*static_cast<const double*>(property->data));
        // A play with an end: mpv itself cannot be told where to stop within
        // an open file, so the unit holds it there.
        if (m_playEnd >= 0 && m_seekTarget < 0 && m_timePos >= m_playEnd && !m_paused) {
            setPaused(true);
            markEnded(false);
        }
        emitPosition();
        break;
    default:
        break;
    }
}

void MpvMediaUnit::finishOpenWhenReady() {
    if (m_state != State::Opening || !m_fileLoaded || !m_restarted || (m_hasAudio && !m_outputOpen))
        return;
    m_state = State::Open;
    m_openTimeout.stop();
    m_timePos = 0;
    emit loaded(m_length);
}

void MpvMediaUnit::markEnded(bool brokeOff) {
    m_ended = m_ended || brokeOff;
    if (m_endAnnounced)
        return;
    m_endAnnounced = true;
    emitPosition();
    emit ended();
}

void MpvMediaUnit::emitPosition() {
    if (m_state != State::Open)
        return;
    const qint64 now = position();
    if (m_lastEmitted >= 0 && std::abs(now - m_lastEmitted) < kPositionStepMs && now != length())
        return;
    m_lastEmitted = now;
    emit positionChanged(now);
}

bool MpvMediaUnit::fileHasAudio() const {
    // The list keeps a track whose output failed (it is only deselected). A
    // loaded file without any track is one mpv has already let go of, read
    // late: it counts as one with sound, so its end tells why it went.
    qint64 count = 0;
    mpv_get_property(m_mpv, "track-list/count", MPV_FORMAT_INT64, &count);
    if (count <= 0)
        return true;
    for (qint64 i = 0; i < count; ++i) {
        const QByteArray name = "track-list/" + QByteArray::number(i) + "/type";
        char* type = mpv_get_property_string(m_mpv, name.constData());
        const bool audio = type && qstrcmp(type, "audio") == 0;
        mpv_free(type);
        if (audio)
            return true;
    }
    return false;
}

void MpvMediaUnit::play(qint64 from, qint64 to) {
    if (!beginCallOnOpen())
        return;
    if (from >= 0)
        seekTo(from);
    m_playEnd = to;
    setPaused(false);
}

void MpvMediaUnit::pause() {
    if (!beginCallOnOpen())
        return;
    setPaused(true);
}

void MpvMediaUnit::seek(qint64 position) {
    if (!beginCallOnOpen())
        return;
    setPaused(true);
    seekTo(position);
    m_playEnd = -1;
}

void MpvMediaUnit::stop() {
    seek(0);
}

void MpvMediaUnit::close() {
    succeed();
    m_playEnd = -1;
    m_seekTarget = -1;
    m_openTimeout.stop();
    const bool held = m_state != State::Closed;
    m_state = State::Closed;
    m_entry = -1;
    if (held && m_mpv) {
        const char* args[] = {"stop", nullptr};
        command(args);
    }
}

void MpvMediaUnit::seekTo(qint64 ms) {
    const qint64 target = std::clamp<qint64>(ms, 0, length());
    const QByteArray seconds = QByteArray::number(target / 1000.0, 'f', 3);
    const char* args[] = {"seek", seconds.constData(), "absolute+exact", nullptr};
    command(args);
    m_seekTarget = target;
    m_timePos = target;
    m_eof = false;
    m_endAnnounced = false;
}

qint64 MpvMediaUnit::length() const {
    return isOpen() ? m_length : 0;
}

qint64 MpvMediaUnit::position() const {
    if (!isOpen())
        return 0;
    const qint64 len = length();
    qint64 pos = m_seekTarget >= 0 ? m_seekTarget : (m_ended || m_eof ? len : m_timePos);
    if (m_playEnd >= 0)
        pos = std::min(pos, m_playEnd);
    return std::clamp<qint64>(pos, 0, len);
}

bool MpvMediaUnit::isPlaying() const {
    if (!isOpen() || m_ended || m_eof || m_paused)
        return false;
    return m_playEnd < 0 || position() < m_playEnd;
}

qint64 MpvMediaUnit::trackStart(int track) const {
    if (!isOpen() || !m_cd)
        return 0;
    const QByteArray name = "chapter-list/" + QByteArray::number(track - 1) + "/time";
    return toMs(doubleProperty(name.constData(), 0.0));
}

qint64 MpvMediaUnit::trackLength(int track) const {
    if (!isOpen() || !m_cd)
        return 0;
    const QByteArray next = "chapter-list/" + QByteArray::number(track) + "/time";
    const qint64 end = toMs(doubleProperty(next.constData(), -1.0));
    return std::max<qint64>(0, (end >= 0 ? end : length()) - trackStart(track));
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

void MpvMediaUnit::setPaused(bool paused) {
    m_paused = paused;
    int flag = paused ? 1 : 0;
    mpv_set_property_async(m_mpv, 0, "pause", MPV_FORMAT_FLAG, &flag);
}

void MpvMediaUnit::command(const char* const* args) {
    mpv_command_async(m_mpv, 0, const_cast<const char**>(args));
}

double MpvMediaUnit::doubleProperty(const char* name, double fallback) const {
    double value = 0.0;
    if (!m_mpv || mpv_get_property(m_mpv, name, MPV_FORMAT_DOUBLE, &value) < 0)
        return fallback;
    return value;
}
