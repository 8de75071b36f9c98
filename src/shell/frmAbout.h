#pragma once

#include "shell/ShellDialog.h"

class ClickLabel;
class QFrame;
class QLabel;
class QPushButton;

/// The about box: product title, version, description, the home-page link and
/// the button that starts the system information program.
class frmAbout : public ShellDialog {
    Q_OBJECT

public:
    explicit frmAbout(QWidget* parent = nullptr);

    void Label1_Click();
    void cmdSysInfo_Click() { StartSysInfo(); }
    void cmdOK_Click() { close(); }
    void StartSysInfo();

    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblDescription = nullptr;
    ClickLabel* Label1 = nullptr;
    QLabel* Image1 = nullptr;
    QFrame* Line1 = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdSysInfo = nullptr;

private:
    void Form_Load();
};
