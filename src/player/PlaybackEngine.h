#pragma once

#include <QSet>
#include <QString>

class frmRondel;
class MediaUnit;

/// Turns the current playlist entry into sound or picture on one of the
/// window's two media units, and stops, pauses, seeks and steps.
class PlaybackEngine {
public:
    explicit PlaybackEngine(frmRondel& player);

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

    /// The position within the current media, in milliseconds. For a CD
    /// track it counts from the track's start, not from the disc's.
    qint32 position() const;

    /// What an upper-case extension plays as.
    enum class Kind { Stream, Device, CdAudio, Picture, Halt };
    struct Device {
        Kind kind;
        QString dev;
    };
    static Device deviceFor(const QString& upperExtension);
    /// The CD track number at the end of a "TrackNN.cda" path.
    static int cdTrackNumber(const QString& path);
    /// The message shown when a unit cannot open the media file at path.
    static QString openErrorText(const QString& dev, const QString& path, int error, const QString& message);

private:
    MediaUnit& unit() const;
    /// Starts entry row; false when it cannot play (missing, a document, an
    /// open error), after marking or reporting it.
    bool startEntry(int row);
    bool markMissing(int row);
    bool openCdTrack(MediaUnit& unit, int track);
    bool openFile(MediaUnit& unit);
    void reportOpenError(MediaUnit& unit);
    void showEntry(int row);
    void selectEntry(int row);

    frmRondel& m_player;
    /// Where the CD track being played starts on the disc.
    qint64 m_trackStart = 0;
    /// Files whose open error has been shown.
    QSet<QString> m_reported;
};
