#include "../PlayerFixture.h"
#include "Id3Fixtures.h"
#include "platform/gui/WindowRegistry.h"
#include "player/accessories/frmAlbum.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

namespace {

/// A real picture of the given width (so tests can tell pictures apart).
/// Qt writes no GIF, so a GIF is a fixed one-pixel picture.
QString picture(const QString& path, int width) {
    QDir().mkpath(QFileInfo(path).path());
    const QString format = QFileInfo(path).suffix().toUpper();
    if (format == QLatin1String("GIF")) {
        static const char gif[] =
            "GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00!\xf9\x04\x01\x00"
            "\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02"
            "D\x01\x00;";
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(gif, sizeof(gif) - 1);
        return path;
    }
    QImage image(width, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    EXPECT_TRUE(image.save(path, format.toLatin1().constData())) << path.toStdString();
    return path;
}

int coverWidth(const frmRondel& player) {
    return player.face().iCover->pixmap().width();
}

} // namespace

class Covers : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        player->face().iCover->show(); // a skin with a cover image
    }
};

TEST_F(Covers, TagCoverNamesLaterFindsWin) {
    const QString music = home.file(QStringLiteral("Music/"));
    picture(music + QStringLiteral("Jazz.bmp"), 1);
    picture(music + QStringLiteral("Queen-Jazz.gif"), 2);
    picture(music + QStringLiteral("Queen - Jazz.jpg"), 3);
    picture(music + QStringLiteral("Queen.jpg"), 4);

    // Fields as the tag gives them: padded with blanks or with NULs.
    player->LoadTagCover(home.file(QStringLiteral("Music")), QStringLiteral("Queen").leftJustified(30),
                         QStringLiteral("Jazz") + QString(26, QChar(0)));
    EXPECT_EQ(player->coverArt().LastCover, music + QStringLiteral("Queen - Jazz.jpg"));
    EXPECT_EQ(coverWidth(*player), 3);

    QFile::remove(music + QStringLiteral("Queen - Jazz.jpg"));
    player->LoadTagCover(music, QStringLiteral("Queen"), QStringLiteral("Jazz"));
    EXPECT_EQ(player->coverArt().LastCover, music + QStringLiteral("Queen-Jazz.gif"));

    player->LoadTagCover(music, QString(), QStringLiteral(" Jazz "));
    EXPECT_EQ(player->coverArt().LastCover, music + QStringLiteral("Jazz.bmp"));
}

TEST_F(Covers, FallsBackToThePlaylistCoverThenNocover) {
    const QString music = home.file(QStringLiteral("Music/"));
    QDir().mkpath(music);
    const QString nocover = picture(home.file(QStringLiteral("nocover.bmp")), 7);

    player->LoadTagCover(music, QStringLiteral("Nobody"), QStringLiteral("Nothing"));
    EXPECT_EQ(player->coverArt().LastCover, nocover);
    EXPECT_EQ(coverWidth(*player), 7);

    player->coverArt().PLCover = picture(home.file(QStringLiteral("Lists/Rock.jpg")), 5);
    player->LoadTagCover(music, QStringLiteral("Nobody"), QStringLiteral("Nothing"));
    EXPECT_EQ(coverWidth(*player), 5);

    player->coverArt().PLCover.clear();
    QFile::remove(nocover);
    player->LoadTagCover(music, QString(), QString());
    EXPECT_TRUE(player->coverArt().LastCover.isEmpty());
    EXPECT_TRUE(player->face().iCover->pixmap().isNull());
}

TEST_F(Covers, LoadCoverSkipsRepeatsBadPicturesAndDottedBases) {
    const QString covers = home.file(QStringLiteral("Covers/"));
    const QString rock = picture(covers + QStringLiteral("Rock.jpg"), 4);
    picture(covers + QStringLiteral("Rock.gif"), 2);

    player->LoadCover(covers + QStringLiteral("Rock")); // a base is completed
    EXPECT_EQ(player->coverArt().LastCover, rock);
    EXPECT_EQ(coverWidth(*player), 4);

    // The same cover again is not reloaded.
    player->face().iCover->setPixmap(QPixmap(9, 9));
    player->LoadCover(rock);
    EXPECT_EQ(coverWidth(*player), 9);

    // A damaged picture leaves what is shown.
    const QString broken = write(QStringLiteral("Covers/broken.jpg"), "not a picture");
    player->LoadCover(broken);
    EXPECT_EQ(player->coverArt().LastCover, rock);
    EXPECT_EQ(coverWidth(*player), 9);

    // A dot in the folder makes the base a file name, which does not exist.
    picture(home.file(QStringLiteral("My.Music/Rock.jpg")), 6);
    player->LoadCover(home.file(QStringLiteral("My.Music/Rock")));
    EXPECT_TRUE(player->coverArt().LastCover.isEmpty());
    EXPECT_TRUE(player->face().iCover->pixmap().isNull());
}

