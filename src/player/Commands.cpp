#include "player/Commands.h"

#include "platform/gui/WindowRegistry.h"
#include "player/PlaybackEngine.h"
#include "player/accessories/frmAlbum.h"
#include "player/accessories/frmInfo.h"
#include "player/core/PlayerSlots.h"
#include "player/frmRondel.h"
#include "player/skin/core/SkinRecords.h"

#include <QLabel>
#include <cmath>

Commands::Commands(frmRondel& player) : m_player(player) {}

int& Commands::savedVolume() {
    static int volume = 0;
    return volume;
}

void Commands::DoIt(int code) {
    frmRondel& p = m_player;
    if (runPlaylistCommand(code))
        return;
    switch (code) {
    case Cmd::Close:
        p.close();
        break;
    case Cmd::Hide:
        p.hide();
        break;
    case Cmd::HalfSize:
        ToggleHalfSize();
        break;
    case Cmd::SmallSize:
        ToggleSmallSize();
        break;
    case Cmd::Prefs:
        p.ShowPrefs();
        break;
    case Cmd::SelectSkin:
        p.SelectSkin();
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
        p.StopIt();
        break;
    case Cmd::Pause:
        p.PauseIt();
        break;
    case Cmd::Play:
        p.PlayIt();
        break;
    case Cmd::OpenAndPlay:
        OpenAndPlay();
        break;
    case Cmd::Previous:
        p.PrevTrack();
        break;
    case Cmd::Next:
        p.NextTrack();
        break;
    case Cmd::Info:
        ShowInfo();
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
        p.ShowMixer();
        break;
    case Cmd::RepeatAB:
        RepeatAB();
        break;
    case Cmd::SetRepeatB:
        SetRepeatB();
        break;
    case Cmd::Reverse:
        p.Reverse();
        break;
    case Cmd::Forward:
        p.Forward();
        break;
    case Cmd::AlbumWindow:
        ToggleAlbumWindow();
        break;
    case Cmd::VisualSelector:
        p.ShowVisSelect();
        break;
    case Cmd::PlayPause:
        p.PlayPause();
        break;
    case Cmd::SkinLink1:
        p.LoadSkin(p.SkinLink1, false);
        break;
    case Cmd::SkinLink2:
        p.LoadSkin(p.SkinLink2, false);
        break;
    default:
        break;
    }
}

bool Commands::runPlaylistCommand(int code) {
    frmRondel& p = m_player;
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
    const WindowSize& size = m_player.skin().WinSize[sizeNumber];
    m_player.resize(qRound(size.width / m_player.TwipX), qRound(size.height / m_player.TwipY));
}

void Commands::ToggleHalfSize() {
    m_player.HFlag = 1 - m_player.HFlag;
    if (m_player.Small == 0)
        giveSize(m_player.HFlag);
}

void Commands::ToggleSmallSize() {
    m_player.Small = 1 - m_player.Small;
    giveSize(m_player.Small == 1 ? 2 : m_player.HFlag);
}

void Commands::OpenAndPlay() {
    frmRondel& p = m_player;
    p.AskMediaFile();
    if (p.AddName.isEmpty())
        return;
    p.PlClear();
    p.PlAddEntry();
    p.TNum = 1;
    p.PlayIt();
}

void Commands::invert(int& flag) {
    flag = flag ? 0 : -1;
    m_player.ShowLights();
}

void Commands::ToggleIntro() {
    invert(m_player.Intro);
}
void Commands::ToggleStopAfterTrack() {
    invert(m_player.STP);
}
void Commands::ToggleRepeat() {
    invert(m_player.Repeat);
}

void Commands::ToggleShuffle() {
    m_player.Random = m_player.Shuffle ? 0 : -1;
    invert(m_player.Shuffle);
}

void Commands::RepeatAB() {
    frmRondel& p = m_player;
    if (!p.Btn[Cmd::SetRepeatB]->isHidden()) {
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
    p.ShowLights();
}

void Commands::SetRepeatB() {
    m_player.RptB = m_player.Elapsed;
    m_player.ShowLights();
}

void Commands::ChangeVolume(int step) {
    if (m_player.Mute)
        ToggleMute();
    const double volume = std::clamp(m_player.GetVolume() + step / 100.0, 0.0, 1.0);
    m_player.SetSlider(kSliderVolume, volume);
    m_player.ApplySlider(kSliderVolume, volume);
}

void Commands::VolumeUp() {
    ChangeVolume(5);
}
void Commands::VolumeDown() {
    ChangeVolume(-5);
}

void Commands::ToggleMute() {
    frmRondel& p = m_player;
    if (p.Mute) {
        p.Mute = 0;
        ChangeVolume(savedVolume());
        return;
    }
    // A hair above the product, so 0.57 counts as 57 and not 56.
    savedVolume() = int(std::floor(p.GetVolume() * 100.0 + 1e-9));
    ChangeVolume(-100);
    p.Mute = -1;
}

void Commands::ToggleAlbumWindow() {
    if (frmAlbum* album = windows().find<frmAlbum>(); album && album->isVisible()) {
        album->hide();
        return;
    }
    frmAlbum* album = windows().window<frmAlbum>();
    album->show();
    album->raise();
}

void Commands::ShowInfo() {
    frmInfo* info = windows().window<frmInfo>();
    info->show();
    info->raise();
    info->activateWindow();
}

void frmRondel::DoIt(int code) {
    commands().DoIt(code);
}
