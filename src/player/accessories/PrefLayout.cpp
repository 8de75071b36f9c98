// The controls of the preferences window, tab by tab.
#include "player/accessories/Pref.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
template <class T> T* named(T* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}
QCheckBox* checkBox(const char* name, const char* caption) {
    return named(new QCheckBox(QString::fromLatin1(caption)), QString::fromLatin1(name));
}
QLineEdit* lineEdit(const char* name, int maxLength = 32767) {
    auto* edit = named(new QLineEdit, QString::fromLatin1(name));
    edit->setMaxLength(maxLength);
    return edit;
}
// No button of the window is its default: Enter in a box presses nothing.
QPushButton* button(const char* name, const char* caption) {
    auto* b = named(new QPushButton(QString::fromLatin1(caption)), QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}
QGroupBox* frame(const char* caption, QLayout* layout) {
    auto* box = new QGroupBox(QString::fromLatin1(caption));
    box->setLayout(layout);
    return box;
}
} // namespace

QWidget* Pref::buildInfoTab() {
    cSelSkin = button("cSelSkin", "Select Skin");
    SkinInf = named(new QLabel, QStringLiteral("SkinInf"));
    SkinInf->setWordWrap(true);
    SkinInf->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    auto* skinLayout = new QVBoxLayout;
    skinLayout->addWidget(cSelSkin, 0, Qt::AlignLeft);
    skinLayout->addWidget(SkinInf, 1);
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(frame("Skin", skinLayout));
    return page;
}

QWidget* Pref::buildManualTab() {
    const char* captions[] = {"Documentation", "Readme", "Skins", "Credits"};
    auto* options = new QHBoxLayout;
    for (int i = 0; i < 4; ++i) {
        optView[i] =
            named(new QRadioButton(QString::fromLatin1(captions[i])), QStringLiteral("optView_%1").arg(i));
        options->addWidget(optView[i]);
    }
    options->addStretch();
    txtMsg = named(new QPlainTextEdit, QStringLiteral("txtMsg"));
    txtMsg->setReadOnly(true);
    txtMsg->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(options);
    layout->addWidget(txtMsg, 1);
    return page;
}

QWidget* Pref::buildOptionsTab() {
    cbOnTop = checkBox("cbOnTop", "&Always on top");
    cbSnap = checkBox("cbSnap", "Snap to &Viewpoint");
    auto* window = new QVBoxLayout;
    window->addWidget(cbOnTop);
    window->addWidget(cbSnap);

    cbSaveWin = checkBox("cbSaveWin", "Save Window Position");
    auto* shutdown = new QVBoxLayout;
    shutdown->addWidget(cbSaveWin);

    const char* startCaptions[] = {"Blank Playlist", "Last Playlist", "File or Directory:"};
    auto* startup = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        StartOpt[i] = named(new QRadioButton(QString::fromLatin1(startCaptions[i])),
                            QStringLiteral("StartOpt_%1").arg(i));
        startup->addWidget(StartOpt[i], i, 0, 1, 3);
    }
    StartFile = lineEdit("StartFile");
    cSelFile = button("cSelFile", "...F");
    cSelDir = button("cSelDir", "..D");
    cbStartMin = checkBox("cbStartMin", "Start Minimized");
    startup->addWidget(StartFile, 3, 0);
    startup->addWidget(cSelFile, 3, 1);
    startup->addWidget(cSelDir, 3, 2);
    startup->addWidget(cbStartMin, 4, 0, 1, 3);

    ValExt = lineEdit("ValExt");
    auto* extensions = new QVBoxLayout;
    extensions->addWidget(ValExt);

    cbFriendly = checkBox("cbFriendly", "Use Friendly Names in Playlist");
    cbTagCover = checkBox("cbTagCover", "Load Album cover using ID3Tag info");
    cbScrollName = checkBox("cbScrollName", "Scroll Songname");
    cbTimeFmt = checkBox("cbTimeFmt", "24hr Time Format");
    cbClrPl = checkBox("cbClrPl", "Clear Playlist before Load");
    cbAutoPlay = checkBox("cbAutoPlay", "AutoPlay on Playlist Load");
    auto* misc = new QVBoxLayout;
    for (QCheckBox* box : {cbFriendly, cbTagCover, cbScrollName, cbTimeFmt, cbClrPl, cbAutoPlay})
        misc->addWidget(box);

    PBOverlap = lineEdit("PBOverlap", 4);
    auto* overlap = new QHBoxLayout;
    overlap->addWidget(new QLabel(QStringLiteral("Overlap (milliseconds):")));
    overlap->addWidget(PBOverlap);

    auto* left = new QVBoxLayout;
    left->addWidget(frame("Window", window));
    left->addWidget(frame("Shutdown", shutdown));
    left->addWidget(frame("Startup", startup));
    auto* right = new QVBoxLayout;
    right->addWidget(frame("DirAdd Extensions", extensions));
    right->addWidget(frame("Misc", misc));
    right->addWidget(frame("Continuous Playback", overlap));
    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);
    layout->addLayout(left);
    layout->addLayout(right);
    return page;
}

