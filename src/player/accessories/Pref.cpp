#include "player/accessories/Pref.h"

#include "platform/AppPaths.h"
#include "platform/Services.h"
#include "platform/gui/TwipScale.h"
#include "player/core/PlayerSettings.h"
#include "player/core/ScheduleRules.h"
#include "player/core/modCommon.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
struct BoxSetting {
    QCheckBox* Pref::*box;
    int PlayerSettings::*setting;
};
const BoxSetting kBoxes[] = {
    {&Pref::cbOnTop, &PlayerSettings::WinOnTop},        {&Pref::cbSnap, &PlayerSettings::WinSnap},
    {&Pref::cbSaveWin, &PlayerSettings::WinSavePos},    {&Pref::cbAutoEn, &PlayerSettings::Auto},
    {&Pref::cbAutoPlay, &PlayerSettings::AutoPlay},     {&Pref::cbClrPl, &PlayerSettings::ClearPLFirst},
    {&Pref::cbScrollName, &PlayerSettings::ScrollName}, {&Pref::cbSnoozeEn, &PlayerSettings::Snooze},
    {&Pref::cbTagCover, &PlayerSettings::UseTagCover},  {&Pref::cbMinOnSnz, &PlayerSettings::SnoozeHide},
    {&Pref::cbStartMin, &PlayerSettings::StartMin},     {&Pref::cbFriendly, &PlayerSettings::FriendlyNames},
    {&Pref::cbTimeFmt, &PlayerSettings::TimeFmt},       {&Pref::cbStopOnSnz, &PlayerSettings::SnoozeStop},
};
const char* const kDocuments[] = {"rondelpro.txt", "readme.txt", "skins.txt", "credits.txt"};
const QString kStartFilter = QStringLiteral("MPEG Audio Files|*.MP?|ActiveMovie "
                                            "Files|*.MP?;*.MPEG;*.DAT;*.WAV;*.AU;*.MID;*.RMI;*.AIF?;*.MOV;*."
                                            "QT;*.AVI;*.M1V;*.RA;*.RAM;*.RM;*.RMM|Music "
                                            "Modules|*.MOD;*.MTM;*FAR;*.669;*.OKT;*.STM;*.S3M;*.NST;*.WOW;*."
                                            "XM|Bitmaps|*.BMP;*.GIF;*.JPG|Playlists|*.M3U;*."
                                            "PLS|All Files|*.*");
} // namespace

Pref::Pref(PlayerLink* player, QWidget* parent) : QDialog(parent), m_player(player) {
    setObjectName(QStringLiteral("Pref"));
    setWindowTitle(QStringLiteral("Rondel Pro Prefs"));
    SSTab1 = new QTabWidget;
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->addTab(buildInfoTab(), QStringLiteral("Info"));
    SSTab1->addTab(buildManualTab(), QStringLiteral("Manual"));
    SSTab1->addTab(buildOptionsTab(), QStringLiteral("Options"));
    SSTab1->addTab(buildAutoTab(), QStringLiteral("Auto On/Off"));
    SSTab1->addTab(buildPathsTab(), QStringLiteral("Paths"));
    cmdOK = new QPushButton(QStringLiteral("Okay"));
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setAutoDefault(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(SSTab1, 1);
    layout->addWidget(cmdOK, 0, Qt::AlignRight);

    // A fixed dialog border: the designed size, or more where the fonts need it.
    setFixedSize(TwipScale::primary().toPixels(7575, 4905).expandedTo(sizeHint()));
    Form_Load();
    connectHandlers();
}

Pref* Pref::showing() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* pref = qobject_cast<Pref*>(widget); pref && pref->isVisible())
            return pref;
    }
    return nullptr;
}

void Pref::Form_Load() {
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    const PlayerSettings& settings = playerSettings();
    for (const BoxSetting& entry : kBoxes)
        (this->*entry.box)->setChecked(settings.*entry.setting != 0);
    SnzMd[settings.SnoozeMode == 0 ? 0 : 1]->setChecked(true);
    SnoozeAt->setText(settings.SnoozeTime);
    // A start mode outside the three options chooses none of them.
    if (settings.StartMd >= 0 && settings.StartMd < int(StartOpt.size()))
        StartOpt[settings.StartMd]->setChecked(true);
    StartFile->setText(settings.StartFile);
    SkinPath->setText(settings.SkinPath);
    VisPLD->setText(settings.VisPLPath);
    ValExt->setText(settings.ValidExt.toUpper());
    PBOverlap->setText(QString::number(settings.PBOverlap));

    OODay->setCurrentIndex(OODay->findText(QStringLiteral("E - Every Day!")));
    SnzMin->setCurrentIndex(SnzMin->findText(QStringLiteral("30")));
    // Choosing 30 counts as the user's choice: a running count-down restarts.
    SnoozeCount() = -30;
    showSkinInfo();
    optView[0]->setChecked(true);
    optView_Click(0);
}

