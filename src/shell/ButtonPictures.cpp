#include "shell/ButtonPictures.h"

#include <QPainter>
#include <QPainterPath>

namespace ButtonPictures {

namespace {

// Every picture is drawn on a 48 by 48 grid and scaled to the size asked for.
constexpr qreal kGrid = 48.0;

const QColor kInk(0x2b, 0x3a, 0x55);
const QColor kBlue(0x2f, 0x7d, 0xd1);
const QColor kGreen(0x3a, 0x9a, 0x4a);
const QColor kRed(0xc8, 0x3c, 0x32);
const QColor kGold(0xe0, 0xa8, 0x20);
const QColor kPaper(0xfa, 0xfa, 0xf5);

QPen pen(const QColor& color, qreal width) {
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void disc(QPainter& p, const QPointF& centre, qreal radius) {
    p.setPen(pen(kInk, 2));
    QRadialGradient shine(centre, radius);
    shine.setColorAt(0.0, QColor(0xf0, 0xf4, 0xff));
    shine.setColorAt(1.0, QColor(0xa8, 0xb8, 0xd8));
    p.setBrush(shine);
    p.drawEllipse(centre, radius, radius);
    p.setBrush(kPaper);
    p.drawEllipse(centre, radius / 4, radius / 4);
}

void magnifier(QPainter& p, const QPointF& centre, qreal radius) {
    p.setPen(pen(kInk, 4));
    p.drawLine(centre + QPointF(radius * 0.7, radius * 0.7), centre + QPointF(radius * 1.7, radius * 1.7));
    p.setPen(pen(kInk, 2.5));
    p.setBrush(QColor(0xd8, 0xec, 0xff, 200));
    p.drawEllipse(centre, radius, radius);
}

void note(QPainter& p, const QPointF& head, qreal scale, const QColor& color) {
    p.setPen(pen(color, 2.5 * scale));
    p.setBrush(color);
    p.drawEllipse(head, 5 * scale, 4 * scale);
    const QPointF stemTop = head + QPointF(4.5 * scale, -22 * scale);
    p.drawLine(head + QPointF(4.5 * scale, 0), stemTop);
    p.drawLine(stemTop, stemTop + QPointF(8 * scale, 6 * scale));
}

void page(QPainter& p, const QRectF& rect, int lines) {
    p.setPen(pen(kInk, 2));
    p.setBrush(kPaper);
    p.drawRect(rect);
    p.setPen(pen(kBlue, 2));
    const qreal step = (rect.height() - 8) / (lines + 1);
    for (int i = 1; i <= lines; ++i) {
        const qreal y = rect.top() + 4 + i * step;
        p.drawLine(QPointF(rect.left() + 5, y), QPointF(rect.right() - 5, y));
    }
}

void drawScan(QPainter& p) {
    disc(p, QPointF(22, 22), 17);
    magnifier(p, QPointF(30, 30), 8);
}

void drawPlayer(QPainter& p) {
    p.setPen(pen(kInk, 2));
    p.setBrush(kGreen);
    p.drawEllipse(QPointF(24, 24), 20, 20);
    p.setBrush(kPaper);
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygonF({QPointF(18, 13), QPointF(36, 24), QPointF(18, 35)}));
}

void drawSong(QPainter& p) {
    p.setPen(pen(kInk, 2));
    p.setBrush(QColor(0xff, 0xf2, 0xc8));
    p.drawRoundedRect(QRectF(5, 5, 38, 38), 7, 7);
    note(p, QPointF(17, 35), 1.0, kBlue);
    note(p, QPointF(30, 31), 0.8, kRed);
}

void drawEdit(QPainter& p) {
    page(p, QRectF(6, 5, 28, 38), 5);
    p.setPen(pen(kInk, 2));
    p.setBrush(kGold);
    p.drawPolygon(
        QPolygonF({QPointF(40, 10), QPointF(45, 15), QPointF(24, 36), QPointF(18, 38), QPointF(20, 31)}));
}

void drawSearch(QPainter& p) {
    page(p, QRectF(6, 5, 28, 38), 5);
    magnifier(p, QPointF(30, 28), 9);
}

void drawFullList(QPainter& p) {
    page(p, QRectF(9, 4, 30, 40), 7);
}

void drawFullReport(QPainter& p) {
    page(p, QRectF(14, 4, 28, 36), 5);
    page(p, QRectF(6, 9, 28, 36), 3);
    p.setPen(Qt::NoPen);
    p.setBrush(kRed);
    p.drawRect(QRectF(11, 32, 5, 8));
    p.setBrush(kGreen);
    p.drawRect(QRectF(18, 27, 5, 13));
    p.setBrush(kBlue);
    p.drawRect(QRectF(25, 22, 5, 18));
}

void drawArtistSong(QPainter& p) {
    p.setPen(pen(kInk, 2));
    p.setBrush(QColor(0x9c, 0xb6, 0xe0));
    p.drawEllipse(QPointF(17, 14), 8, 8);
    QPainterPath body;
    body.moveTo(3, 44);
    body.cubicTo(3, 26, 31, 26, 31, 44);
    body.closeSubpath();
    p.drawPath(body);
    note(p, QPointF(36, 38), 1.0, kRed);
}

void drawWeb(QPainter& p) {
    p.setPen(pen(kInk, 2));
    p.setBrush(QColor(0xc4, 0xe2, 0xff));
    const QPointF c(24, 24);
    p.drawEllipse(c, 19, 19);
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(kBlue, 1.8));
    p.drawEllipse(c, 8, 19);
    p.drawLine(QPointF(24, 5), QPointF(24, 43));
    p.drawLine(QPointF(5, 24), QPointF(43, 24));
    p.drawLine(QPointF(9, 14), QPointF(39, 14));
    p.drawLine(QPointF(9, 34), QPointF(39, 34));
}

void drawQuit(QPainter& p) {
    p.setPen(pen(kInk, 2));
    p.setBrush(kRed);
    p.drawRoundedRect(QRectF(5, 5, 38, 38), 8, 8);
    p.setPen(pen(kPaper, 5));
    p.drawLine(QPointF(16, 16), QPointF(32, 32));
    p.drawLine(QPointF(32, 16), QPointF(16, 32));
}

void drawLogo(QPainter& p) {
    disc(p, QPointF(20, 24), 18);
    note(p, QPointF(36, 38), 1.1, kBlue);
}

void draw(QPainter& p, Picture picture) {
    switch (picture) {
    case Picture::Scan:
        return drawScan(p);
    case Picture::Player:
        return drawPlayer(p);
    case Picture::Song:
        return drawSong(p);
    case Picture::Edit:
        return drawEdit(p);
    case Picture::Search:
        return drawSearch(p);
    case Picture::FullList:
        return drawFullList(p);
    case Picture::FullReport:
        return drawFullReport(p);
    case Picture::ArtistSong:
        return drawArtistSong(p);
    case Picture::Web:
        return drawWeb(p);
    case Picture::Quit:
        return drawQuit(p);
    case Picture::Logo:
        return drawLogo(p);
    }
}

} // namespace

QPixmap pixmap(Picture picture, int size, qreal devicePixelRatio) {
    const int pixels = qMax(1, qRound(size * devicePixelRatio));
    QPixmap result(pixels, pixels);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(pixels / kGrid, pixels / kGrid);
    draw(painter, picture);
    painter.end();
    result.setDevicePixelRatio(devicePixelRatio);
    return result;
}

QIcon icon(Picture picture) {
    QIcon result;
    for (const int size : {16, 24, 32, 48, 64})
        result.addPixmap(pixmap(picture, size));
    return result;
}

} // namespace ButtonPictures
