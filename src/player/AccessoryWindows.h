#pragma once

#include <QPointer>
#include <QString>

class PlayerLink;
class QWidget;
class frmAlbum;
class Pref;

/// Opens the windows the player shows beside itself (preferences, track
/// information, the visual playlist selector, the album window), each with
/// the player's link, and the volume mixer. The player registers their
/// factories when it is created, so that the window registry opens them
/// with its link from anywhere.
class AccessoryWindows {
public:
    AccessoryWindows(QWidget& player, PlayerLink& link);

    /// The preferences window, modal; releases the player from the top first
    /// so that it can come in front.
    void ShowPrefs();
    /// The system's volume mixer: the setting "Mixer", by default pavucontrol.
    void ShowMixer();
    void ShowVisSelect();
    void ShowInfo();
    /// Hides the album window when it shows, else shows it.
    void ToggleAlbumWindow();

    /// The album window, created when needed; the open one or nullptr.
    frmAlbum* albumWindow();
    frmAlbum* openAlbumWindow() const;

    static QString mixerProgram();

private:
    QWidget& m_player;
    QPointer<PlayerLink> m_link;
};
