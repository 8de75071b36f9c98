#include "player/frmRondel.h"

#include "platform/AppPaths.h"
#include "platform/RunValues.h"
#include "platform/Services.h"
#include "platform/gui/TwipScale.h"
#include "player/AccessoryWindows.h"
#include "player/Commands.h"
#include "player/CoverArt.h"
#include "player/Mpris.h"
#include "player/PlaybackClock.h"
#include "player/PlaybackEngine.h"
#include "player/Playlist.h"
#include "player/Schedule.h"
#include "player/accessories/PlayerLink.h"
#include "player/core/PlayerSettings.h"
#include "player/core/modCommon.h"
#include "player/frmIcon.h"
#include "player/skin/ButtonInput.h"
#include "player/skin/Displays.h"
#include "player/skin/Placement.h"
#include "player/skin/PlayerFace.h"
#include "player/skin/SkinLoader.h"
#include "player/skin/Sliders.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <cmath>

namespace {
const QString kTitle = QStringLiteral("Cantabox");
}

/// What the accessory windows see of the player.
class frmRondel::Link : public PlayerLink {
public:
    explicit Link(frmRondel& player) : m_player(player) {}

    QString songPath() const override { return m_player.m_playback.SongPath; }
    id3v1::TrackTag trackTag() const override { return m_player.m_playback.TrackTag; }
    QIcon playerIcon() const override { return m_player.windowIcon(); }
    QString lastCover() const override { return m_player.coverArt().LastCover; }
    QStringList onOffList() const override { return m_player.schedule().AutoList; }
    void setOnOffList(const QStringList& entries) override { m_player.schedule().AutoList = entries; }
    QString skinInfo() const override { return m_player.skin().SkinInfo; }
    void selectSkin() override { m_player.SelectSkin(); }
    void restoreOnTop() override { SetOnTop(&m_player, playerSettings().WinOnTop); }
    void playPlaylist(const QString& file) override {
        m_player.PlClear();
        m_player.PlRead(file);
        m_player.PlayIt();
    }

private:
    frmRondel& m_player;
};

frmRondel::frmRondel(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmRondel"));
    setWindowTitle(QStringLiteral("Rondel"));
    m_face = std::make_unique<PlayerFace>(*this);
    const TwipScale scale = TwipScale::of(this);
    m_face->TwipX = scale.x;
    m_face->TwipY = scale.y;

    m_displays = std::make_unique<Displays>(*m_face, m_playback);
    m_sliders = std::make_unique<Sliders>(*m_face);
    m_placement = std::make_unique<Placement>(*m_face);
    m_buttonInput = std::make_unique<ButtonInput>(*m_face, *m_sliders, *m_placement);
    m_link = std::make_unique<Link>(*this);
    m_accessories = std::make_unique<AccessoryWindows>(*this, *m_link);
    m_coverArt = std::make_unique<CoverArt>(*m_face->iCover, *m_accessories);
    m_playlist = std::make_unique<Playlist>(*m_face, m_playback, *m_coverArt);
    m_engine = std::make_unique<PlaybackEngine>(m_playback, *m_face, *m_playlist, *m_coverArt, *m_displays,
                                                *m_sliders);
    m_clock =
        std::make_unique<PlaybackClock>(m_playback, *m_face, *m_engine, *m_playlist, *m_displays, *m_sliders);
    m_skinLoader = std::make_unique<SkinLoader>(*m_face, *m_displays, *m_engine->Timer1);
    m_commands = std::make_unique<Commands>(Commands::Targets{
        *m_face, m_playback, *m_engine, *m_playlist, *m_skinLoader, *m_sliders, *m_displays, *m_accessories});
    m_schedule = std::make_unique<Schedule>(m_playback, *m_face, *m_engine, *m_displays, *m_sliders);
    connectParts();
}

frmRondel::~frmRondel() = default;

// What the face's parts ask for, the player does.
void frmRondel::connectParts() {
    connect(m_buttonInput.get(), &ButtonInput::commandIssued, this, &frmRondel::DoIt);
    connect(m_buttonInput.get(), &ButtonInput::popupMenuAsked, this, &frmRondel::ShowPopupMenu);
    connect(m_buttonInput.get(), &ButtonInput::timeDisplayClicked, this,
            [this] { m_playback.TimeFlag = m_playback.TimeFlag ? 0 : -1; });
    connect(m_sliders.get(), &Sliders::positionChosen, this,
            [this](double fraction) { PlayFrom(qint32(std::floor(fraction * m_playback.SongLen))); });
    connect(m_playlist.get(), &Playlist::playRequested, this, &frmRondel::PlayIt);
    connect(m_playlist.get(), &Playlist::keyTyped, this, &frmRondel::Form_KeyPress);
}

