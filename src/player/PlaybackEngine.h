#pragma once

#include "platform/MediaUnit.h"

#include <QSet>
#include <QString>
#include <array>
#include <memory>
#include <optional>

class CoverArt;
class Displays;
struct PlaybackState;
struct PlayerFace;
class Playlist;
class QTimer;
class Sliders;

/// Turns the current playlist entry into sound or picture on one of the two
/// media units, and stops, pauses, seeks and steps. It runs the playback
/// clock's timer while an entry plays.
class PlaybackEngine {
public:
    PlaybackEngine(PlaybackState& playback, PlayerFace& face, Playlist& playlist, CoverArt& covers,
                   Displays& displays, Sliders& sliders);
    ~PlaybackEngine();

    void PlayIt();
    void StopIt();
    void PauseIt();
    void PlayPause();
    void PlayFrom(qint32 position);
    void Reverse();
    void Forward();
    void NextTrack();
    void PrevTrack();
    void ClearInf();
    /// Bit rate, frequency and mode of `SongPath` and its tag into TrackTag.
    void GetMP3Info();

    /// The position within the current media, in milliseconds. For a CD
    /// track it counts from the track's start, not from the disc's.
    qint32 position() const;

    /// The two media units; PlayUnit says which holds the current entry.
    std::array<std::unique_ptr<MediaUnit>, 2> MMControl;
    /// The playback clock's timer, 100 ms: off while an entry gets ready.
    QTimer* Timer1 = nullptr;

    /// What an upper-case extension plays as.
    enum class Kind { Stream, Device, CdAudio, Picture, Halt };
    struct Device {
        Kind kind;
        /// The device name the player shows (Dev): "Delay" for what no unit plays.
        QString dev;
        MediaUnit::Device unit;
    };
    static Device deviceFor(const QString& upperExtension);
    /// The CD track number at the end of a "TrackNN.cda" path.
    static int cdTrackNumber(const QString& path);
    /// The message shown when a unit cannot open the media file at path.
    static QString openErrorText(const QString& dev, const QString& path, int error, const QString& message);

private:
    MediaUnit& unit() const;
    /// From entry TNum on, starts the first entry that can play; past the
    /// last one the player stops.
    void playFirstPlayable();
    /// Starts entry row: shown, and opening on the unit (a picture plays at
    /// once); false when it cannot play (missing, a document), after marking it.
    bool startEntry(int row);
    void unitLoaded(int unitIndex, qint64 length);
    void unitFailed(int unitIndex, int error, const QString& message);
    /// The entry plays: the modes, lights, selection, length and the clock.
    void startedPlaying(int row);
    void reportOpenError(int error, const QString& message);
    void showEntry(int row);

    PlaybackState& m_playback;
    PlayerFace& m_face;
    Playlist& m_playlist;
    CoverArt& m_covers;
    Displays& m_displays;
    Sliders& m_sliders;
    std::unique_ptr<QTimer> m_timer;
    /// Where the CD track being played starts on the disc.
    qint64 m_trackStart = 0;
    /// The entry whose media a unit is opening.
    struct Opening {
        int row = 0;
        int unit = 0;
        /// The CD track to play, 0 for a file.
        int cdTrack = 0;
    };
    std::optional<Opening> m_opening;
    /// Files whose open error has been shown.
    QSet<QString> m_reported;
};
