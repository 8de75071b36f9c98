#pragma once

#include <QString>
#include <array>

/// A character display's definition: where its font lies in the resource
/// bitmap and how it formats values.
struct DigitDef {
    int SX = 0;
    int SY = 0;
    int CW = 0;
    int CH = 0;
    int SepW = 0;
    /// 0 digits, 1 letters as written, 2 letters upper-cased, 3 symbols.
    int Font = 0;
    int Gap = 0;
    /// 0 minutes:seconds, 1-6 digits, 7 one decimal, 8 time of day,
    /// 9 hh:mm:ss, other values the text as it is.
    int Length = 0;
};

/// A slider: the start and extent of its travel, its image in the resource
/// bitmap and the position last applied.
struct SliderDefinition {
    int X = 0;
    int Y = 0;
    int TravelX = 0;
    int TravelY = 0;
    int SX = 0;
    int SY = 0;
    int W = 0;
    int H = 0;
    int Pos = 0;
};

/// Window width and height in twips.
struct WindowSize {
    qint32 width = 0;
    qint32 height = 0;
};

/// What a loaded skin leaves behind for the player. BtnKey, BtnPX and BtnPY
/// are never cleared by a load: a button the new skin leaves out keeps the
/// hot key and pressed-image position of the skin that defined it.
struct SkinRecords {
    /// Folder of the skin's bitmaps, with a trailing separator.
    QString SkinDir;
    QString SkinInfo;
    /// 0 normal, 1 alternate (HFlag), 2 small (Small).
    std::array<WindowSize, 3> WinSize{};
    std::array<DigitDef, 7> DigDef{};
    std::array<SliderDefinition, 5> SliderDef{};
    std::array<QChar, 51> BtnKey{};
    std::array<int, 51> BtnPX{};
    std::array<int, 51> BtnPY{};
    /// How buttons answer the mouse passing over them: 0 not at all, 1 a
    /// frame, 2 the pressed image.
    int CoolFlag = 0;
    /// The skin files that buttons 49 and 50 load.
    QString SkinLink1;
    QString SkinLink2;
};