SkinRecords& frmRondel::skin() const {
    return m_face->skin;
}

void frmRondel::Form_Load() {
    if (m_formLoaded)
        return;
    m_formLoaded = true;
    PlayerSettings& settings = playerSettings();
    m_schedule->Timer2->start();

    // Settings.
    Prg = QString::fromLatin1(PlayerSettings::kApp);
    Sect = QString::fromLatin1(PlayerSettings::kSection);
    settings.read();

    // The stored position. A value outside the 16-bit range is ignored: the
    // window keeps its position on that axis.
    const double twipX = m_face->TwipX;
    const double twipY = m_face->TwipY;
    const QPoint before = pos();
    const QString storedX = PlayerSettings::get(QStringLiteral("X"));
    const QString storedY = PlayerSettings::get(QStringLiteral("Y"));
    const int x = toInt16(storedX).value_or(int(before.x() * twipX));
    const int y = toInt16(storedY).value_or(int(before.y() * twipY));
    const bool storedPlace = !storedX.isEmpty() || !storedY.isEmpty();
    if (storedPlace)
        move(qRound(x / twipX), qRound(y / twipY));

    // The skin chosen last, else the default one. A first start has chosen
    // no skin: the default is no fallback worth a message.
    if (!settings.Skin.isEmpty() && !modCommon::FileExists(settings.Skin)) {
        const QString stored = settings.Skin;
        settings.Skin.clear();
        services().dialogs->message(QStringLiteral("Previously selected skin not found (") + stored +
                                        QStringLiteral(")! Using default"),
                                    kTitle, Dialogs::Icon::None, Dialogs::Buttons::Ok);
    }
    if (settings.Skin.isEmpty())
        settings.Skin = AppPaths::file(QStringLiteral("default.skin"));

    // Nothing plays yet.
    PlaybackState& p = m_playback;
    p.PlayUnit = 0;
    p.TNum = 1;
    m_displays->ScrollStart = 1;
    p.Intro = p.STP = p.Repeat = p.Playing = p.Paused = 0;

    services().random->randomize();

    // The displays, the skin and the on/off list.
    ClearInf();
    // A place the user asked to keep wins over the skin's placement code.
    m_skinLoader->LoadSkin(settings.Skin, true, storedPlace && settings.WinSavePos == 1);
    ReadAutoList();
    MakeDayStr();

    // A window started hidden: the tray icon brings it back.
    if (settings.StartMin == 1) {
        m_keepHiddenOnce = true;
        hide();
    }
    LoadTrayIcon();
    // On the session bus for the desktop's media controls, where there is one.
    m_mpris = std::make_unique<Mpris>(*this);

    startPlaylist();

    // The clock, and playing when the settings ask for it.
    m_engine->Timer1->start();
    if (settings.AutoPlay == 1)
        PlayIt();
}

// The start playlist: the command line wins over the start mode.
void frmRondel::startPlaylist() {
    const PlayerSettings& settings = playerSettings();
    const QString commandLine = runValues().CommandLine;
    if (!commandLine.isEmpty()) {
        addCommandLineEntry(commandLine);
        m_playback.TNum = 1;
        return;
    }
    switch (settings.StartMd) {
    case 1: {
        // Every failure is silent here: no list, no cover, an empty playlist.
        const QString lastList = AppPaths::file(QStringLiteral("playlist.m3u"));
        if (modCommon::FileExists(lastList)) {
            PlRead(lastList);
            m_playback.TNum =
                toInt16(PlayerSettings::get(QStringLiteral("LastTrack"), QStringLiteral("0"))).value_or(0);
        }
        const QString cover = PlayerSettings::get(QStringLiteral("LastCover"));
        if (!cover.isEmpty()) {
            LoadCover(cover);
            m_coverArt->PLCover = cover;
        }
        break;
    }
    case 2: {
        Playlist& list = *m_playlist;
        list.AddPath = settings.StartFile;
        list.AddName = settings.StartFile;
        list.AddTitle = modCommon::FriendlyName(settings.StartFile, settings.FriendlyNames);
        list.PlAddEntry();
        break;
    }
    default:
        break;
    }
}

