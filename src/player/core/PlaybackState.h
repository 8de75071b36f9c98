#pragma once

#include "scan/core/Id3v1Tag.h"

#include <QString>

/// What the player plays and how: the current entry and its media, the
/// position, the modes and the repeat points. The window holds it; the
/// playback engine and its clock write the entry and the position, the
/// commands the modes, and the displays and the track information window
/// read it. Flags hold 0 or -1; times are milliseconds.
struct PlaybackState {
    /// The current playlist entry, counted from 1.
    int TNum = 0;
    qint32 SongLen = 0;
    /// The device the current entry plays on; "Delay" for pictures and for
    /// what does not play; "" after an error.
    QString Dev;
    QString SongName;
    QString SongPath;
    int Intro = 0;
    int STP = 0;
    int Shuffle = 0;
    int Repeat = 0;
    int Playing = 0;
    int Paused = 0;
    /// The shuffle light; changed together with Shuffle.
    int Random = 0;
    /// The time display shows the remaining time.
    int TimeFlag = 0;
    qint32 Elapsed = 0;
    qint32 Remain = 0;
    qint32 TimeDisp = 0;
    qint32 RptA = 0;
    qint32 RptB = 0;
    /// Which of the two media units holds the current entry.
    int PlayUnit = 0;
    /// The output is muted by the player.
    int Mute = 0;
    /// The current file's ID3v1 tag (ID3v1.1 view), read before it plays.
    id3v1::TrackTag TrackTag;
};
