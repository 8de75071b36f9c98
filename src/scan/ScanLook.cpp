#include "scan/ScanLook.h"

#include "platform/gui/TwipScale.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QPalette>
#include <algorithm>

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

namespace {
// The design's longest caption fills its label of 2535 twips in the design's
// font. A wider desktop font scales the whole design, so that every caption
// still fits.
const QString kReferenceCaption = QStringLiteral("Type of files to find during scan:");
constexpr double kReferenceCaptionTwips = 2535.0;

double pixelsPerTwip(const QWidget* widget) {
    const double designScale = 1.0 / TwipScale::of(widget).x;
    const double captionPixels = widget->fontMetrics().horizontalAdvance(kReferenceCaption) + 8;
    return std::max(designScale, captionPixels / kReferenceCaptionTwips);
}
} // namespace

int px(const QWidget* widget, int twips) {
    return qRound(twips * pixelsPerTwip(widget));
}

int twips(const QWidget* widget, int pixels) {
    return qRound(pixels / pixelsPerTwip(widget));
}

void place(QWidget* widget, int left, int top, int width, int height) {
    const QSize hint = widget->sizeHint();
    int w = width < 0 ? hint.width() : px(widget, std::max(0, width));
    // A button never cuts its caption, whatever the arithmetic gives.
    if (qobject_cast<QAbstractButton*>(widget) && width >= 0)
        w = std::max(w, hint.width());
    widget->setGeometry(px(widget, left), px(widget, top), w,
                        height < 0 ? hint.height() : px(widget, std::max(0, height)));
}

int outerWidthTwips(const QWidget* window) {
    return twips(window, window->width()) + kDesignFrameWidth;
}

int outerHeightTwips(const QWidget* window) {
    return twips(window, window->height()) + kDesignFrameHeight;
}

} // namespace scanlook
