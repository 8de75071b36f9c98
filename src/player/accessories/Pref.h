#pragma once

#include "player/accessories/PlayerLink.h"

#include <QDialog>
#include <QPointer>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

/// "Rondel Pro Prefs": the player's settings on five tabs. Every change
/// reaches the process-wide setting at once; the player stores them when it
/// closes, so there is nothing to confirm or cancel here.
class Pref : public QDialog {
    Q_OBJECT
public:
    explicit Pref(PlayerLink* player = nullptr, QWidget* parent = nullptr);

    /// The preferences window on the screen, or nullptr. Asked of the
    /// widgets themselves: a modal dialog is not "loaded" for the window
    /// registry while it runs (exec() holds back its delete-on-close).
    static Pref* showing();

    /// Copies the player's on/off list into OOList (each activation).
    void Form_Activate();
    void OOAddBtn_Click();
    void OODelBtn_Click();
    /// The player's AutoList becomes a copy of OOList.
    void UpdateAutoList();
    void optView_Click(int index);
    void cSelDir_Click();
    void cSetSkinDir_Click();
    void cSetVPD_Click();
    void cSelFile_Click();
    void cSelSkin_Click();

    QPushButton* cmdOK = nullptr;
    QTabWidget* SSTab1 = nullptr;
    // Info
    QPushButton* cSelSkin = nullptr;
    QLabel* SkinInf = nullptr;
    // Manual
    std::array<QRadioButton*, 4> optView{};
    QPlainTextEdit* txtMsg = nullptr;
    // Options
    QCheckBox *cbOnTop = nullptr, *cbSnap = nullptr, *cbSaveWin = nullptr, *cbStartMin = nullptr;
    std::array<QRadioButton*, 3> StartOpt{};
    QLineEdit* StartFile = nullptr;
    QPushButton *cSelFile = nullptr, *cSelDir = nullptr;
    QLineEdit* ValExt = nullptr;
    QCheckBox *cbFriendly = nullptr, *cbTagCover = nullptr, *cbScrollName = nullptr, *cbTimeFmt = nullptr,
              *cbClrPl = nullptr, *cbAutoPlay = nullptr;
    QLineEdit* PBOverlap = nullptr;
    // Auto On/Off
    QComboBox* OODay = nullptr;
    QLineEdit *OOOnTime = nullptr, *OOOffTime = nullptr, *OOPreset = nullptr;
    QListWidget* OOList = nullptr;
    QPushButton *OOAddBtn = nullptr, *OODelBtn = nullptr;
    QCheckBox* cbSnoozeEn = nullptr;
    std::array<QRadioButton*, 2> SnzMd{};
    QComboBox* SnzMin = nullptr;
    QLineEdit* SnoozeAt = nullptr;
    QCheckBox *cbAutoEn = nullptr, *cbMinOnSnz = nullptr, *cbStopOnSnz = nullptr;
    // Paths
    QLineEdit* SkinPath = nullptr;
    QPushButton* cSetSkinDir = nullptr;
    QLineEdit* VisPLD = nullptr;
    QPushButton* cSetVPD = nullptr;

    /// The start file dialog always opens on its first filter.
    int FilterIndex = 1;

public slots:
    /// Okay, Escape and the close box: the player's on-top state comes back.
    void done(int result) override;

protected:
    bool event(QEvent* event) override;

private:
    QWidget* buildInfoTab();
    QWidget* buildManualTab();
    QWidget* buildOptionsTab();
    QWidget* buildAutoTab();
    QWidget* buildPathsTab();
    void Form_Load();
    void connectHandlers();
    void showSkinInfo();

    QPointer<PlayerLink> m_player;
};
