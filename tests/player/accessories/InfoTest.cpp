#include "../PlayerFixture.h"
#include "Id3Fixtures.h"
#include "platform/gui/WindowRegistry.h"
#include "player/accessories/frmInfo.h"
#include "player/frmRondel.h"
#include "scan/core/Id3v1Tag.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

class InfoTest : public PlayerFixture {
protected:
    /// Makes the player "play" the file: SongPath and the tag its reader fills.
    void playerPlays(const QString& path) {
        player->playback().SongPath = path;
        const auto window = id3v1::readTagWindow(path);
        ASSERT_TRUE(window.has_value());
        id3v1::readTrackTag(window->bytes, player->playback().TrackTag);
    }
    QString picture(const QString& name, QColor colour) {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = home.file(name);
        EXPECT_TRUE(image.save(path));
        return path;
    }
    /// The colour the shown cover was painted in ('r', 'g', 'b'); JPEG
    /// shifts the exact values a little. ' ' for no picture.
    static char coverColour(frmInfo* info) {
        const QPixmap pixmap = info->imgCover->pixmap();
        if (pixmap.isNull())
            return ' ';
        const QColor c = pixmap.toImage().pixelColor(4, 4);
        return c.red() > 200 ? 'r' : c.green() > 200 ? 'g' : c.blue() > 200 ? 'b' : '?';
    }
    frmInfo* open() { return windows().window<frmInfo>(); }
};

TEST_F(InfoTest, ShowsTheTagAndFollowsThePlayerUntilEditIsTicked) {
    const QString first = id3fixtures::writeTaggedFile(home.path(), "one.mp3",
                                                       {.title = "Blue",
                                                        .artist = "Band ",
                                                        .album = "Sky",
                                                        .year = "1999",
                                                        .comment = "c",
                                                        .track = 7,
                                                        .genre = 17});
    const QString second = id3fixtures::writeTaggedFile(
        home.path(), "two.mp3", {.title = "Red", .artist = "Other", .track = 32, .genre = 200});
    playerPlays(first);
    frmInfo* info = open();
    EXPECT_TRUE(info->isVisible());
    EXPECT_EQ(info->windowTitle(), "Track Info");
    EXPECT_EQ(info->txtFileName->text(), first);
    EXPECT_EQ(info->txtTitle->text(), "Blue");
    EXPECT_EQ(info->txtArtist->text(), "Band");
    EXPECT_EQ(info->txtAlbum->text(), "Sky");
    EXPECT_EQ(info->txtYear->text(), "1999");
    EXPECT_EQ(info->txtComment->text(), "c");
    EXPECT_EQ(info->txtTrack->text(), "07");
    EXPECT_EQ(info->cboGenre->currentIndex(), 18);
    EXPECT_EQ(info->Timer1->interval(), 2000);
    EXPECT_FALSE(info->cmdSave->isEnabled());

    QTest::mouseClick(info->cbEdit, Qt::LeftButton);
    EXPECT_TRUE(info->cmdSave->isEnabled());
    playerPlays(second);
    info->Timer1_Timer();
    EXPECT_EQ(info->txtFileName->text(), first);

    QTest::mouseClick(info->cbEdit, Qt::LeftButton);
    EXPECT_FALSE(info->cmdSave->isEnabled());
    info->Timer1_Timer();
    EXPECT_EQ(info->txtFileName->text(), second);
    EXPECT_EQ(info->txtTitle->text(), "Red");
    EXPECT_EQ(info->txtTrack->text(), "32");
    EXPECT_EQ(info->cboGenre->currentText(), "Unknown");
}

TEST_F(InfoTest, AFileWithoutATagShowsNoTrack) {
    // The cleared record's blank must not read as track 32.
    const QString untagged = id3fixtures::writeUntaggedFile(home.path(), "none.mp3");
    const QString tagged = id3fixtures::writeTaggedFile(home.path(), "one.mp3", {.title = "New", .track = 0});
    playerPlays(untagged);
    frmInfo* info = open();
    EXPECT_EQ(info->txtTrack->text(), "");
    playerPlays(tagged);
    info->GetInfo();
    EXPECT_EQ(info->txtTrack->text(), "00");
}

TEST_F(InfoTest, CurrentDiscardsEditsAndBoxLengthsAreTheFieldWidths) {
    const QString file = id3fixtures::writeTaggedFile(home.path(), "one.mp3", {.title = "Blue", .track = 1});
    playerPlays(file);
    frmInfo* info = open();
    const struct {
        QLineEdit* box;
        int length;
    } boxes[] = {{info->txtTitle, 30}, {info->txtArtist, 30}, {info->txtAlbum, 30},
                 {info->txtTrack, 2},  {info->txtYear, 4},    {info->txtComment, 29}};
    for (const auto& b : boxes)
        EXPECT_EQ(b.box->maxLength(), b.length) << b.box->objectName().toStdString();
    EXPECT_TRUE(info->txtFileName->isReadOnly());
    EXPECT_EQ(info->cboGenre->count(), 81);
    QTest::mouseClick(info->cbEdit, Qt::LeftButton);
    info->txtTitle->setText("Changed");
    QTest::mouseClick(info->cmdCurrent, Qt::LeftButton);
    EXPECT_EQ(info->txtTitle->text(), "Blue");
}

