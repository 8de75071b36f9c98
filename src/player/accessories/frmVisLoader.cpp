#include "player/accessories/frmVisLoader.h"

#include "platform/AppPaths.h"
#include "platform/Services.h"
#include "platform/Windows1252.h"
#include "platform/gui/TwipScale.h"
#include "player/core/PlayerSettings.h"
#include "player/core/modCommon.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

namespace {
constexpr int kMargin = 6;
constexpr int kButtonHeight = 26;

// N of the page status: a non-negative number with one leading blank.
QString n(int value) {
    return value < 0 ? QString::number(value) : QLatin1Char(' ') + QString::number(value);
}

bool isMarker(const QString& path) {
    return path.endsWith(QLatin1String(".DIR"), Qt::CaseInsensitive);
}

QPushButton* button(QWidget* parent, const char* name, const char* caption) {
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}
} // namespace

frmVisLoader::frmVisLoader(PlayerLink* player, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_player(player) {
    setObjectName(QStringLiteral("frmVisLoader"));
    setWindowTitle(QStringLiteral("Rondel Visual Playlist Selector"));
    setMouseTracking(true);
    setAutoFillBackground(true);
    buildControls();
    applyColours(Qt::black, Qt::white);
    resize(TwipScale::primary().toPixels(11400, 7200));
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->availableGeometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    Form_Load();
}

void frmVisLoader::buildControls() {
    lblVPS = new QLabel(QStringLiteral("Rondel Visual Playlist Selector"), this);
    lblVPS->setObjectName(QStringLiteral("lblVPS"));
    QFont titleFont = lblVPS->font();
    titleFont.setBold(true);
    lblVPS->setFont(titleFont);
    lPlHeader = new QLabel(QStringLiteral("Selected Playlist:"), this);
    lPlHeader->setObjectName(QStringLiteral("lPlHeader"));
    PName = new QLabel(this);
    PName->setObjectName(QStringLiteral("PName"));
    lPgStat = new QLabel(this);
    lPgStat->setObjectName(QStringLiteral("lPgStat"));
    PlayList = new QListWidget(this);
    PlayList->setObjectName(QStringLiteral("PlayList"));
    for (int i = 0; i < kCells; ++i) {
        iPic[i] = new QLabel(this);
        iPic[i]->setObjectName(QStringLiteral("iPic_%1").arg(i));
        iPic[i]->setScaledContents(true);
        iPic[i]->setMouseTracking(true);
        iPic[i]->setFrameStyle(QFrame::NoFrame);
        iPic[i]->setAlignment(Qt::AlignCenter);
        iPic[i]->setWordWrap(true);
        iPic[i]->installEventFilter(this);
        iPic[i]->hide();
    }
    cSelDir = button(this, "cSelDir", "&Select Dir");
    cPrev = button(this, "cPrev", "Pg &Up");
    cNext = button(this, "cNext", "Pg &Dn");
    cLoad = button(this, "cLoad", "&Load");
    cCancel = button(this, "cCancel", "&Cancel");
    cmdBg = button(this, "cmdBg", "Bg");
    cmdPrnt = button(this, "cmdPrnt", "Prnt");
    chkSetDef = new QCheckBox(QStringLiteral("Set as Default"), this);
    chkSetDef->setObjectName(QStringLiteral("chkSetDef"));
    chkSetDef->setAutoFillBackground(true);
    connect(cSelDir, &QPushButton::clicked, this, &frmVisLoader::cSelDir_Click);
    connect(cPrev, &QPushButton::clicked, this, &frmVisLoader::cPrev_Click);
    connect(cNext, &QPushButton::clicked, this, &frmVisLoader::cNext_Click);
    connect(cLoad, &QPushButton::clicked, this, &frmVisLoader::LoadSelected);
    connect(cCancel, &QPushButton::clicked, this, &frmVisLoader::cCancel_Click);
    connect(cmdBg, &QPushButton::clicked, this, &frmVisLoader::cmdBg_Click);
    connect(cmdPrnt, &QPushButton::clicked, this, &frmVisLoader::cmdPrnt_Click);
}

QList<QWidget*> frmVisLoader::buttonRow() const {
    return {cSelDir, cPrev, cNext, cLoad, cCancel, cmdBg, cmdPrnt, chkSetDef};
}

void frmVisLoader::Form_Load() {
    Busy = true;
    LastPic = 0;
    show();
    QCoreApplication::processEvents();
    layoutControls();
    const QString noCover = AppPaths::file(QStringLiteral("nocover.bmp"));
    DefPic = modCommon::FileExists(noCover) ? noCover : QString();
    const QString start = playerSettings().VisPLPath;
    ReadFolder(start.isEmpty() ? AppPaths::programFolder() : start);
    Busy = false; // also when the first folder does not exist
}

// The button row along the bottom, the 4 by 4 grid of square cells on the
// left, the labels and the list to its right.
void frmVisLoader::layoutControls() {
    const int w = width();
    const int h = height();
    const int rowTop = h - kButtonHeight - kMargin;
    int x = kMargin;
    for (QWidget* widget : buttonRow()) {
        const int bw = widget->sizeHint().width();
        widget->setGeometry(x, rowTop, bw, kButtonHeight);
        x += bw + kMargin / 2;
    }
    const int gridHeight = rowTop - 2 * kMargin;
    const int side = qMax(8, (gridHeight - 3 * kMargin / 2) / 4);
    for (int i = 0; i < kCells; ++i) {
        const int column = i % 4;
        const int row = i / 4;
        iPic[i]->setGeometry(kMargin + column * (side + kMargin / 2), kMargin + row * (side + kMargin / 2),
                             side, side);
    }
    const int right = kMargin + 4 * side + 3 * (kMargin / 2) + 2 * kMargin;
    const int rightWidth = qMax(60, w - right - kMargin);
    const int line = fontMetrics().height() + 4;
    lblVPS->setGeometry(right, kMargin, rightWidth, line);
    lPlHeader->setGeometry(right, kMargin + 2 * line, rightWidth, line);
    PName->setGeometry(right, kMargin + 3 * line, rightWidth, line);
    const int listTop = kMargin + 4 * line + kMargin;
    PlayList->setGeometry(right, listTop, rightWidth, qMax(line, rowTop - listTop - line - 2 * kMargin));
    lPgStat->setGeometry(right, rowTop - line - kMargin, rightWidth, line);
}

void frmVisLoader::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutControls();
}

