#pragma once

/// The numbers of the player's world: the command codes that skin buttons,
/// hot keys and the tray menu issue (button n of a skin issues code n), and
/// the numbered labels, displays and sliders of the window that the player
/// writes. Skins address the same numbers, so they never change.
namespace Cmd {
enum Code : int {
    Close = 1,
    Hide = 2,
    HalfSize = 3,
    SmallSize = 4,
    Prefs = 5,
    SelectSkin = 6,
    VolumeDown = 7,
    VolumeUp = 8,
    Mute = 9,
    Stop = 10,
    Pause = 11,
    Play = 12,
    OpenAndPlay = 13,
    Previous = 14,
    Next = 15,
    Info = 16,
    RemoveSelected = 17,
    MoveDown = 18,
    MoveUp = 19,
    ClearPlaylist = 20,
    LoadPlaylist = 21,
    SavePlaylist = 22,
    AddFile = 23,
    AddFolder = 24,
    Intro = 25,
    StopAfterTrack = 26,
    Repeat = 27,
    Shuffle = 28,
    Mixer = 29,
    RepeatAB = 30,
    SetRepeatB = 31,
    Reverse = 32,
    Forward = 33,
    AlbumWindow = 34,
    VisualSelector = 35,
    PlayPause = 36,
    SkinLink1 = 49,
    SkinLink2 = 50,
};
/// Codes 1 to 40 may have a hot key; 41 to 50 are buttons only.
constexpr int kLastWithHotKey = 40;
constexpr int kLast = 50;
} // namespace Cmd

// Labels Lbl[n].
constexpr int kLblPlayTime = 1;
constexpr int kLblTitle = 2;
constexpr int kLblClock = 3;
constexpr int kLblTrack = 4;
constexpr int kLblSchedule = 5;
constexpr int kLblDate = 6;
constexpr int kLblDay = 7;
constexpr int kLblAmPm = 9;
constexpr int kLblBitRate = 10;
constexpr int kLblFrequency = 11;
constexpr int kLblChannelMode = 12;
constexpr int kLblLength = 13;
constexpr int kLblPlaylistName = 14;
constexpr int kLblEntryCount = 16;
constexpr int kLblVolume = 18;

// Character displays Dig[n].
constexpr int kDigPlayTime = 1;
constexpr int kDigTrack = 2;
constexpr int kDigClock = 3;
constexpr int kDigBitRate = 4;
constexpr int kDigFrequency = 5;
constexpr int kDigTitle = 6;

// Sliders iSlider[n].
constexpr int kSliderPosition = 1;
constexpr int kSliderVolume = 2;
constexpr int kSliderFree = 3;
constexpr int kSliderVolumeBar = 4;

// Indicator lights Ind[n] that code looks at (the others follow the modes).
constexpr int kIndStopped = 2;
