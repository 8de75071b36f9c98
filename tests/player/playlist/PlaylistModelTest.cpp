#include "../PlayerFixture.h"
#include "player/Playlist.h"
#include "player/core/modCommon.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QUrl>

namespace {

const QString kMediaFilter =
    QStringLiteral("MPEG Audio Files|*.MP?|ActiveMovie "
                   "Files|*.MP?;*.MPEG;*.DAT;*.WAV;*.AU;*.MID;*.RMI;*.AIF?;*.MOV;*.QT;*.AVI;"
                   "*.M1V;*.RA;*.RAM;*.RM;*.RMM|Music "
                   "Modules|*.MOD;*.MTM;*FAR;*.669;*.OKT;*.STM;*.S3M;*.NST;*.WOW;*.XM|Bitmaps|"
                   "*.BMP;*.GIF;*.JPG|Playlists|*.M3U;*.PLS|All Files|*.*");

std::unique_ptr<QMimeData> fileList(const QStringList& paths) {
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls.append(QUrl::fromLocalFile(path));
    data->setUrls(urls);
    return data;
}

} // namespace

class PlaylistModel : public PlayerFixture {};

TEST_F(PlaylistModel, AddsFilesPicturesAndPathsThatNameNothing) {
    QAbstractItemModelTester tester(player->face().PlNames->model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    const QString sunset = write(QStringLiteral("Pics/Sunset.JPG"));
    player->playlist().AddName = QStringLiteral("Sunset.JPG");
    player->playlist().AddPath = sunset;
    player->playlist().AddTitle = modCommon::FriendlyName(sunset);
    player->PlAddEntry();
    EXPECT_EQ(player->playback().TNum, 1);

    // A command line with quotes names nothing: it is added all the same.
    player->playlist().AddName = QStringLiteral("Commandline");
    player->playlist().AddPath = QStringLiteral("\"/music/gone.mp3\"");
    player->playlist().AddTitle = QStringLiteral("gone");
    player->PlAddEntry();

    player->playlist().AddName.clear(); // nothing pending: only the count is refreshed
    player->PlAddEntry();

    EXPECT_EQ(names(), (QStringList{QStringLiteral("Sunset (picture)"), QStringLiteral("gone")}));
    EXPECT_EQ(paths(), (QStringList{sunset, QStringLiteral("\"/music/gone.mp3\"")}));
    EXPECT_EQ(label(16), QStringLiteral(" 2"));
}

TEST_F(PlaylistModel, MediaFileDialogAddsAPlaylistsEntriesAndRemembersItsChoices) {
    write(QStringLiteral("Lists/one.mp3"));
    const QString list = write(QStringLiteral("Lists/mix.m3u"), "one.mp3\r\n02 - Two_Parts.mp3\r\n");
    playerSettings().Path = QStringLiteral("/start/");

    fakes.dialogs.files.enqueue(Dialogs::FileChoice{list, 5});
    player->AskMediaFile();
    ASSERT_EQ(fakes.dialogs.fileCalls.size(), 1);
    const Dialogs::FileRequest& request = fakes.dialogs.fileCalls[0].request;
    EXPECT_FALSE(fakes.dialogs.fileCalls[0].save);
    EXPECT_EQ(request.title, QStringLiteral("Open Media file"));
    EXPECT_EQ(request.initialFolder, QStringLiteral("/start/"));
    EXPECT_EQ(request.fileName, QString());
    EXPECT_EQ(request.filter, kMediaFilter);
    EXPECT_EQ(request.filterIndex, 1);
    EXPECT_EQ(player->playlist().AddName, QStringLiteral("mix.m3u"));
    EXPECT_EQ(player->playlist().AddTitle, QStringLiteral("mix"));
    EXPECT_EQ(playerSettings().Path, home.file(QStringLiteral("Lists/")));
    EXPECT_EQ(PlayerSettings::get(QStringLiteral("Path")), home.file(QStringLiteral("Lists/")));

    player->PlAddEntry();
    EXPECT_EQ(names(), (QStringList{QStringLiteral("one"), QStringLiteral("Two Parts")}));
    EXPECT_EQ(paths(), (QStringList{home.file(QStringLiteral("Lists/one.mp3")),
                                    home.file(QStringLiteral("Lists/02 - Two_Parts.mp3"))}));
    EXPECT_EQ(label(14), QStringLiteral("mix"));

    // A cancel keeps Path and empties the pending entry; the filter chosen
    // last is offered again.
    fakes.dialogs.files.enqueue(std::nullopt);
    player->AskMediaFile();
    EXPECT_EQ(fakes.dialogs.fileCalls[1].request.filterIndex, 5);
    EXPECT_TRUE(player->playlist().AddName.isEmpty());
    EXPECT_EQ(playerSettings().Path, home.file(QStringLiteral("Lists/")));
    player->PlAddEntry();
    EXPECT_EQ(player->face().PlNames->count(), 2);
}

TEST_F(PlaylistModel, FoldersAddTheirListedExtensionsFromTheWholeTree) {
    const QString root = home.file(QStringLiteral("Music"));
    write(QStringLiteral("Music/01 - Top.mp3"));
    write(QStringLiteral("Music/notes.txt"));
    write(QStringLiteral("Music/Sub/b.WAV"));
    write(QStringLiteral("Music/Sub/c.ogg"));
    write(QStringLiteral("Music/Sub/Deeper/d.mp3"));

    playerSettings().ValidExt.clear();
    fakes.dialogs.folders.enqueue(root);
    player->AddFromDir();
    EXPECT_EQ(fakes.dialogs.folderCalls,
              QList<QString>{QStringLiteral("Select Directory containing Media Files:")});
    EXPECT_EQ(player->face().PlNames->count(), 0);

    playerSettings().ValidExt = QStringLiteral("MP3 WAV");
    fakes.dialogs.folders.enqueue(root);
    player->AddFromDir();
    EXPECT_EQ(names(), (QStringList{QStringLiteral("Top"), QStringLiteral("b"), QStringLiteral("d")}));
    EXPECT_EQ(paths(),
              (QStringList{root + QStringLiteral("/01 - Top.mp3"), root + QStringLiteral("/Sub/b.WAV"),
                           root + QStringLiteral("/Sub/Deeper/d.mp3")}));
    EXPECT_EQ(player->playback().TNum, 1);
    EXPECT_EQ(label(16), QStringLiteral(" 3"));

    // The same folder as a pending entry (start file, command line).
    player->playlist().AddName = root;
    player->playlist().AddPath = root;
    player->PlAddEntry();
    EXPECT_EQ(player->face().PlNames->count(), 6);

    fakes.dialogs.folders.enqueue(std::nullopt);
    player->AddFromDir();
    EXPECT_EQ(player->face().PlNames->count(), 6);
}

TEST_F(PlaylistModel, RemovingKeepsTheListsInStepAndTheCurrentTrack) {
    QAbstractItemModelTester tester(player->face().PlNames->model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    fill({"a", "b", "c", "d", "e"});
    player->playback().TNum = 4;

    player->face().PlNames->setCurrentRow(4);
    player->PlRemoveSelected();
    EXPECT_EQ(names(), (QStringList{"a", "b", "c", "d"}));
    EXPECT_EQ(selected(), 3);

    player->PlRemoveAt(0);
    player->PlRemoveAt(7);
    player->PlRemoveAt(-1);
    EXPECT_EQ(names(), (QStringList{"b", "c", "d"}));
    EXPECT_EQ(paths(), (QStringList{"/m/b.mp3", "/m/c.mp3", "/m/d.mp3"}));
    EXPECT_EQ(selected(), 0);
    EXPECT_EQ(player->playback().TNum, 4);
    EXPECT_EQ(label(16), QStringLiteral(" 3"));

    // The Delete key in the list removes the selected entry.
    player->face().PlNames->setCurrentRow(1);
    QTest::keyClick(player->face().PlNames, Qt::Key_Delete);
    EXPECT_EQ(names(), (QStringList{"b", "d"}));
    EXPECT_EQ(selected(), 1);

    player->face().PlNames->clearSelection();
    player->PlRemoveSelected();
    EXPECT_EQ(player->face().PlNames->count(), 2);

    player->PlRemoveAt(1);
    player->PlRemoveAt(0);
    EXPECT_EQ(player->face().PlNames->count(), 0);
    EXPECT_TRUE(paths().isEmpty());
    EXPECT_EQ(selected(), -1);
    EXPECT_EQ(label(16), QStringLiteral(" 0"));
}

TEST_F(PlaylistModel, MovingSwapsNeighboursButNotPastEitherEnd) {
    QAbstractItemModelTester tester(player->face().PlNames->model(),
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    fill({"a", "b", "c"});
    struct Step {
        int selectedBefore, direction;
        QStringList names;
        int selectedAfter;
    };
    const Step steps[] = {
        {0, -1, {"a", "b", "c"}, 0}, {2, +1, {"a", "b", "c"}, 2}, {0, +1, {"b", "a", "c"}, 1},
        {1, +1, {"b", "c", "a"}, 2}, {2, -1, {"b", "a", "c"}, 1},
    };
    for (const Step& step : steps) {
        player->face().PlNames->setCurrentRow(step.selectedBefore);
        player->PlMoveEntry(step.direction);
        EXPECT_EQ(names(), step.names) << step.selectedBefore << " by " << step.direction;
        EXPECT_EQ(selected(), step.selectedAfter) << step.selectedBefore << " by " << step.direction;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(paths()[i], QStringLiteral("/m/") + names()[i] + QStringLiteral(".mp3"));
    }
    player->face().PlNames->clearSelection();
    player->PlMoveEntry(+1);
    EXPECT_EQ(names(), (QStringList{"b", "a", "c"}));
}

TEST_F(PlaylistModel, DroppedFilesAndFoldersAreAddedInOrder) {
    playerSettings().ValidExt = QStringLiteral("MP3");
    const QString one = write(QStringLiteral("Drop/03 - One.mp3"));
    const QString two = write(QStringLiteral("Drop/Two.wav"));
    const QString three = write(QStringLiteral("Drop/Three.jpg"));
    write(QStringLiteral("Album/x.mp3"));
    const QString folder = home.file(QStringLiteral("Album"));

    const auto files = fileList({three, one, two, folder});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::MoveAction, files.get(), Qt::LeftButton,
                          Qt::NoModifier);
    QApplication::sendEvent(player.data(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_EQ(enter.dropAction(), Qt::CopyAction);

    QDropEvent drop(QPointF(5, 5), Qt::CopyAction | Qt::MoveAction, files.get(), Qt::LeftButton,
                    Qt::NoModifier);
    QApplication::sendEvent(player.data(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
    EXPECT_EQ(names(), (QStringList{"Three (picture)", "One", "Two", "x"}));
    EXPECT_EQ(paths(), (QStringList{three, one, two, folder + QStringLiteral("/x.mp3")}));
    EXPECT_EQ(label(16), QStringLiteral(" 4"));

    // Text is not a file list: no drop.
    QMimeData text;
    text.setText(QStringLiteral("/music/a.mp3"));
    QDragEnterEvent textEnter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(player.data(), &textEnter);
    EXPECT_FALSE(textEnter.isAccepted());
    QDropEvent textDrop(QPointF(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(player.data(), &textDrop);
    EXPECT_EQ(player->face().PlNames->count(), 4);
}

// A first start has no extension list stored: a dropped folder of music
// still fills the playlist with its audio files and nothing else.
TEST_F(PlaylistModel, AFolderDroppedOnAFirstStartListsItsMusic) {
    playerSettings().read();
    write(QStringLiteral("Music/Queen - Bicycle Race.mp3"));
    write(QStringLiteral("Music/Sub/Sting - Roxanne.flac"));
    write(QStringLiteral("Music/cover.jpg"));
    write(QStringLiteral("Music/notes.txt"));
    const auto files = fileList({home.file(QStringLiteral("Music"))});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, files.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(player.data(), &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, files.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(player.data(), &drop);
    EXPECT_EQ(names(),
              (QStringList{QStringLiteral("Queen - Bicycle Race"), QStringLiteral("Sting - Roxanne")}));
}

TEST_F(PlaylistModel, ClearEmptiesListsCoversAndNames) {
    const QString cover = write(QStringLiteral("c.bmp"), QByteArray());
    QImage(4, 4, QImage::Format_RGB32).save(cover, "BMP");
    player->face().iCover->show();
    player->LoadCover(cover);
    ASSERT_FALSE(player->face().iCover->pixmap().isNull());
    fill({"a", "b"});
    player->playback().TNum = 2;
    player->coverArt().PLCover = cover;
    player->face().Lbl[14]->setText(QStringLiteral("Rock"));

    player->PlClear();
    EXPECT_EQ(player->face().PlNames->count(), 0);
    EXPECT_TRUE(paths().isEmpty());
    EXPECT_EQ(player->playback().TNum, 1);
    EXPECT_EQ(label(14), QStringLiteral("untitled"));
    EXPECT_EQ(label(16), QStringLiteral(" 0"));
    EXPECT_TRUE(player->face().iCover->pixmap().isNull());
    EXPECT_TRUE(player->coverArt().PLCover.isEmpty());
    EXPECT_TRUE(player->coverArt().LastCover.isEmpty());
}

TEST_F(PlaylistModel, DoubleClickAndAutoPlayStartTheChosenEntry) {
    fill({"a", "b", "c"});
    player->resize(300, 300);
    player->face().PlNames->setGeometry(0, 0, 300, 200);
    player->face().PlNames->show();
    player->show();
    QListWidgetItem* second = player->face().PlNames->item(1);
    const QPoint centre = player->face().PlNames->visualItemRect(second).center();
    QTest::mouseClick(player->face().PlNames->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(player->face().PlNames->viewport(), Qt::LeftButton, {}, centre);
    // Entry 2 was tried first; missing, it gave way to entry 3, then the list ended.
    EXPECT_EQ(names(), (QStringList{"a", "b [FILE NOT FOUND]", "c [FILE NOT FOUND]"}));
    EXPECT_EQ(player->playback().TNum, 1);
    EXPECT_EQ(player->playback().Playing, 0);

    const QString list = write(QStringLiteral("auto.m3u"), "x.mp3\r\n");
    playerSettings().AutoPlay = 1;
    fakes.dialogs.files.enqueue(Dialogs::FileChoice{list, 1});
    player->PlLoad();
    EXPECT_EQ(names().at(0), QStringLiteral("a [FILE NOT FOUND]"));
    EXPECT_EQ(player->playback().TNum, 1);
    player->hide();
}
