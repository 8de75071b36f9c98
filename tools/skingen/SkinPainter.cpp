#include "SkinPainter.h"

#include "player/skin/core/DisplayFormat.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace {

QColor mix(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

DigitDef displayDef(const SkinElement& d) {
    return DigitDef{d.number(2), d.number(3), d.number(4), d.number(5),
                    d.number(6), d.number(7), d.number(8), d.number(9)};
}

QRect sliderImage(const SkinElement& s) {
    return QRect(s.number(4), s.number(5), s.number(6), s.number(7));
}

// The 7-segment patterns of the digits: bits a b c d e f g.
constexpr int kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

QPolygonF triangle(QRectF box, bool right) {
    if (right)
        return QPolygonF({box.topLeft(), QPointF(box.right(), box.center().y()), box.bottomLeft()});
    return QPolygonF({box.topRight(), QPointF(box.left(), box.center().y()), box.bottomRight()});
}

} // namespace

SkinPainter::SkinPainter(const SkinLayout& layout, const SkinElements& elements, const FaceFile& face)
    : m_layout(layout), m_elements(elements), m_face(face) {}

QImage SkinPainter::mainBitmap() const {
    QImage image(m_layout.sizes[0], QImage::Format_RGB32);
    paintFace(image);
    return image;
}

QSize SkinPainter::resourceSize() const {
    QSize size = m_layout.sizes[0];
    for (const SkinElement& e : m_elements.elements) {
        QRect used;
        if (e.letter == QLatin1Char('D')) {
            const DigitDef def = displayDef(e);
            used = def.Font == 0   ? QRect(def.SX, def.SY, 13 * def.CW, def.CH)
                   : def.Font == 3 ? QRect(def.SX, def.SY, 31 * def.CW, 3 * def.CH)
                                   : QRect(def.SX, def.SY, 16 * def.CW, 6 * def.CH);
        } else if (e.letter == QLatin1Char('S')) {
            used = sliderImage(e);
        } else if (e.letter == QLatin1Char('B') && e.number(4) + e.number(5) != 0) {
            used = QRect(e.number(4), e.number(5), e.number(2), e.number(3));
        }
        size = size.expandedTo(QSize(used.right() + 1, used.bottom() + 1));
    }
    return size;
}

QImage SkinPainter::resourceBitmap() const {
    QImage image(resourceSize(), QImage::Format_RGB32);
    image.fill(Qt::black);
    paintFace(image);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const SkinElement& e : m_elements.elements) {
        if (e.letter == QLatin1Char('B')) {
            const bool ownPlace = e.number(4) + e.number(5) == 0;
            const QPoint at = ownPlace ? QPoint(e.number(0), e.number(1)) : QPoint(e.number(4), e.number(5));
            paintButton(painter, e, QRect(at, QSize(e.number(2), e.number(3))), true);
        } else if (e.letter == QLatin1Char('D')) {
            const DigitDef def = displayDef(e);
            painter.fillRect(QRect(def.SX, def.SY, def.Font == 0 ? 13 * def.CW : 16 * def.CW,
                                   def.Font == 0 ? def.CH : 6 * def.CH),
                             m_face.lcdBack);
            if (def.Font == 0)
                paintDigitFont(painter, def);
            else
                paintGridFont(painter, def);
        } else if (e.letter == QLatin1Char('S')) {
            paintKnob(painter, sliderImage(e));
        }
    }
    return image;
}

