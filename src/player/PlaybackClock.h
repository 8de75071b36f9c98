#pragma once

#include <QString>
#include <QtGlobal>

class Displays;
class PlaybackEngine;
struct PlaybackState;
struct PlayerFace;
class Playlist;
class Sliders;

/// The player's heartbeat (Timer1, every 100 ms): follows the position of the
/// running media, shows the time, moves the position slider and starts the
/// next track at the end, after the intro, or back at the A point.
class PlaybackClock {
public:
    /// Ticks with the engine's Timer1.
    PlaybackClock(PlaybackState& playback, PlayerFace& face, PlaybackEngine& engine, const Playlist& playlist,
                  Displays& displays, Sliders& sliders);

    void Timer1_Timer();

    /// The time display's text for a value in milliseconds: "m:ss", with a
    /// leading "-" for the remaining time.
    static QString timeText(qint32 ms, bool remaining);

private:
    void nextTrack();
    /// How long before its end the running track hands over to the next.
    qint32 overlapBeforeEnd() const;

    PlaybackState& m_playback;
    PlayerFace& m_face;
    PlaybackEngine& m_engine;
    const Playlist& m_playlist;
    Displays& m_displays;
    Sliders& m_sliders;
    QString m_lastText;
    bool m_inTick = false;
};
