#include "player/frmRondel.h"

#include "platform/AppPaths.h"
#include "platform/RunValues.h"
#include "platform/Services.h"
#include "platform/gui/TwipScale.h"
#include "player/Commands.h"
#include "player/CoverArt.h"
#include "player/PlaybackClock.h"
#include "player/PlaybackEngine.h"
#include "player/Playlist.h"
#include "player/Schedule.h"
#include "player/core/PlayerSettings.h"
#include "player/core/PlayerSlots.h"
#include "player/core/modCommon.h"
#include "player/skin/ButtonInput.h"
#include "player/skin/Displays.h"
#include "player/skin/IndicatorShape.h"
#include "player/skin/Placement.h"
#include "player/skin/SkinLoader.h"
#include "player/skin/Sliders.h"
#include "player/skin/core/SkinRecords.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace {
const QString kTitle = QStringLiteral("Cantabox");
}

frmRondel::frmRondel(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_skin(std::make_unique<SkinRecords>()),
      m_playlist(std::make_unique<Playlist>(*this)), m_coverArt(std::make_unique<CoverArt>(*this)),
      m_engine(std::make_unique<PlaybackEngine>(*this)), m_clock(std::make_unique<PlaybackClock>(*this)),
      m_commands(std::make_unique<Commands>(*this)), m_schedule(std::make_unique<Schedule>(*this)),
      m_skinLoader(std::make_unique<SkinLoader>(*this)), m_displays(std::make_unique<Displays>(*this)),
      m_buttonInput(std::make_unique<ButtonInput>(*this)), m_sliders(std::make_unique<Sliders>(*this)),
      m_placement(std::make_unique<Placement>(*this)) {
    setObjectName(QStringLiteral("frmRondel"));
    setWindowTitle(QStringLiteral("Rondel"));
    // The screen's twips per pixel.
    const TwipScale scale = TwipScale::of(this);
    TwipX = scale.x;
    TwipY = scale.y;
    createElementPools();
    playlist().attach();

    for (auto& unit : MMControl)
        unit = services().mediaUnits->create();
    engine().attachUnits();
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(200);
}

frmRondel::~frmRondel() = default;

// The controls every skin places. They stay hidden until a skin
// shows them.
void frmRondel::createElementPools() {
    const auto name = [](const char* prefix, int n) {
        return QStringLiteral("%1_%2").arg(QLatin1String(prefix)).arg(n);
    };
    for (int n = 1; n < int(Btn.size()); ++n) {
        Btn[n] = new QLabel(this);
        Btn[n]->setObjectName(name("Btn", n));
    }
    for (int n = 1; n < int(Lbl.size()); ++n) {
        Lbl[n] = new QLabel(this);
        Lbl[n]->setObjectName(name("Lbl", n));
    }
    Lbl[kLblPlayTime]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (int n = 1; n < int(Ind.size()); ++n) {
        Ind[n] = new IndicatorShape(this);
        Ind[n]->setObjectName(name("Ind", n));
    }
    Img1 = new QLabel(this);
    Img1->setObjectName(QStringLiteral("Img_1"));
    for (int n = 1; n < int(Dig.size()); ++n) {
        Dig[n] = new QLabel(this);
        Dig[n]->setObjectName(name("Dig", n));
    }
    for (int n = 1; n < int(iSlider.size()); ++n) {
        iSlider[n] = new QLabel(this);
        iSlider[n]->setObjectName(name("iSlider", n));
    }
    iCover = new QLabel(this);
    iCover->setObjectName(QStringLiteral("iCover"));
    iCover->setScaledContents(true);
    PlNames = new QListWidget(this);
    PlNames->setObjectName(QStringLiteral("PlNames"));
    PlNames->setFrameShape(QFrame::NoFrame);

    for (QLabel* label : Btn)
        if (label)
            label->hide();
    for (QLabel* label : Lbl)
        if (label)
            label->hide();
    for (QWidget* light : Ind)
        if (light)
            light->hide();
    for (QLabel* display : Dig)
        if (display)
            display->hide();
    for (QLabel* slider : iSlider)
        if (slider)
            slider->hide();
    Img1->hide();
    iCover->hide();
    PlNames->hide();
}

void frmRondel::Form_Load() {
    if (m_formLoaded)
        return;
    m_formLoaded = true;
    PlayerSettings& settings = playerSettings();
    Timer2->start();

    // Settings.
    Prg = QString::fromLatin1(PlayerSettings::kApp);
    Sect = QString::fromLatin1(PlayerSettings::kSection);
    settings.read();

    // The stored position. A value outside the 16-bit range is ignored: the
    // window keeps its position on that axis.
    const QPoint before = pos();
    const QString storedX = PlayerSettings::get(QStringLiteral("X"));
    const QString storedY = PlayerSettings::get(QStringLiteral("Y"));
    const int x = toInt16(storedX).value_or(int(before.x() * TwipX));
    const int y = toInt16(storedY).value_or(int(before.y() * TwipY));
    const bool storedPlace = !storedX.isEmpty() || !storedY.isEmpty();
    if (storedPlace)
        move(qRound(x / TwipX), qRound(y / TwipY));

    // The skin chosen last, else the default one. A first start has chosen no skin: the default is no
    // fallback worth a message.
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
    PlayUnit = 0;
    TNum = 1;
    ScrollStart = 1;
    Intro = STP = Repeat = Playing = Paused = 0;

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

    startPlaylist();

    // The clock, and playing when the settings ask for it.
    Timer1->start();
    if (settings.AutoPlay == 1)
        PlayIt();
}

// The start playlist: the command line wins over the start mode.
void frmRondel::startPlaylist() {
    const PlayerSettings& settings = playerSettings();
    const QString commandLine = runValues().CommandLine;
    if (!commandLine.isEmpty()) {
        // A relative name is stored in full, so that the next start, from
        // whatever folder, still finds it.
        const QFileInfo named(commandLine);
        AddPath = named.exists() && named.isRelative() ? named.absoluteFilePath() : commandLine;
        AddName = QStringLiteral("Commandline");
        AddTitle = modCommon::FriendlyName(AddPath, settings.FriendlyNames);
        PlAddEntry();
        TNum = 1;
        return;
    }
    switch (settings.StartMd) {
    case 1: {
        // Every failure is silent here: no list, no cover, an empty playlist.
        const QString lastList = AppPaths::file(QStringLiteral("playlist.m3u"));
        if (modCommon::FileExists(lastList)) {
            PlRead(lastList);
            TNum = toInt16(PlayerSettings::get(QStringLiteral("LastTrack"), QStringLiteral("0"))).value_or(0);
        }
        const QString cover = PlayerSettings::get(QStringLiteral("LastCover"));
        if (!cover.isEmpty()) {
            LoadCover(cover);
            PLCover = cover;
        }
        break;
    }
    case 2:
        AddPath = settings.StartFile;
        AddName = settings.StartFile;
        AddTitle = modCommon::FriendlyName(settings.StartFile, settings.FriendlyNames);
        PlAddEntry();
        break;
    default:
        break;
    }
}

void frmRondel::Form_Unload() {
    if (!m_formLoaded || m_formUnloaded)
        return;
    m_formUnloaded = true;
    Timer1->stop();
    Timer2->stop();
    // Both media units let go of their files.
    for (auto& unit : MMControl)
        unit->close();
    const PlayerSettings& settings = playerSettings();
    settings.write();
    if (settings.WinSavePos == 1) {
        PlayerSettings::put(QStringLiteral("X"), QString::number(qRound(pos().x() * TwipX)));
        PlayerSettings::put(QStringLiteral("Y"), QString::number(qRound(pos().y() * TwipY)));
    }
    // The on/off list, the last track and cover, the playlist, the tray icon.
    WriteAutoList();
    PlayerSettings::put(QStringLiteral("LastCover"), LastCover);
    PlayerSettings::put(QStringLiteral("LastTrack"), PlayerSettings::intText(TNum, true));
    WritePL(AppPaths::file(QStringLiteral("playlist.m3u")));
    UnloadTrayIcon();
}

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
    if (Surface.isNull()) {
        painter.fillRect(event->rect(), Qt::black);
        return;
    }
    painter.fillRect(event->rect(), Qt::black);
    painter.drawPixmap(event->rect(), Surface, event->rect());
}

void frmRondel::closeEvent(QCloseEvent* event) {
    Form_Unload();
    QWidget::closeEvent(event);
}

void frmRondel::setVisible(bool visible) {
    if (visible && m_keepHiddenOnce) {
        m_keepHiddenOnce = false;
        return;
    }
    QWidget::setVisible(visible);
}
