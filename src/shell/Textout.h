#pragma once

#include "shell/ShellDialog.h"

class QPushButton;
class QTextEdit;

/// The text viewer: shows a plain-text or rich-text file of the program
/// folder and prints its plain text.
class Textout : public ShellDialog {
    Q_OBJECT

public:
    explicit Textout(QWidget* parent = nullptr);

    /// Shows the file's text; a file that cannot be read shows a line that
    /// says so instead of an empty box.
    void LoadFile(const QString& fileName);

    void cmdPrint_Click();
    void cmdOK_Click() { close(); }

    QTextEdit* RTFREG = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdOK = nullptr;
};
