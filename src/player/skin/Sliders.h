#pragma once

#include <QPoint>

class frmRondel;

/// The skin's sliders: knobs 1 to 3 along a horizontal or vertical track
/// (1 the position, 2 the volume, 3 free), bar 4 mirroring the volume; and
/// the output volume itself.
class Sliders {
public:
    explicit Sliders(frmRondel& player);

    void SetSlider(int index, double value);
    void ApplySlider(int index, double value);
    double GetVolume() const;
    void SetVolume(double value);

    /// Mouse events on iSlider(index); positions are inside the slider.
    void mouseDown(int index, const QPoint& inside);
    void mouseMove(int index, const QPoint& inside);
    void mouseUp(int index);
    /// A left press on the window at a point of a knob slider's track,
    /// away from its knob: the knob jumps there (centred on the point) and
    /// takes effect as at the end of a drag, so the position slider seeks.
    /// False when the point lies on no shown track.
    bool pressOnTrack(const QPoint& at);

private:
    bool isVertical(int index) const;

    frmRondel& m_player;
    /// The value of the last drag step, 0 to 1; a release of the
    /// position slider seeks to it.
    float m_newP = 0.0f;
};