QWidget* Pref::buildAutoTab() {
    OODay = named(new QComboBox, QStringLiteral("OODay"));
    OODay->addItems({"M - Monday", "T - Tuesday", "W - Wednesday", "R - Thursday", "F - Friday",
                     "S - Saturday", "U - Sunday", "D - Weekday", "N - Weekend", "E - Every Day!"});
    OOOnTime = lineEdit("OOOnTime", 5);
    OOOffTime = lineEdit("OOOffTime", 5);
    OOOnTime->setText(QStringLiteral("00:00"));
    OOOffTime->setText(QStringLiteral("00:00"));
    OOPreset = lineEdit("OOPreset", 2);
    OOList = named(new QListWidget, QStringLiteral("OOList"));
    OOList->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    OOAddBtn = button("OOAddBtn", "Add");
    OODelBtn = button("OODelBtn", "Delete Selected");
    auto* onOff = new QGridLayout;
    onOff->addWidget(new QLabel(QStringLiteral("Day")), 0, 0);
    onOff->addWidget(OODay, 0, 1, 1, 3);
    onOff->addWidget(new QLabel(QStringLiteral("Time: On:")), 1, 0);
    onOff->addWidget(OOOnTime, 1, 1);
    onOff->addWidget(new QLabel(QStringLiteral("Off:")), 1, 2);
    onOff->addWidget(OOOffTime, 1, 3);
    onOff->addWidget(new QLabel(QStringLiteral("File/Playlist:")), 2, 0);
    onOff->addWidget(OOPreset, 2, 1);
    onOff->addWidget(new QLabel(QStringLiteral("On/Off List:")), 3, 0, 1, 4);
    onOff->addWidget(OOList, 4, 0, 1, 4);
    onOff->addWidget(OOAddBtn, 5, 0, 1, 2);
    onOff->addWidget(OODelBtn, 5, 2, 1, 2);

    cbSnoozeEn = checkBox("cbSnoozeEn", "Enable Snooze");
    SnzMd[0] = named(new QRadioButton(QStringLiteral("After:")), QStringLiteral("SnzMd_0"));
    SnzMd[1] = named(new QRadioButton(QStringLiteral("Set Time:")), QStringLiteral("SnzMd_1"));
    SnzMin = named(new QComboBox, QStringLiteral("SnzMin"));
    SnzMin->addItems({"5", "10", "15", "20", "25", "30", "40", "45", "60"});
    SnoozeAt = lineEdit("SnoozeAt", 5);
    auto* snooze = new QGridLayout;
    snooze->addWidget(cbSnoozeEn, 0, 0, 1, 3);
    snooze->addWidget(SnzMd[0], 1, 0);
    snooze->addWidget(SnzMin, 1, 1);
    snooze->addWidget(new QLabel(QStringLiteral("minutes")), 1, 2);
    snooze->addWidget(SnzMd[1], 2, 0);
    snooze->addWidget(SnoozeAt, 2, 1);

    cbAutoEn = checkBox("cbAutoEn", "Enable Auto On/Off");
    cbMinOnSnz = checkBox("cbMinOnSnz", "Minimize on Off/Snooze");
    cbStopOnSnz = checkBox("cbStopOnSnz", "Stop playback");
    cbStopOnSnz->setToolTip(
        QStringLiteral("At an off time and when the snooze runs out, fade the volume out over "
                       "ten seconds and stop playing"));
    auto* options = new QVBoxLayout;
    options->addWidget(cbAutoEn);
    options->addWidget(cbMinOnSnz);
    options->addWidget(cbStopOnSnz);

    auto* right = new QVBoxLayout;
    right->addWidget(frame("Snooze", snooze));
    right->addWidget(frame("Options", options));
    right->addStretch();
    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(frame("Auto On/Off", onOff), 1);
    layout->addLayout(right);
    return page;
}

QWidget* Pref::buildPathsTab() {
    SkinPath = lineEdit("SkinPath");
    cSetSkinDir = button("cSetSkinDir", "...");
    VisPLD = lineEdit("VisPLD");
    cSetVPD = button("cSetVPD", "...");
    auto* page = new QWidget;
    auto* layout = new QGridLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("Skins:")), 0, 0);
    layout->addWidget(SkinPath, 0, 1);
    layout->addWidget(cSetSkinDir, 0, 2);
    layout->addWidget(new QLabel(QStringLiteral("Vis PL Selector:")), 1, 0);
    layout->addWidget(VisPLD, 1, 1);
    layout->addWidget(cSetVPD, 1, 2);
    layout->setRowStretch(2, 1);
    return page;
}