TEST_F(Covers, NothingChangesWhilePreferencesShow) {
    const QString first = picture(home.file(QStringLiteral("a.jpg")), 4);
    player->LoadCover(first);
    windows().registerWindow(QStringLiteral("Pref"), [] { return new QWidget; });
    QWidget* prefs = windows().show(QStringLiteral("Pref"));
    ASSERT_TRUE(prefs);
    player->LoadCover(picture(home.file(QStringLiteral("b.jpg")), 8));
    player->LoadCover(QString());
    EXPECT_EQ(player->coverArt().LastCover, first);
    EXPECT_EQ(coverWidth(*player), 4);
    windows().unload(QStringLiteral("Pref"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(Covers, WithoutSkinCoverTheAlbumWindowShowsIt) {
    player->face().iCover->hide();
    player->LoadCover(picture(home.file(QStringLiteral("a.jpg")), 4));
    frmAlbum* album = windows().find<frmAlbum>();
    ASSERT_TRUE(album);
    EXPECT_TRUE(album->isVisible());
    EXPECT_EQ(album->Cover->pixmap().width(), 4);

    player->LoadCover(home.file(QStringLiteral("missing.jpg")));
    EXPECT_FALSE(album->isVisible());
    EXPECT_TRUE(album->Cover->pixmap().isNull());
}

TEST_F(Covers, SelectCoverAsksForAPicture) {
    const QString chosen = picture(home.file(QStringLiteral("pick.gif")), 3);
    fakes.dialogs.files.enqueue(Dialogs::FileChoice{chosen, 1});
    fakes.dialogs.files.enqueue(std::nullopt);
    player->coverArt().PLCover = QStringLiteral("/lists/x.jpg");
    player->SelectCover();
    player->SelectCover();
    ASSERT_EQ(fakes.dialogs.fileCalls.size(), 2);
    const Dialogs::FileRequest& request = fakes.dialogs.fileCalls[0].request;
    EXPECT_EQ(request.title, QStringLiteral("Select Cover"));
    EXPECT_EQ(request.filter, QStringLiteral("Bitmap|*.gif;*.bmp;*.jpg"));
    EXPECT_EQ(request.filterIndex, 1);
    EXPECT_TRUE(request.initialFolder.isEmpty());
    EXPECT_EQ(player->coverArt().LastCover, chosen);
    EXPECT_EQ(player->coverArt().PLCover, QStringLiteral("/lists/x.jpg"));
}

TEST_F(Covers, StreamInformationAndTagOfMpegFiles) {
    id3fixtures::Record tag;
    tag.artist = "Queen";
    tag.album = "Jazz";
    tag.track = 5;
    tag.genre = 17;
    const QByteArray header("\xFF\xFB\x90\x44", 4);
    player->playback().SongPath = id3fixtures::writeFile(
        home.path(), QStringLiteral("a.mp3"), header + id3fixtures::filler(2000) + id3fixtures::record(tag));
    player->GetMP3Info();
    EXPECT_EQ(label(10), QStringLiteral("128"));
    EXPECT_EQ(label(11), QStringLiteral("44"));
    EXPECT_EQ(label(12), QStringLiteral("jstereo"));
    EXPECT_EQ(player->playback().TrackTag.Artist.left(5), QStringLiteral("Queen"));
    EXPECT_EQ(player->playback().TrackTag.Album.left(4), QStringLiteral("Jazz"));
    EXPECT_EQ(player->playback().TrackTag.Track, 5);
    EXPECT_EQ(player->playback().TrackTag.Genre, 17);

    // Too short, missing or no tag: the labels keep what they showed and
    // the tag is cleared.
    const id3v1::TrackTag cleared;
    for (const QString& path :
         {id3fixtures::writeFile(home.path(), QStringLiteral("short.mp3"),
                                 QByteArray("\xFF\xFB\xF0\x0C", 4) + QByteArray(251, 'x')),
          home.file(QStringLiteral("missing.mp3")), QString()}) {
        player->playback().SongPath = path;
        player->GetMP3Info();
        EXPECT_EQ(label(10), QStringLiteral("128")) << path.toStdString();
        EXPECT_EQ(player->playback().TrackTag, cleared) << path.toStdString();
    }

    player->playback().SongPath = id3fixtures::writeFile(
        home.path(), QStringLiteral("b.mp3"), QByteArray("\xFF\xFB\xFC\xC0", 4) + id3fixtures::filler(252));
    player->GetMP3Info();
    EXPECT_EQ(label(10), QString());
    EXPECT_EQ(label(11), QStringLiteral("??"));
    EXPECT_EQ(label(12), QStringLiteral("mono"));
    EXPECT_EQ(player->playback().TrackTag, cleared);
}