void frmVisLoader::ReadFolder(const QString& folder) {
    Busy = true;
    const QString dir = modCommon::AddSlash(folder);
    if (!dir.isEmpty() && QFileInfo(dir).isDir()) {
        FileList.clear();
        Dummy.clear();
        PlayList->clear();
        PName->setText(QStringLiteral("<- Select playlist from left"));
        // Sorted by name, letter case ignored, as a file manager lists them; a
        // folder with marker files offers only its markers.
        QStringList found;
        for (const QString& name : QDir(dir).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase))
            if (isMarker(name))
                found.append(dir + name);
        if (!found.isEmpty())
            FileList = found;
        else
            modCommon::AddFolderFiles(dir, Dummy, FileList, QStringLiteral("M3U PLS"),
                                      playerSettings().FriendlyNames);
        Page = 0;
        ShowPage();
        if (chkSetDef->isChecked())
            playerSettings().VisPLPath = dir;
    }
    Busy = false;
}

void frmVisLoader::ShowPage() {
    PlayList->clear();
    PName->setText(QStringLiteral("One moment, loading..."));
    QCoreApplication::processEvents();
    const int count = int(FileList.size());
    MaxPage = count > 0 ? (count - 1) / kCells : 0;
    lPgStat->setText(QStringLiteral("Page ") + n(Page + 1) + QStringLiteral(" of ") + n(MaxPage + 1) +
                     QStringLiteral(".  Total Playlists:") + n(count));
    const int friendly = playerSettings().FriendlyNames;
    for (int i = 0; i < kCells; ++i) {
        const int entry = Page * kCells + i;
        if (entry >= count) {
            iPic[i]->hide();
            continue;
        }
        const QString base = modCommon::StripExt(FileList.at(entry));
        QString picture = modCommon::FindPicture(base);
        if (picture.isEmpty())
            picture = DefPic;
        const QString title = modCommon::FriendlyName(base, friendly);
        QPixmap pixmap;
        if (!picture.isEmpty() && pixmap.load(picture)) {
            iPic[i]->setPixmap(pixmap);
        } else {
            // Without any picture the cell would be black on black: its
            // title stands in, so that it can still be found and clicked.
            iPic[i]->setText(title);
        }
        iPic[i]->setProperty("picture", picture);
        iPic[i]->setToolTip(title);
        iPic[i]->show();
    }
    PName->setText(QStringLiteral("Select playlist..."));
    Busy = false;
}

