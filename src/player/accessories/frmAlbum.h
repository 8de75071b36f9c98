#pragma once

#include "player/accessories/PlayerLink.h"

#include <QWidget>

class QLabel;

/// "Now Playing": the cover of what the player plays, stretched to the
/// largest square the window holds, centred on black.
class frmAlbum : public QWidget {
    Q_OBJECT
public:
    /// Opens on the cover the player showed last.
    explicit frmAlbum(PlayerLink* player = nullptr, QWidget* parent = nullptr);

    /// Shows the picture of the file, or nothing when it cannot be read.
    void setCoverPicture(const QString& path);

    QLabel* Cover = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;
};
