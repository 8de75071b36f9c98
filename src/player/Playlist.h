#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class CoverArt;
struct PlaybackState;
struct PlayerFace;
class QDragEnterEvent;
class QDropEvent;

/// The playlist of the player: the display names in the visible list
/// `PlNames` and the full paths in `PlPath`, kept in step, and the playlist
/// files (M3U and PLS) it is loaded from and saved to. It keeps the current
/// entry number TNum within the list when entries come in or it is cleared;
/// playing an entry is asked for with playRequested().
class Playlist : public QObject {
    Q_OBJECT
public:
    Playlist(PlayerFace& face, PlaybackState& playback, CoverArt& covers);

    int count() const;
    /// The selected entry, -1 when none.
    int selectedIndex() const;
    QString path(int row) const { return PlPath.value(row); }
    QString name(int row) const;
    /// Selects the entry (the one that plays).
    void selectEntry(int row);
    /// Marks an entry whose file is gone, once, and forgets its path.
    void markNotFound(int row);

    // Adding.
    /// Adds a file (a picture is marked as one), the files of a folder tree,
    /// or the entries of a playlist file. An empty name adds nothing.
    void PlAddEntry(const QString& name, const QString& path, const QString& title);
    /// Adds the pending entry AddName, AddPath, AddTitle.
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

    /// The full paths, in step with the names of PlNames.
    QStringList PlPath;
    /// The entry about to be added (AskMediaFile fills it): its file name (or
    /// any marker; empty: nothing to add), full path and display title.
    QString AddName;
    QString AddPath;
    QString AddTitle;

signals:
    /// Entry TNum is to play (a double-click, a playlist loaded to play).
    void playRequested();
    /// A key typed while the list has the keyboard, for the window's hot keys.
    void keyTyped(int keyAscii);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void appendEntry(const QString& name, const QString& path);
    void appendFolder(const QString& folder);
    void select(int index);
    void rememberFolder(const QString& path);
    void setPlaylistName(const QString& name);

    PlayerFace& m_face;
    PlaybackState& m_playback;
    CoverArt& m_covers;
};
