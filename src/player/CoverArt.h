#pragma once

#include <QString>

class frmRondel;

/// What the player shows about the track besides the sound: the stream
/// information of MPEG audio files with their ID3v1 tag, and the cover
/// picture, in the skin's `iCover` or else in the album window.
class CoverArt {
public:
    explicit CoverArt(frmRondel& player);

    /// Shows a picture, given by its path or by a base without extension.
    void LoadCover(const QString& cover);
    /// Finds a cover for an MPEG audio file by its tag's album and artist,
    /// else the playlist's cover, else "nocover.bmp".
    void LoadTagCover(const QString& folder, const QString& artist, const QString& album);
    /// Lets the user choose a cover.
    void SelectCover();
    /// Removes the cover from `iCover` and the album window and hides that.
    void clearCover();

    /// Bit rate, frequency and mode of `SongPath` and its tag into TrackTag.
    void GetMP3Info();

private:
    bool preferencesShowing() const;
    bool showPicture(const QString& path);

    frmRondel& m_player;
};
