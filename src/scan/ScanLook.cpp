#include "scan/ScanLook.h"

#include <QPalette>

namespace scanlook {

namespace {
constexpr int kDesignFrameWidth = 120;
constexpr int kDesignFrameHeight = 370;
} // namespace

void paintWindow(QWidget* window) {
    QPalette palette = window->palette();
    palette.setColor(QPalette::Window, QColor(64, 64, 64));
    palette.setColor(QPalette::WindowText, QColor(192, 192, 0));
    window->setPalette(palette);
    window->setAutoFillBackground(true);
}

int px(const QWidget* widget, int twips) {
    return qRound(twips * widget->logicalDpiX() / 1440.0);
}

int twips(const QWidget* widget, int pixels) {
    return qRound(pixels * 1440.0 / widget->logicalDpiX());
}

void place(QWidget* widget, int left, int top, int width, int height) {
    const QSize hint = widget->sizeHint();
    widget->setGeometry(px(widget, left), px(widget, top),
                        width < 0 ? hint.width() : px(widget, std::max(0, width)),
                        height < 0 ? hint.height() : px(widget, std::max(0, height)));
}

int outerWidthTwips(const QWidget* window) {
    return twips(window, window->width()) + kDesignFrameWidth;
}

int outerHeightTwips(const QWidget* window) {
    return twips(window, window->height()) + kDesignFrameHeight;
}

} // namespace scanlook
