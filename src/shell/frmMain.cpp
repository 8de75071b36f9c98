#include "shell/frmMain.h"

#include "catalogue/core/CatalogueDb.h"
#include "platform/AppPaths.h"
#include "platform/AppSettings.h"
#include "platform/RegistryAccess.h"
#include "platform/RunValues.h"
#include "platform/Services.h"
#include "platform/gui/WindowRegistry.h"
#include "shell/ButtonPictures.h"
#include "shell/CatalogueFiles.h"
#include "shell/IndexBuildDialog.h"
#include "shell/ProductInfo.h"
#include "shell/ServerLogin.h"
#include "shell/Textout.h"
#include "shell/frmOptions.h"
#include "shell/frmTip.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QPushButton>
#include <QUrl>

namespace {

using RegistryAccess::HKEY_LOCAL_MACHINE;
using RegistryAccess::REG_SZ;

/// No remembered search string: the scan window then starts where disks are
/// mounted (or in the home folder), never on the whole root file system.
const QString kDefaultInitDrive;

const QString kBackupFilter = QStringLiteral("Backup files|*.Bck|All files|*");

QString readSetting(const QString& valueName) {
    return RegistryAccess::ReadRegValue(HKEY_LOCAL_MACHINE, ProductInfo::kRegistryKey, valueName);
}

void writeSetting(const QString& valueName, const QString& value) {
    RegistryAccess::WriteRegValue(HKEY_LOCAL_MACHINE, ProductInfo::kRegistryWriteKey, valueName, REG_SZ,
                                  value);
}

void openWindow(const char* name) {
    windows().show(QLatin1String(name));
}

} // namespace

frmMain::frmMain(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(ProductInfo::kTitle);
    setWindowIcon(ButtonPictures::icon(ButtonPictures::Picture::Logo));
    createMenus();
    createButtons();
    // Not quit(): that asks every window to close first, running the very
    // closing steps that ending the program must skip.
    m_programEnd = [] { QCoreApplication::exit(0); };
}

bool frmMain::Form_Load() {
    // Every start selects the installed player again.
    writeSetting(QStringLiteral("MP3player"), QStringLiteral("1"));
    if (!ensureCatalogue())
        return false;
    QCoreApplication::processEvents();
    // A server catalogue keeps its own trigram index.
    if (CatalogueDb::configuredServer().isEmpty())
        IndexBuildDialog::run(this, CatalogueDb::catalogueFile());
    CatalogueDb::openReportConnections();

    const QString drive = readSetting(QStringLiteral("InitDrive"));
    runValues().InitDrive = drive == RegistryAccess::kNotFound ? kDefaultInitDrive : drive;

    bool hiddenForTip = false;
    if (frmTip::StartupSetting() == 1) {
        mnuTipSh->setChecked(true);
        hide();
        hiddenForTip = windows().show(QStringLiteral("frmTip")) != nullptr;
    }

    const QString vindu = readSetting(QStringLiteral("Vindu"));
    applyWindowState(vindu == RegistryAccess::kNotFound ? 0 : vindu.trimmed().toInt());

    // Loads the options window unseen, so that it opens with the current choice.
    if (readSetting(QStringLiteral("MP3player")) == QLatin1String("1")) {
        if (auto* options = qobject_cast<frmOptions*>(windows().window(QStringLiteral("frmOptions"))))
            options->chkWinAmp->setChecked(true);
    }
    if (!hiddenForTip)
        show();
    return true;
}

bool frmMain::ensureCatalogue() {
    // A server that cannot be reached leaves the program usable: the options
    // window can point it elsewhere, and each catalogue window says why it
    // cannot open.
    if (const QString server = CatalogueDb::configuredServer(); !server.isEmpty()) {
        ServerLogin::prepare(server);
        return true;
    }
    if (CatalogueFiles::catalogueExists())
        return true;
    Dialogs& dialogs = *services().dialogs;
    const QString templatePath = CatalogueDb::templateFile();
    if (!QFileInfo(templatePath).isFile()) {
        dialogs.message(
            QStringLiteral("The empty catalogue \"%1\" was not found in the folder:\n%2\n\n"
                           "Cantabox cannot create its database without it and will close now.")
                .arg(QFileInfo(templatePath).fileName(), QDir::toNativeSeparators(AppPaths::programFolder())),
            ProductInfo::kTitle, Dialogs::Icon::Critical);
        return false;
    }
    dialogs.message(QStringLiteral("This is the first time you run Cantabox, database bill be generated."),
                    QStringLiteral("For your information"), Dialogs::Icon::Information);
    const QString catalogue = AppPaths::file(QStringLiteral("Cantabox.mdb"));
    QString reason;
    if (!CatalogueDb::createFromTemplate(catalogue, &reason)) {
        dialogs.message(
            QStringLiteral("The database \"%1\" could not be created from \"%2\":\n%3\n\n"
                           "Cantabox will close now.")
                .arg(QDir::toNativeSeparators(catalogue), QDir::toNativeSeparators(templatePath), reason),
            ProductInfo::kTitle, Dialogs::Icon::Critical);
        return false;
    }
    return true;
}

void frmMain::applyWindowState(int vindu) {
    switch (vindu) {
    case 1:
        setWindowState(Qt::WindowMinimized);
        break;
    case 2:
        setWindowState(Qt::WindowMaximized);
        break;
    default: // 0, and anything the program never writes
        setWindowState(Qt::WindowNoState);
    }
}

int frmMain::windowStateNumber() const {
    if (isMinimized())
        return 1;
    if (isMaximized())
        return 2;
    return 0;
}

