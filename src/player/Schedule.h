#pragma once

#include "player/core/ScheduleRules.h"

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <optional>

class Displays;
class PlaybackEngine;
struct PlaybackState;
struct PlayerFace;
class Sliders;

/// The player's second timer (Timer2, 200 ms): the scrolling title, the
/// clock and date displays, the weekly on/off list and the snooze, and the
/// volume slider following the system volume.
class Schedule : public QObject {
    Q_OBJECT
public:
    Schedule(PlaybackState& playback, PlayerFace& face, PlaybackEngine& engine, Displays& displays,
             Sliders& sliders);

    /// One tick of Timer2; public so that tests drive it on a fake clock.
    void Timer2_Timer();

    /// The on/off list from "autolist.txt" in the program folder.
    void ReadAutoList();
    void WriteAutoList();
    /// Labels 6 and 7 and DowS for today.
    void MakeDayStr();

    /// Clock and schedule, 200 ms, running for the window's whole life.
    QTimer* Timer2 = nullptr;
    /// The on/off entries (the preferences window edits them).
    QStringList AutoList;
    /// The one-letter code of today's weekday.
    QString DowS;

private:
    void apply(const ScheduleOutcome& outcome);
    /// With "Stop playback" on: the volume falls over the ten seconds before
    /// an off action that will stop playback.
    void fadeBeforeStop(const QDateTime& now, const ScheduleValues& values);
    /// Gives back the level the fade started from.
    void endFade();
    void setLabel(int n, const QString& text);

    PlaybackState& m_playback;
    PlayerFace& m_face;
    PlaybackEngine& m_engine;
    Displays& m_displays;
    Sliders& m_sliders;
    QTimer m_timer;
    ScheduleRules m_rules;
    /// The volume when a fade began; empty while no fade runs.
    std::optional<double> m_fadeFrom;
};
