#pragma once

#include "player/accessories/PlayerLink.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

/// "Track Info": the tag, file name and cover of the track the player is
/// playing. It follows the player until Edit is ticked; then the fields can
/// be changed and saved into the file as an ID3v1 tag.
class frmInfo : public QWidget {
    Q_OBJECT
public:
    explicit frmInfo(PlayerLink* player = nullptr, QWidget* parent = nullptr);

    /// Fills the window from the player's SongPath and TrackTag.
    void GetInfo();
    /// Shows the cover found beside the shown file by album and artist.
    void SetCover();
    /// Writes the fields into the shown file as its ID3v1 tag.
    void SaveIDTag();
    /// The 2-second tick: follows the player while Edit is unticked.
    void Timer1_Timer();

    QLineEdit *txtFileName = nullptr, *txtTitle = nullptr, *txtArtist = nullptr, *txtAlbum = nullptr,
              *txtTrack = nullptr, *txtYear = nullptr, *txtComment = nullptr;
    QComboBox* cboGenre = nullptr;
    QLabel* imgCover = nullptr;
    QCheckBox* cbEdit = nullptr;
    QPushButton *cmdCurrent = nullptr, *cmdSave = nullptr, *cmdOk = nullptr;
    QLabel* Label9 = nullptr;
    QTimer* Timer1 = nullptr;

private:
    void buildControls();
    void Form_Load();

    QPointer<PlayerLink> m_player;
};
