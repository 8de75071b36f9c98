#include "shell/frmAbout.h"

#include "platform/Services.h"
#include "shell/ButtonPictures.h"
#include "shell/ClickLabel.h"
#include "shell/ProductInfo.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

QLabel* label(const char* name, QWidget* parent) {
    auto* result = new QLabel(parent);
    result->setObjectName(QLatin1String(name));
    result->setTextFormat(Qt::PlainText);
    return result;
}

QPushButton* button(const char* name, const QString& caption, QWidget* parent) {
    auto* result = new QPushButton(caption, parent);
    result->setObjectName(QLatin1String(name));
    result->setAutoDefault(false);
    return result;
}

} // namespace

frmAbout::frmAbout(QWidget* parent) : ShellDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowIcon(ButtonPictures::icon(ButtonPictures::Picture::Logo));

    Image1 = label("Image1", this);
    Image1->setPixmap(ButtonPictures::pixmap(ButtonPictures::Picture::Logo, 64, devicePixelRatioF()));
    Image1->setAlignment(Qt::AlignTop);
    lblTitle = label("lblTitle", this);
    QFont titleFont = lblTitle->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.8);
    lblTitle->setFont(titleFont);
    lblVersion = label("lblVersion", this);
    lblDescription = label("lblDescription", this);
    lblDescription->setWordWrap(true);
    lblDescription->setText(
        QStringLiteral("Cantabox is a program for archiving your disks containing MP3 music. "
                       "For more info about this product you can visit Cantabox's homepage:"));
    Label1 = new ClickLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setTextFormat(Qt::PlainText);
    Label1->setText(ProductInfo::homePage());
    Label1->setStyleSheet(QStringLiteral("color: #1a5fb4; text-decoration: underline;"));
    Line1 = new QFrame(this);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);
    cmdOK = button("cmdOK", QStringLiteral("OK"), this);
    cmdOK->setDefault(true);
    cmdSysInfo = button("cmdSysInfo", QStringLiteral("&System Info..."), this);

    auto* text = new QVBoxLayout;
    text->addWidget(lblTitle);
    text->addWidget(lblVersion);
    text->addSpacing(10);
    text->addWidget(lblDescription);
    text->addWidget(Label1);
    auto* top = new QHBoxLayout;
    top->addWidget(Image1);
    top->addSpacing(12);
    top->addLayout(text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdSysInfo);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addStretch();
    layout->addWidget(Line1);
    layout->addLayout(buttons);
    resize(430, 230);

    connect(Label1, &ClickLabel::clicked, this, &frmAbout::Label1_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);
    Form_Load();
}

void frmAbout::Form_Load() {
    setWindowTitle(QStringLiteral("About ") + ProductInfo::kTitle);
    lblVersion->setText(ProductInfo::versionLine());
    lblTitle->setText(ProductInfo::kTitle);
}

void frmAbout::Label1_Click() {
    // A request that fails is of no concern to the user.
    services().shell->openUrl(QUrl(Label1->text()));
}

void frmAbout::StartSysInfo() {
    const QString program = ProductInfo::systemInfoProgram();
    if (!program.isEmpty() && services().shell->startProgram(program, {}))
        return;
    services().dialogs->message(QStringLiteral("System Information Is Unavailable At This Time"),
                                ProductInfo::kTitle, Dialogs::Icon::None, Dialogs::Buttons::Ok);
}
