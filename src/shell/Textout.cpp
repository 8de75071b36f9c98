#include "shell/Textout.h"

#include "platform/Services.h"
#include "platform/gui/TwipScale.h"
#include "shell/ViewerText.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

Textout::Textout(QWidget* parent) : ShellDialog(parent) {
    setObjectName(QStringLiteral("Textout"));
    setWindowTitle(QStringLiteral("Cantabox"));

    RTFREG = new QTextEdit(this);
    RTFREG->setObjectName(QStringLiteral("RTFREG"));
    RTFREG->setReadOnly(true);
    RTFREG->setAcceptRichText(false);
    RTFREG->setLineWrapMode(QTextEdit::WidgetWidth);

    cmdPrint = new QPushButton(QStringLiteral("Print"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrint->setAutoDefault(false);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdOK);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(RTFREG, 1);
    layout->addLayout(buttons);
    // The design size, 6255 by 6360 twips.
    resize(TwipScale::of(this).toPixels(6255, 6360));

    connect(cmdPrint, &QPushButton::clicked, this, &Textout::cmdPrint_Click);
    connect(cmdOK, &QPushButton::clicked, this, &Textout::cmdOK_Click);
}

void Textout::LoadFile(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        RTFREG->setPlainText(QStringLiteral("The file \"%1\" could not be opened: %2.")
                                 .arg(QDir::toNativeSeparators(fileName), file.errorString()));
        return;
    }
    RTFREG->setPlainText(ViewerText::fromBytes(file.readAll()));
}

void Textout::cmdPrint_Click() {
    Printer& printer = *services().printer;
    printer.printText(RTFREG->toPlainText());
    // The page comes out now rather than when the program ends.
    printer.endDocument();
}
