#pragma once

#include "scan/core/Id3v1Tag.h"

#include <QIcon>
#include <QObject>
#include <QString>
#include <QStringList>

/// What the accessory windows read from the player and ask of it. The player
/// hands its link to each accessory it opens; the windows keep it through a
/// QPointer, so one that outlives the player finds no link and asks nothing.
class PlayerLink : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    /// The file playing and its ID3v1 tag (track information).
    virtual QString songPath() const = 0;
    virtual id3v1::TrackTag trackTag() const = 0;
    virtual QIcon playerIcon() const = 0;
    /// The cover picture shown last (album window).
    virtual QString lastCover() const = 0;
    /// The on/off entries of the schedule (preferences).
    virtual QStringList onOffList() const = 0;
    virtual void setOnOffList(const QStringList& entries) = 0;
    /// The loaded skin's description, and choosing another skin.
    virtual QString skinInfo() const = 0;
    virtual void selectSkin() = 0;
    /// The player goes back above other windows, or not, as WinOnTop says.
    virtual void restoreOnTop() = 0;
    /// A fresh playlist from the file, playing (playlist selector).
    virtual void playPlaylist(const QString& file) = 0;
};
