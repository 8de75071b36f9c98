#include "player/skin/Sliders.h"

#include "platform/Services.h"
#include "player/core/PlayerSlots.h"
#include "player/skin/PlayerFace.h"

#include <QLabel>
#include <QRect>
#include <algorithm>
#include <cmath>

namespace {
int wholePart(double value) {
    return int(std::floor(value));
}
} // namespace

Sliders::Sliders(PlayerFace& face) : m_face(face) {}

bool Sliders::isVertical(int index) const {
    return m_face.skin.SliderDef[index].TravelY != 0;
}

void Sliders::SetSlider(int index, double value) {
    if (index < 1 || index > 4)
        return;
    QLabel* slider = m_face.iSlider[index];
    if (slider->isHidden())
        return;
    SliderDefinition& def = m_face.skin.SliderDef[index];
    const bool vertical = isVertical(index);
    if (index != kSliderVolumeBar) {
        const int p = vertical ? def.Y + def.TravelY - wholePart(def.TravelY * value)
                               : def.X + wholePart(def.TravelX * value);
        if (p != def.Pos) {
            slider->move(vertical ? QPoint(slider->x(), p) : QPoint(p, slider->y()));
            def.Pos = p;
        }
    } else {
        // The bar's top stays: a rising value uncovers what lies below it.
        const int p =
            vertical ? def.TravelY - wholePart(def.TravelY * value) : wholePart(def.TravelX * value);
        if (p != def.Pos) {
            slider->resize(vertical ? QSize(slider->width(), p) : QSize(p, slider->height()));
            def.Pos = p;
        }
    }
    slider->update();
}

void Sliders::ApplySlider(int index, double value) {
    if (index != kSliderVolume)
        return;
    SetVolume(value);
    // A hair above the product, so that 0.57 shows 57 and not 56.
    m_face.Lbl[kLblVolume]->setText(QLatin1Char(' ') + QString::number(wholePart(value * 100.0 + 1e-9)) +
                                    QLatin1Char('%'));
    SetSlider(kSliderVolumeBar, value);
}

double Sliders::GetVolume() const {
    return services().systemVolume->volume();
}

// The device keeps the level as it was set: rounding it to 16-bit steps
// here would make volume steps and mute drift away from whole percents.
void Sliders::SetVolume(double value) {
    services().systemVolume->setVolume(std::clamp(value, 0.0, 1.0));
}

void Sliders::mouseDown(int index, const QPoint& inside) {
    if (SlideFlag != 0 || index < 1 || index > 4)
        return;
    const QLabel* slider = m_face.iSlider[index];
    if (isVertical(index)) {
        IY = inside.y();
        FY = slider->y();
    } else {
        IX = inside.x();
        FX = slider->x();
    }
    SlideFlag = index;
}

void Sliders::mouseMove(int index, const QPoint& inside) {
    if (SlideFlag <= 0 || index < 1 || index > 4)
        return;
    const SliderDefinition& def = m_face.skin.SliderDef[index];
    double value = 0.0;
    if (isVertical(index)) {
        const int lo = def.Y;
        const int hi = def.Y + def.TravelY;
        const int top = std::clamp(inside.y() - IY + FY, std::min(lo, hi), std::max(lo, hi));
        FY = top;
        value = 1.0 - double(top - lo) / double(hi - lo);
    } else {
        if (def.TravelX == 0)
            return;
        const int lo = def.X;
        const int hi = def.X + def.TravelX;
        const int left = std::clamp(inside.x() - IX + FX, std::min(lo, hi), std::max(lo, hi));
        FX = left;
        value = double(left - lo) / double(hi - lo);
    }
    m_newP = float(value);
    SetSlider(index, value);
    ApplySlider(index, value);
}

void Sliders::mouseUp(int index) {
    if (index == kSliderPosition)
        emit positionChosen(double(m_newP));
    SlideFlag = 0;
}

bool Sliders::pressOnTrack(const QPoint& at) {
    for (int index = kSliderPosition; index <= kSliderFree; ++index) {
        const QLabel* slider = m_face.iSlider[index];
        const SliderDefinition& def = m_face.skin.SliderDef[index];
        const bool vertical = isVertical(index);
        const int travel = vertical ? def.TravelY : def.TravelX;
        if (slider->isHidden() || travel == 0)
            continue;
        const QRect track = vertical ? QRect(def.X, std::min(def.Y, def.Y + travel), slider->width(),
                                             std::abs(travel) + slider->height())
                                     : QRect(std::min(def.X, def.X + travel), def.Y,
                                             std::abs(travel) + slider->width(), slider->height());
        if (!track.contains(at))
            continue;
        const int lo = vertical ? def.Y : def.X;
        const int hi = lo + travel;
        const int knob = vertical ? at.y() - slider->height() / 2 : at.x() - slider->width() / 2;
        const int place = std::clamp(knob, std::min(lo, hi), std::max(lo, hi));
        const double along = double(place - lo) / double(hi - lo);
        const double value = vertical ? 1.0 - along : along;
        m_newP = float(value);
        SetSlider(index, value);
        ApplySlider(index, value);
        if (index == kSliderPosition)
            emit positionChosen(value);
        return true;
    }
    return false;
}
