#include "scan/frmResult.h"

#include "platform/RunValues.h"
#include "platform/Services.h"
#include "platform/gui/WaitCursor.h"
#include "platform/gui/WindowRegistry.h"
#include "scan/ResultInsertProgress.h"
#include "scan/ScanLook.h"
#include "scan/core/AddFileRow.h"
#include "scan/core/InsertRows.h"
#include "scan/core/ScanResultModel.h"
#include "scan/frmEditCell.h"
#include "scan/frmSearch.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <algorithm>

using scanlook::place;

namespace {
// Widths of the grid's columns at the design size, in twips; the headings
// stand above them, the first one 240 twips from the window's edge. A wider
// window gives its extra width to the columns by these shares, most of it to
// the paths (the year never needs more).
constexpr int kColumnWidths[] = {1080, 1080, 840, 960, 1080, 840, 1095};
constexpr int kExtraShares[] = {1, 5, 2, 2, 2, 0, 1};
constexpr int kExtraShareTotal = 13;
constexpr int kFirstHeadingLeft = 240;
constexpr int kDesignGridWidth = 7095;
// The "Disk name" row pushes the headings, the grid and what follows down.
constexpr int kBand = 420;
constexpr int kHeadingTop = 720 + kBand;
constexpr int kGridTop = 960 + kBand;
constexpr int kButtonTop = 3360 + kBand;

Dialogs::Answer askWithArrow(const QString& text, const QString& title) {
    // The question comes in the middle of the insert's hourglass.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    const Dialogs::Answer answer =
        services().dialogs->message(text, title, Dialogs::Icon::Question, Dialogs::Buttons::ReplaceAddCancel);
    QApplication::restoreOverrideCursor();
    return answer;
}

RescanChoice askAboutExistingDisk(const QString& diskName, qint64 songs) {
    switch (askWithArrow(existingDiskText(diskName, songs), QStringLiteral("Update Database"))) {
    case Dialogs::Answer::Replace:
        return RescanChoice::Replace;
    case Dialogs::Answer::Add:
        return RescanChoice::Add;
    default:
        return RescanChoice::Cancel;
    }
}
} // namespace

frmResult::frmResult(QWidget* parent) : QDialog(parent), m_grid(new ScanResultModel(this)) {
    setObjectName(QStringLiteral("frmResult"));
    setWindowTitle(QStringLiteral("Result"));
    scanlook::paintWindow(this);
    createControls();
    resize(scanlook::px(this, 7665), scanlook::px(this, 5880 + kBand));
    setMinimumSize(size());
}

frmResult::~frmResult() = default;

