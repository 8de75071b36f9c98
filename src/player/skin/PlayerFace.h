#pragma once

#include "player/skin/core/SkinRecords.h"

#include <QPixmap>
#include <QRect>
#include <array>

class QLabel;
class QListWidget;
class QWidget;

/// The skin elements of the player window: the pools of numbered controls a
/// skin places (index 0 is unused, so Btn[n] is button n), the cover, the
/// playlist box, the window's face pixmap, the resource bitmap and what the
/// loaded skin left behind. The skin loader fills it; the displays, buttons,
/// sliders and the player's parts draw and write into it.
struct PlayerFace {
    /// Creates the pools as hidden children of the window.
    explicit PlayerFace(QWidget& window);
    PlayerFace(const PlayerFace&) = delete;
    PlayerFace& operator=(const PlayerFace&) = delete;

    QWidget& window;
    std::array<QLabel*, 51> Btn{};
    std::array<QLabel*, 21> Lbl{};
    std::array<QLabel*, 7> Dig{};
    /// IndicatorShape widgets (player/skin/IndicatorShape.h).
    std::array<QWidget*, 17> Ind{};
    std::array<QLabel*, 5> iSlider{};
    QLabel* iCover = nullptr;
    /// Image 1 of the pool (hidden by every skin load).
    QLabel* Img1 = nullptr;
    /// The visible playlist: the entries' display names.
    QListWidget* PlNames = nullptr;
    /// The skin's resource bitmap: pressed buttons, fonts, slider images.
    /// Like the face, it may hold a skin's sharper "@2x" picture: its
    /// device pixel ratio says so, and the skin's coordinates stay the same.
    QPixmap ResBmp;
    /// The window's face: the skin's main bitmap plus everything the
    /// displays have drawn onto it. The window's paint only copies it.
    QPixmap Surface;
    SkinRecords skin;
    /// Which of the skin's sizes the window shows: the alternate (HFlag) and
    /// the small one (Small), each 0 or 1.
    int HFlag = 0;
    int Small = 0;
    /// A part of the resource bitmap, in the skin's pixels, as a picture of
    /// the same sharpness.
    QPixmap resourcePart(const QRect& area) const;
    /// Where a part of the resource bitmap, in the skin's pixels, lies among
    /// the bitmap's own pixels (the same rectangle unless it is "@2x").
    QRect resourcePixels(const QRect& area) const;

    /// The screen's twips per pixel.
    double TwipX = 15;
    double TwipY = 15;
};
