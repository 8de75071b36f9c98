#include "player/Commands.h"

#include "platform/gui/WindowRegistry.h"
#include "player/PlaybackEngine.h"
#include "player/accessories/frmAlbum.h"
#include "player/accessories/frmInfo.h"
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
    case 1:
        p.close();
        break;
    case 2:
        p.hide();
        break;
    case 3:
        ToggleHalfSize();
        break;
    case 4:
        ToggleSmallSize();
        break;
    case 5:
        p.ShowPrefs();
        break;
    case 6:
        p.SelectSkin();
        break;
    case 7:
        VolumeDown();
        break;
    case 8:
        VolumeUp();
        break;
    case 9:
        ToggleMute();
        break;
    case 10:
        p.StopIt();
        break;
    case 11:
        p.PauseIt();
        break;
    case 12:
        p.PlayIt();
        break;
    case 13:
        OpenAndPlay();
        break;
    case 14:
        p.PrevTrack();
        break;
    case 15:
        p.NextTrack();
        break;
    case 16:
        ShowInfo();
        break;
    case 25:
        ToggleIntro();
        break;
    case 26:
        ToggleStopAfterTrack();
        break;
    case 27:
        ToggleRepeat();
        break;
    case 28:
        ToggleShuffle();
        break;
    case 29:
        p.ShowMixer();
        break;
    case 30:
        RepeatAB();
        break;
    case 31:
        SetRepeatB();
        break;
    case 32:
        p.Reverse();
        break;
    case 33:
        p.Forward();
        break;
    case 34:
        ToggleAlbumWindow();
        break;
    case 35:
        p.ShowVisSelect();
        break;
    case 36:
        p.PlayPause();
        break;
    case 49:
        p.LoadSkin(p.SkinLink1, false);
        break;
    case 50:
        p.LoadSkin(p.SkinLink2, false);
        break;
    default:
        break;
    }
}

bool Commands::runPlaylistCommand(int code) {
    frmRondel& p = m_player;
    switch (code) {
    case 17:
        p.PlRemoveSelected();
        return true;
    case 18:
        p.PlMoveEntry(+1);
        return true;
    case 19:
        p.PlMoveEntry(-1);
        return true;
    case 20:
        p.PlClear();
        return true;
    case 21:
        p.PlLoad();
        return true;
    case 22:
        p.PlSave();
        return true;
    case 23:
        p.AskMediaFile();
        if (!p.AddName.isEmpty())
            p.PlAddEntry();
        return true;
    case 24:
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
    if (!p.Btn[31]->isHidden()) {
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
    m_player.SetSlider(2, volume);
    m_player.ApplySlider(2, volume);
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
