#pragma once

#include <QVariant>

class frmRondel;

/// The bitmap-font displays, the indicator lights and the repaint of all
/// displays. Characters are block copies from the resource bitmap onto the
/// window's surface pixmap; nothing is erased first.
class Displays {
public:
    explicit Displays(frmRondel& player);

    /// Draws value on display index (1 to 6); a hidden display draws nothing.
    void SetDD(int index, const QVariant& value);
    /// Shows or hides indicators 1 to 16 from the player's modes.
    void ShowLights();
    /// Redraws every display from the player state, and the clock label.
    void Form_Paint();

private:
    frmRondel& m_player;
};
