#pragma once

#include "shell/ShellDialog.h"

class QCheckBox;
class QLabel;
class QPushButton;

/// The player choice: whether catalogued songs go to the installed player
/// ("MP3player" = 1) or the built-in choice is made (0); and whether scans
/// read modern tags where a file has no ID3v1 tag ("ModernTags", on unless 0).
class frmOptions : public ShellDialog {
    Q_OBJECT

public:
    explicit frmOptions(QWidget* parent = nullptr);

    void cmdOK_Click();
    void cmdCancel_Click() { close(); }

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QCheckBox* chkWinAmp = nullptr;
    QCheckBox* chkModernTags = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};
