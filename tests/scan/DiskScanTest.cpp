#include "LoopVolume.h"
#include "ScanWindowFixture.h"
#include "catalogue/core/SpillMusikk.h"
#include "platform/StorageDrives.h"
#include "scan/FolderList.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>

namespace fx = id3fixtures;

namespace {

/// The rows of the side table Disk: name, UUID, file-system type, mount point.
QList<QStringList> diskTable(const QString& catalogue) {
    QList<QStringList> rows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "disk-table-check");
        db.setDatabaseName(catalogue);
        EXPECT_TRUE(db.open());
        QSqlQuery q("SELECT fldVolum, fldUuid, fldFsType, fldMountPoint FROM Disk ORDER BY fldVolum", db);
        while (q.next())
            rows << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                q.value(3).toString()};
    }
    QSqlDatabase::removeDatabase("disk-table-check");
    return rows;
}

QStringList pathsOf(const QList<QStringList>& rows) {
    QStringList paths;
    for (const QStringList& row : rows)
        paths << row[PathColumn];
    return paths;
}

} // namespace

TEST_F(ScanWindows, TheLabelIsTheOneOfTheVolumeTheScannedFolderIsOn) {
    // A disk mounted inside a folder of another drive, chosen from that drive.
    fakes.drives.table.append({.root = other + "Inner/", .label = "INNER", .uuid = "uuid-inner"});
    fx::writeUntaggedFile(other, "Inner/Deep/a.mp3");
    frmSearch* search = openSearch();
    emit search->Drive1->activated(1);
    search->Dir1->setPath(other + "Inner/Deep");
    QTest::mouseClick(search->cmdScan, Qt::LeftButton);
    ASSERT_TRUE(result());
    EXPECT_EQ(column(result()->grid(), DiskNameColumn), QStringList{"INNER"});
    EXPECT_EQ(result()->scannedVolume()->root, other + "Inner/");
}

TEST_F(ScanWindows, ARescanAsksWhetherToReplaceOrAddTheDisksSongs) {
    makeDisk();
    fakes.drives.table[0].uuid = "uuid-music";
    frmSearch* search = openSearch();
    QTest::mouseClick(search->cmdScan, Qt::LeftButton);
    QTest::mouseClick(result()->cmdUpdate, Qt::LeftButton);
    ASSERT_EQ(catalogueRows().size(), 4);
    EXPECT_EQ(diskTable(home.file("Cantabox.mdb")), (QList<QStringList>{{"MUSIC", "uuid-music", "", disk}}));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "other-disk");
        db.setDatabaseName(home.file("Cantabox.mdb"));
        ASSERT_TRUE(db.open());
        QSqlQuery(db).exec("INSERT INTO MP3 VALUES ('OTHER', '/o/x.mp3', 'X', 'S', ' ', ' ', ' ')");
    }
    QSqlDatabase::removeDatabase("other-disk");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    fakes.dialogs.messages.clear();

    // One song fewer on the disk now.
    QFile::remove(disk + "Rock/Deep/d.mp3");
    QTest::mouseClick(search->cmdScan, Qt::LeftButton);
    ASSERT_TRUE(result());
    fakes.dialogs.answers.enqueue(Dialogs::Answer::Cancel);
    QTest::mouseClick(result()->cmdUpdate, Qt::LeftButton);
    ASSERT_EQ(fakes.dialogs.messages.size(), 1);
    EXPECT_EQ(fakes.dialogs.messages[0].text, "The disk \"MUSIC\" already has 4 songs in the catalogue.");
    EXPECT_EQ(fakes.dialogs.messages[0].buttons, Dialogs::Buttons::ReplaceAddCancel);
    // Cancelled: nothing written, the rows wait in the window.
    ASSERT_TRUE(result());
    EXPECT_EQ(result()->grid()->rowCount(), 3);
    EXPECT_EQ(catalogueRows().size(), 5);

    fakes.dialogs.answers.enqueue(Dialogs::Answer::Replace);
    QTest::mouseClick(result()->cmdUpdate, Qt::LeftButton);
    EXPECT_FALSE(windows().isLoaded("frmResult"));
    const QList<QStringList> stored = catalogueRows();
    ASSERT_EQ(stored.size(), 4);
    EXPECT_EQ(stored[0][PathColumn], "/o/x.mp3"); // the other disk's song stays
    EXPECT_FALSE(pathsOf(stored).contains(disk + "Rock/Deep/d.mp3"));
    EXPECT_EQ(diskTable(home.file("Cantabox.mdb")).size(), 1);
}

TEST_F(ScanWindows, TheDiskNameBoxNamesEveryRowWithoutAName) {
    makeDisk();
    fakes.drives.table[0].label = "";
    fakes.drives.table[0].uuid = "1234-ABCD";
    frmSearch* search = openSearch();
    QTest::mouseClick(search->cmdScan, Qt::LeftButton);
    frmResult* window = result();
    ASSERT_TRUE(window);
    EXPECT_EQ(column(window->grid(), DiskNameColumn), QStringList(4, ""));
    window->MSFlexGrid1->setCurrentIndex(window->grid()->index(1, DiskNameColumn));
    window->setCurrentCellText("Mine");

    QTest::keyClicks(window->txtDiskName, "Box 3");
    QTest::keyClick(window->txtDiskName, Qt::Key_Return); // applies; does not update the database
    ASSERT_TRUE(result());
    EXPECT_EQ(column(window->grid(), DiskNameColumn), (QStringList{"Box 3", "Mine", "Box 3", "Box 3"}));
    EXPECT_TRUE(catalogueRows().isEmpty());

    QTest::mouseClick(window->cmdUpdate, Qt::LeftButton);
    EXPECT_EQ(catalogueRows().size(), 4);
    EXPECT_EQ(diskTable(home.file("Cantabox.mdb")),
              (QList<QStringList>{{"Box 3", "1234-ABCD", "", disk}, {"Mine", "1234-ABCD", "", disk}}));
}

