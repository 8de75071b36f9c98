#include "scan/frmSearch.h"

#include "platform/RunValues.h"
#include "platform/Services.h"
#include "platform/gui/WindowRegistry.h"
#include "scan/FolderList.h"
#include "scan/ScanLook.h"
#include "scan/core/FileTypes.h"
#include "scan/core/FilesSearch.h"
#include "scan/frmResult.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using scanlook::place;

namespace {

const QStringList kFileTypes = {
    "MP3", "MP2", "WAV", "MID", "VQF", "AAC", "LQT", "WMA", "ASF", "Custom", FileTypes::kAllMusic};
constexpr int kCustomType = 9;

QString searchStringFor(const QString& folder, const QString& extension) {
    // joinPath keeps a single separator after a drive root.
    return joinPath(folder, FileTypes::searchPattern(extension));
}

QString driveText(const Volume& volume) {
    return volume.label.isEmpty() ? volume.root : QStringLiteral("%1 [%2]").arg(volume.root, volume.label);
}

} // namespace

frmSearch::frmSearch(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmSearch"));
    setWindowTitle(QStringLiteral("Search"));
    scanlook::paintWindow(this);
    createControls();
    resize(scanlook::px(this, 3330), scanlook::px(this, 4920));
    setMinimumSize(size()); // the anchoring arithmetic needs the design size
    Form_Load();
}