void frmMain::Form_Unload() {
    writeSetting(QStringLiteral("InitDrive"), runValues().InitDrive);
    writeSetting(QStringLiteral("Vindu"), QString::number(windowStateNumber()));
}

void frmMain::EndProgram() {
    // The player keeps its playlist and settings in its own closing steps,
    // which putting it away would skip.
    if (QWidget* player = windows().find(QStringLiteral("frmRondel")))
        player->close();
    const QList<QWidget*> others = QApplication::topLevelWidgets();
    for (QWidget* other : others) {
        if (other != this && other->isVisible())
            other->hide();
    }
    if (m_programEnd)
        m_programEnd();
}

void frmMain::closeEvent(QCloseEvent* event) {
    Form_Unload();
    event->accept();
    EndProgram();
}

void frmMain::Form_Resize() {
    const int outerWidth = frameGeometry().width();
    Frame1->resize(qMax(0, outerWidth - twips(100)), Frame1->height());
    Command1->move(outerWidth - twips(650), Command1->y());
}

void frmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void frmMain::keyPressEvent(QKeyEvent* event) {
    // Command1 is the window's cancel button.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        Command1_Click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void frmMain::mnyMP3Player_Click() {
    // A missing sample or no player for it: nothing to tell the user.
    services().shell->openFile(AppPaths::file(QStringLiteral("mp1.mp3")));
}

void frmMain::Scan_Click() {
    openWindow("frmSearch");
}
void frmMain::Edit_Click() {
    openWindow("frmEditor");
}
void frmMain::Search_Click() {
    openWindow("SearchForm");
}
void frmMain::mnuListe_Click() {
    openWindow("rptListing");
}
void frmMain::mnuArtistSong_Click() {
    openWindow("ArtistSong");
}
void frmMain::report_Click() {
    openWindow("rptFullListe");
}
void frmMain::mnuOptions_Click() {
    openWindow("frmOptions");
}
void frmMain::mnuAbout_Click() {
    openWindow("frmAbout");
}
void frmMain::Image1_Click() {
    openWindow("frmRondel");
}

void frmMain::mnuTipSh_Click() {
    AppSettings::SaveSetting(AppSettings::catalogueAppName(), QStringLiteral("Options"),
                             QStringLiteral("Show Tips at Startup"), QStringLiteral("1"));
    mnuTipSh->setChecked(true);
}

void frmMain::mnuHomePage_Click() {
    services().shell->openUrl(QUrl(ProductInfo::homePage()));
}

void frmMain::mnuUpdateHist_Click() {
    showText(QStringLiteral("uphist.txt"), QStringLiteral("Update History"));
}
void frmMain::mnuUpdates_Click() {
    showText(QStringLiteral("update.txt"), QStringLiteral("Updates to come"));
}

void frmMain::showText(const QString& fileName, const QString& title) {
    auto* viewer = qobject_cast<Textout*>(windows().window(QStringLiteral("Textout")));
    if (!viewer)
        return;
    viewer->setWindowTitle(title);
    viewer->LoadFile(AppPaths::file(fileName));
    windows().show(QStringLiteral("Textout"));
}

void frmMain::mnuBackup_Click() {
    Dialogs::FileRequest request;
    request.title = QStringLiteral("Select the destination for the backup copy");
    request.initialFolder = QDir::homePath();
    request.fileName = QStringLiteral("Cantabox.Bck");
    request.filter = kBackupFilter;
    const auto choice = services().dialogs->saveFile(request);
    if (!choice || choice->path.isEmpty())
        return;
    if (!CatalogueFiles::backupCatalogue(choice->path))
        return;
    services().dialogs->message(QStringLiteral("A copy of your database is placed under: ") + choice->path,
                                QStringLiteral("Backup finnished"), Dialogs::Icon::Information);
}

void frmMain::mnuRestore_Click() {
    Dialogs& dialogs = *services().dialogs;
    const auto answer =
        dialogs.message(QStringLiteral("Restoring from backup will overwrite the content in your "
                                       "database with the data from the backup. CONTINUE?"),
                        QStringLiteral("IMPORTANT"), Dialogs::Icon::None, Dialogs::Buttons::YesNo);
    if (answer != Dialogs::Answer::Yes)
        return;
    Dialogs::FileRequest request;
    request.title = QStringLiteral("Select your backupfile");
    request.initialFolder = QDir::homePath();
    request.fileName = QStringLiteral("*.Bck");
    request.filter = kBackupFilter;
    const auto choice = dialogs.openFile(request);
    if (!choice || choice->path.isEmpty())
        return;
    // Another window writing to the replaced file would lose its edits. This
    // refusal is ours, so unlike a failed copy it tells the user what to do.
    if (CatalogueFiles::catalogueInUse()) {
        dialogs.message(QStringLiteral("The database is in use by another window. Close the editor and the "
                                       "search windows, then restore again."),
                        QStringLiteral("Cantabox"), Dialogs::Icon::Information);
        return;
    }
    // A file that is no catalogue would leave an empty program behind.
    if (const std::optional<QString> problem = CatalogueFiles::restoreProblem(choice->path)) {
        dialogs.message(*problem, QStringLiteral("Cantabox"), Dialogs::Icon::Warning);
        return;
    }
    if (!CatalogueFiles::restoreCatalogue(choice->path))
        return;
    QCoreApplication::processEvents();
    // A backup made by an older version has no search index yet.
    if (CatalogueDb::configuredServer().isEmpty())
        IndexBuildDialog::run(this, CatalogueDb::catalogueFile());
    dialogs.message(QStringLiteral("Your database is restored from: ") + choice->path,
                    QStringLiteral("Backup finnished"), Dialogs::Icon::Information);
}
