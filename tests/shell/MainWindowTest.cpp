#include "CatalogueRows.h"
#include "ShellFixture.h"
#include "catalogue/core/CatalogueDb.h"
#include "platform/AppPaths.h"
#include "platform/RunValues.h"
#include "platform/gui/WindowRegistry.h"
#include "shell/ClickLabel.h"
#include "shell/ProductInfo.h"
#include "shell/frmMain.h"
#include "shell/frmOptions.h"
#include "shell/frmTip.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

namespace {

QStringList catalogueNamesIn(const QString& folder) {
    QStringList names;
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        if (name.startsWith(QLatin1String("cantabox.mdb"), Qt::CaseInsensitive))
            names.append(name);
    }
    return names;
}

/// The menu tree as "caption" lines, submenus indented by two spaces.
void describeMenu(const QList<QAction*>& actions, const QString& indent, QStringList& out) {
    for (QAction* action : actions) {
        out.append(indent + (action->isSeparator() ? QStringLiteral("-") : action->text()) +
                   QLatin1Char(' ') + action->objectName() +
                   (action->menu() ? QLatin1Char(' ') + action->menu()->objectName() : QString()));
        if (action->menu())
            describeMenu(action->menu()->actions(), indent + QStringLiteral("  "), out);
    }
}

/// A window that counts the closing steps it was asked to run.
class CountingWindow : public QWidget {
public:
    int closes = 0;

protected:
    void closeEvent(QCloseEvent* event) override {
        ++closes;
        QWidget::closeEvent(event);
    }
};

} // namespace

TEST_F(ShellTest, FirstStartWithNothingStoredMakesTheCatalogueOnceAndStartsOnDefaults) {
    bool catalogueBeforeMessage = true;
    fake.dialogs.onMessage = [&](const FakeDialogs::Message&) {
        catalogueBeforeMessage = QFile::exists(home.file("Cantabox.mdb"));
    };
    frmMain* main = startMain();
    EXPECT_FALSE(catalogueBeforeMessage) << "the message comes first, then the copy";
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(fake.dialogs.messages.size(), 1);
    EXPECT_EQ(fake.dialogs.messages[0].text,
              "This is the first time you run Cantabox, database bill be generated.");
    EXPECT_EQ(fake.dialogs.messages[0].title, "For your information");
    EXPECT_EQ(fake.dialogs.messages[0].icon, Dialogs::Icon::Information);
    EXPECT_EQ(bytesOf(home.file("Cantabox.mdb")), bytesOf(home.file("Cantabox.dat")));
    EXPECT_EQ(catalogueNamesIn(home.path()), QStringList{"Cantabox.mdb"});

    EXPECT_EQ(regValue("MP3player"), "1");
    EXPECT_EQ(runValues().InitDrive, ""); // no remembered scan: the scan window picks its start
    EXPECT_EQ(main->windowState(), Qt::WindowNoState);
    // Tips are on by default: the tip window shows and the main window waits behind it.
    EXPECT_TRUE(main->mnuTipSh->isChecked());
    EXPECT_FALSE(main->isVisible());
    QWidget* tip = windows().find("frmTip");
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->isVisible());
    auto* options = static_cast<frmOptions*>(windows().find("frmOptions"));
    ASSERT_NE(options, nullptr);
    EXPECT_FALSE(options->isVisible());
    EXPECT_TRUE(options->chkWinAmp->isChecked());
    EXPECT_FALSE(
        QSqlDatabase::database(CatalogueDb::reportConnection("SelectData"), false).databaseName().isEmpty());

    static_cast<frmTip*>(tip)->cmdOK->click();
    EXPECT_TRUE(main->isVisible());

    dropMain();
    ASSERT_NE(startMain(), nullptr);
    EXPECT_EQ(fake.dialogs.messages.size(), 1) << "a later start asks nothing";
    EXPECT_EQ(bytesOf(home.file("Cantabox.mdb")), bytesOf(home.file("Cantabox.dat")));
}

