#pragma once

#include "platform/Drives.h"

#include <QDialog>
#include <QList>

class FolderList;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

/// Scan set-up: drive, folder, file type and sub-folders, composed into the
/// search string that the result window scans. Stays open while the result
/// window runs, which reads its controls.
class frmSearch : public QDialog {
    Q_OBJECT
public:
    explicit frmSearch(QWidget* parent = nullptr);

    QLabel* lblScan;
    QComboBox* Drive1;
    FolderList* Dir1;
    QLabel* Label1;
    QComboBox* Combo1;
    QLineEdit* CustomExt;
    QLabel* Label13;
    QLineEdit* txtSearchString;
    QCheckBox* ChkSub;
    QPushButton* cmdCancel;
    QPushButton* cmdScan;

    /// The chosen drive's volume, if any.
    std::optional<Volume> currentDrive() const;
    /// The folder list's path.
    QString dirPath() const;

    void Drive1_Change();
    void Dir1_Change();
    void CustomExt_Change();
    void Combo1_Click(int index);
    void cmdScan_Click();
    void cmdCancel_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void reject() override;

private:
    void createControls();
    void Form_Load();
    void rebuildFromFolder();
    void selectDrive(int index);
    /// The drive (index into the list, -1 for none) and folder the window opens on.
    std::pair<int, QString> startingPlace() const;

    QList<Volume> m_volumes;
    int m_driveIndex = -1;
};
