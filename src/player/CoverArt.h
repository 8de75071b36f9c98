#pragma once

#include <QString>

class AccessoryWindows;
class QLabel;

/// The cover picture of what plays, in the skin's `iCover` or else in the
/// album window: a picture file, one found by the tag's album and artist,
/// the playlist's own, or "nocover.bmp".
class CoverArt {
public:
    CoverArt(QLabel& iCover, AccessoryWindows& accessories);

    /// Shows a picture, given by its path or by a base without extension.
    void LoadCover(const QString& cover);
    /// Finds a cover for an MPEG audio file by its tag's album and artist,
    /// else the playlist's cover, else "nocover.bmp".
    void LoadTagCover(const QString& folder, const QString& artist, const QString& album);
    /// Lets the user choose a cover.
    void SelectCover();
    /// Removes the cover from `iCover` and the album window and hides that.
    void clearCover();

    /// The picture shown last (the album window opens on it).
    QString LastCover;
    /// The cover that belongs to the loaded playlist.
    QString PLCover;

private:
    bool preferencesShowing() const;
    bool showPicture(const QString& path);

    QLabel& m_iCover;
    AccessoryWindows& m_accessories;
};