void frmRondel::addCommandLineEntry(const QString& text) {
    // A relative name is stored in full, so that the next start, from
    // whatever folder, still finds it.
    const QFileInfo named(text);
    Playlist& list = *m_playlist;
    list.AddPath = named.exists() && named.isRelative() ? named.absoluteFilePath() : text;
    list.AddName = QStringLiteral("Commandline");
    list.AddTitle = modCommon::FriendlyName(list.AddPath, playerSettings().FriendlyNames);
    list.PlAddEntry();
}

void frmRondel::addCommandLineEntries(const QStringList& names, bool turnToThem) {
    const int before = m_playlist->count();
    for (const QString& name : names) {
        if (!name.isEmpty())
            addCommandLineEntry(name);
    }
    // What plays goes on; an idle player turns to what was just opened.
    if (!turnToThem || m_playback.Playing != 0 || m_playlist->count() == before)
        return;
    m_playback.TNum = before + 1;
    m_playlist->selectEntry(before);
    if (playerSettings().AutoPlay == 1)
        PlayIt();
}

void frmRondel::Form_Unload() {
    if (!m_formLoaded || m_formUnloaded)
        return;
    m_formUnloaded = true;
    m_engine->Timer1->stop();
    m_schedule->Timer2->stop();
    // Both media units let go of their files.
    for (auto& unit : m_engine->MMControl)
        unit->close();
    const PlayerSettings& settings = playerSettings();
    settings.write();
    if (settings.WinSavePos == 1) {
        PlayerSettings::put(QStringLiteral("X"), QString::number(qRound(pos().x() * m_face->TwipX)));
        PlayerSettings::put(QStringLiteral("Y"), QString::number(qRound(pos().y() * m_face->TwipY)));
    }
    // The on/off list, the last track and cover, the playlist, the tray icon.
    WriteAutoList();
    PlayerSettings::put(QStringLiteral("LastCover"), m_coverArt->LastCover);
    PlayerSettings::put(QStringLiteral("LastTrack"), PlayerSettings::intText(m_playback.TNum, true));
    WritePL(AppPaths::file(QStringLiteral("playlist.m3u")));
    UnloadTrayIcon();
    m_mpris.reset();
}

// --- playlist and covers ---
void frmRondel::PlAddEntry() {
    m_playlist->PlAddEntry();
}
void frmRondel::PlAddEntry(const QString& name, const QString& path, const QString& title) {
    m_playlist->PlAddEntry(name, path, title);
}
void frmRondel::AskMediaFile() {
    m_playlist->AskMediaFile();
}
void frmRondel::AddFromDir() {
    m_playlist->AddFromDir();
}
void frmRondel::PlRemoveAt(int index) {
    m_playlist->PlRemoveAt(index);
}
void frmRondel::PlRemoveSelected() {
    m_playlist->PlRemoveSelected();
}
void frmRondel::PlMoveEntry(int direction) {
    m_playlist->PlMoveEntry(direction);
}
void frmRondel::PlClear() {
    m_playlist->PlClear();
}
void frmRondel::PlShowCount() {
    m_playlist->PlShowCount();
}
void frmRondel::PlRead(const QString& file) {
    m_playlist->PlRead(file);
}
void frmRondel::PlLoad() {
    m_playlist->PlLoad();
}
void frmRondel::PlSave() {
    m_playlist->PlSave();
}
bool frmRondel::WritePL(const QString& target) {
    return m_playlist->WritePL(target);
}
void frmRondel::GetMP3Info() {
    m_engine->GetMP3Info();
}
void frmRondel::LoadCover(const QString& cover) {
    m_coverArt->LoadCover(cover);
}
void frmRondel::LoadTagCover(const QString& folder, const QString& artist, const QString& album) {
    m_coverArt->LoadTagCover(folder, artist, album);
}
void frmRondel::SelectCover() {
    m_coverArt->SelectCover();
}

