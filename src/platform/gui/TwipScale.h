#pragma once

#include <QPoint>
#include <QSize>
#include <QtGlobal>

class QScreen;
class QWidget;

/// The scale between twips (1/1440 inch), in which the windows' design
/// places and the stored window positions are given, and the pixels of a
/// screen: 1440 divided by the screen's logical dots per inch, horizontally
/// and vertically; 15 (96 dpi) without a screen.
struct TwipScale {
    double x = 15.0;
    double y = 15.0;

    static TwipScale of(const QScreen* screen);
    /// The widget's screen, else the primary screen.
    static TwipScale of(const QWidget* widget);
    static TwipScale primary();

    int toPixelsX(double twips) const { return qRound(twips / x); }
    int toPixelsY(double twips) const { return qRound(twips / y); }
    int toTwipsX(double pixels) const { return qRound(pixels * x); }
    int toTwipsY(double pixels) const { return qRound(pixels * y); }
    QSize toPixels(int widthTwips, int heightTwips) const {
        return {toPixelsX(widthTwips), toPixelsY(heightTwips)};
    }
    QPoint toPixels(QPoint twips) const { return {toPixelsX(twips.x()), toPixelsY(twips.y())}; }
    QPoint toTwips(QPoint pixels) const { return {toTwipsX(pixels.x()), toTwipsY(pixels.y())}; }
};