void frmResult::createControls() {
    Label1 = new QLabel(QStringLiteral("Result of srearch:"), this);
    Label1->setWordWrap(true);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label5 = new QLabel(this);
    Label1x = new QLabel(QStringLiteral("DiskName"), this);
    Label2 = new QLabel(QStringLiteral("Path"), this);
    Label3 = new QLabel(QStringLiteral("Artist"), this);
    Label4 = new QLabel(QStringLiteral("Song"), this);
    Label6 = new QLabel(QStringLiteral("Album"), this);
    Label7 = new QLabel(QStringLiteral("Year"), this);
    Label8 = new QLabel(QStringLiteral("Comment"), this);

    MSFlexGrid1 = new QTableView(this);
    MSFlexGrid1->setModel(m_grid);
    MSFlexGrid1->setToolTip(QStringLiteral("Double Click to edit cell"));
    MSFlexGrid1->horizontalHeader()->hide();
    MSFlexGrid1->verticalHeader()->hide();
    // Fixed row heights keep tens of thousands of rows cheap to lay out.
    MSFlexGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    MSFlexGrid1->verticalHeader()->setDefaultSectionSize(MSFlexGrid1->fontMetrics().height() + 4);
    MSFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MSFlexGrid1->setSelectionMode(QAbstractItemView::ContiguousSelection);
    MSFlexGrid1->setStyleSheet(QStringLiteral("QTableView { gridline-color: rgb(192,192,192); "
                                              "background-color: rgb(128,128,128); }"));

    lblDiskName = new QLabel(QStringLiteral("Disk name"), this);
    txtDiskName = new QLineEdit(this);
    txtDiskName->setToolTip(QStringLiteral("A name for the disk, given to every row without one."));
    // Enter in the box applies the name rather than updating the database.
    txtDiskName->installEventFilter(this);
    cmdApplyDiskName = new QPushButton(QStringLiteral("Apply"), this);
    cmdApplyDiskName->setAutoDefault(false);
    cmdApplyDiskName->setToolTip(QStringLiteral("Fill every empty DiskName cell with this name."));

    Command1 = new QPushButton(this);
    Command1->hide();
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setAutoDefault(false);
    cmd_Print = new QPushButton(QStringLiteral("Quick Print"), this);
    cmdUpdate = new QPushButton(QStringLiteral("Update Database"), this);
    cmdUpdate->setDefault(true);
    lstfiles = new QListWidget(this);
    lstfiles->setUniformItemSizes(true);

    const std::pair<QWidget*, const char*> names[] = {
        {Label1, "Label1"},           {Label5, "Label5"},           {Label1x, "Label1x"},
        {Label2, "Label2"},           {Label3, "Label3"},           {Label4, "Label4"},
        {Label6, "Label6"},           {Label7, "Label7"},           {Label8, "Label8"},
        {MSFlexGrid1, "MSFlexGrid1"}, {Command1, "Command1"},       {cmdCancel, "cmdCancel"},
        {cmd_Print, "cmd_Print"},     {cmdUpdate, "cmdUpdate"},     {lstfiles, "lstfiles"},
        {lblDiskName, "lblDiskName"}, {txtDiskName, "txtDiskName"}, {cmdApplyDiskName, "cmdApplyDiskName"}};
    for (const auto& [widget, name] : names)
        widget->setObjectName(QLatin1String(name));

    place(Label1, 120, 120, 7095, 570);
    place(Label5, 240, 360, 7215, 255);
    place(lblDiskName, 240, 765, 1035, 255);
    place(txtDiskName, 1320, 720, 2775, 315);
    place(cmdApplyDiskName, 4200, 705, 1095, 345);
    place(MSFlexGrid1, 120, kGridTop, kDesignGridWidth, 2295);
    layOutColumns();
    place(Command1, 2040, kButtonTop, 1095, 495);
    place(cmdCancel, 3360, kButtonTop, 1215, 495);
    place(cmd_Print, 4680, kButtonTop, 1215, 495);
    place(cmdUpdate, 6000, kButtonTop, 1215, 495);
    place(lstfiles, 120, 4080 + kBand, 7095, 1425);

    connect(MSFlexGrid1, &QAbstractItemView::doubleClicked, this, [this] { MSFlexGrid1_DblClick(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmd_Print, &QPushButton::clicked, this, [this] { cmd_Print_Click(); });
    connect(cmdUpdate, &QPushButton::clicked, this, [this] { cmdUpdate_Click(); });
    connect(cmdApplyDiskName, &QPushButton::clicked, this, [this] { cmdApplyDiskName_Click(); });
}

void frmResult::layOutColumns() {
    // The columns keep their design widths until the grid is wider than its
    // design; then they share the extra width.
    const int extra = std::max(0, scanlook::twips(this, MSFlexGrid1->width()) - kDesignGridWidth);
    QLabel* headings[] = {Label1x, Label2, Label3, Label4, Label6, Label7, Label8};
    int left = kFirstHeadingLeft;
    for (int c = 0; c < kScanColumnCount; ++c) {
        const int width = kColumnWidths[c] + extra * kExtraShares[c] / kExtraShareTotal;
        MSFlexGrid1->setColumnWidth(c, scanlook::px(this, width));
        place(headings[c], left, kHeadingTop);
        left += width;
    }
}

void frmResult::readVolumeName(const QString& folder) {
    // The label of the volume that holds the folder (the deepest mount point
    // above it), whichever drive the folder was chosen from.
    m_scannedVolume = folder.isEmpty() ? std::nullopt : services().drives->driveOf(folder);
    runValues().VolumeName = m_scannedVolume ? m_scannedVolume->label : QString();
}

void frmResult::cmdApplyDiskName_Click() {
    m_grid->fillEmpty(DiskNameColumn, txtDiskName->text());
}

bool frmResult::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtDiskName && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cmdApplyDiskName_Click();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmResult::Form_Load() {
    const WaitCursor hourglass;
    frmSearch* search = windows().find<frmSearch>();
    if (!search)
        return;
    m_customExt = search->CustomExt->text();
    m_tags = storedTagReading();
    if (search->ChkSub->isChecked()) {
        show();
        Command1_Click();
        return;
    }
    const QString folder = search->dirPath();
    readVolumeName(folder);
    if (folder.isEmpty())
        return;
    const QString pattern = splitSearchString(search->txtSearchString->text()).pattern;
    m_skips = WalkSkips();
    listFolderFiles(
        folder, pattern, [this](const QString& path) { AddFileRow(path); }, m_skips);
    flushFound();
    showSkips();
}

void frmResult::showSkips() {
    if (m_skips.isEmpty())
        return;
    QStringList status = m_skips.lines();
    status.prepend(QStringLiteral("%1 Items was found in this search.").arg(m_filesFound));
    Label1->setText(status.join(QLatin1Char('\n')));
}

void frmResult::Command1_Click() {
    const QDateTime started = services().clock->now();
    const frmSearch* search = windows().find<frmSearch>();
    if (!search)
        return;
    SearchString start = splitSearchString(search->txtSearchString->text());
    readVolumeName(start.folder);
    lstfiles->clear();
    m_filesFound = 0;
    m_skips = WalkSkips();
    m_sinceEvents.invalidate();
    if (start.folder.isEmpty())
        return;

    const QPointer<frmResult> alive(this);
    const bool completed = FilesSearch(start.folder, start.pattern, *this);
    if (!alive || !completed)
        return; // closed during the scan: nothing more to show
    flushFound();
    showSkips();
    const double seconds = started.msecsTo(services().clock->now()) / 1000.0;
    Label5->setText(QStringLiteral("Time taken: %1 seconds").arg(QString::number(seconds, 'g', 7)));
}

bool frmResult::enterFolder(const QString& folder) {
    flushFound();
    Label1->setText(QStringLiteral("Searching... ") + folder);
    return serveEvents();
}

bool frmResult::fileFound(const QString& path) {
    m_pendingFiles.append(path);
    ++m_filesFound;
    AddFileRow(path);
    // A folder of many songs on a slow disk takes long: Cancel is heard
    // inside it too.
    if (eventsDue())
        flushFound();
    return serveEvents();
}

bool frmResult::eventsDue() const {
    return !m_sinceEvents.isValid() || m_sinceEvents.elapsed() >= m_eventIntervalMs;
}

bool frmResult::serveEvents() {
    // Events are served during the walk, but not more often than the screen
    // can show: repainting a growing grid for every one of hundreds of small
    // folders would cost more than the walk itself.
    if (!eventsDue())
        return !m_unloaded;
    const QPointer<frmResult> alive(this);
    QCoreApplication::processEvents();
    if (!alive)
        return false;
    m_sinceEvents.start();
    return !m_unloaded;
}

void frmResult::AddFileRow(const QString& path) {
    runValues().CurFilePath = path;
    if (auto row = ::AddFileRow(path, runValues().VolumeName, m_customExt, m_tags))
        m_pendingRows.append(std::move(*row));
}

void frmResult::flushFound() {
    // Rows and list entries reach the views once per folder: the window only
    // repaints when the walk serves events anyway.
    if (!m_pendingFiles.isEmpty()) {
        lstfiles->addItems(m_pendingFiles);
        m_pendingFiles.clear();
        Label1->setText(QStringLiteral("%1 Items was found in this search.").arg(m_filesFound));
    }
    m_grid->appendRows(m_pendingRows);
    m_pendingRows.clear();
}

QString frmResult::currentCellText() const {
    const QModelIndex current = MSFlexGrid1->currentIndex();
    return current.isValid() ? m_grid->cell(current.row(), current.column()) : QString();
}

void frmResult::setCurrentCellText(const QString& text) {
    const QModelIndex current = MSFlexGrid1->currentIndex();
    if (current.isValid())
        m_grid->setData(current, text);
}

void frmResult::MSFlexGrid1_DblClick() {
    if (MSFlexGrid1->currentIndex().isValid())
        windows().show(QStringLiteral("frmEditCell"));
}

QString frmResult::clipText() const {
    const QModelIndex current = MSFlexGrid1->currentIndex();
    QModelIndexList selected = MSFlexGrid1->selectionModel()->selectedIndexes();
    if (selected.isEmpty() && current.isValid())
        selected.append(current);
    if (selected.isEmpty())
        return {};
    int top = selected[0].row(), bottom = top, left = selected[0].column(), right = left;
    for (const QModelIndex& index : selected) {
        top = std::min(top, index.row());
        bottom = std::max(bottom, index.row());
        left = std::min(left, index.column());
        right = std::max(right, index.column());
    }
    QStringList lines;
    for (int r = top; r <= bottom; ++r) {
        QStringList cells;
        for (int c = left; c <= right; ++c)
            cells.append(m_grid->cell(r, c));
        lines.append(cells.join(QLatin1Char('\t')));
    }
    return lines.join(QLatin1Char('\r'));
}

void frmResult::cmd_Print_Click() {
    // The document stays open: it comes out when the printer is ended.
    services().printer->printText(clipText());
}

void frmResult::cmdCancel_Click() {
    close();
}

void frmResult::cmdUpdate_Click() {
    const QPointer<frmResult> alive(this);
    InsertOutcome outcome;
    {
        const WaitCursor hourglass;
        ResultInsertProgress progress(this);
        outcome =
            InsertRows(m_grid->rows(), progress, InsertRequest{{}, m_scannedVolume, askAboutExistingDisk});
    }
    if (const std::optional<InsertMessage> message = insertOutcomeMessage(outcome))
        services().dialogs->message(message->text, message->title, message->icon);
    // An insert that stored nothing (a catalogue in use by another program,
    // a full disk, a rescan the user cancelled) keeps the rows and their
    // edits here to try again.
    const bool nothingStored = outcome.result == InsertOutcome::Result::Cancelled ||
                               (outcome.result == InsertOutcome::Result::Failed && outcome.stored == 0);
    if (alive && !m_unloaded && !nothingStored)
        close();
}

void frmResult::closeEvent(QCloseEvent* event) {
    m_unloaded = true;
    event->accept();
}

void frmResult::reject() {
    cmdCancel_Click();
}

void frmResult::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    const int w = scanlook::outerWidthTwips(this);
    place(MSFlexGrid1, 120, kGridTop, w - 500, 2295);
    layOutColumns();
    place(cmdUpdate, w - 1450, kButtonTop, 1215, 495);
    place(cmd_Print, w - 2815, kButtonTop, 1215, 495);
    place(cmdCancel, w - 4180, kButtonTop, 1215, 495);
    // Buttons widened for their captions must not leave the window.
    const int overflow = cmdUpdate->geometry().right() + scanlook::px(this, 120) - width();
    if (overflow > 0) {
        for (QPushButton* button : {cmdUpdate, cmd_Print, cmdCancel})
            button->move(button->x() - overflow, button->y());
    }
}
