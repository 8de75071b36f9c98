#pragma once

#include "player/core/PlaybackState.h"

#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>

class QVariant;

// The parts of the player; each lives in its own class and file and gets
// only the state and the other parts it works with.
class AccessoryWindows; // preferences, track information, selector, album, mixer
class ButtonInput;      // buttons, mouse, keys, window dragging
class Commands;         // DoIt and the small actions
class CoverArt;         // covers
class Displays;         // SetDD, ShowLights, the scrolling title
class PlaybackClock;    // Timer1: position, time display, chaining
class PlaybackEngine;   // the media units: opening, playing, stopping, stepping
class Placement;        // on-top, work area, snapping
class Playlist;         // playlist model and playlist files
class Schedule;         // Timer2: clock, date, on/off list, snooze
class SkinLoader;       // LoadSkin, SelectSkin
class Sliders;          // sliders and volume
class Mpris;            // the media player on the session bus
struct PlayerFace;      // the skin elements and what the skin left behind
struct SkinRecords;
class frmIcon;

/// The built-in player's main window: a frameless, skinned window. It holds
/// the playback state and the skin elements, owns the parts that work on
/// them, wires them together, and offers the player's public procedures.
///
/// How the parts depend on each other: the face (skin elements) and the
/// playback state are plain structs; the displays, sliders, placement and
/// buttons work on the face alone and tell through signals what a user asks
/// for; the covers, playlist, engine, clock, schedule and commands build on
/// them in that order, each given what it uses; the accessory windows see
/// the player only through its PlayerLink.
class frmRondel : public QWidget {
    Q_OBJECT
public:
    /// Creates the window with its element pools, media units and timers.
    /// Form_Load runs the rest of the start-up.
    explicit frmRondel(QWidget* parent = nullptr);
    ~frmRondel() override;

    /// The settings' application and section: "rondelpro", "config".
    QString Prg;
    QString Sect;

    PlaybackState& playback() { return m_playback; }
    const PlaybackState& playback() const { return m_playback; }
    PlayerFace& face() const { return *m_face; }
    SkinRecords& skin() const;

    // --- the parts ---
    Displays& displays() const { return *m_displays; }
    Sliders& sliders() const { return *m_sliders; }
    Placement& placement() const { return *m_placement; }
    ButtonInput& buttonInput() const { return *m_buttonInput; }
    AccessoryWindows& accessories() const { return *m_accessories; }
    CoverArt& coverArt() const { return *m_coverArt; }
    Playlist& playlist() const { return *m_playlist; }
    PlaybackEngine& engine() const { return *m_engine; }
    PlaybackClock& clock() const { return *m_clock; }
    SkinLoader& skinLoader() const { return *m_skinLoader; }
    Commands& commands() const { return *m_commands; }
    Schedule& schedule() const { return *m_schedule; }

    // --- public procedures: window life (start-up and shutdown) ---
    /// The rest of the start-up: settings, position, skin, start playlist,
    /// the tray icon and the clock. The window registry's factory runs it
    /// right after construction.
    void Form_Load();
    /// The shutdown: media units closed, settings, position, on/off list and
    /// playlist written, tray icon removed; runs once, when the window closes
    /// after a Form_Load.
    void Form_Unload();

    // --- public procedures: playlist and covers ---
    void PlAddEntry();
    /// Adds media named on a command line, of this start or of a later start
    /// that handed them over, each as the start adds its argument. With
    /// turnToThem, a player that is not playing makes the first of them
    /// current, and plays it when AutoPlay is set.
    void addCommandLineEntries(const QStringList& names, bool turnToThem = true);
    /// Adds an entry: a file, a folder's files or a playlist's entries.
    void PlAddEntry(const QString& name, const QString& path, const QString& title);
    void AskMediaFile();
    void AddFromDir();
    void PlRemoveAt(int index);
    void PlRemoveSelected();
    /// Moves the selected entry one place, up (-1) or down (+1).
    void PlMoveEntry(int direction);
    void PlClear();
    void PlShowCount();
    void PlRead(const QString& file);
    void PlLoad();
    void PlSave();
    bool WritePL(const QString& target);
    void GetMP3Info();
    void LoadCover(const QString& cover);
    void LoadTagCover(const QString& folder, const QString& artist, const QString& album);
    void SelectCover();

    // --- public procedures: playback, commands, clock, buttons, sliders ---
    void PlayIt();
    void StopIt();
    void PauseIt();
    void PlayPause();
    /// Restarts the current media at a position in milliseconds.
    void PlayFrom(qint32 position);
    void Reverse();
    void Forward();
    void NextTrack();
    void PrevTrack();
    void ClearInf();
    /// Runs player command code (1 to 50; others do nothing).
    void DoIt(int code);
    /// The playback clock's tick (Timer1).
    void Timer1_Timer();
    void ButtonDown(int index);
    void ButtonRelease(int index);
    void Form_KeyPress(int keyAscii);
    /// Places knob or bar index for a value from 0 to 1.
    void SetSlider(int index, double value);
    void ApplySlider(int index, double value);
    double GetVolume() const;
    void SetVolume(double value);

    // --- public procedures: schedule, placement, accessories ---
    void ReadAutoList();
    void WriteAutoList();
    void MakeDayStr();
    static void SetOnTop(QWidget* window, int onTop);
    /// The desktop work area, in twips.
    QRect GetWorkArea() const;
    void SnapToEdge(QWidget* window);
    void ShowPrefs();
    void ShowMixer();
    void ShowVisSelect();
    /// The tray icon window frmIcon: created at start-up, closed at shutdown
    /// (which removes the icon).
    void LoadTrayIcon();
    void UnloadTrayIcon();
    /// Opens the tray icon's twelve-entry menu at a screen position (a right
    /// click on the player's background).
    void ShowPopupMenu(const QPoint& globalPos);
    frmIcon* TrayIcon = nullptr;

    // --- public procedures: skin and displays ---
    void LoadSkin(const QString& name, bool atStart);
    void SelectSkin();
    void SetDD(int index, const QVariant& value);
    void ShowLights();
    void Form_Paint();

    void setVisible(bool visible) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Files and folders dropped on the window go to the playlist.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    class Link;
    void connectParts();
    void startPlaylist();
    void addCommandLineEntry(const QString& text);

    bool m_formLoaded = false;
    bool m_formUnloaded = false;
    /// Set by a start-up that asks for a hidden window: swallows the show
    /// that the window registry gives a newly created window.
    bool m_keepHiddenOnce = false;

    PlaybackState m_playback;
    std::unique_ptr<PlayerFace> m_face;
    std::unique_ptr<Displays> m_displays;
    std::unique_ptr<Sliders> m_sliders;
    std::unique_ptr<Placement> m_placement;
    std::unique_ptr<ButtonInput> m_buttonInput;
    std::unique_ptr<Link> m_link;
    std::unique_ptr<AccessoryWindows> m_accessories;
    std::unique_ptr<CoverArt> m_coverArt;
    std::unique_ptr<Playlist> m_playlist;
    std::unique_ptr<PlaybackEngine> m_engine;
    std::unique_ptr<PlaybackClock> m_clock;
    std::unique_ptr<SkinLoader> m_skinLoader;
    std::unique_ptr<Commands> m_commands;
    std::unique_ptr<Schedule> m_schedule;
    std::unique_ptr<Mpris> m_mpris;
};
