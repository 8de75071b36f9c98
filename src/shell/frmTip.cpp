#include "shell/frmTip.h"

#include "platform/AppPaths.h"
#include "platform/AppSettings.h"
#include "platform/Services.h"
#include "platform/gui/TwipScale.h"
#include "platform/gui/WindowRegistry.h"
#include "shell/ButtonPictures.h"
#include "shell/ViewerText.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

const QString kTipFile = QStringLiteral("TIPOFDAY.TXT");
const QString kSection = QStringLiteral("Options");
const QString kKey = QStringLiteral("Show Tips at Startup");

/// The file's lines; a final line break does not start another tip.
QStringList linesOf(const QByteArray& bytes) {
    QString text = ViewerText::decodePlainText(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

frmTip::frmTip(QWidget* parent) : ShellDialog(parent) {
    setObjectName(QStringLiteral("frmTip"));
    createControls();
    Form_Load();
}

int frmTip::StartupSetting() {
    bool ok = false;
    const int value =
        AppSettings::GetSetting(AppSettings::catalogueAppName(), kSection, kKey, QStringLiteral("1"))
            .trimmed()
            .toInt(&ok);
    return ok ? value : 1;
}

void frmTip::SaveStartupSetting(bool show) {
    AppSettings::SaveSetting(AppSettings::catalogueAppName(), kSection, kKey,
                             show ? QStringLiteral("1") : QStringLiteral("0"));
}

void frmTip::createControls() {
    setWindowTitle(QStringLiteral("Tip of the Day"));
    setWindowIcon(ButtonPictures::icon(ButtonPictures::Picture::Logo));
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("frmTip { background-color: #404040; }"));
    const TwipScale scale = TwipScale::of(this);
    setFixedSize(scale.toPixelsX(5415), scale.toPixelsX(3285));

    Picture1 = new QFrame(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setStyleSheet(QStringLiteral("#Picture1 { background-color: white; }"));
    Picture1->setGeometry(scale.toPixelsX(120), scale.toPixelsX(120), scale.toPixelsX(3795),
                          scale.toPixelsX(2715));

    Label1 = new QLabel(QStringLiteral("Did you know..."), Picture1);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont bold = Label1->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    Label1->setFont(bold);
    Label1->setGeometry(scale.toPixelsX(540), scale.toPixelsX(180), scale.toPixelsX(2655),
                        scale.toPixelsX(255) + 6);

    lblTipText = new QLabel(Picture1);
    lblTipText->setObjectName(QStringLiteral("lblTipText"));
    lblTipText->setStyleSheet(QStringLiteral("background-color: white; color: black;"));
    lblTipText->setWordWrap(true);
    lblTipText->setTextFormat(Qt::PlainText);
    lblTipText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblTipText->setGeometry(scale.toPixelsX(180), scale.toPixelsX(840), scale.toPixelsX(3255),
                            scale.toPixelsX(1635));

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdOK->setGeometry(scale.toPixelsX(4080), scale.toPixelsX(120), scale.toPixelsX(1215),
                       scale.toPixelsX(375));
    connect(cmdOK, &QPushButton::clicked, this, &frmTip::close);

    cmdNextTip = new QPushButton(QStringLiteral("&Next Tip"), this);
    cmdNextTip->setObjectName(QStringLiteral("cmdNextTip"));
    cmdNextTip->setAutoDefault(false);
    cmdNextTip->setGeometry(scale.toPixelsX(4080), scale.toPixelsX(600), scale.toPixelsX(1215),
                            scale.toPixelsX(375));
    connect(cmdNextTip, &QPushButton::clicked, this, &frmTip::ChooseNextTip);

    chkLoadTipsAtStartup = new QCheckBox(QStringLiteral("&Show Tips at Startup"), this);
    chkLoadTipsAtStartup->setObjectName(QStringLiteral("chkLoadTipsAtStartup"));
    chkLoadTipsAtStartup->setStyleSheet(QStringLiteral("color: #c0c000;"));
    // The design width is too narrow for the caption in the fonts of today.
    chkLoadTipsAtStartup->setGeometry(scale.toPixelsX(120), scale.toPixelsX(2940),
                                      qMax(scale.toPixelsX(2055), chkLoadTipsAtStartup->sizeHint().width()),
                                      scale.toPixelsX(315));
}

void frmTip::Form_Load() {
    if (StartupSetting() == 0) {
        m_unloadedAtLoad = true;
        return;
    }
    chkLoadTipsAtStartup->setChecked(true);
    // Only a click by the user stores the choice, not the check above.
    connect(chkLoadTipsAtStartup, &QCheckBox::clicked, this,
            [this] { SaveStartupSetting(chkLoadTipsAtStartup->isChecked()); });
    services().random->randomize();
    if (!LoadTips(AppPaths::file(kTipFile))) {
        lblTipText->setText(QStringLiteral("That the ") + kTipFile + QStringLiteral(" file was not found? ") +
                            QStringLiteral("\r\n\r\n") + QStringLiteral("Create a text file named ") +
                            kTipFile + QStringLiteral(" using NotePad with 1 tip per line. ") +
                            QStringLiteral("Then place it in the same directory as the application. "));
    }
}

bool frmTip::LoadTips(const QString& fileName) {
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile())
        return false;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    m_tips.append(linesOf(file.readAll()));
    file.close();
    ChooseNextTip();
    return true;
}

void frmTip::ChooseNextTip() {
    m_currentTip = int(services().random->next() * m_tips.size() + 1);
    DisplayCurrentTip();
}

void frmTip::DisplayCurrentTip() {
    if (m_tips.isEmpty())
        return;
    lblTipText->setText(m_tips.at(qBound(1, m_currentTip, int(m_tips.size())) - 1));
}

void frmTip::Form_Unload() {
    if (QWidget* main = windows().find(QStringLiteral("frmMain")))
        main->show();
}

void frmTip::closeEvent(QCloseEvent* event) {
    Form_Unload();
    ShellDialog::closeEvent(event);
}
