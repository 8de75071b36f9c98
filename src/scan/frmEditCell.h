#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

/// Edits one cell of the result grid, without blocking: OK writes into
/// whatever cell of the grid is current at that moment.
class frmEditCell : public QDialog {
    Q_OBJECT
public:
    explicit frmEditCell(QWidget* parent = nullptr);

    QLabel* Label1;
    QLineEdit* txtEditCell;
    QPushButton* CmdEdit;
    QPushButton* cmdAvbryt;

    void CmdEdit_Click();
    void cmdAvbryt_Click();

protected:
    void reject() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
};
