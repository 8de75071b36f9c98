#pragma once

#include <QObject>
#include <QPoint>

struct PlayerFace;

/// The skin's sliders: knobs 1 to 3 along a horizontal or vertical track
/// (1 the position, 2 the volume, 3 free), bar 4 mirroring the volume; and
/// the output volume itself.
class Sliders : public QObject {
    Q_OBJECT
public:
    explicit Sliders(PlayerFace& face);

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

    /// The slider the user is dragging, 0 when none.
    int SlideFlag = 0;

signals:
    /// The position slider was let go, or pressed on its track, at a
    /// fraction from 0 to 1 of the media.
    void positionChosen(double fraction);

private:
    bool isVertical(int index) const;

    PlayerFace& m_face;
    /// Where the drag took hold: the point inside the knob and the knob's
    /// place then.
    int IX = 0;
    int IY = 0;
    int FX = 0;
    int FY = 0;
    /// The value of the last drag step, 0 to 1.
    float m_newP = 0.0f;
};
