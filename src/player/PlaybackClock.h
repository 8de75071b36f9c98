#pragma once

#include <QString>
#include <QtGlobal>

class frmRondel;

/// The player's heartbeat (Timer1, every 100 ms): follows the position of the
/// running media, shows the time, moves the position slider and starts the
/// next track at the end, after the intro, or back at the A point.
class PlaybackClock {
public:
    explicit PlaybackClock(frmRondel& player);

    /// Connects the window's Timer1 to the tick, once.
    void attach();
    void Timer1_Timer();

    /// The time display's text for a value in milliseconds: "m:ss", with a
    /// leading "-" for the remaining time.
    static QString timeText(qint32 ms, bool remaining);

private:
    void nextTrack();
    /// How long before its end the running track hands over to the next.
    qint32 overlapBeforeEnd() const;

    frmRondel& m_player;
    QString m_lastText;
    bool m_attached = false;
    bool m_inTick = false;
};