// --- playback, commands, clock, buttons, sliders ---
void frmRondel::PlayIt() {
    m_engine->PlayIt();
}
void frmRondel::StopIt() {
    m_engine->StopIt();
}
void frmRondel::PauseIt() {
    m_engine->PauseIt();
}
void frmRondel::PlayPause() {
    m_engine->PlayPause();
}
void frmRondel::PlayFrom(qint32 position) {
    m_engine->PlayFrom(position);
}
void frmRondel::Reverse() {
    m_engine->Reverse();
}
void frmRondel::Forward() {
    m_engine->Forward();
}
void frmRondel::NextTrack() {
    m_engine->NextTrack();
}
void frmRondel::PrevTrack() {
    m_engine->PrevTrack();
}
void frmRondel::ClearInf() {
    m_engine->ClearInf();
}
void frmRondel::DoIt(int code) {
    m_commands->DoIt(code);
    // The desktop's media controls show what the command changed (a close
    // has already taken the player off the bus).
    if (m_mpris)
        m_mpris->refresh();
}
void frmRondel::Timer1_Timer() {
    m_clock->Timer1_Timer();
}
void frmRondel::ButtonDown(int index) {
    m_buttonInput->ButtonDown(index);
}
void frmRondel::ButtonRelease(int index) {
    m_buttonInput->ButtonRelease(index);
}
void frmRondel::Form_KeyPress(int keyAscii) {
    m_buttonInput->Form_KeyPress(keyAscii);
}
void frmRondel::SetSlider(int index, double value) {
    m_sliders->SetSlider(index, value);
}
void frmRondel::ApplySlider(int index, double value) {
    m_sliders->ApplySlider(index, value);
}
double frmRondel::GetVolume() const {
    return m_sliders->GetVolume();
}
void frmRondel::SetVolume(double value) {
    m_sliders->SetVolume(value);
}

// --- schedule, placement, accessories ---
void frmRondel::ReadAutoList() {
    m_schedule->ReadAutoList();
}
void frmRondel::WriteAutoList() {
    m_schedule->WriteAutoList();
}
void frmRondel::MakeDayStr() {
    m_schedule->MakeDayStr();
}
void frmRondel::SetOnTop(QWidget* window, int onTop) {
    Placement::SetOnTop(window, onTop);
}
QRect frmRondel::GetWorkArea() const {
    return m_placement->GetWorkArea();
}
void frmRondel::SnapToEdge(QWidget* window) {
    m_placement->SnapToEdge(window);
}
void frmRondel::ShowPrefs() {
    m_accessories->ShowPrefs();
}
void frmRondel::ShowMixer() {
    m_accessories->ShowMixer();
}
void frmRondel::ShowVisSelect() {
    m_accessories->ShowVisSelect();
}

void frmRondel::LoadTrayIcon() {
    if (TrayIcon)
        return;
    TrayIcon = new frmIcon(*this);
    connect(TrayIcon, &frmIcon::commandChosen, this, &frmRondel::DoIt);
}

void frmRondel::UnloadTrayIcon() {
    if (!TrayIcon)
        return;
    frmIcon* icon = TrayIcon;
    TrayIcon = nullptr;
    // The close may come from the icon's own menu ("&Close"): the window
    // goes once that handler has returned.
    icon->Form_Unload();
    icon->deleteLater();
}

void frmRondel::ShowPopupMenu(const QPoint& globalPos) {
    LoadTrayIcon();
    TrayIcon->PopupAt(globalPos);
}

// --- skin and displays ---
void frmRondel::LoadSkin(const QString& name, bool atStart) {
    m_skinLoader->LoadSkin(name, atStart);
}
void frmRondel::SelectSkin() {
    m_skinLoader->SelectSkin();
}
void frmRondel::SetDD(int index, const QVariant& value) {
    m_displays->SetDD(index, value);
}
void frmRondel::ShowLights() {
    m_displays->ShowLights();
}
void frmRondel::Form_Paint() {
    m_displays->Form_Paint();
}

void frmRondel::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.fillRect(event->rect(), Qt::black);
    // The whole face is drawn through the clip of what needs painting, so
    // that at a fractional scale every part of it is scaled the same way and
    // a repainted display shows no seam against what stayed.
    painter.setClipRegion(event->region());
    if (!m_face->Surface.isNull())
        painter.drawPixmap(0, 0, m_face->Surface);
}

void frmRondel::closeEvent(QCloseEvent* event) {
    Form_Unload();
    QWidget::closeEvent(event);
}

void frmRondel::dragEnterEvent(QDragEnterEvent* event) {
    m_playlist->dragEnter(event);
}

void frmRondel::dropEvent(QDropEvent* event) {
    m_playlist->drop(event);
}

void frmRondel::setVisible(bool visible) {
    if (visible && m_keepHiddenOnce) {
        m_keepHiddenOnce = false;
        return;
    }
    QWidget::setVisible(visible);
}
