#pragma once

#include "platform/MediaUnit.h"
#include "scan/core/Id3v1Tag.h"

#include <QPixmap>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>

class QLabel;
class QVariant;
class QListWidget;
class QTimer;

// The parts of the player; each lives in its own class and file and works on
// the window's shared state below.
class Playlist;       // playlist model and playlist files
class CoverArt;       // covers
class PlaybackEngine; // opening, playing, stopping, stepping
class PlaybackClock;  // Timer1: position, time display, chaining
class Commands;       // DoIt and the small actions
class Schedule;       // Timer2: clock, date, on/off list, snooze
class SkinLoader;     // LoadSkin, SelectSkin
class Displays;       // SetDD, ShowLights, the scrolling title
class ButtonInput;    // buttons, mouse, keys, window dragging
class Sliders;        // sliders and volume
class Placement;      // on-top, work area, snapping, accessory windows
struct SkinRecords;   // what a loaded skin leaves behind

/// The built-in player's main window: a frameless, skinned window. It keeps
/// the state shared by the player's parts and by its accessory windows, and
/// the public procedures they call; the work itself lives in the parts.
class frmRondel : public QWidget {
    Q_OBJECT
public:
    /// Creates the window with its element pools, media units and timers
    /// (the first two steps of the start-up). Form_Load runs the rest.
    explicit frmRondel(QWidget* parent = nullptr);
    ~frmRondel() override;

    // Flags hold 0 or -1; times are milliseconds.
    QString Prg;
    QString Sect;
    int SlideFlag = 0;
    int TNum = 0;
    qint32 SongLen = 0;
    QString Dev;
    QString SongName;
    QString SongPath;
    QString AddName;
    QString AddPath;
    QString AddTitle;
    int Intro = 0;
    int STP = 0;
    int Shuffle = 0;
    int Repeat = 0;
    int Playing = 0;
    int Paused = 0;
    int Random = 0;
    int TimeFlag = 0;
    qint32 Elapsed = 0;
    qint32 Remain = 0;
    qint32 TimeDisp = 0;
    qint32 RptA = 0;
    qint32 RptB = 0;
    QString LastCover;
    int Mute = 0;
    int HFlag = 0;
    int Small = 0;
    QString SkinLink1;
    QString SkinLink2;
    QString DowS;
    int LastIndex = 0;
    int ScrollStart = 0;
    QString PLCover;
    int PlayUnit = 0;

    // Screen scale, window dragging and slider dragging.
    bool DragFlag = false;
    double TwipX = 15;
    double TwipY = 15;
    int IX = 0;
    int IY = 0;
    int FX = 0;
    int FY = 0;
    int CoolFlag = 0;

    // Skin element pools; index 0 is unused so that Btn[n] is button n.
    // Ind[n] are IndicatorShape widgets (player/skin/IndicatorShape.h).
    std::array<QLabel*, 51> Btn{};
    std::array<QLabel*, 21> Lbl{};
    std::array<QLabel*, 7> Dig{};
    std::array<QWidget*, 17> Ind{};
    std::array<QLabel*, 5> iSlider{};
    QLabel* iCover = nullptr;
    /// Image 1 of the pool (hidden by every skin load).
    QLabel* Img1 = nullptr;
    /// The skin's resource bitmap: pressed buttons, fonts, slider images.
    QPixmap ResBmp;
    /// The window's face: the skin's main bitmap plus everything the
    /// displays have drawn onto it. paintEvent only copies it.
    QPixmap Surface;
    /// The visible playlist box (display names); PlPath holds the full paths
    /// in step with it.
    QListWidget* PlNames = nullptr;
    QStringList PlPath;

    std::array<std::unique_ptr<MediaUnit>, 2> MMControl;
    /// Playback clock, 100 ms; PlaybackClock connects its tick.
    QTimer* Timer1 = nullptr;
    /// Clock and schedule, 200 ms, running for the window's whole life;
    /// Schedule connects its tick.
    QTimer* Timer2 = nullptr;

    // --- the parts ---
    Playlist& playlist() const { return *m_playlist; }
    CoverArt& coverArt() const { return *m_coverArt; }
    PlaybackEngine& engine() const { return *m_engine; }
    PlaybackClock& clock() const { return *m_clock; }
    Commands& commands() const { return *m_commands; }
    Schedule& schedule() const { return *m_schedule; }
    SkinLoader& skinLoader() const { return *m_skinLoader; }
    Displays& displays() const { return *m_displays; }
    ButtonInput& buttonInput() const { return *m_buttonInput; }
    Sliders& sliders() const { return *m_sliders; }
    Placement& placement() const { return *m_placement; }
    SkinRecords& skin() const { return *m_skin; }

    // --- public procedures: window life (start-up and shutdown) ---
    /// The rest of the start-up: settings, position, skin, start playlist,
    /// the tray icon and the clock.
    /// The window registry's factory runs it right after construction.
    void Form_Load();
    /// The shutdown: media units closed, settings, position, on/off list and
    /// playlist written, tray icon removed; runs once, when the window closes after a
    /// Form_Load.
    void Form_Unload();

    // --- public procedures: playlist and covers ---
    /// The current file's ID3v1 tag (ID3v1.1 view), filled by GetMP3Info.
    id3v1::TrackTag TrackTag;
    void PlAddEntry();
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
    /// The on/off entries of the schedule (the preferences window edits them).
    QStringList AutoList;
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
    class frmIcon* TrayIcon = nullptr;

    // --- public procedures: skin and displays ---
    void LoadSkin(const QString& name, bool atStart);
    void SelectSkin();
    void SetDD(int index, const QVariant& value);
    void ShowLights();
    void Form_Paint();

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Files and folders dropped on the window go to the playlist.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

public:
    void setVisible(bool visible) override;

private:
    void createElementPools();
    void startPlaylist();

    bool m_formLoaded = false;
    bool m_formUnloaded = false;
    /// Set by a start-up that asks for a hidden window: swallows the show
    /// that the window registry gives a newly created window.
    bool m_keepHiddenOnce = false;
    std::unique_ptr<SkinRecords> m_skin;
    std::unique_ptr<Playlist> m_playlist;
    std::unique_ptr<CoverArt> m_coverArt;
    std::unique_ptr<PlaybackEngine> m_engine;
    std::unique_ptr<PlaybackClock> m_clock;
    std::unique_ptr<Commands> m_commands;
    std::unique_ptr<Schedule> m_schedule;
    std::unique_ptr<SkinLoader> m_skinLoader;
    std::unique_ptr<Displays> m_displays;
    std::unique_ptr<ButtonInput> m_buttonInput;
    std::unique_ptr<Sliders> m_sliders;
    std::unique_ptr<Placement> m_placement;
};
