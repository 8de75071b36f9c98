#include "player/skin/Sliders.h"

#include "platform/Services.h"
#include "player/frmRondel.h"
#include "player/skin/core/SkinRecords.h"

#include <QLabel>
#include <cmath>

namespace {
constexpr double kLevels = 65535.0;

int wholePart(double value) {
    return int(std::floor(value));
}
} // namespace

Sliders::Sliders(frmRondel& player) : m_player(player) {}

bool Sliders::isVertical(int index) const {
    return m_player.skin().SliderDef[index].TravelY != 0;
}

void Sliders::SetSlider(int index, double value) {
    if (index < 1 || index > 4)
        return;
    QLabel* slider = m_player.iSlider[index];
    if (slider->isHidden())
        return;
    SliderDefinition& def = m_player.skin().SliderDef[index];
    const bool vertical = isVertical(index);
    if (index < 4) {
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
    if (index != 2)
        return;
    SetVolume(value);
    // A hair above the product, so that 0.57 shows 57 and not 56.
    m_player.Lbl[18]->setText(QLatin1Char(' ') + QString::number(wholePart(value * 100.0 + 1e-9)) +
                              QLatin1Char('%'));
    SetSlider(4, value);
}

double Sliders::GetVolume() const {
    return services().systemVolume->volume();
}

void Sliders::SetVolume(double value) {
    const double level = std::round(std::clamp(value, 0.0, 1.0) * kLevels);
    services().systemVolume->setVolume(level / kLevels);
}

void Sliders::mouseDown(int index, const QPoint& inside) {
    frmRondel& p = m_player;
    if (p.SlideFlag != 0 || index < 1 || index > 4)
        return;
    const QLabel* slider = p.iSlider[index];
    if (isVertical(index)) {
        p.IY = inside.y();
        p.FY = slider->y();
        p.TY = qRound(p.TwipY);
    } else {
        p.IX = inside.x();
        p.FX = slider->x();
        p.TX = qRound(p.TwipX);
    }
    p.SlideFlag = index;
}

void Sliders::mouseMove(int index, const QPoint& inside) {
    frmRondel& p = m_player;
    if (p.SlideFlag <= 0 || index < 1 || index > 4)
        return;
    const SliderDefinition& def = p.skin().SliderDef[index];
    double value = 0.0;
    if (isVertical(index)) {
        const int lo = def.Y;
        const int hi = def.Y + def.TravelY;
        const int top = std::clamp(inside.y() - p.IY + p.FY, std::min(lo, hi), std::max(lo, hi));
        p.FY = top;
        value = 1.0 - double(top - lo) / double(hi - lo);
    } else {
        if (def.TravelX == 0)
            return;
        const int lo = def.X;
        const int hi = def.X + def.TravelX;
        const int left = std::clamp(inside.x() - p.IX + p.FX, std::min(lo, hi), std::max(lo, hi));
        p.FX = left;
        value = double(left - lo) / double(hi - lo);
    }
    m_newP = float(value);
    SetSlider(index, value);
    ApplySlider(index, value);
}

void Sliders::mouseUp(int index) {
    frmRondel& p = m_player;
    if (index == 1)
        p.PlayFrom(qint32(std::floor(double(m_newP) * p.SongLen)));
    p.SlideFlag = 0;
}

void frmRondel::SetSlider(int index, double value) {
    sliders().SetSlider(index, value);
}
void frmRondel::ApplySlider(int index, double value) {
    sliders().ApplySlider(index, value);
}
double frmRondel::GetVolume() const {
    return sliders().GetVolume();
}
void frmRondel::SetVolume(double value) {
    sliders().SetVolume(value);
}
