#include "player/Schedule.h"

#include "platform/AppPaths.h"
#include "platform/Services.h"
#include "player/PlaybackEngine.h"
#include "player/core/AutoListFile.h"
#include "player/core/PlaybackState.h"
#include "player/core/PlayerSettings.h"
#include "player/core/PlayerSlots.h"
#include "player/skin/Displays.h"
#include "player/skin/PlayerFace.h"
#include "player/skin/Sliders.h"

#include <QLabel>
#include <QTimer>

namespace {
QString autoListPath() {
    return AppPaths::file(QStringLiteral("autolist.txt"));
}
} // namespace

Schedule::Schedule(PlaybackState& playback, PlayerFace& face, PlaybackEngine& engine, Displays& displays,
                   Sliders& sliders)
    : m_playback(playback), m_face(face), m_engine(engine), m_displays(displays), m_sliders(sliders) {
    Timer2 = &m_timer;
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(200);
    connect(Timer2, &QTimer::timeout, this, &Schedule::Timer2_Timer);
}

void Schedule::Timer2_Timer() {
    PlayerSettings& settings = playerSettings();
    if (settings.ScrollName == 1)
        m_displays.SetDD(kDigTitle, m_playback.SongName); // advances the scrolling title
    ScheduleValues values{settings.Auto,       settings.Snooze,     settings.SnoozeMode,
                          settings.SnoozeTime, settings.SnoozeHide, settings.TimeFmt};
    const QDateTime now = services().clock->now();
    const ScheduleOutcome outcome = m_rules.tick(now, values, SnoozeCount(), AutoList, DowS);
    settings.Snooze = values.Snooze;
    apply(outcome);
    fadeBeforeStop(now, values);
    // Changes made outside the player show on the volume slider.
    m_sliders.SetSlider(kSliderVolume, m_sliders.GetVolume());
}

void Schedule::apply(const ScheduleOutcome& outcome) {
    if (outcome.clock) {
        setLabel(kLblClock, *outcome.clock);
        m_displays.SetDD(kDigClock, 0); // the clock display reads the time itself
    }
    if (outcome.day) {
        setLabel(kLblDate, outcome.day->date);
        setLabel(kLblDay, outcome.day->shortDay);
        DowS = outcome.day->DowS;
    }
    if (outcome.snooze)
        setLabel(kLblSchedule, *outcome.snooze);
    // Playback is touched only with "Stop playback" on, and the volume the
    // fade took away is given back for the next start. The tray icon brings
    // a hidden window back.
    if (outcome.offAction && playerSettings().SnoozeStop == 1) {
        m_engine.StopIt();
        endFade();
    }
    if (outcome.hide)
        m_face.window.hide();
}

void Schedule::fadeBeforeStop(const QDateTime& now, const ScheduleValues& values) {
    constexpr qint64 kFadeMs = 10000;
    const QTime time = now.time();
    const QDateTime nextMinute = QDateTime(now.date(), QTime(time.hour(), time.minute())).addSecs(60);
    const qint64 left = now.msecsTo(nextMinute);
    const bool fading = playerSettings().SnoozeStop == 1 && m_playback.Playing != 0 && left <= kFadeMs &&
                        ScheduleRules::offActionDue(nextMinute, values, SnoozeCount(), AutoList);
    if (!fading) {
        endFade();
        return;
    }
    if (!m_fadeFrom)
        m_fadeFrom = m_sliders.GetVolume();
    m_sliders.SetVolume(*m_fadeFrom * double(left) / double(kFadeMs));
}

void Schedule::endFade() {
    if (!m_fadeFrom)
        return;
    m_sliders.SetVolume(*m_fadeFrom);
    m_fadeFrom.reset();
}

void Schedule::setLabel(int n, const QString& text) {
    if (QLabel* label = m_face.Lbl[n])
        label->setText(text);
}

void Schedule::ReadAutoList() {
    AutoList.append(AutoListFile::read(autoListPath()));
}

void Schedule::WriteAutoList() {
    AutoListFile::write(autoListPath(), AutoList);
}

void Schedule::MakeDayStr() {
    const DayStrings day = makeDayStrings(services().clock->now().date());
    setLabel(kLblDate, day.date);
    setLabel(kLblDay, day.shortDay);
    DowS = day.DowS;
}