TEST_F(InfoTest, CoverBySpacedHyphenWinsAndATrackWithoutAlbumKeepsThePicture) {
    picture("Sky.BMP", Qt::red);
    picture("Band-Sky.jpg", Qt::green);
    picture("Band - Sky.jpg", Qt::blue);
    const QString first = id3fixtures::writeTaggedFile(home.path(), "one.mp3",
                                                       {.title = "Blue", .artist = "Band", .album = "Sky"});
    const QString noAlbum =
        id3fixtures::writeTaggedFile(home.path(), "two.mp3", {.title = "Lone", .artist = "Band"});
    const QString onlyAlbum = id3fixtures::writeTaggedFile(
        home.path(), "sub/three.mp3", {.title = "Far", .artist = "Band", .album = "Sky"});
    playerPlays(first);
    frmInfo* info = open();
    EXPECT_EQ(coverColour(info), 'b');

    QFile::remove(home.file("Band - Sky.jpg"));
    QTest::mouseClick(info->cmdCurrent, Qt::LeftButton);
    EXPECT_EQ(coverColour(info), 'g');

    playerPlays(noAlbum);
    info->Timer1_Timer();
    EXPECT_EQ(info->txtFileName->text(), noAlbum);
    EXPECT_EQ(coverColour(info), 'g'); // kept

    playerPlays(onlyAlbum); // its folder has no picture at all
    info->Timer1_Timer();
    EXPECT_TRUE(info->imgCover->pixmap().isNull());
}

TEST_F(InfoTest, SaveAppendsThenUpdatesAndUnknownWrites254) {
    const QString file = id3fixtures::writeUntaggedFile(home.path(), "plain.mp3", 1000);
    playerPlays(file);
    frmInfo* info = open();
    QTest::mouseClick(info->cbEdit, Qt::LeftButton);
    info->txtTitle->setText("New Title");
    info->txtArtist->setText("Someone");
    info->txtTrack->setText("5");
    info->cboGenre->setCurrentIndex(0); // Unknown
    QTest::mouseClick(info->cmdSave, Qt::LeftButton);
    ASSERT_EQ(fakes.dialogs.messages.size(), 1);
    EXPECT_EQ(fakes.dialogs.messages.last().text, "Tag Added!");
    EXPECT_EQ(fakes.dialogs.messages.last().icon, Dialogs::Icon::None);
    EXPECT_EQ(QFileInfo(file).size(), 1128);

    QFile bytes(file);
    ASSERT_TRUE(bytes.open(QIODevice::ReadOnly));
    const QByteArray tail = bytes.readAll().right(128);
    bytes.close();
    EXPECT_TRUE(tail.startsWith("TAGNew Title"));
    EXPECT_EQ(quint8(tail.at(126)), 5);
    EXPECT_EQ(quint8(tail.at(127)), 254);

    QTest::mouseClick(info->cmdSave, Qt::LeftButton);
    EXPECT_EQ(fakes.dialogs.messages.last().text, "Tag Updated!");
    EXPECT_EQ(QFileInfo(file).size(), 1128);

    // Reopened, the track shows Unknown again.
    playerPlays(file);
    QTest::mouseClick(info->cmdCurrent, Qt::LeftButton);
    EXPECT_EQ(info->cboGenre->currentText(), "Unknown");
    EXPECT_EQ(info->txtTitle->text(), "New Title");
}

TEST_F(InfoTest, SaveRefusesABadTrackNumberAndReportsAFileThatCannotBeWritten) {
    const QString file = id3fixtures::writeUntaggedFile(home.path(), "plain.mp3", 1000);
    playerPlays(file);
    frmInfo* info = open();
    QTest::mouseClick(info->cbEdit, Qt::LeftButton);
    info->txtTrack->setText("-5");
    QTest::mouseClick(info->cmdSave, Qt::LeftButton);
    ASSERT_EQ(fakes.dialogs.messages.size(), 1);
    EXPECT_TRUE(fakes.dialogs.messages.last().text.contains("255"));
    EXPECT_EQ(QFileInfo(file).size(), 1000);

    // A folder in place of the file cannot be opened for writing, even by root.
    ASSERT_TRUE(QDir(home.path()).mkpath("folder.mp3/inside"));
    id3fixtures::writeUntaggedFile(home.path(), "folder.mp3/inside/pad.bin", 4096);
    info->txtFileName->setText(home.file("folder.mp3"));
    info->txtTrack->setText("1");
    QTest::mouseClick(info->cmdSave, Qt::LeftButton);
    ASSERT_EQ(fakes.dialogs.messages.size(), 2);
    EXPECT_EQ(fakes.dialogs.messages.last().text, "Error writing tag (is file in use?)!");
    EXPECT_EQ(info->txtTitle->text(), ""); // fields kept
}

TEST_F(InfoTest, AShortFileIsLeftAloneSilently) {
    const QString file = id3fixtures::writeUntaggedFile(home.path(), "tiny.mp3", 100);
    playerPlays(file);
    frmInfo* info = open();
    QTest::mouseClick(info->cbEdit, Qt::LeftButton);
    QTest::mouseClick(info->cmdSave, Qt::LeftButton);
    EXPECT_TRUE(fakes.dialogs.messages.isEmpty());
    EXPECT_EQ(QFileInfo(file).size(), 100);
}

} // namespace
