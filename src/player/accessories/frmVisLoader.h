#pragma once

#include "player/accessories/PlayerLink.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <array>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

/// "Rondel Visual Playlist Selector": the playlists of a folder as pages of
/// sixteen pictures; a click lists a playlist's lines, a double-click or Load
/// plays it. Marker files "*.DIR" lead into sub-folders.
class frmVisLoader : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCells = 16;

    explicit frmVisLoader(PlayerLink* player = nullptr, QWidget* parent = nullptr);

    void ReadFolder(const QString& folder);
    void ShowPage();
    void ShowSelected(int cell);
    void LoadSelected();
    void cNext_Click();
    void cPrev_Click();
    void cSelDir_Click();
    void cCancel_Click();
    void cmdBg_Click();
    void cmdPrnt_Click();
    /// The cell under the pointer gets the thin frame; -1 is the background.
    void Highlight(int cell);

    int Page = 0;
    QString SelName;
    QString DefPic;
    int MaxPage = 0;
    int LastPic = 0;
    bool Busy = false;

    QStringList FileList;
    QStringList Dummy;
    std::array<QLabel*, kCells> iPic{};
    QLabel *lblVPS = nullptr, *lPlHeader = nullptr, *PName = nullptr, *lPgStat = nullptr;
    QListWidget* PlayList = nullptr;
    QPushButton *cSelDir = nullptr, *cPrev = nullptr, *cNext = nullptr, *cLoad = nullptr, *cCancel = nullptr,
                *cmdBg = nullptr, *cmdPrnt = nullptr;
    QCheckBox* chkSetDef = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    void Form_Load();
    void layoutControls();
    void applyColours(const QColor& background, const QColor& text);
    QList<QWidget*> buttonRow() const;

    QPointer<PlayerLink> m_player;
};