void SkinPainter::paintFace(QImage& image) const {
    const QSize size = m_layout.sizes[0];
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRect(QPoint(), size), m_face.bodyBottom.darker(170));
    QLinearGradient body(0, 0, 0, size.height());
    body.setColorAt(0, m_face.bodyTop);
    body.setColorAt(1, m_face.bodyBottom);
    const QRectF outer = QRectF(QPointF(0.5, 0.5), QSizeF(size) - QSizeF(1, 1));
    painter.setPen(QPen(m_face.bodyTop.lighter(150), 1));
    painter.setBrush(body);
    painter.drawRoundedRect(outer, m_face.radius, m_face.radius);

    for (const FaceFile::Panel& panel : m_face.panels) {
        const QRectF r = QRectF(panel.rect).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(panel.colour.darker(220), 1));
        painter.setBrush(panel.colour);
        painter.drawRoundedRect(r, 4, 4);
        painter.setPen(QPen(mix(panel.colour, Qt::white, 0.08), 1));
        painter.drawLine(QPointF(r.left() + 4, r.bottom() + 1), QPointF(r.right() - 4, r.bottom() + 1));
    }
    for (const QRect& groove : m_face.grooves) {
        painter.setPen(QPen(m_face.bodyBottom.darker(250), 1));
        painter.setBrush(m_face.bodyBottom.darker(180));
        painter.drawRoundedRect(QRectF(groove).adjusted(0.5, 0.5, -0.5, -0.5), groove.height() / 2.0,
                                groove.height() / 2.0);
    }
    for (const FaceFile::Text& text : m_face.texts) {
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(text.size);
        font.setBold(text.bold);
        painter.setFont(font);
        painter.setPen(text.colour);
        const QRect box = text.right ? QRect(text.at.x() - 400, text.at.y(), 400, text.size + 4)
                                     : QRect(text.at.x(), text.at.y(), 400, text.size + 4);
        painter.drawText(box, (text.right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop, text.text);
    }
    for (const SkinElement& e : m_elements.elements) {
        if (e.letter == QLatin1Char('B'))
            paintButton(painter, e, QRect(e.number(0), e.number(1), e.number(2), e.number(3)), false);
        else if (e.letter == QLatin1Char('D'))
            paintIdleDisplay(painter, e);
    }
}

void SkinPainter::paintButton(QPainter& painter, const SkinElement& button, QRect at, bool pressed) const {
    const QRectF r = QRectF(at).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = std::min(r.height(), r.width()) / 4.0;
    QLinearGradient face(r.topLeft(), r.bottomLeft());
    face.setColorAt(0, pressed ? m_face.buttonBottom.darker(130) : m_face.buttonTop);
    face.setColorAt(1, pressed ? m_face.buttonBottom : m_face.buttonBottom);
    painter.setPen(QPen(m_face.bodyBottom.darker(260), 1));
    painter.setBrush(face);
    painter.drawRoundedRect(r, radius, radius);
    if (!pressed) {
        painter.setPen(QPen(mix(m_face.buttonTop, Qt::white, 0.35), 1));
        painter.drawLine(QPointF(r.left() + radius, r.top() + 1), QPointF(r.right() - radius, r.top() + 1));
    }
    const QColor ink = pressed ? m_face.accent : QColor(222, 228, 236);
    const QString label = m_face.labels.value(button.index);
    if (!label.isEmpty()) {
        QFont font(QStringLiteral("Liberation Sans"));
        font.setBold(true);
        font.setPixelSize(std::clamp(at.height() - 6, 7, 11));
        painter.setFont(font);
        painter.setPen(ink);
        painter.drawText(r.translated(0, pressed ? 1 : 0), Qt::AlignCenter, label);
        return;
    }
    const qreal side = std::min(r.width(), r.height()) * 0.5;
    const QRectF box(r.center().x() - side / 2, r.center().y() - side / 2 + (pressed ? 1 : 0), side, side);
    paintIcon(painter, button.index, box, ink);
}