TEST_F(ShellTest, AnOlderCatalogueGetsItsSearchIndexAtTheStart) {
    writeOlderCatalogue(home.file("Cantabox.mdb"), {"Abba", "Queen"});
    setTipsSetting("0");
    ASSERT_NE(startMain(), nullptr);
    EXPECT_TRUE(fake.dialogs.messages.isEmpty());
    EXPECT_TRUE(hasSoundSearchIndex(home.file("Cantabox.mdb")));
    EXPECT_EQ(artistsIn(home.file("Cantabox.mdb")), (QStringList{"Abba", "Queen"}));
}

TEST_F(ShellTest, CancelOfTheIndexBuildStartsWithTheCatalogueAsItWas) {
    writeOlderCatalogue(home.file("Cantabox.mdb"), {"Abba", "Queen"});
    const QByteArray before = bytesOf(home.file("Cantabox.mdb"));
    setTipsSetting("0");
    // The user presses Cancel as soon as the progress dialog is there.
    QTimer canceller;
    QObject::connect(&canceller, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QProgressDialog*>(widget);
                dialog && dialog->objectName() == "IndexBuildDialog") {
                dialog->cancel();
                canceller.stop();
            }
        }
    });
    canceller.start(0);
    ASSERT_NE(startMain(), nullptr);
    EXPECT_FALSE(canceller.isActive()) << "the build showed its progress";
    EXPECT_EQ(bytesOf(home.file("Cantabox.mdb")), before);
    EXPECT_TRUE(fake.dialogs.messages.isEmpty());
}

TEST_F(ShellTest, CatalogueNamedInOtherLetterCaseIsTheOneUsed) {
    writeCatalogue(home.file("CANTABOX.MDB"), {"Abba", "Queen"});
    setTipsSetting("0");
    ASSERT_NE(startMain(), nullptr);
    EXPECT_TRUE(fake.dialogs.messages.isEmpty());
    EXPECT_EQ(catalogueNamesIn(home.path()), QStringList{"CANTABOX.MDB"});
    EXPECT_EQ(CatalogueDb::catalogueFile(), home.file("CANTABOX.MDB"));

    QSqlQuery query(QSqlDatabase::database(CatalogueDb::reportConnection("SelectData"), false));
    ASSERT_TRUE(query.exec("SELECT fldArtist FROM MP3 ORDER BY fldArtist"));
    QStringList artists;
    while (query.next())
        artists.append(query.value(0).toString());
    EXPECT_EQ(artists, (QStringList{"Abba", "Queen"}));
}

TEST_F(ShellTest, MissingTemplateEndsTheStartWithAMessageAndNoCatalogue) {
    QFile::remove(home.file("Cantabox.dat"));
    EXPECT_EQ(startMain(), nullptr);
    ASSERT_EQ(fake.dialogs.messages.size(), 1);
    const auto& message = fake.dialogs.messages[0];
    EXPECT_EQ(message.icon, Dialogs::Icon::Critical);
    EXPECT_TRUE(message.text.contains("\"Cantabox.dat\"")) << message.text.toStdString();
    EXPECT_TRUE(message.text.contains("\n" + QDir::toNativeSeparators(home.path()) + "\n"))
        << message.text.toStdString();
    EXPECT_TRUE(catalogueNamesIn(home.path()).isEmpty());
    EXPECT_EQ(windows().find("frmMain"), nullptr);
    EXPECT_EQ(windows().find("frmTip"), nullptr);
}

