#include "player/Commands.h"

#include "player/AccessoryWindows.h"
#include "player/PlaybackEngine.h"
#include "player/Playlist.h"
#include "player/core/PlaybackState.h"
#include "player/core/PlayerSlots.h"
#include "player/skin/Displays.h"
#include "player/skin/PlayerFace.h"
#include "player/skin/SkinLoader.h"
#include "player/skin/Sliders.h"

#include <QLabel>
#include <QWidget>
#include <cmath>

Commands::Commands(const Targets& targets) : m_(targets) {}

int& Commands::savedVolume() {
    static int volume = 0;
    return volume;
}

void Commands::DoIt(int code) {
    if (runPlaylistCommand(code))
        return;
    switch (code) {
    case Cmd::Close:
        m_.face.window.close();
        break;
    case Cmd::Hide:
        m_.face.window.hide();
        break;
    case Cmd::HalfSize:
        ToggleHalfSize();
        break;
    case Cmd::SmallSize:
        ToggleSmallSize();
        break;
    case Cmd::Prefs:
        m_.accessories.ShowPrefs();
        break;
    case Cmd::SelectSkin:
        m_.skinLoader.SelectSkin();
        break;
    case Cmd::VolumeDown:
        VolumeDown();
        break;
    case Cmd::VolumeUp:
        VolumeUp();
        break;
    case Cmd::Mute:
        ToggleMute();
        break;
    case Cmd::Stop:
        m_.engine.StopIt();
        break;
    case Cmd::Pause:
        m_.engine.PauseIt();
        break;
    case Cmd::Play:
        m_.engine.PlayIt();
        break;
    case Cmd::OpenAndPlay:
        OpenAndPlay();
        break;
    case Cmd::Previous:
        m_.engine.PrevTrack();
        break;
    case Cmd::Next:
        m_.engine.NextTrack();
        break;
    case Cmd::Info:
        m_.accessories.ShowInfo();
        break;
    case Cmd::Intro:
        ToggleIntro();
        break;
    case Cmd::StopAfterTrack:
        ToggleStopAfterTrack();
        break;
    case Cmd::Repeat:
        ToggleRepeat();
        break;
    case Cmd::Shuffle:
        ToggleShuffle();
        break;
    case Cmd::Mixer:
        m_.accessories.ShowMixer();
        break;
    case Cmd::RepeatAB:
        RepeatAB();
        break;
    case Cmd::SetRepeatB:
        SetRepeatB();
        break;
    case Cmd::Reverse:
        m_.engine.Reverse();
        break;
    case Cmd::Forward:
        m_.engine.Forward();
        break;
    case Cmd::AlbumWindow:
        m_.accessories.ToggleAlbumWindow();
        break;
    case Cmd::VisualSelector:
        m_.accessories.ShowVisSelect();
        break;
    case Cmd::PlayPause:
        m_.engine.PlayPause();
        break;
    case Cmd::SkinLink1:
        m_.skinLoader.LoadSkin(m_.face.skin.SkinLink1, false);
        break;
    case Cmd::SkinLink2:
        m_.skinLoader.LoadSkin(m_.face.skin.SkinLink2, false);
        break;
    default:
        break;
    }
}

bool Commands::runPlaylistCommand(int code) {
    Playlist& p = m_.playlist;
    switch (code) {
    case Cmd::RemoveSelected:
        p.PlRemoveSelected();
        return true;
    case Cmd::MoveDown:
        p.PlMoveEntry(+1);
        return true;
    case Cmd::MoveUp:
        p.PlMoveEntry(-1);
        return true;
    case Cmd::ClearPlaylist:
        p.PlClear();
        return true;
    case Cmd::LoadPlaylist:
        p.PlLoad();
        return true;
    case Cmd::SavePlaylist:
        p.PlSave();
        return true;
    case Cmd::AddFile:
        p.AskMediaFile();
        if (!p.AddName.isEmpty())
            p.PlAddEntry();
        return true;
    case Cmd::AddFolder:
        p.AddFromDir();
        return true;
    default:
        return false;
    }
}

void Commands::giveSize(int sizeNumber) {
    const PlayerFace& face = m_.face;
    const WindowSize& size = face.skin.WinSize[sizeNumber];
    face.window.resize(qRound(size.width / face.TwipX), qRound(size.height / face.TwipY));
}

void Commands::ToggleHalfSize() {
    m_.face.HFlag = 1 - m_.face.HFlag;
    if (m_.face.Small == 0)
        giveSize(m_.face.HFlag);
}

void Commands::ToggleSmallSize() {
    m_.face.Small = 1 - m_.face.Small;
    giveSize(m_.face.Small == 1 ? 2 : m_.face.HFlag);
}

void Commands::OpenAndPlay() {
    Playlist& playlist = m_.playlist;
    playlist.AskMediaFile();
    if (playlist.AddName.isEmpty())
        return;
    playlist.PlClear();
    playlist.PlAddEntry();
    m_.playback.TNum = 1;
    m_.engine.PlayIt();
}

void Commands::invert(int& flag) {
    flag = flag ? 0 : -1;
    m_.displays.ShowLights();
}

void Commands::ToggleIntro() {
    invert(m_.playback.Intro);
}
void Commands::ToggleStopAfterTrack() {
    invert(m_.playback.STP);
}
void Commands::ToggleRepeat() {
    invert(m_.playback.Repeat);
}

void Commands::ToggleShuffle() {
    m_.playback.Random = m_.playback.Shuffle ? 0 : -1;
    invert(m_.playback.Shuffle);
}

void Commands::RepeatAB() {
    PlaybackState& p = m_.playback;
    if (!m_.face.Btn[Cmd::SetRepeatB]->isHidden()) {
        p.RptA = p.Elapsed;
        p.RptB = 0;
    } else if (p.RptA > 0 && p.RptB == 0) {
        SetRepeatB();
    } else if (p.RptA > 0 && p.RptB > 0) {
        p.RptA = 0;
        p.RptB = 0;
    } else {
        p.RptA = p.Elapsed;
        p.RptB = 0;
    }
    m_.displays.ShowLights();
}

void Commands::SetRepeatB() {
    m_.playback.RptB = m_.playback.Elapsed;
    m_.displays.ShowLights();
}

void Commands::ChangeVolume(int step) {
    if (m_.playback.Mute)
        ToggleMute();
    const double volume = std::clamp(m_.sliders.GetVolume() + step / 100.0, 0.0, 1.0);
    m_.sliders.SetSlider(kSliderVolume, volume);
    m_.sliders.ApplySlider(kSliderVolume, volume);
}

void Commands::VolumeUp() {
    ChangeVolume(5);
}
void Commands::VolumeDown() {
    ChangeVolume(-5);
}

void Commands::ToggleMute() {
    PlaybackState& p = m_.playback;
    if (p.Mute) {
        p.Mute = 0;
        ChangeVolume(savedVolume());
        return;
    }
    // A hair above the product, so 0.57 counts as 57 and not 56.
    savedVolume() = int(std::floor(m_.sliders.GetVolume() * 100.0 + 1e-9));
    ChangeVolume(-100);
    p.Mute = -1;
}
