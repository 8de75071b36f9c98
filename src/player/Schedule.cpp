#include "player/Schedule.h"

#include "platform/AppPaths.h"
#include "platform/Services.h"
#include "player/core/AutoListFile.h"
#include "player/core/PlayerSettings.h"
#include "player/core/PlayerSlots.h"
#include "player/frmRondel.h"
#include "player/skin/Displays.h"

#include <QLabel>
#include <QTimer>

namespace {
QString autoListPath() {
    return AppPaths::file(QStringLiteral("autolist.txt"));
}
} // namespace

Schedule::Schedule(frmRondel& player) : m_player(player) {
    // The player creates Timer2 after its parts; the tick is connected as
    // soon as the window's construction has finished.
    QTimer::singleShot(0, this, &Schedule::attachTimer);
}

void Schedule::attachTimer() {
    if (m_player.Timer2)
        connect(m_player.Timer2, &QTimer::timeout, this, &Schedule::Timer2_Timer, Qt::UniqueConnection);
}

void Schedule::Timer2_Timer() {
    PlayerSettings& settings = playerSettings();
    if (settings.ScrollName == 1)
        m_player.displays().SetDD(kDigTitle, m_player.SongName); // advances the scrolling title
    ScheduleValues values{settings.Auto,       settings.Snooze,     settings.SnoozeMode,
                          settings.SnoozeTime, settings.SnoozeHide, settings.TimeFmt};
    const QDateTime now = services().clock->now();
    const ScheduleOutcome outcome =
        m_rules.tick(now, values, SnoozeCount(), m_player.AutoList, m_player.DowS);
    settings.Snooze = values.Snooze;
    apply(outcome);
    fadeBeforeStop(now, values);
    // Changes made outside the player show on the volume slider.
    m_player.SetSlider(kSliderVolume, m_player.GetVolume());
}

void Schedule::apply(const ScheduleOutcome& outcome) {
    if (outcome.clock) {
        setLabel(kLblClock, *outcome.clock);
        m_player.displays().SetDD(kDigClock, 0); // the clock display reads the time itself
    }
    if (outcome.day) {
        setLabel(kLblDate, outcome.day->date);
        setLabel(kLblDay, outcome.day->shortDay);
        m_player.DowS = outcome.day->DowS;
    }
    if (outcome.snooze)
        setLabel(kLblSchedule, *outcome.snooze);
    // Playback is touched only with "Stop playback" on, and the volume the
    // fade took away is given back for the next start. The tray icon brings
    // a hidden window back.
    if (outcome.offAction && playerSettings().SnoozeStop == 1) {
        m_player.StopIt();
        endFade();
    }
    if (outcome.hide)
        m_player.hide();
}

void Schedule::fadeBeforeStop(const QDateTime& now, const ScheduleValues& values) {
    constexpr qint64 kFadeMs = 10000;
    const QTime time = now.time();
    const QDateTime nextMinute = QDateTime(now.date(), QTime(time.hour(), time.minute())).addSecs(60);
    const qint64 left = now.msecsTo(nextMinute);
    const bool fading = playerSettings().SnoozeStop == 1 && m_player.Playing != 0 && left <= kFadeMs &&
                        ScheduleRules::offActionDue(nextMinute, values, SnoozeCount(), m_player.AutoList);
    if (!fading) {
        endFade();
        return;
    }
    if (!m_fadeFrom)
        m_fadeFrom = m_player.GetVolume();
    m_player.SetVolume(*m_fadeFrom * double(left) / double(kFadeMs));
}

void Schedule::endFade() {
    if (!m_fadeFrom)
        return;
    m_player.SetVolume(*m_fadeFrom);
    m_fadeFrom.reset();
}

void Schedule::setLabel(int n, const QString& text) {
    if (QLabel* label = m_player.Lbl[n])
        label->setText(text);
}

void Schedule::ReadAutoList() {
    attachTimer();
    m_player.AutoList.append(AutoListFile::read(autoListPath()));
}

void Schedule::WriteAutoList() {
    AutoListFile::write(autoListPath(), m_player.AutoList);
}

void Schedule::MakeDayStr() {
    const DayStrings day = makeDayStrings(services().clock->now().date());
    setLabel(kLblDate, day.date);
    setLabel(kLblDay, day.shortDay);
    m_player.DowS = day.DowS;
}

// The player's public procedures of the schedule.
void frmRondel::ReadAutoList() {
    schedule().ReadAutoList();
}
void frmRondel::WriteAutoList() {
    schedule().WriteAutoList();
}
void frmRondel::MakeDayStr() {
    schedule().MakeDayStr();
}