TEST_F(ScanWindows, CancelStopsTheWalkOfALargeTreeAtOnce) {
    for (int folder = 0; folder < 30; ++folder)
        for (int song = 0; song < 20; ++song)
            fx::writeFile(disk, QString("F%1/S%2.mp3").arg(folder).arg(song), "x");
    openSearch();
    frmResult* window = windows().window<frmResult>();
    window->setEventInterval(0); // events at every folder and file, as a slow disk would have them
    QString lastBeforeCancel;
    int rowsAtCancel = 0;
    QTimer clicker;
    QObject::connect(&clicker, &QTimer::timeout, [&] {
        // Cancel once the walk is into the tree, in the middle of its second folder.
        if (lastBeforeCancel.isEmpty() && window->grid()->rowCount() >= 30) {
            lastBeforeCancel = runValues().CurFilePath;
            rowsAtCancel = window->grid()->rowCount();
            QTest::mouseClick(window->cmdCancel, Qt::LeftButton);
        }
    });
    clicker.start(0);

    window->Form_Load();

    ASSERT_FALSE(lastBeforeCancel.isEmpty());
    EXPECT_EQ(rowsAtCancel, 30) << "heard in the middle of a folder of 20 songs";
    EXPECT_EQ(runValues().CurFilePath, lastBeforeCancel) << "no file is read after Cancel";
    EXPECT_FALSE(windows().isLoaded("frmResult"));
    EXPECT_TRUE(catalogueRows().isEmpty());
}

TEST_F(ScanWindows, WithoutARememberedScanTheWindowOpensOnARemovableDiskElseAtHome) {
    runValues().InitDrive.clear();
    frmSearch* search = openSearch();
    EXPECT_EQ(search->Drive1->currentIndex(), 0);
    EXPECT_EQ(search->txtSearchString->text(), disk + "*.MP3");
    QTest::mouseClick(search->cmdCancel, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    runValues().InitDrive.clear();
    fakes.drives.table = {{.root = "/", .label = "", .removable = false}};
    search = openSearch();
    EXPECT_EQ(search->dirPath(), QDir::homePath());
    EXPECT_EQ(search->txtSearchString->text(), QDir::homePath() + "/*.MP3");
}

TEST_F(ScanWindows, TheColumnsShareTheWidthOfAWidenedWindow) {
    makeDisk();
    frmSearch* search = openSearch();
    QTest::mouseClick(search->cmdScan, Qt::LeftButton);
    frmResult* window = result();
    ASSERT_TRUE(window);
    const auto widths = [&] {
        QList<int> w;
        for (int c = 0; c < kScanColumnCount; ++c)
            w << window->MSFlexGrid1->columnWidth(c);
        return w;
    };
    const QList<int> before = widths();
    const int commentHeadingBefore = window->Label8->x();
    window->resize(window->width() * 2, window->height());
    const QList<int> after = widths();
    int total = 0;
    for (int c = 0; c < kScanColumnCount; ++c) {
        EXPECT_GE(after[c], before[c]) << c;
        EXPECT_LE(after[c] - before[c], after[PathColumn] - before[PathColumn]) << "the paths gain most";
        total += after[c];
    }
    EXPECT_GT(after[PathColumn], before[PathColumn] * 2);
    EXPECT_LE(total, window->MSFlexGrid1->width());
    EXPECT_GT(total, window->MSFlexGrid1->width() * 9 / 10);
    EXPECT_GT(window->Label8->x(), commentHeadingBefore * 3 / 2); // the headings follow their columns
}

TEST_F(ScanWindows, ARealLabelledVolumeScannedFromItsParentFolderAndPlayedAfterARemount) {
    LoopVolume volume("CD42");
    if (!volume.ready())
        GTEST_SKIP() << "no real volume to mount here: " << volume.why().toStdString();
    fakes.drives.real = std::make_unique<StorageDrives>();
    fx::writeUntaggedFile(volume.mountPoint(), "Rock/Queen - Song.mp3");
    fx::writeUntaggedFile(volume.mountPoint(), "b.mp3");
    // The window starts on the drive of the image's parent folder.
    runValues().InitDrive = volume.path() + "/*.MP3";
    frmSearch* search = openSearch();
    search->Dir1->setPath(volume.mountPoint());
    QTest::mouseClick(search->cmdScan, Qt::LeftButton);
    ASSERT_TRUE(result());
    EXPECT_EQ(column(result()->grid(), DiskNameColumn), QStringList(2, "CD42"));
    QTest::mouseClick(result()->cmdUpdate, Qt::LeftButton);
    EXPECT_EQ(diskTable(home.file("Cantabox.mdb")),
              (QList<QStringList>{{"CD42", volume.uuid(), "ext4", volume.mountPoint() + "/"}}));
    EXPECT_FALSE(volume.uuid().isEmpty());

    // Mounted at another folder another day, the song plays from there.
    for (const char* name : {"frmResult", "frmSearch"})
        windows().unload(name);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QString song = volume.mountPoint() + "/Rock/Queen - Song.mp3";
    ASSERT_TRUE(volume.remountAt(volume.path() + "/elsewhere")) << volume.why().toStdString();
    fakes.dialogs.messages.clear();
    SpillMusikk(song, "CD42");
    EXPECT_TRUE(fakes.dialogs.messages.isEmpty());
    EXPECT_EQ(fakes.shell.openedFiles, QStringList{volume.path() + "/elsewhere/Rock/Queen - Song.mp3"});
}
