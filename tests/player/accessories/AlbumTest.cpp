#include "../PlayerFixture.h"
#include "platform/gui/WindowRegistry.h"
#include "player/accessories/frmAlbum.h"
#include "player/frmRondel.h"

#include <QImage>
#include <QLabel>

namespace {

using AlbumTest = PlayerFixture;

TEST_F(AlbumTest, TheCoverFillsTheLargestCentredSquare) {
    QImage wide(40, 10, QImage::Format_RGB32);
    wide.fill(Qt::red);
    ASSERT_TRUE(wide.save(home.file("cover.jpg")));
    player->coverArt().LastCover = home.file("cover.jpg");
    frmAlbum* album = windows().window<frmAlbum>();
    EXPECT_EQ(album->windowTitle(), "Now Playing");
    EXPECT_EQ(album->palette().color(QPalette::Window), QColor(Qt::black));
    ASSERT_FALSE(album->Cover->pixmap().isNull());
    album->resize(300, 120);
    album->show();
    EXPECT_EQ(album->Cover->geometry(), QRect(90, 0, 120, 120));
    album->resize(100, 260);
    EXPECT_EQ(album->Cover->geometry(), QRect(0, 80, 100, 100));
    // Stretched to the square whatever its own proportions.
    const QImage shown = album->grab(album->Cover->geometry()).toImage();
    const QColor corner = shown.pixelColor(5, 95);
    EXPECT_GT(corner.red(), 240);
    EXPECT_LT(corner.green(), 20);
}

TEST_F(AlbumTest, AMissingLastCoverLeavesTheWindowEmpty) {
    player->coverArt().LastCover = home.file("gone.jpg");
    frmAlbum* album = windows().window<frmAlbum>();
    EXPECT_TRUE(album->Cover->pixmap().isNull());
    album->setCoverPicture(home.file("also-gone.bmp"));
    EXPECT_TRUE(album->Cover->pixmap().isNull());
}

} // namespace
