#pragma once

#include "player/core/ScheduleRules.h"

#include <QObject>
#include <optional>

class frmRondel;

/// The player's second timer (Timer2, 200 ms): the scrolling title, the
/// clock and date displays, the weekly on/off list and the snooze, and the
/// volume slider following the system volume.
class Schedule : public QObject {
    Q_OBJECT
public:
    explicit Schedule(frmRondel& player);

    /// One tick of Timer2; public so that tests drive it on a fake clock.
    void Timer2_Timer();

    /// The player's AutoList from "autolist.txt" in the program folder.
    void ReadAutoList();
    void WriteAutoList();
    /// Labels 6 and 7 and DowS for today.
    void MakeDayStr();

private:
    void attachTimer();
    void apply(const ScheduleOutcome& outcome);
    /// With "Stop playback" on: the volume falls over the ten seconds before
    /// an off action that will stop playback.
    void fadeBeforeStop(const QDateTime& now, const ScheduleValues& values);
    /// Gives back the level the fade started from.
    void endFade();
    void setLabel(int n, const QString& text);

    frmRondel& m_player;
    ScheduleRules m_rules;
    /// The volume when a fade began; empty while no fade runs.
    std::optional<double> m_fadeFrom;
};
