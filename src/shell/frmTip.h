#pragma once

#include "shell/ShellDialog.h"

#include <QStringList>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

/// The tip of the day: one random line of "TIPOFDAY.TXT", another on request,
/// and the check box that turns the tips at start on or off.
class frmTip : public ShellDialog {
    Q_OBJECT

public:
    explicit frmTip(QWidget* parent = nullptr);

    /// The "Show Tips at Startup" setting as a number; 1 when it is missing
    /// or not a number.
    static int StartupSetting();
    static void SaveStartupSetting(bool show);

    /// True when the setting was off and the window unloaded itself at once.
    bool unloadedAtLoad() const { return m_unloadedAtLoad; }

    bool LoadTips(const QString& fileName);
    void DisplayCurrentTip();
    void ChooseNextTip();
    void Form_Unload();

    int currentTip() const { return m_currentTip; }
    const QStringList& tips() const { return m_tips; }

    QFrame* Picture1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblTipText = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdNextTip = nullptr;
    QCheckBox* chkLoadTipsAtStartup = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void createControls();

    QStringList m_tips;
    int m_currentTip = 0;
    bool m_unloadedAtLoad = false;
};