void Pref::connectHandlers() {
    PlayerSettings& settings = playerSettings();
    for (const BoxSetting& entry : kBoxes) {
        QCheckBox* box = this->*entry.box;
        int PlayerSettings::*setting = entry.setting;
        connect(box, &QCheckBox::clicked, this,
                [&settings, box, setting] { settings.*setting = box->isChecked() ? 1 : 0; });
    }
    connect(cbOnTop, &QCheckBox::clicked, this, [this] {
        if (m_player)
            m_player->restoreOnTop();
    });
    connect(cbSnoozeEn, &QCheckBox::clicked, this, [] { SnoozeCount() = -qAbs(SnoozeCount()); });
    for (int i = 0; i < int(StartOpt.size()); ++i)
        connect(StartOpt[i], &QRadioButton::clicked, this, [&settings, i] { settings.StartMd = i; });
    for (int i = 0; i < int(SnzMd.size()); ++i)
        connect(SnzMd[i], &QRadioButton::clicked, this, [&settings, i] { settings.SnoozeMode = i; });
    connect(SnzMin, &QComboBox::activated, this, [this] { SnoozeCount() = -SnzMin->currentText().toInt(); });
    connect(StartFile, &QLineEdit::textChanged, this,
            [&settings](const QString& t) { settings.StartFile = t; });
    connect(ValExt, &QLineEdit::textChanged, this,
            [&settings](const QString& t) { settings.ValidExt = t.toUpper(); });
    connect(PBOverlap, &QLineEdit::textChanged, this,
            [&settings](const QString& t) { settings.PBOverlap = toInt16(t).value_or(0); });
    connect(SnoozeAt, &QLineEdit::textChanged, this,
            [&settings](const QString& t) { settings.SnoozeTime = t; });
    connect(SkinPath, &QLineEdit::textChanged, this,
            [&settings](const QString& t) { settings.SkinPath = t; });
    // Typed text reaches the setting as well, like every other box here.
    connect(VisPLD, &QLineEdit::textChanged, this, [&settings](const QString& t) { settings.VisPLPath = t; });
    for (int i = 0; i < int(optView.size()); ++i)
        connect(optView[i], &QRadioButton::clicked, this, [this, i] { optView_Click(i); });
    connect(OOAddBtn, &QPushButton::clicked, this, &Pref::OOAddBtn_Click);
    connect(OODelBtn, &QPushButton::clicked, this, &Pref::OODelBtn_Click);
    connect(cSelDir, &QPushButton::clicked, this, &Pref::cSelDir_Click);
    connect(cSetSkinDir, &QPushButton::clicked, this, &Pref::cSetSkinDir_Click);
    connect(cSetVPD, &QPushButton::clicked, this, &Pref::cSetVPD_Click);
    connect(cSelFile, &QPushButton::clicked, this, &Pref::cSelFile_Click);
    connect(cSelSkin, &QPushButton::clicked, this, &Pref::cSelSkin_Click);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
}

bool Pref::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::Show)
        Form_Activate();
    return QDialog::event(event);
}

void Pref::Form_Activate() {
    OOList->clear();
    if (m_player)
        OOList->addItems(m_player->onOffList());
    showSkinInfo();
}

void Pref::showSkinInfo() {
    SkinInf->setText(m_player ? m_player->skinInfo() : QString());
}

void Pref::OOAddBtn_Click() {
    const QString day = OODay->currentText().left(1);
    const QString entry = buildOnOffEntry(day.isEmpty() ? QChar(' ') : day.at(0), OOOnTime->text(),
                                          OOOffTime->text(), OOPreset->text());
    if (isNullOnOffEntry(entry))
        return;
    OOList->addItem(entry);
    UpdateAutoList();
}

void Pref::OODelBtn_Click() {
    int i = OOList->currentRow();
    if (i >= 0 && OOList->item(i)->isSelected())
        delete OOList->takeItem(i);
    if (i >= OOList->count())
        i = OOList->count() - 1;
    if (i >= 0 && i < OOList->count())
        OOList->setCurrentRow(i);
    UpdateAutoList();
}

void Pref::UpdateAutoList() {
    if (!m_player)
        return;
    QStringList entries;
    for (int i = 0; i < OOList->count(); ++i)
        entries.append(OOList->item(i)->text());
    m_player->setOnOffList(entries);
}

void Pref::optView_Click(int index) {
    QFile file(AppPaths::file(QString::fromLatin1(kDocuments[index])));
    if (file.open(QIODevice::ReadOnly))
        txtMsg->setPlainText(QString::fromUtf8(file.readAll()));
    else
        txtMsg->setPlainText(QStringLiteral("Could not open file!"));
}

void Pref::cSelDir_Click() {
    const QString folder = modCommon::BrowseFolder(QStringLiteral("Select Start File/Directory:"));
    if (!folder.isEmpty())
        StartFile->setText(folder); // the box's handler sets StartFile
}

void Pref::cSetSkinDir_Click() {
    const QString folder = modCommon::BrowseFolder(QStringLiteral("Select Skin Directory:"));
    if (!folder.isEmpty())
        SkinPath->setText(folder);
}

void Pref::cSetVPD_Click() {
    const QString folder = modCommon::BrowseFolder(QStringLiteral("Select Initial VisPL Directory:"));
    if (!folder.isEmpty()) {
        VisPLD->setText(folder);
        playerSettings().VisPLPath = folder;
    }
}

void Pref::cSelFile_Click() {
    Dialogs::FileRequest request;
    request.title = QStringLiteral("Open Media file");
    request.initialFolder = playerSettings().Path;
    request.filter = kStartFilter;
    request.filterIndex = FilterIndex;
    const auto choice = services().dialogs->openFile(request);
    if (!choice)
        return;
    QCoreApplication::processEvents();
    StartFile->setText(choice->path);
}

void Pref::cSelSkin_Click() {
    if (m_player)
        m_player->selectSkin();
    showSkinInfo();
}

void Pref::done(int result) {
    if (m_player)
        m_player->restoreOnTop();
    QDialog::done(result);
}
