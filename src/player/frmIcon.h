#pragma once

#include <QSystemTrayIcon>
#include <QWidget>
#include <array>

class QAction;
class QMenu;

/// The player's notification-area icon, tip "Rondel Pro", and its popup
/// menu of twelve player commands. The window itself is never shown; it
/// lives as long as the player window. Where the desktop has no tray the
/// player runs without the icon, and the menu still opens from the player.
/// A chosen entry goes out as its command code.
class frmIcon : public QWidget {
    Q_OBJECT
public:
    explicit frmIcon(QWidget& player);
    ~frmIcon() override;

    /// The command code of each menu entry, by index 1 to 12.
    static int commandOf(int index);

    /// A menu entry was chosen: its command goes to the player.
    void mnu_Click(int index);
    /// A left double-click on the icon: shows the player and brings it to
    /// the front, unless the preferences window is open.
    void IconDoubleClick();
    /// Opens the menu at a screen position.
    void PopupAt(const QPoint& globalPos);
    /// Removes the icon (the player's shutdown).
    void Form_Unload();

    QMenu* mnuPopup = nullptr;
    /// Entries 1 to 12; index 0 is unused.
    std::array<QAction*, 13> mnu{};
    /// nullptr where the desktop has no notification area.
    QSystemTrayIcon* TrayIcon = nullptr;

signals:
    void commandChosen(int code);

private:
    void Form_Load();
    void onActivated(QSystemTrayIcon::ActivationReason reason);

    QWidget& m_player;
};
