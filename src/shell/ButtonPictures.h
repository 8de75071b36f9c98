#pragma once

#include <QIcon>
#include <QPixmap>

/// The pictures of the main window's buttons, the player picture, the window
/// icon and the about box's logo, drawn in code so that no image files ship.
namespace ButtonPictures {

enum class Picture {
    Scan,
    Player,
    Song,
    Edit,
    Search,
    FullList,
    FullReport,
    ArtistSong,
    Web,
    Quit,
    Logo,
};

/// The picture at the given size in device-independent pixels, drawn for the
/// given device pixel ratio.
QPixmap pixmap(Picture picture, int size, qreal devicePixelRatio = 1.0);
QIcon icon(Picture picture);

} // namespace ButtonPictures