void frmVisLoader::cNext_Click() {
    if (Page < MaxPage) {
        ++Page;
        ShowPage();
    }
}

void frmVisLoader::cPrev_Click() {
    if (Page > 0) {
        --Page;
        ShowPage();
    }
}

void frmVisLoader::ShowSelected(int cell) {
    const int entry = Page * kCells + cell;
    if (cell < 0 || entry >= FileList.size())
        return;
    SelName = FileList.at(entry);
    PlayList->clear();
    PName->setText(modCommon::FriendlyName(modCommon::FileNameOf(SelName), playerSettings().FriendlyNames));
    if (isMarker(SelName)) {
        PlayList->addItem(QStringLiteral("This is a directory. Double-click to enter!"));
        return;
    }
    QFile file(SelName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        PlayList->addItem(modCommon::FileNameOf(windows1252::decodeUtf8OrWindows1252(line)));
    }
}

void frmVisLoader::LoadSelected() {
    if (SelName.isEmpty())
        return; // nothing was clicked yet
    if (!isMarker(SelName)) {
        // Always a fresh playlist that plays, whatever ClearPLFirst and AutoPlay say.
        if (m_player)
            m_player->playPlaylist(SelName);
        close();
        return;
    }
    const QString folder = SelName.left(SelName.size() - 4);
    if (!folder.isEmpty())
        ReadFolder(folder);
}

void frmVisLoader::cSelDir_Click() {
    const QString folder =
        modCommon::BrowseFolder(QStringLiteral("Select directory containing media files:"));
    if (!folder.isEmpty())
        ReadFolder(folder);
}

void frmVisLoader::cCancel_Click() {
    if (Busy)
        return;
    if (m_player)
        m_player->restoreOnTop();
    close();
}

void frmVisLoader::closeEvent(QCloseEvent* event) {
    if (Busy)
        event->ignore();
    else
        QWidget::closeEvent(event);
}

void frmVisLoader::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        cCancel_Click();
    else
        QWidget::keyPressEvent(event);
}

void frmVisLoader::applyColours(const QColor& background, const QColor& text) {
    QPalette window = palette();
    window.setColor(QPalette::Window, background);
    window.setColor(QPalette::WindowText, text);
    setPalette(window);
    QPalette list = PlayList->palette();
    list.setColor(QPalette::Base, background);
    list.setColor(QPalette::Text, text);
    PlayList->setPalette(list);
    QPalette box = chkSetDef->palette();
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button})
        box.setColor(role, background);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText})
        box.setColor(role, text);
    chkSetDef->setPalette(box);
    for (QLabel* label : {lblVPS, PName, lPlHeader, lPgStat}) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, text);
        label->setPalette(p);
    }
}

void frmVisLoader::cmdBg_Click() {
    if (palette().color(QPalette::Window) == QColor(Qt::black))
        applyColours(Qt::white, Qt::black);
    else
        applyColours(Qt::black, Qt::white);
}

void frmVisLoader::cmdPrnt_Click() {
    Printer& printer = *services().printer;
    printer.printImage(grab().toImage());
    printer.endDocument();
}

void frmVisLoader::Highlight(int cell) {
    if (cell == LastPic && cell >= 0 && iPic[cell]->frameStyle() != QFrame::NoFrame)
        return;
    if (LastPic >= 0 && LastPic < kCells)
        iPic[LastPic]->setFrameStyle(QFrame::NoFrame);
    if (cell < 0) {
        LastPic = 0;
        return;
    }
    iPic[cell]->setFrameStyle(QFrame::Box | QFrame::Plain);
    iPic[cell]->setLineWidth(1);
    LastPic = cell;
}

void frmVisLoader::mouseMoveEvent(QMouseEvent* event) {
    Highlight(-1);
    QWidget::mouseMoveEvent(event);
}

bool frmVisLoader::eventFilter(QObject* watched, QEvent* event) {
    for (int i = 0; i < kCells; ++i) {
        if (watched != iPic[i])
            continue;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            ShowSelected(i);
            return true;
        case QEvent::MouseButtonDblClick:
            ShowSelected(i);
            LoadSelected();
            return true;
        case QEvent::MouseMove:
        case QEvent::Enter:
            Highlight(i);
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
