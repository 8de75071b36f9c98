#include "scan/frmEditCell.h"

#include "platform/gui/WindowRegistry.h"
#include "scan/ScanLook.h"
#include "scan/frmResult.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

using scanlook::place;

frmEditCell::frmEditCell(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmEditCell"));
    setWindowTitle(QStringLiteral("Edit Cell"));
    scanlook::paintWindow(this);
    Label1 = new QLabel(QStringLiteral("Edit content of the selected cell."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    txtEditCell = new QLineEdit(this);
    txtEditCell->setObjectName(QStringLiteral("txtEditCell"));
    CmdEdit = new QPushButton(QStringLiteral("OK"), this);
    CmdEdit->setObjectName(QStringLiteral("CmdEdit"));
    CmdEdit->setDefault(true);
    cmdAvbryt = new QPushButton(QStringLiteral("Cancel"), this);
    cmdAvbryt->setObjectName(QStringLiteral("cmdAvbryt"));
    cmdAvbryt->setAutoDefault(false);

    place(Label1, 120, 120, 4215, 255);
    place(txtEditCell, 120, 480, 4215, 285);
    place(CmdEdit, 3240, 840, 1095, 375);
    place(cmdAvbryt, 2040, 840, 1095, 375);
    setFixedSize(scanlook::px(this, 4575), scanlook::px(this, 1260));
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    connect(CmdEdit, &QPushButton::clicked, this, [this] { CmdEdit_Click(); });
    connect(cmdAvbryt, &QPushButton::clicked, this, [this] { cmdAvbryt_Click(); });
    Form_Load();
}

void frmEditCell::Form_Load() {
    if (const frmResult* result = windows().find<frmResult>())
        txtEditCell->setText(result->currentCellText());
}

void frmEditCell::CmdEdit_Click() {
    if (frmResult* result = windows().find<frmResult>())
        result->setCurrentCellText(txtEditCell->text());
    close();
}

void frmEditCell::cmdAvbryt_Click() {
    close();
}

void frmEditCell::reject() {
    cmdAvbryt_Click();
}

void frmEditCell::closeEvent(QCloseEvent* event) {
    // QDialog would turn the close into a reject, which closes again.
    event->accept();
}
