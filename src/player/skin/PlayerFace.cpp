#include "player/skin/PlayerFace.h"

#include "player/core/PlayerSlots.h"
#include "player/skin/IndicatorShape.h"

#include <QLabel>
#include <QListWidget>

namespace {
template <class T, std::size_t N>
void createPool(std::array<T*, N>& pool, QWidget& window, const char* prefix) {
    for (std::size_t n = 1; n < N; ++n) {
        T* element = nullptr;
        if constexpr (std::is_same_v<T, QWidget>)
            element = new IndicatorShape(&window);
        else
            element = new T(&window);
        element->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(prefix)).arg(n));
        element->hide();
        pool[n] = element;
    }
}
} // namespace

// The controls every skin places. They stay hidden until a skin shows them.
PlayerFace::PlayerFace(QWidget& window) : window(window) {
    createPool(Btn, window, "Btn");
    createPool(Lbl, window, "Lbl");
    Lbl[kLblPlayTime]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    createPool(Ind, window, "Ind");
    Img1 = new QLabel(&window);
    Img1->setObjectName(QStringLiteral("Img_1"));
    Img1->hide();
    createPool(Dig, window, "Dig");
    createPool(iSlider, window, "iSlider");
    iCover = new QLabel(&window);
    iCover->setObjectName(QStringLiteral("iCover"));
    iCover->setScaledContents(true);
    iCover->hide();
    PlNames = new QListWidget(&window);
    PlNames->setObjectName(QStringLiteral("PlNames"));
    PlNames->setFrameShape(QFrame::NoFrame);
    PlNames->hide();
}

QRect PlayerFace::resourcePixels(const QRect& area) const {
    const qreal ratio = ResBmp.devicePixelRatio();
    if (ratio == 1.0)
        return area;
    return QRect(qRound(area.x() * ratio), qRound(area.y() * ratio), qRound(area.width() * ratio),
                 qRound(area.height() * ratio));
}

QPixmap PlayerFace::resourcePart(const QRect& area) const {
    QPixmap part = ResBmp.copy(resourcePixels(area));
    // Made for the screen's pixels here, by the nearest pixel: a label would
    // smooth a picture of another sharpness when it draws it.
    const qreal screenRatio = window.devicePixelRatioF();
    if (!part.isNull() && screenRatio != ResBmp.devicePixelRatio()) {
        const QSize pixels(qRound(area.width() * screenRatio), qRound(area.height() * screenRatio));
        part = part.scaled(pixels, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        part.setDevicePixelRatio(screenRatio);
        return part;
    }
    part.setDevicePixelRatio(ResBmp.devicePixelRatio());
    return part;
}