void SkinPainter::paintIcon(QPainter& painter, int command, QRectF box, const QColor& colour) const {
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    const qreal w = box.width();
    const qreal bar = std::max(2.0, w / 5);
    switch (command) {
    case 12: // play
    case 36:
        painter.drawPolygon(triangle(box.adjusted(w * 0.12, 0, 0, 0), true));
        break;
    case 11: // pause
        painter.drawRect(QRectF(box.left() + w * 0.1, box.top(), bar * 1.2, box.height()));
        painter.drawRect(QRectF(box.right() - w * 0.1 - bar * 1.2, box.top(), bar * 1.2, box.height()));
        break;
    case 10: // stop
        painter.drawRect(box.adjusted(w * 0.08, w * 0.08, -w * 0.08, -w * 0.08));
        break;
    case 14: // previous
        painter.drawRect(QRectF(box.left(), box.top(), bar, box.height()));
        painter.drawPolygon(triangle(box.adjusted(bar, 0, 0, 0), false));
        break;
    case 15: // next
        painter.drawRect(QRectF(box.right() - bar, box.top(), bar, box.height()));
        painter.drawPolygon(triangle(box.adjusted(0, 0, -bar, 0), true));
        break;
    case 32: // back
        painter.drawPolygon(triangle(QRectF(box.left(), box.top(), w / 2, box.height()), false));
        painter.drawPolygon(triangle(QRectF(box.center().x(), box.top(), w / 2, box.height()), false));
        break;
    case 33: // forward
        painter.drawPolygon(triangle(QRectF(box.left(), box.top(), w / 2, box.height()), true));
        painter.drawPolygon(triangle(QRectF(box.center().x(), box.top(), w / 2, box.height()), true));
        break;
    case 13: // open: eject
        painter.drawPolygon(
            QPolygonF({QPointF(box.center().x(), box.top()), QPointF(box.right(), box.top() + w * 0.6),
                       QPointF(box.left(), box.top() + w * 0.6)}));
        painter.drawRect(QRectF(box.left(), box.bottom() - bar, w, bar));
        break;
    case 19: // up
        painter.drawPolygon(
            QPolygonF({QPointF(box.center().x(), box.top()), box.bottomRight(), box.bottomLeft()}));
        break;
    case 18: // down
        painter.drawPolygon(
            QPolygonF({box.topLeft(), box.topRight(), QPointF(box.center().x(), box.bottom())}));
        break;
    case 1: { // close
        painter.setPen(QPen(colour, std::max(1.5, w / 6), Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(box.topLeft(), box.bottomRight());
        painter.drawLine(box.topRight(), box.bottomLeft());
        break;
    }
    case 2: // hide
        painter.drawRect(QRectF(box.left(), box.bottom() - bar, w, bar));
        break;
    default: { // plus/minus and anything else: a dot
        if (command == 7 || command == 8 || command == 23 || command == 17) {
            painter.drawRect(QRectF(box.left(), box.center().y() - bar / 2, w, bar));
            if (command == 8 || command == 23)
                painter.drawRect(QRectF(box.center().x() - bar / 2, box.top(), bar, box.height()));
        } else {
            painter.drawEllipse(box.center(), w / 4, w / 4);
        }
        break;
    }
    }
}

void SkinPainter::paintSegments(QPainter& painter, QRectF cell, int digit) const {
    const QRectF r =
        cell.adjusted(cell.width() * 0.16, cell.height() * 0.1, -cell.width() * 0.16, -cell.height() * 0.1);
    const qreal t = std::max(1.5, r.width() / 5.5);
    const qreal midY = r.center().y();
    const QRectF segments[7] = {
        {r.left() + t * 0.6, r.top(), r.width() - t * 1.2, t},           // a
        {r.right() - t, r.top() + t * 0.6, t, midY - r.top() - t * 0.9}, // b
        {r.right() - t, midY + t * 0.3, t, r.bottom() - midY - t * 0.9}, // c
        {r.left() + t * 0.6, r.bottom() - t, r.width() - t * 1.2, t},    // d
        {r.left(), midY + t * 0.3, t, r.bottom() - midY - t * 0.9},      // e
        {r.left(), r.top() + t * 0.6, t, midY - r.top() - t * 0.9},      // f
        {r.left() + t * 0.6, midY - t / 2, r.width() - t * 1.2, t},      // g
    };
    const int lit = digit >= 0 ? kSegments[digit] : 0;
    const QColor ghost = mix(m_face.lcdBack, m_face.lcdLit, 0.09);
    painter.setPen(Qt::NoPen);
    for (int s = 0; s < 7; ++s) {
        painter.setBrush((lit >> s) & 1 ? m_face.lcdLit : ghost);
        painter.drawRoundedRect(segments[s], t / 2.5, t / 2.5);
    }
}

void SkinPainter::paintDigitFont(QPainter& painter, const DigitDef& def) const {
    for (int k = 0; k <= 10; ++k)
        paintSegments(painter, QRectF(def.SX + k * def.CW, def.SY, def.CW, def.CH), k == 10 ? -1 : k);
    painter.setBrush(m_face.lcdLit);
    const qreal dot = std::max(2.0, def.SepW * 0.45);
    const qreal x = def.SX + 11 * def.CW + (def.SepW - dot) / 2;
    painter.drawRect(QRectF(x, def.SY + def.CH * 0.9 - dot, dot, dot));
    const qreal colonX = def.SX + 12 * def.CW + (def.SepW - dot) / 2;
    painter.drawRect(QRectF(colonX, def.SY + def.CH * 0.32 - dot / 2, dot, dot));
    painter.drawRect(QRectF(colonX, def.SY + def.CH * 0.68 - dot / 2, dot, dot));
}

void SkinPainter::paintGridFont(QPainter& painter, const DigitDef& def) const {
    QFont font(QStringLiteral("Liberation Mono"));
    font.setPixelSize(std::max(6, def.CH - 2));
    font.setBold(def.CH >= 12);
    painter.setFont(font);
    painter.setPen(m_face.lcdLit);
    const auto draw = [&](QChar c, int row, int column) {
        const QRect cell(def.SX + column * def.CW, def.SY + row * def.CH, def.CW, def.CH);
        painter.fillRect(cell, m_face.lcdBack);
        painter.drawText(cell, Qt::AlignCenter, QString(c));
    };
    if (def.Font == 3) {
        for (char16_t c = 32; c < 127; ++c) {
            const QPoint cell = symbolCell(QChar(c));
            if (cell != QPoint(0, 29) || c == ' ')
                draw(QChar(c), cell.x(), cell.y());
        }
        return;
    }
    for (int code = 32; code < 128; ++code)
        draw(code == 127 ? QChar(' ') : QChar(code), code / 16 - 2, code % 16);
}

void SkinPainter::paintKnob(QPainter& painter, QRect at) const {
    const QRectF r = QRectF(at).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient metal(r.topLeft(), r.bottomLeft());
    metal.setColorAt(0, QColor(236, 240, 246));
    metal.setColorAt(1, QColor(140, 150, 166));
    painter.setPen(QPen(QColor(30, 34, 40), 1));
    painter.setBrush(metal);
    const qreal radius = std::min(r.width(), r.height()) / 2.5;
    painter.drawRoundedRect(r, radius, radius);
    painter.setPen(QPen(m_face.accent.darker(130), 1));
    const qreal cx = r.center().x();
    for (int i = -1; i <= 1; ++i)
        painter.drawLine(QPointF(cx + i * 3, r.top() + 3), QPointF(cx + i * 3, r.bottom() - 3));
}

// The face shows the displays in their idle state: blank digit cells.
void SkinPainter::paintIdleDisplay(QPainter& painter, const SkinElement& display) const {
    const DigitDef def = displayDef(display);
    if (def.Font != 0)
        return;
    const int cells = def.Length == 0 || display.index == 3 ? 4 : std::clamp(def.Length, 1, 9);
    for (int i = 0; i < cells; ++i) {
        const int x = display.number(0) + i * (def.CW + def.Gap) +
                      (i >= 2 && (def.Length == 0 || display.index == 3) ? def.SepW + def.Gap : 0);
        paintSegments(painter, QRectF(x, display.number(1), def.CW, def.CH), -1);
    }
}

QImage SkinPainter::noCover(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient back(0, 0, 0, size.height());
    back.setColorAt(0, QColor(44, 52, 66));
    back.setColorAt(1, QColor(20, 24, 32));
    painter.fillRect(image.rect(), back);
    const QPointF centre(size.width() / 2.0, size.height() / 2.0);
    const qreal radius = std::min(size.width(), size.height()) * 0.36;
    QRadialGradient disc(centre, radius);
    disc.setColorAt(0, QColor(70, 80, 96));
    disc.setColorAt(0.95, QColor(34, 40, 50));
    disc.setColorAt(1, QColor(20, 24, 30));
    painter.setPen(Qt::NoPen);
    painter.setBrush(disc);
    painter.drawEllipse(centre, radius, radius);
    painter.setPen(QPen(QColor(90, 100, 118, 120), 1));
    painter.setBrush(Qt::NoBrush);
    for (qreal r = radius * 0.45; r < radius * 0.95; r += radius * 0.12)
        painter.drawEllipse(centre, r, r);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(110, 235, 255));
    painter.drawEllipse(centre, radius * 0.18, radius * 0.18);
    painter.setBrush(QColor(20, 24, 30));
    painter.drawEllipse(centre, radius * 0.05, radius * 0.05);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(std::max(9, size.height() / 12));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(170, 182, 200));
    painter.drawText(
        QRect(0, int(centre.y() + radius), size.width(), size.height() - int(centre.y() + radius)),
        Qt::AlignCenter, QStringLiteral("no cover"));
    return image;
}
