// The main window's menu bar and picture-button row.
#include "platform/gui/TwipScale.h"
#include "shell/ButtonPictures.h"
#include "shell/ClickLabel.h"
#include "shell/ProductInfo.h"
#include "shell/frmMain.h"

#include <QFrame>
#include <QMenuBar>
#include <QPushButton>

namespace {

// Design places in twips.
constexpr int kClientWidth = 5475;
constexpr int kClientHeight = 3990;
constexpr int kButtonSize = 375;
constexpr int kButtonTop = 240;
constexpr int kFrameHeight = kButtonTop + kButtonSize + 150;
constexpr int kImageLeft = 5160;
constexpr int kImageTop = 3600;

using Picture = ButtonPictures::Picture;

QAction* item(QMenu* menu, const char* name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    return action;
}

QMenu* submenu(QWidget* parent, const char* name, const QString& caption) {
    auto* menu = new QMenu(caption, parent);
    menu->setObjectName(QLatin1String(name));
    return menu;
}

} // namespace

int frmMain::twips(int value) const {
    return TwipScale::of(this).toPixelsX(value);
}

void frmMain::createMenus() {
    QMenuBar* bar = menuBar();
    Program = submenu(bar, "Program", QStringLiteral("&Program"));
    Exit = item(Program, "Exit", QStringLiteral("&Exit"));
    bar->addMenu(Program);

    mnyMP3Player = bar->addAction(QStringLiteral("&MP3 Player"));
    mnyMP3Player->setObjectName(QStringLiteral("mnyMP3Player"));

    DataBase = submenu(bar, "DataBase", QStringLiteral("&MP3 Database"));
    Scan = item(DataBase, "Scan", QStringLiteral("&Scan disk/CD for MP3's"));
    Edit = item(DataBase, "Edit", QStringLiteral("Browse/Edit Database"));
    Search = item(DataBase, "Search", QStringLiteral("Sea&rch/Edit database"));
    bar->addMenu(DataBase);

    mnuReports = submenu(bar, "mnuReports", QStringLiteral("&Reports"));
    mnuListe = item(mnuReports, "mnuListe", QStringLiteral("F&ull ListOut"));
    mnuArtistSong = item(mnuReports, "mnuArtistSong", QStringLiteral("&List of Artists/Songs"));
    report = item(mnuReports, "report", QStringLiteral("&Full report"));
    bar->addMenu(mnuReports);

    mnyTools = submenu(bar, "mnyTools", QStringLiteral("&Tools"));
    mnuOptions = item(mnyTools, "mnuOptions", QStringLiteral("&Options..."));
    mnuTipSh = item(mnyTools, "mnuTipSh", QStringLiteral("S&how Tip Of The Day"));
    mnuTipSh->setCheckable(true);
    mnuBck = submenu(mnyTools, "mnuBck", QStringLiteral("&Backup"));
    mnuBackup = item(mnuBck, "mnuBackup", QStringLiteral("&Make a backup of your database"));
    mnuRestore = item(mnuBck, "mnuRestore", QStringLiteral("&Restore your database from a backupfile"));
    mnyTools->addMenu(mnuBck);
    bar->addMenu(mnyTools);

    mnuHelp = submenu(bar, "mnuHelp", QStringLiteral("&Help"));
    mnuUpdateHist = item(mnuHelp, "mnuUpdateHist", QStringLiteral("U&pdate History"));
    mnuUpdates = item(mnuHelp, "mnuUpdates", QStringLiteral("&Updates to come"));
    mnuSpace = mnuHelp->addSeparator();
    mnuSpace->setObjectName(QStringLiteral("mnuSpace"));
    mnuHomePage = item(mnuHelp, "mnuHomePage", QStringLiteral("Visit homepage"));
    mnuAbout = item(mnuHelp, "mnuAbout", QStringLiteral("&About"));
    bar->addMenu(mnuHelp);

    const std::pair<QAction*, void (frmMain::*)()> handlers[] = {
        {Exit, &frmMain::Exit_Click},
        {mnyMP3Player, &frmMain::mnyMP3Player_Click},
        {Scan, &frmMain::Scan_Click},
        {Edit, &frmMain::Edit_Click},
        {Search, &frmMain::Search_Click},
        {mnuListe, &frmMain::mnuListe_Click},
        {mnuArtistSong, &frmMain::mnuArtistSong_Click},
        {report, &frmMain::report_Click},
        {mnuOptions, &frmMain::mnuOptions_Click},
        {mnuTipSh, &frmMain::mnuTipSh_Click},
        {mnuBackup, &frmMain::mnuBackup_Click},
        {mnuRestore, &frmMain::mnuRestore_Click},
        {mnuUpdateHist, &frmMain::mnuUpdateHist_Click},
        {mnuUpdates, &frmMain::mnuUpdates_Click},
        {mnuHomePage, &frmMain::mnuHomePage_Click},
        {mnuAbout, &frmMain::mnuAbout_Click},
    };
    for (const auto& [action, handler] : handlers)
        connect(action, &QAction::triggered, this, handler);
}

