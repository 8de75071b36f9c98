#include "player/skin/IndicatorShape.h"

#include <QPainter>
#include <algorithm>

IndicatorShape::IndicatorShape(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void IndicatorShape::setFillColor(const QColor& color) {
    m_color = color;
    update();
}

void IndicatorShape::setShape(int shape) {
    m_shape = shape;
    update();
}

void IndicatorShape::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, m_shape >= Oval);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_color);
    QRectF box = rect();
    // The square kinds are centred in the element's box, as large as fits.
    if (m_shape == Square || m_shape == Circle || m_shape == RoundedSquare) {
        const qreal side = std::min(box.width(), box.height());
        box = QRectF(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    }
    const qreal radius = std::min(box.width(), box.height()) / 4;
    switch (m_shape) {
    case Oval:
    case Circle:
        painter.drawEllipse(box);
        break;
    case RoundedRectangle:
    case RoundedSquare:
        painter.drawRoundedRect(box, radius, radius);
        break;
    default:
        painter.fillRect(box, m_color);
        break;
    }
}

QColor skinColor(int red, int green, int blue) {
    // A part above 255 spills into the next one, as in the sum R + 256·G + 65536·B;
    // each channel keeps its low byte.
    const long value = red + 256L * green + 65536L * blue;
    return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                  static_cast<int>((value >> 16) & 0xFF));
}
