#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class frmRondel;
class QDragEnterEvent;
class QDropEvent;

/// The playlist of the player: the display names in the visible list
/// `PlNames` and the full paths in `PlPath`, kept in step, and the playlist
/// files (M3U and PLS) it is loaded from and saved to.
class Playlist : public QObject {
    Q_OBJECT
public:
    explicit Playlist(frmRondel& player);

    /// Ties the playlist to the window's list once the element pools exist:
    /// double-click plays, Delete removes, files may be dropped on the window.
    void attach();

    int count() const;
    /// The selected entry, -1 when none.
    int selectedIndex() const;

    // Adding.
    void PlAddEntry();
    void AskMediaFile();
    void AddFromDir();
    // Removing, moving, clearing.
    void PlRemoveAt(int index);
    void PlRemoveSelected();
    void PlMoveEntry(int direction);
    void PlClear();
    void PlShowCount();
    // Playlist files.
    void PlRead(const QString& file);
    void PlLoad();
    void PlSave();
    /// Writes the playlist as M3U; false (after the message) when it cannot.
    bool WritePL(const QString& target);

    // Window events.
    void dragEnter(QDragEnterEvent* event);
    void drop(QDropEvent* event);
    /// Plays the entry double-clicked in the list.
    void PlNames_DblClick();

    /// The index of the filter last chosen in the add-file dialog, kept for
    /// the life of the program.
    static int& mediaFilterIndex();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void appendEntry(const QString& name, const QString& path);
    void appendFolder(const QString& folder);
    void select(int index);
    void rememberFolder(const QString& path);

    frmRondel& m_player;
};