QPushButton* frmMain::pictureButton(const char* name, int leftTwips, const QString& toolTip, int picture,
                                    void (frmMain::*handler)()) {
    auto* button = new QPushButton(Frame1);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(toolTip);
    button->setIcon(ButtonPictures::icon(static_cast<Picture>(picture)));
    button->setGeometry(twips(leftTwips), twips(kButtonTop), twips(kButtonSize), twips(kButtonSize));
    button->setIconSize(QSize(twips(kButtonSize) - 6, twips(kButtonSize) - 6));
    button->setFocusPolicy(Qt::TabFocus);
    connect(button, &QPushButton::clicked, this, handler);
    return button;
}

void frmMain::createButtons() {
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);

    Frame1 = new QFrame(client);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    Frame1->setGeometry(0, 0, twips(kClientWidth - 100), twips(kFrameHeight));

    CmdScn = pictureButton("CmdScn", 120, QStringLiteral("Scan disk for MP3"), int(Picture::Scan),
                           &frmMain::Scan_Click);
    CmdMP3Ply = pictureButton("CmdMP3Ply", 600, QStringLiteral("Open MP3 Player"), int(Picture::Song),
                              &frmMain::mnyMP3Player_Click);
    CmdEdit = pictureButton("CmdEdit", 1080, QStringLiteral("Browse/Edit content of database"),
                            int(Picture::Edit), &frmMain::Edit_Click);
    CmdSearch = pictureButton("CmdSearch", 1440, QStringLiteral("Search/Edit the database"),
                              int(Picture::Search), &frmMain::Search_Click);
    CmdFullList = pictureButton("CmdFullList", 1920, QStringLiteral("Make a complete listout"),
                                int(Picture::FullList), &frmMain::mnuListe_Click);
    CmdFullRep = pictureButton("CmdFullRep", 2280, QStringLiteral("Make a detailed report"),
                               int(Picture::FullReport), &frmMain::report_Click);
    cmdArtistSong =
        pictureButton("cmdArtistSong", 2640, QStringLiteral("Make report with only Artist and Songname"),
                      int(Picture::ArtistSong), &frmMain::mnuArtistSong_Click);
    cmdWEB = pictureButton("cmdWEB", 4560, QStringLiteral("Visit the Cantabox homepage for news and updates"),
                           int(Picture::Web), &frmMain::mnuHomePage_Click);
    Command1 = pictureButton("Command1", 5040, QStringLiteral("Quit Cantabox"), int(Picture::Quit),
                             &frmMain::Command1_Click);

    Image1 = new ClickLabel(client);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setToolTip(QStringLiteral("Open the Rondel player"));
    Image1->setPixmap(ButtonPictures::pixmap(Picture::Player, twips(kButtonSize), devicePixelRatioF()));
    // The design place reaches a little past the design width; keep it whole.
    Image1->setGeometry(qMin(twips(kImageLeft), twips(kClientWidth - kButtonSize)), twips(kImageTop),
                        twips(kButtonSize), twips(kButtonSize));
    connect(Image1, &ClickLabel::clicked, this, &frmMain::Image1_Click);

    // The design width no longer holds the whole menu bar in today's fonts.
    resize(qMax(twips(kClientWidth), menuBar()->sizeHint().width()),
           twips(kClientHeight) + menuBar()->sizeHint().height());
}