TEST_F(ShellTest, OnlyTheTitleBarCloseSavesInitDriveAndVindu) {
    enum class Ending { TitleBar, ExitMenu, Command1, Escape };
    const struct {
        Ending ending;
        bool saves;
    } cases[] = {{Ending::TitleBar, true},
                 {Ending::ExitMenu, false},
                 {Ending::Command1, false},
                 {Ending::Escape, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.ending));
        setTipsSetting("0");
        setRegValue("InitDrive", "/old/*.mp3");
        setRegValue("Vindu", "0");
        programEnds = 0;
        frmMain* main = startMain();
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(runValues().InitDrive, "/old/*.mp3");
        auto* other = new CountingWindow;
        other->show();
        runValues().InitDrive = "/media/cdrom/Music/*.mp3";
        main->setWindowState(Qt::WindowMaximized);

        switch (c.ending) {
        case Ending::TitleBar:
            main->close();
            break;
        case Ending::ExitMenu:
            main->Exit->trigger();
            break;
        case Ending::Command1:
            QTest::mouseClick(main->Command1, Qt::LeftButton);
            break;
        case Ending::Escape:
            QTest::keyClick(main, Qt::Key_Escape);
            break;
        }
        EXPECT_EQ(programEnds, 1);
        EXPECT_FALSE(other->isVisible()) << "every other window goes with the main window";
        EXPECT_EQ(other->closes, 0) << "without running its own closing steps";
        EXPECT_EQ(regValue("InitDrive"), c.saves ? "/media/cdrom/Music/*.mp3" : "/old/*.mp3");
        EXPECT_EQ(regValue("Vindu"), c.saves ? "2" : "0");
        delete other;
        dropMain();
    }
}

TEST_F(ShellTest, VinduSetsTheWindowStateAndAnythingElseIsNormal) {
    const struct {
        const char* stored;
        Qt::WindowStates state;
    } cases[] = {{nullptr, Qt::WindowNoState},    {"0", Qt::WindowNoState}, {"1", Qt::WindowMinimized},
                 {"2", Qt::WindowMaximized},      {"7", Qt::WindowNoState}, {"-1", Qt::WindowNoState},
                 {"maximised", Qt::WindowNoState}};
    home.makeCatalogue();
    setTipsSetting("0");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "missing");
        if (c.stored)
            setRegValue("Vindu", c.stored);
        frmMain* main = startMain();
        ASSERT_NE(main, nullptr);
        EXPECT_EQ(main->windowState(), c.state);
        EXPECT_TRUE(main->isVisible());
        dropMain();
    }
}

TEST_F(ShellTest, MenuTipShTurnsTheTipsOnAndNeverOff) {
    home.makeCatalogue();
    setTipsSetting("0");
    frmMain* main = startMain();
    ASSERT_NE(main, nullptr);
    EXPECT_FALSE(main->mnuTipSh->isChecked());
    EXPECT_EQ(windows().find("frmTip"), nullptr);
    for (int i = 0; i < 2; ++i) {
        main->mnuTipSh->trigger();
        EXPECT_EQ(tipsSetting(), "1");
        EXPECT_TRUE(main->mnuTipSh->isChecked());
    }
    EXPECT_EQ(windows().find("frmTip"), nullptr) << "the command does not open the tip window";
}

TEST_F(ShellTest, MenusAndButtonsOpenTheirWindowsByNameAndNothingWhenMissing) {
    home.makeCatalogue();
    setTipsSetting("0");
    frmMain* main = startMain();
    ASSERT_NE(main, nullptr);
    const struct {
        QAction* action;
        QPushButton* button;
        const char* window;
    } cases[] = {
        {main->Scan, main->CmdScn, "frmSearch"},
        {main->Edit, main->CmdEdit, "frmEditor"},
        {main->Search, main->CmdSearch, "SearchForm"},
        {main->mnuListe, main->CmdFullList, "rptListing"},
        {main->report, main->CmdFullRep, "rptFullListe"},
        {main->mnuArtistSong, main->cmdArtistSong, "ArtistSong"},
        {nullptr, nullptr, "frmRondel"},
    };
    const auto open = [&](const auto& c) {
        if (c.action)
            c.action->trigger();
        else
            QTest::mouseClick(main->Image1, Qt::LeftButton);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        open(c); // not registered: nothing happens, nothing is asked
        EXPECT_EQ(windows().find(c.window), nullptr);
        windows().registerWindow(c.window, [] { return new QWidget; });
        open(c);
        QWidget* shown = windows().find(c.window);
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->isVisible());
        shown->close();
        if (c.button) {
            QTest::mouseClick(c.button, Qt::LeftButton);
            ASSERT_NE(windows().find(c.window), nullptr);
            windows().find(c.window)->close();
        }
    }
    EXPECT_TRUE(fake.dialogs.messages.isEmpty());
    EXPECT_TRUE(main->isVisible()) << "nothing blocks or hides the main window";

    main->mnyMP3Player->trigger();
    QTest::mouseClick(main->CmdMP3Ply, Qt::LeftButton);
    EXPECT_EQ(fake.shell.openedFiles, QStringList(2, AppPaths::file("mp1.mp3")));
    fake.shell.result = false; // a failed request is not reported
    main->mnuHomePage->trigger();
    QTest::mouseClick(main->cmdWEB, Qt::LeftButton);
    EXPECT_EQ(fake.shell.openedUrls, QList<QUrl>(2, QUrl(ProductInfo::homePage())));
    EXPECT_TRUE(fake.dialogs.messages.isEmpty());
}

