#include "../PlayerFixture.h"

#include <QDir>
#include <QFile>
#include <QImage>

namespace {

QByteArray readAll(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

} // namespace

class PlaylistFiles : public PlayerFixture {};

TEST_F(PlaylistFiles, SaveThenLoadFromAnotherFolder) {
    const QString lists = home.file(QStringLiteral("Lists/"));
    for (const QString& path : {lists + QStringLiteral("a.mp3"), lists + QStringLiteral("Sub/b.mp3"),
                                QStringLiteral("/media/cdrom/c.mp3"), QString()}) {
        player->playlist().AddName = QStringLiteral("x");
        player->playlist().AddPath = path.isEmpty() ? QStringLiteral("/gone.mp3") : path;
        player->playlist().AddTitle = QStringLiteral("x");
        player->PlAddEntry();
    }
    player->playlist().PlPath[3].clear(); // found missing while playing
    write(QStringLiteral("Lists/keep"));  // the folder the list is saved in

    const QString target = lists + QStringLiteral("mine");
    playerSettings().Path = QStringLiteral("/start/");
    fakes.dialogs.files.enqueue(Dialogs::FileChoice{target, 1});
    player->PlSave();
    ASSERT_EQ(fakes.dialogs.fileCalls.size(), 1);
    EXPECT_TRUE(fakes.dialogs.fileCalls[0].save);
    EXPECT_EQ(fakes.dialogs.fileCalls[0].request.title, QStringLiteral("Save Playlist"));
    EXPECT_EQ(fakes.dialogs.fileCalls[0].request.initialFolder, QStringLiteral("/start/"));
    EXPECT_EQ(fakes.dialogs.fileCalls[0].request.filter, QStringLiteral("MP3 Playlists (*.M3U)|*.M3U"));
    EXPECT_TRUE(fakes.dialogs.messages.isEmpty());
    // No extension is added to the typed name.
    EXPECT_EQ(readAll(target), QByteArray("a.mp3\r\nSub/b.mp3\r\n/media/cdrom/c.mp3\r\n"));
    EXPECT_EQ(PlayerSettings::get(QStringLiteral("Path")), lists);
    EXPECT_EQ(label(14), QStringLiteral("mine"));

    const QString moved = write(QStringLiteral("Other/moved.m3u"), readAll(target));
    fakes.dialogs.files.enqueue(Dialogs::FileChoice{moved, 1});
    playerSettings().ClearPLFirst = 1;
    player->PlLoad();
    EXPECT_EQ(fakes.dialogs.fileCalls[1].request.title, QStringLiteral("Load Playlist"));
    EXPECT_EQ(fakes.dialogs.fileCalls[1].request.filter,
              QStringLiteral("MP3 Playlists (*.M3U)|*.M3U|Playlists (*.PLS)|*.PLS"));
    EXPECT_EQ(fakes.dialogs.fileCalls[1].request.filterIndex, 1);
    EXPECT_EQ(paths(), (QStringList{home.file(QStringLiteral("Other/a.mp3")),
                                    home.file(QStringLiteral("Other/Sub/b.mp3")),
                                    QStringLiteral("/media/cdrom/c.mp3")}));
    EXPECT_EQ(names(), (QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_EQ(label(14), QStringLiteral("moved"));
    EXPECT_EQ(label(16), QStringLiteral(" 3"));
    EXPECT_EQ(playerSettings().Path, home.file(QStringLiteral("Other/")));

    // Without ClearPLFirst a load appends; a cancelled load changes nothing.
    playerSettings().ClearPLFirst = 0;
    fakes.dialogs.files.enqueue(Dialogs::FileChoice{moved, 1});
    player->PlLoad();
    EXPECT_EQ(player->face().PlNames->count(), 6);
    fakes.dialogs.files.enqueue(std::nullopt);
    player->PlLoad();
    fakes.dialogs.files.enqueue(std::nullopt);
    player->PlSave();
    EXPECT_EQ(player->face().PlNames->count(), 6);
    EXPECT_EQ(playerSettings().Path, home.file(QStringLiteral("Other/")));
}

TEST_F(PlaylistFiles, TargetsThatCannotBeWrittenAreReported) {
    fill({"a"});
    const QString locked = write(QStringLiteral("locked.m3u"), "old\r\n");
    QFile::setPermissions(locked, QFile::ReadOwner);
    // Root writes read-only files regardless; a folder and a missing folder
    // fail for everyone.
    QStringList targets{home.file(QStringLiteral("no/such/folder/list.m3u")), home.path()};
    if (!QFile(locked).open(QIODevice::WriteOnly))
        targets.prepend(locked);
    for (const QString& target : targets) {
        fakes.dialogs.messages.clear();
        EXPECT_FALSE(player->WritePL(target)) << target.toStdString();
        ASSERT_EQ(fakes.dialogs.messages.size(), 1) << target.toStdString();
        EXPECT_EQ(fakes.dialogs.messages[0].text,
                  QStringLiteral("Unable to write Playlist! Is the file read-only?"));
        EXPECT_EQ(fakes.dialogs.messages[0].icon, Dialogs::Icon::None);
        EXPECT_EQ(fakes.dialogs.messages[0].buttons, Dialogs::Buttons::Ok);
    }
    if (targets.first() == locked) {
        EXPECT_EQ(readAll(locked), QByteArray("old\r\n"));
    }
}

TEST_F(PlaylistFiles, EmptyPlaylistWritesAnEmptyFile) {
    const QString target = home.file(QStringLiteral("playlist.m3u"));
    EXPECT_TRUE(player->WritePL(target));
    EXPECT_TRUE(QFile::exists(target));
    EXPECT_EQ(readAll(target), QByteArray());
}

TEST_F(PlaylistFiles, PlaylistPictureBecomesItsCover) {
    const QString gif = home.file(QStringLiteral("Lists/Rock.gif"));
    const QString jpg = home.file(QStringLiteral("Lists/Rock.jpg"));
    write(gif, "GIF89a"); // a name to find; never loaded
    QImage(6, 6, QImage::Format_RGB32).save(jpg, "JPG");
    const QString list =
        write(QStringLiteral("Lists/Rock.m3u"), "#EXTM3U\r\n#EXTINF:100,Song One\r\none.mp3\r\n");
    player->face().iCover->show();

    player->PlRead(list);
    EXPECT_EQ(label(14), QStringLiteral("Rock"));
    EXPECT_EQ(player->coverArt().PLCover, jpg);
    EXPECT_EQ(player->coverArt().LastCover, jpg);
    EXPECT_EQ(player->face().iCover->pixmap().size(), QSize(6, 6));
    EXPECT_EQ(names(), QStringList{QStringLiteral("Song One")});

    // A folder whose name holds a dot is no extension.
    const QString dotted = home.file(QStringLiteral("my.lists/Pop.jpg"));
    QDir().mkpath(home.file(QStringLiteral("my.lists")));
    QImage(7, 7, QImage::Format_RGB32).save(dotted, "JPG");
    player->PlRead(write(QStringLiteral("my.lists/Pop.m3u"), "two.mp3\r\n"));
    EXPECT_EQ(player->coverArt().PLCover, dotted);
    EXPECT_EQ(player->coverArt().LastCover, dotted);
    EXPECT_EQ(player->face().iCover->pixmap().size(), QSize(7, 7));
    player->PlClear();

    // A playlist without picture clears the cover; a missing one reads nothing.
    player->PlRead(write(QStringLiteral("Lists/Jazz.pls"), "[playlist]\nFile1=x.mp3\n"));
    EXPECT_TRUE(player->coverArt().PLCover.isEmpty());
    EXPECT_TRUE(player->face().iCover->pixmap().isNull());
    player->PlRead(home.file(QStringLiteral("Lists/none.m3u")));
    EXPECT_EQ(names(), QStringList{QStringLiteral("x")});
    EXPECT_EQ(label(14), QStringLiteral("none"));
}

TEST_F(PlaylistFiles, ReadingStopsAtTheEntryLimit) {
    QByteArray text;
    for (int i = 0; i < 32770; ++i)
        text += "t" + QByteArray::number(i) + ".mp3\r\n";
    fill({"first"});
    player->PlRead(write(QStringLiteral("huge.m3u"), text));
    EXPECT_EQ(player->face().PlNames->count(), 32766);
    EXPECT_EQ(paths().size(), 32766);
    EXPECT_EQ(paths().last(), home.file(QStringLiteral("t32764.mp3")));
}
