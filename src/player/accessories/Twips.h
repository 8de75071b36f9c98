#pragma once

#include <QGuiApplication>
#include <QScreen>
#include <QSize>
#include <cmath>

/// The accessory windows are laid out in twips (1/1440 inch) like the rest
/// of the player; the screen's logical DPI turns them into pixels.
inline double twipsPerPixel() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

inline int twipsToPixels(int twips) {
    return static_cast<int>(std::lround(twips / twipsPerPixel()));
}

inline QSize twipsSize(int width, int height) {
    return {twipsToPixels(width), twipsToPixels(height)};
}
