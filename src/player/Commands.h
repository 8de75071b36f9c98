#pragma once

class AccessoryWindows;
class Displays;
class PlaybackEngine;
struct PlaybackState;
struct PlayerFace;
class Playlist;
class SkinLoader;
class Sliders;

/// The command dispatcher DoIt and the small actions that have no part of
/// their own: view and mode toggles, A-B repeat, volume steps and mute.
class Commands {
public:
    /// What the commands act on.
    struct Targets {
        PlayerFace& face;
        PlaybackState& playback;
        PlaybackEngine& engine;
        Playlist& playlist;
        SkinLoader& skinLoader;
        Sliders& sliders;
        Displays& displays;
        AccessoryWindows& accessories;
    };
    explicit Commands(const Targets& targets);

    void DoIt(int code);

    void ToggleHalfSize();
    void ToggleSmallSize();
    void OpenAndPlay();
    void ToggleIntro();
    void ToggleStopAfterTrack();
    void ToggleRepeat();
    void ToggleShuffle();
    void RepeatAB();
    void SetRepeatB();
    /// Moves the output volume by step percentage points.
    void ChangeVolume(int step);
    void VolumeUp();
    void VolumeDown();
    void ToggleMute();

    /// The volume in percent at the last mute; kept for the whole run, so a
    /// reopened player window unmutes to it.
    static int& savedVolume();

private:
    void giveSize(int sizeNumber);
    void invert(int& flag);
    bool runPlaylistCommand(int code);

    Targets m_;
};
