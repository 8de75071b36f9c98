#include "player/PlaybackClock.h"

#include "platform/Services.h"
#include "player/PlaybackEngine.h"
#include "player/Playlist.h"
#include "player/core/PlayTime.h"
#include "player/core/PlaybackState.h"
#include "player/core/PlayerSettings.h"
#include "player/core/PlayerSlots.h"
#include "player/skin/Displays.h"
#include "player/skin/PlayerFace.h"
#include "player/skin/Sliders.h"

#include <QCoreApplication>
#include <QLabel>
#include <QScopedValueRollback>
#include <QTimer>

namespace {
constexpr qint32 kTick = 100;
constexpr qint32 kIntroLength = 10000;
} // namespace

PlaybackClock::PlaybackClock(PlaybackState& playback, PlayerFace& face, PlaybackEngine& engine,
                             const Playlist& playlist, Displays& displays, Sliders& sliders)
    : m_playback(playback), m_face(face), m_engine(engine), m_playlist(playlist), m_displays(displays),
      m_sliders(sliders) {
    QObject::connect(m_engine.Timer1, &QTimer::timeout, m_engine.Timer1, [this] { Timer1_Timer(); });
}

QString PlaybackClock::timeText(qint32 ms, bool remaining) {
    const qint32 s = ms / 1000;
    const qint32 minutes = s / 60;
    const qint32 seconds = s - 60 * minutes;
    return (remaining ? QStringLiteral("-") : QString()) + QString::number(minutes) + QLatin1Char(':') +
           QStringLiteral("%1").arg(seconds, 2, 10, QLatin1Char('0'));
}

void PlaybackClock::Timer1_Timer() {
    // Serving events below may run a tick of its own; that one does nothing.
    if (m_inTick)
        return;
    const QScopedValueRollback<bool> inTick(m_inTick, true);
    QCoreApplication::processEvents();

    PlaybackState& p = m_playback;
    if (p.Playing == 0 || p.SongLen == 0)
        return;
    if (p.Dev == QLatin1String("Delay")) {
        if (!p.Paused)
            p.Elapsed += kTick;
    } else {
        p.Elapsed = m_engine.position();
    }
    p.Remain = p.SongLen - p.Elapsed;
    p.TimeDisp = p.TimeFlag ? p.Remain : p.Elapsed;

    // The remaining time counts down from the length that the length label
    // shows, a second for each second played: the whole length at the start
    // of a track, 0:00 at its end.
    const qint32 shown =
        p.TimeFlag ? qint32(std::max<qint64>(0, PlayTime::lengthSeconds(p.SongLen) - p.Elapsed / 1000) * 1000)
                   : p.TimeDisp;
    const QString text = timeText(shown, p.TimeFlag != 0);
    if (text != m_lastText) {
        m_face.Lbl[kLblPlayTime]->setText(text);
        m_displays.SetDD(kDigPlayTime, shown / 1000);
        m_lastText = text;
    }
    if (!m_face.iSlider[kSliderPosition]->isHidden() && m_sliders.SlideFlag != kSliderPosition)
        m_sliders.SetSlider(kSliderPosition, double(p.Elapsed) / double(p.SongLen));

    if (p.Intro && p.Elapsed > kIntroLength)
        nextTrack();
    if (p.RptB > 0 && p.Elapsed >= p.RptB)
        m_engine.PlayFrom(p.RptA);
    if (p.Elapsed >= p.SongLen - overlapBeforeEnd())
        nextTrack();
}

// A negative overlap would put the end beyond any length a unit reports. The
// last track of the list has no next one to overlap: it plays to its end.
qint32 PlaybackClock::overlapBeforeEnd() const {
    const PlaybackState& p = m_playback;
    const bool listEnds = p.Repeat == 0 && !p.Shuffle && p.TNum >= m_playlist.count();
    return listEnds ? 0 : std::max(0, playerSettings().PBOverlap);
}

void PlaybackClock::nextTrack() {
    PlaybackState& p = m_playback;
    // The unit of the ending track plays on to its end beside the next one.
    if (playerSettings().PBOverlap > 0)
        p.PlayUnit = 1 - p.PlayUnit;
    if (p.Repeat == 0) {
        if (p.Shuffle) {
            const int count = m_playlist.count();
            p.TNum = std::clamp(int(services().random->next() * count) + 1, 1, std::max(count, 1));
        } else {
            ++p.TNum;
        }
    }
    m_engine.PlayIt();
    if (p.STP)
        m_engine.StopIt();
}
