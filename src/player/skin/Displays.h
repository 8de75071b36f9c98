#pragma once

#include <QVariant>

struct PlaybackState;
struct PlayerFace;

/// The bitmap-font displays, the indicator lights and the repaint of all
/// displays. Characters are block copies from the resource bitmap onto the
/// window's face pixmap; nothing is erased first.
class Displays {
public:
    Displays(PlayerFace& face, const PlaybackState& playback);

    /// Draws value on display index (1 to 6); a hidden display draws nothing.
    void SetDD(int index, const QVariant& value);
    /// Shows or hides indicators 1 to 16 from the player's modes.
    void ShowLights();
    /// Redraws every display from the player state, and the clock label.
    void Form_Paint();

    /// Where the scrolling title starts.
    int ScrollStart = 0;

private:
    PlayerFace& m_face;
    const PlaybackState& m_playback;
};