void frmSearch::createControls() {
    lblScan = new QLabel(QStringLiteral("Scan for MP3 in..."), this);
    Drive1 = new QComboBox(this);
    Dir1 = new FolderList(this);
    Label1 = new QLabel(QStringLiteral("Type of files to find during scan:"), this);
    Combo1 = new QComboBox(this);
    Combo1->setEditable(true);
    Combo1->setInsertPolicy(QComboBox::NoInsert);
    Combo1->setEditText(QStringLiteral("MP3"));
    CustomExt = new QLineEdit(QStringLiteral("MP3"), this);
    Label13 = new QLabel(QStringLiteral("Customized Ext."), this);
    txtSearchString = new QLineEdit(QStringLiteral("*.MP3"), this);
    // The scan takes the search string as composed here; typing into it
    // would let it disagree with the folder the rows are named after.
    txtSearchString->setReadOnly(true);
    ChkSub = new QCheckBox(QStringLiteral("Include sub-directories"), this);
    ChkSub->setChecked(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setToolTip(QStringLiteral("Cancel and go back to the previous window."));
    cmdCancel->setAutoDefault(false);
    cmdScan = new QPushButton(QStringLiteral("Start Scan"), this);
    cmdScan->setToolTip(QStringLiteral("Start scanning from the folder you have selected."));
    cmdScan->setDefault(true);

    const std::pair<QWidget*, const char*> names[] = {
        {lblScan, "lblScan"}, {Drive1, "Drive1"},
        {Dir1, "Dir1"},       {Label1, "Label1"},
        {Combo1, "Combo1"},   {CustomExt, "CustomExt"},
        {Label13, "Label13"}, {txtSearchString, "txtSearchString"},
        {ChkSub, "ChkSub"},   {cmdCancel, "cmdCancel"},
        {cmdScan, "cmdScan"}};
    for (const auto& [widget, name] : names)
        widget->setObjectName(QLatin1String(name));

    place(lblScan, 240, 240, 2535, 375);
    place(Drive1, 240, 840, 2535, 315);
    place(Dir1, 240, 1200, 2535, 990);
    place(Label1, 240, 2280, 2535, 255);
    place(Combo1, 240, 2520, 2250, 315);
    place(CustomExt, 240, 2880, 720, 285);
    place(Label13, 1035, 2910, 1215, 255);
    place(txtSearchString, 240, 3360, 2535, 285);
    place(ChkSub, 240, 3720, 2535, 375);
    place(cmdCancel, 240, 4200, 1215, 495);
    place(cmdScan, 1560, 4200, 1215, 495);

    connect(Drive1, &QComboBox::activated, this, [this](int index) { selectDrive(index); });
    connect(Dir1, &FolderList::pathChanged, this, [this] { Dir1_Change(); });
    connect(CustomExt, &QLineEdit::textChanged, this, [this] { CustomExt_Change(); });
    // Only a choice from the list changes the type; typing in the edit field does nothing.
    connect(Combo1, &QComboBox::activated, this, [this](int index) { Combo1_Click(index); });
    connect(cmdScan, &QPushButton::clicked, this, [this] { cmdScan_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void frmSearch::Form_Load() {
    CustomExt->hide();
    CustomExt->setText(QStringLiteral("MP3"));
    Label13->hide();
    Combo1->addItems(kFileTypes);
    Combo1->setCurrentIndex(-1);
    Combo1->setEditText(QStringLiteral("MP3"));

    m_volumes = services().drives->volumes();
    for (const Volume& volume : m_volumes)
        Drive1->addItem(driveText(volume));
    const auto [initial, folder] = startingPlace();
    m_driveIndex = initial;
    Drive1->setCurrentIndex(initial);
    if (initial < 0)
        return;

    runValues().ScanRoot = m_volumes[initial].root;
    Dir1->setDriveRoot(runValues().ScanRoot);
    Dir1->setPath(folder);
    txtSearchString->setText(searchStringFor(folder, QStringLiteral("MP3")));
}

std::pair<int, QString> frmSearch::startingPlace() const {
    const auto indexOf = [this](const QString& root) {
        for (int i = 0; i < m_volumes.size(); ++i)
            if (m_volumes[i].root == root && m_volumes[i].ready)
                return i;
        return -1;
    };
    int firstReady = -1;
    for (int i = 0; i < m_volumes.size() && firstReady < 0; ++i)
        if (m_volumes[i].ready)
            firstReady = i;
    const auto atRoot = [this](int index) {
        return std::pair{index, index < 0 ? QString() : m_volumes[index].root};
    };

    if (!runValues().InitDrive.isEmpty()) {
        // The remembered search string's drive, at its root, when it is
        // there and ready; else the first drive with a disk in it.
        const auto remembered = services().drives->driveOf(runValues().InitDrive);
        const int index = remembered ? indexOf(remembered->root) : -1;
        return atRoot(index >= 0 ? index : firstReady);
    }
    // Nothing remembered: where the disks are, else the home folder; a walk
    // of the whole root file system is never what a first scan means.
    for (int i = 0; i < m_volumes.size(); ++i)
        if (m_volumes[i].removable && m_volumes[i].ready)
            return atRoot(i);
    const QString home = QDir::homePath();
    const auto homeVolume = services().drives->driveOf(home);
    const int index = homeVolume ? indexOf(homeVolume->root) : -1;
    if (index < 0)
        return atRoot(firstReady);
    return {index, home};
}

std::optional<Volume> frmSearch::currentDrive() const {
    if (m_driveIndex < 0 || m_driveIndex >= m_volumes.size())
        return std::nullopt;
    return m_volumes[m_driveIndex];
}

QString frmSearch::dirPath() const {
    return Dir1->path();
}

void frmSearch::selectDrive(int index) {
    if (index < 0 || index >= m_volumes.size() || index == m_driveIndex)
        return;
    if (!m_volumes[index].ready) {
        // The folder list cannot move to a drive without its disk: stay where we were.
        Drive1->setCurrentIndex(m_driveIndex);
        services().dialogs->message(QStringLiteral("The drive %1 is not ready.").arg(m_volumes[index].root),
                                    windowTitle(), Dialogs::Icon::Warning);
        return;
    }
    m_driveIndex = index;
    Drive1_Change();
}

void frmSearch::Drive1_Change() {
    const auto drive = currentDrive();
    if (!drive)
        return;
    runValues().ScanRoot = drive->root;
    Dir1->setDriveRoot(runValues().ScanRoot);
    Dir1->setPath(runValues().ScanRoot);
    txtSearchString->setText(searchStringFor(runValues().ScanRoot, CustomExt->text()));
}

void frmSearch::Dir1_Change() {
    rebuildFromFolder();
}

void frmSearch::CustomExt_Change() {
    rebuildFromFolder();
}

void frmSearch::rebuildFromFolder() {
    if (Dir1->path().isEmpty())
        return;
    txtSearchString->setText(searchStringFor(Dir1->path(), CustomExt->text()));
}

void frmSearch::Combo1_Click(int index) {
    if (index < 0 || index >= kFileTypes.size())
        return;
    CustomExt->setText(kFileTypes[index]);
    if (index == kCustomType) {
        CustomExt->setText(QStringLiteral("MP3"));
        CustomExt->show();
        Label13->show();
        CustomExt->setFocus();
    } else {
        CustomExt->hide();
        Label13->hide();
    }
}

void frmSearch::cmdScan_Click() {
    if (QWidget* open = windows().find<frmResult>()) {
        open->raise();
        open->activateWindow();
        return;
    }
    QPointer<frmResult> result = windows().window<frmResult>();
    result->Form_Load();
    // The user may have closed the window while the scan served events.
    if (result && windows().find<frmResult>() == result)
        windows().show(QStringLiteral("frmResult"));
}

void frmSearch::cmdCancel_Click() {
    close();
}

void frmSearch::reject() {
    cmdCancel_Click();
}

void frmSearch::closeEvent(QCloseEvent* event) {
    runValues().InitDrive = txtSearchString->text();
    event->accept();
}

void frmSearch::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    const int w = scanlook::outerWidthTwips(this);
    const int h = scanlook::outerHeightTwips(this);
    place(Drive1, 240, 840, w - 915, 315);
    place(Dir1, 240, 1200, w - 915, h - 4300);
    place(txtSearchString, 240, h - 2040, w - 915, 285);
    place(cmdScan, w - 1875, h - 1080, 1215, 495);
    place(cmdCancel, w - 3210, h - 1080, 1215, 495);
    place(ChkSub, w - 3210, h - 1560, 2535, 375);
    place(Label1, w - 3210, h - 3045, 2535, 255);
    place(Combo1, w - 3210, h - 2805, 2250, 315);
    place(CustomExt, w - 3210, h - 2445, 720, 285);
    place(Label13, w - 2415, h - 2415, 1215, 255);
}
