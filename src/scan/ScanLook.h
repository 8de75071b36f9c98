#pragma once

#include <QWidget>

/// The look and the twip placement shared by the scan windows.
namespace scanlook {

/// Dark grey background, olive-yellow text on labels and check boxes.
void paintWindow(QWidget* window);

/// Twips (1/1440 inch) to pixels of the widget's screen and back, scaled up
/// when the desktop's font is larger than the design's.
int px(const QWidget* widget, int twips);
int twips(const QWidget* widget, int pixels);

/// Places a widget at a design place given in twips; a negative width or
/// height keeps the widget's own size hint.
void place(QWidget* widget, int left, int top, int width = -1, int height = -1);

/// The window's outer size in twips as the design's arithmetic expects it: the
/// client area plus the design's frame (the real frame differs between
/// desktops and is zero on some).
int outerWidthTwips(const QWidget* window);
int outerHeightTwips(const QWidget* window);

} // namespace scanlook