TEST_F(ShellTest, MenuBarAndButtonRowCarryTheirCaptionsInOrder) {
    home.makeCatalogue();
    setTipsSetting("0");
    frmMain* main = startMain();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->windowTitle(), "Cantabox");
    QStringList menus;
    describeMenu(main->menuBar()->actions(), {}, menus);
    const QStringList expected{
        "&Program  Program",
        "  &Exit Exit",
        "&MP3 Player mnyMP3Player",
        "&MP3 Database  DataBase",
        "  &Scan disk/CD for MP3's Scan",
        "  Browse/Edit Database Edit",
        "  Sea&rch/Edit database Search",
        "&Reports  mnuReports",
        "  F&ull ListOut mnuListe",
        "  &List of Artists/Songs mnuArtistSong",
        "  &Full report report",
        "&Tools  mnyTools",
        "  &Options... mnuOptions",
        "  S&how Tip Of The Day mnuTipSh",
        "  &Backup  mnuBck",
        "    &Make a backup of your database mnuBackup",
        "    &Restore your database from a backupfile mnuRestore",
        "&Help  mnuHelp",
        "  U&pdate History mnuUpdateHist",
        "  &Updates to come mnuUpdates",
        "  - mnuSpace",
        "  Visit homepage mnuHomePage",
        "  &About mnuAbout",
    };
    EXPECT_EQ(menus, expected);

    QStringList buttons;
    for (QPushButton* button : main->Frame1->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
        EXPECT_TRUE(button->text().isEmpty());
        EXPECT_FALSE(button->icon().isNull());
        buttons.append(button->objectName() + ": " + button->toolTip());
    }
    const QStringList expectedButtons{
        "CmdScn: Scan disk for MP3",
        "CmdMP3Ply: Open MP3 Player",
        "CmdEdit: Browse/Edit content of database",
        "CmdSearch: Search/Edit the database",
        "CmdFullList: Make a complete listout",
        "CmdFullRep: Make a detailed report",
        "cmdArtistSong: Make report with only Artist and Songname",
        "cmdWEB: " + main->cmdWEB->toolTip(),
        "Command1: Quit Cantabox",
    };
    EXPECT_EQ(buttons, expectedButtons);
    EXPECT_FALSE(main->cmdWEB->toolTip().isEmpty());
}

TEST_F(ShellTest, ResizeStretchesTheButtonFrameAndMovesOnlyTheQuitButton) {
    home.makeCatalogue();
    setTipsSetting("0");
    frmMain* main = startMain();
    ASSERT_NE(main, nullptr);
    const int twips100 = qRound(100 * main->logicalDpiX() / 1440.0);
    const int twips650 = qRound(650 * main->logicalDpiX() / 1440.0);
    const QPoint scanPlace = main->CmdScn->pos();
    const QPoint imagePlace = main->Image1->pos();
    for (const int width : {700, 500}) {
        main->resize(width, 400);
        const int outer = main->frameGeometry().width();
        EXPECT_EQ(main->Frame1->width(), outer - twips100);
        EXPECT_EQ(main->Command1->x(), outer - twips650);
        EXPECT_EQ(main->CmdScn->pos(), scanPlace);
        EXPECT_EQ(main->Image1->pos(), imagePlace);
    }
}
