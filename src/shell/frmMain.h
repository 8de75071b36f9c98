#pragma once

#include <QMainWindow>
#include <functional>

class ClickLabel;
class QAction;
class QFrame;
class QMenu;
class QPushButton;

/// The start window and hub of the catalogue program. Its start-up makes sure
/// the catalogue exists, opens the report connections and restores the
/// program's settings; its menus and picture buttons open every other window.
/// It is the only window that ends the program.
class frmMain : public QMainWindow {
    Q_OBJECT

public:
    explicit frmMain(QWidget* parent = nullptr);

    /// The start-up steps. False when the catalogue could not be made; the
    /// user has then been told why and the program must end.
    bool Form_Load();
    /// Saves InitDrive and the window state; run by a close from the title bar.
    void Form_Unload();
    void Form_Resize();

    /// Ends the program: the player runs its shutdown (saving its playlist
    /// and settings), every other window is put away without its own closing
    /// steps, then the event loop stops.
    void EndProgram();
    /// Replaces the stop of the event loop (tests watch it instead).
    void setProgramEnd(std::function<void()> end) { m_programEnd = std::move(end); }

    // Menu and button handlers.
    void Exit_Click() { EndProgram(); }
    void mnyMP3Player_Click();
    void Scan_Click();
    void Edit_Click();
    void Search_Click();
    void mnuListe_Click();
    void mnuArtistSong_Click();
    void report_Click();
    void mnuOptions_Click();
    void mnuTipSh_Click();
    void mnuBackup_Click();
    void mnuRestore_Click();
    void mnuUpdateHist_Click();
    void mnuUpdates_Click();
    void mnuHomePage_Click();
    void mnuAbout_Click();
    void Image1_Click();
    void Command1_Click() { Exit_Click(); }

    // Menus, in menu-bar order.
    QMenu* Program = nullptr;
    QAction* Exit = nullptr;
    QAction* mnyMP3Player = nullptr;
    QMenu* DataBase = nullptr;
    QAction* Scan = nullptr;
    QAction* Edit = nullptr;
    QAction* Search = nullptr;
    QMenu* mnuReports = nullptr;
    QAction* mnuListe = nullptr;
    QAction* mnuArtistSong = nullptr;
    QAction* report = nullptr;
    QMenu* mnyTools = nullptr;
    QAction* mnuOptions = nullptr;
    QAction* mnuTipSh = nullptr;
    QMenu* mnuBck = nullptr;
    QAction* mnuBackup = nullptr;
    QAction* mnuRestore = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* mnuUpdateHist = nullptr;
    QAction* mnuUpdates = nullptr;
    QAction* mnuSpace = nullptr;
    QAction* mnuHomePage = nullptr;
    QAction* mnuAbout = nullptr;

    // The picture buttons and the player picture.
    QFrame* Frame1 = nullptr;
    QPushButton* CmdScn = nullptr;
    QPushButton* CmdMP3Ply = nullptr;
    QPushButton* CmdEdit = nullptr;
    QPushButton* CmdSearch = nullptr;
    QPushButton* CmdFullList = nullptr;
    QPushButton* CmdFullRep = nullptr;
    QPushButton* cmdArtistSong = nullptr;
    QPushButton* cmdWEB = nullptr;
    QPushButton* Command1 = nullptr;
    ClickLabel* Image1 = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void createMenus();
    void createButtons();
    QPushButton* pictureButton(const char* name, int leftTwips, const QString& toolTip, int picture,
                               void (frmMain::*handler)());
    int twips(int value) const;

    bool ensureCatalogue();
    void applyWindowState(int vindu);
    int windowStateNumber() const;
    void showText(const QString& fileName, const QString& title);

    std::function<void()> m_programEnd;
};
