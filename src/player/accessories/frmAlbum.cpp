#include "player/accessories/frmAlbum.h"

#include "platform/gui/TwipScale.h"
#include "player/core/modCommon.h"

#include <QLabel>
#include <QPixmap>
#include <QResizeEvent>

frmAlbum::frmAlbum(PlayerLink* player, QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("frmAlbum"));
    setWindowTitle(QStringLiteral("Now Playing"));
    setAutoFillBackground(true);
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);

    Cover = new QLabel(this);
    Cover->setObjectName(QStringLiteral("Cover"));
    Cover->setScaledContents(true);
    resize(TwipScale::primary().toPixels(1650, 1395));
    if (player && modCommon::FileExists(player->lastCover()))
        setCoverPicture(player->lastCover());
}

void frmAlbum::setCoverPicture(const QString& path) {
    QPixmap picture;
    if (!path.isEmpty() && picture.load(path))
        Cover->setPixmap(picture);
    else
        Cover->clear();
}

void frmAlbum::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int side = qMin(width(), height());
    Cover->setGeometry((width() - side) / 2, (height() - side) / 2, side, side);
}
