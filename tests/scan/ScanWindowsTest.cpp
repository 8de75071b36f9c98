#include "CatalogueRows.h"
#include "FakeServices.h"
#include "Id3Fixtures.h"
#include "LongPath.h"
#include "MediaFixtures.h"
#include "ScanWindowFixture.h"
#include "TestHome.h"
#include "platform/RegistryAccess.h"
#include "platform/RunValues.h"
#include "platform/gui/WindowRegistry.h"
#include "scan/FolderList.h"
#include "scan/core/ScanResultModel.h"
#include "scan/frmEditCell.h"
#include "scan/frmResult.h"
#include "scan/frmSearch.h"

#include <QAbstractItemModelTester>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace fx = id3fixtures;
namespace mf = mediafixtures;

TEST_F(ScanWindows, SearchStringFollowsDriveFolderAndType) {
    runValues().InitDrive = other + "Rock/*.WAV";
    frmSearch* search = openSearch();
    ASSERT_TRUE(search);
    // The remembered search string's drive, at its root.
    EXPECT_EQ(search->Drive1->currentIndex(), 1);
    EXPECT_EQ(runValues().ScanRoot, other);
    EXPECT_EQ(search->txtSearchString->text(), other + "*.MP3");
    EXPECT_FALSE(search->CustomExt->isVisible());
    EXPECT_TRUE(search->ChkSub->isChecked());

    emit search->Drive1->activated(0);
    EXPECT_EQ(runValues().ScanRoot, disk);
    EXPECT_EQ(search->txtSearchString->text(), disk + "*.MP3"); // one separator after the root

    QDir().mkpath(disk + "Pop");
    search->Dir1->setPath(disk + "Pop");
    EXPECT_EQ(search->txtSearchString->text(), disk + "Pop/*.MP3");

    struct Step {
        const char* entry;
        const char* typed; // into the custom box, when shown
        const char* ending;
        bool customShown;
    };
    const Step steps[] = {{"WAV", nullptr, "Pop/*.WAV", false},     {"Custom", nullptr, "Pop/*.MP3", true},
                          {"Custom", "OGG", "Pop/*.OGG", true},     {"Custom", "ogg", "Pop/*.ogg", true},
                          {"All music", nullptr, "Pop/*.*", false}, {"MID", nullptr, "Pop/*.MID", false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.entry);
        emit search->Combo1->activated(search->Combo1->findText(step.entry));
        if (step.typed) {
            search->CustomExt->clear();
            QTest::keyClicks(search->CustomExt, step.typed);
        }
        EXPECT_EQ(search->txtSearchString->text(), disk + step.ending);
        EXPECT_EQ(search->CustomExt->isVisible(), step.customShown);
        EXPECT_EQ(search->Label13->isVisible(), step.customShown);
    }

    // Typing into the combo's own edit field changes nothing.
    QTest::keyClicks(search->Combo1->lineEdit(), "WAV");
    EXPECT_EQ(search->txtSearchString->text(), disk + "Pop/*.MID");

    // A drive without its disk is refused with a message; the choice stays.
    emit search->Drive1->activated(2);
    EXPECT_EQ(search->Drive1->currentIndex(), 0);
    ASSERT_EQ(fakes.dialogs.messages.size(), 1);
    EXPECT_TRUE(fakes.dialogs.messages[0].text.contains("not ready"));

    QTest::mouseClick(search->cmdCancel, Qt::LeftButton);
    EXPECT_FALSE(windows().isLoaded("frmSearch"));
    EXPECT_EQ(runValues().InitDrive, disk + "Pop/*.MID");

    // Reopened, it starts on the remembered drive at its root.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    search = openSearch();
    EXPECT_EQ(search->Drive1->currentIndex(), 0);
    EXPECT_EQ(search->txtSearchString->text(), disk + "*.MP3");
    EXPECT_EQ(search->dirPath() + "/", disk);
}

TEST_F(ScanWindows, MissingRememberedDriveKeepsTheFirstReadyOne) {
    runValues().InitDrive = "/nowhere/at/all/*.MP3";
    fakes.drives.table.move(0, 2); // the not-ready drive first
    frmSearch* search = openSearch();
    EXPECT_EQ(fakes.drives.table[search->Drive1->currentIndex()].root, other);
}

TEST_F(ScanWindows, ScanEditUpdateStoresTheRowsInTheCatalogue) {
    makeDisk();
    frmSearch* search = openSearch();
    QTest::mouseClick(search->cmdScan, Qt::LeftButton);
    frmResult* window = result();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    ScanResultModel* grid = window->grid();

    // The root's own files first (in listing order), then Rock, then Rock/Deep.
    ASSERT_EQ(grid->rowCount(), 4);
    QStringList paths = column(grid, PathColumn);
    EXPECT_EQ(QSet<QString>(paths.begin(), paths.begin() + 2),
              (QSet<QString>{disk + "a.mp3", disk + "Queen - Song.mp3"}));
    EXPECT_EQ(paths.mid(2), (QStringList{disk + "Rock/It's-Here.mp3", disk + "Rock/Deep/d.mp3"}));
    EXPECT_EQ(column(grid, DiskNameColumn), QStringList(4, "MUSIC"));
    EXPECT_EQ(window->lstfiles->count(), 4);
    EXPECT_EQ(window->Label1->text(), "4 Items was found in this search.");
    EXPECT_EQ(window->Label5->text(), "Time taken: 0 seconds");
    const int queen = paths.indexOf(disk + "Queen - Song.mp3");
    EXPECT_EQ(grid->cell(queen, ArtistColumn), "Queen ");
    EXPECT_EQ(grid->cell(2, ArtistColumn), "It-s");

    // Double-click a cell, click another, then OK: the second cell changes.
    clickCell(window->MSFlexGrid1, 0, DiskNameColumn, true);
    auto* edit = windows().find<frmEditCell>();
    ASSERT_TRUE(edit);
    EXPECT_EQ(edit->txtEditCell->text(), "MUSIC");
    clickCell(window->MSFlexGrid1, 1, DiskNameColumn);
    edit->txtEditCell->clear();
    QTest::keyClicks(edit->txtEditCell, "Bob's CD");
    QTest::mouseClick(edit->CmdEdit, Qt::LeftButton);
    EXPECT_FALSE(windows().isLoaded("frmEditCell"));
    EXPECT_EQ(column(grid, DiskNameColumn), (QStringList{"MUSIC", "Bob's CD", "MUSIC", "MUSIC"}));

    const QList<ScanRow> scanned = grid->rows();
    QTest::mouseClick(window->cmdUpdate, Qt::LeftButton);
    EXPECT_FALSE(windows().isLoaded("frmResult"));
    ASSERT_EQ(fakes.dialogs.messages.size(), 1);
    EXPECT_EQ(fakes.dialogs.messages[0].text, "4 Records is added to Cantabox");

    const QList<QStringList> stored = catalogueRows();
    ASSERT_EQ(stored.size(), 4);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 7; ++c)
            EXPECT_EQ(stored[r][c], scanned[r][c].isEmpty() ? " " : scanned[r][c]) << r << "," << c;
    }
    EXPECT_EQ(stored[1][DiskNameColumn], "Bob's CD");
    EXPECT_EQ(stored[2][PathColumn], disk + "Rock/It's-Here.mp3"); // still names the file
    EXPECT_TRUE(QFile::exists(stored[2][PathColumn]));

    // A second scan of the same disk, added, stores every file again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::mouseClick(search->cmdScan, Qt::LeftButton);
    ASSERT_TRUE(result());
    fakes.dialogs.answers.enqueue(Dialogs::Answer::Add);
    QTest::mouseClick(result()->cmdUpdate, Qt::LeftButton);
    EXPECT_EQ(catalogueRows().size(), 8);
}

TEST_F(ScanWindows, OneFolderScanAtTheDriveRoot) {
    makeDisk();
    frmSearch* search = openSearch();
    search->ChkSub->setChecked(false);
    auto* window = windows().window<frmResult>();
    QAbstractItemModelTester tester(window->grid(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    window->Form_Load();

    QStringList paths = column(window->grid(), PathColumn);
    paths.sort();
    EXPECT_EQ(paths, (QStringList{disk + "Queen - Song.mp3", disk + "a.mp3"}));
    EXPECT_EQ(window->lstfiles->count(), 0);
    EXPECT_EQ(window->Label1->text(), "Result of srearch:");
    EXPECT_EQ(runValues().VolumeName, "MUSIC");
}

TEST_F(ScanWindows, UpdateOnACatalogueAnotherProgramLocksKeepsTheWindowAndItsEditedRows) {
    makeDisk();
    frmSearch* search = openSearch();
    QTest::mouseClick(search->cmdScan, Qt::LeftButton);
    ASSERT_TRUE(result());
    result()->grid()->setData(result()->grid()->index(0, DiskNameColumn), "Typed name");
    qputenv("CANTABOX_BUSY_TIMEOUT", "20");
    {
        const CatalogueWriteLock otherProgram(home.file("Cantabox.mdb"));
        QTest::mouseClick(result()->cmdUpdate, Qt::LeftButton);
    }
    qunsetenv("CANTABOX_BUSY_TIMEOUT");
    ASSERT_EQ(fakes.dialogs.messages.size(), 1);
    EXPECT_EQ(fakes.dialogs.messages[0].text,
              "error \nThe catalogue is in use by another program (database is "
              "locked)\n0 of 4 rows were added.");
    ASSERT_TRUE(windows().isLoaded("frmResult")) << "nothing is lost";
    EXPECT_EQ(result()->grid()->cell(0, DiskNameColumn), "Typed name");
    QTest::mouseClick(result()->cmdUpdate, Qt::LeftButton);
    EXPECT_FALSE(windows().isLoaded("frmResult"));
    EXPECT_EQ(catalogueRows().size(), 4);
    EXPECT_EQ(catalogueRows()[0][DiskNameColumn], "Typed name");
}

TEST_F(ScanWindows, TheStatusLineSaysWhatTheWalkSkipped) {
    makeDisk();
    const LongPath deep(disk + "Rock");
    frmSearch* search = openSearch();
    QTest::mouseClick(search->cmdScan, Qt::LeftButton);
    ASSERT_TRUE(result());
    EXPECT_EQ(result()->grid()->rowCount(), 4);
    const QStringList status = result()->Label1->text().split('\n');
    ASSERT_EQ(status.size(), 2);
    EXPECT_EQ(status[0], "4 Items was found in this search.");
    EXPECT_TRUE(status[1].startsWith("1 path longer than the system allows was skipped: "));
}

TEST_F(ScanWindows, CounterCountsFilesTheDerivationSkips) {
    makeDisk();
    frmSearch* search = openSearch();
    emit search->Combo1->activated(9);
    search->CustomExt->setText("MP?"); // the walk's wildcard matches; no extension is "MP?"
    QTest::mouseClick(search->cmdScan, Qt::LeftButton);
    ASSERT_TRUE(result());
    EXPECT_EQ(result()->grid()->rowCount(), 0);
    EXPECT_EQ(result()->Label1->text(), "4 Items was found in this search.");

    // Update with an empty grid: only "No DataFound", and the window closes.
    QTest::mouseClick(result()->cmdUpdate, Qt::LeftButton);
    EXPECT_FALSE(windows().isLoaded("frmResult"));
    ASSERT_EQ(fakes.dialogs.messages.size(), 1);
    EXPECT_EQ(fakes.dialogs.messages[0].text, "No DataFound");
    EXPECT_FALSE(QFile::exists(home.file("test.txt")));
}

TEST_F(ScanWindows, ALowerCaseCustomTypeAndAllMusicFindTheirFiles) {
    makeDisk();
    fx::writeUntaggedFile(disk, "Rock/live.FLAC");
    fx::writeUntaggedFile(disk, "Rock/cover.jpg");
    frmSearch* search = openSearch();
    EXPECT_EQ(search->Combo1->itemText(10), "All music");
    const std::pair<int, int> choices[] = {{9, 1}, {10, 5}}; // Custom "flac", All music
    for (const auto& [entry, rows] : choices) {
        SCOPED_TRACE(entry);
        emit search->Combo1->activated(entry);
        if (entry == 9)
            search->CustomExt->setText("flac");
        QTest::mouseClick(search->cmdScan, Qt::LeftButton);
        ASSERT_TRUE(result());
        EXPECT_EQ(result()->grid()->rowCount(), rows);
        windows().unload("frmResult");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ScanWindows, ModernTagsFillTheRowsUnlessTheOptionIsOff) {
    const QString path = fx::writeFile(disk, "Jóga.flac", mf::skeleton(mf::Kind::Flac));
    ASSERT_TRUE(mf::writeTags(path, mf::Kind::Flac, {.title = "Jóga", .artist = "Björk"}));
    frmSearch* search = openSearch();
    emit search->Combo1->activated(10);
    for (const char* stored : {"1", "0"}) {
        SCOPED_TRACE(stored);
        RegistryAccess::WriteRegValue(RegistryAccess::HKEY_LOCAL_MACHINE, "SOFTWARE\\Cantabox\\",
                                      "ModernTags", RegistryAccess::REG_SZ, QString::fromLatin1(stored));
        QTest::mouseClick(search->cmdScan, Qt::LeftButton);
        ASSERT_TRUE(result());
        ASSERT_EQ(result()->grid()->rowCount(), 1);
        const bool modern = stored[0] == '1';
        EXPECT_EQ(result()->grid()->cell(0, ArtistColumn), modern ? "Björk" : "Jóga.flac");
        EXPECT_EQ(result()->grid()->cell(0, SongColumn), modern ? "Jóga" : "Jóga.flac");
        windows().unload("frmResult");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ScanWindows, ClosingTheResultWindowDuringTheScanStopsIt) {
    makeDisk();
    frmSearch* search = openSearch();
    runValues().CurFilePath.clear();
    // Runs when the walk first serves events, before the first folder is listed.
    QTimer::singleShot(0, [] { windows().unload("frmResult"); });
    QTest::mouseClick(search->cmdScan, Qt::LeftButton);
    EXPECT_FALSE(windows().isLoaded("frmResult"));
    EXPECT_TRUE(runValues().CurFilePath.isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(catalogueRows().isEmpty());
}

TEST_F(ScanWindows, QuickPrintSendsTheSelectionAndCancelDiscards) {
    makeDisk();
    frmSearch* search = openSearch();
    QTest::mouseClick(search->cmdScan, Qt::LeftButton);
    frmResult* window = result();
    ASSERT_TRUE(window);
    ScanResultModel* grid = window->grid();

    clickCell(window->MSFlexGrid1, 2, ArtistColumn);
    QTest::mouseClick(window->cmd_Print, Qt::LeftButton);
    const QPoint corner = window->MSFlexGrid1->visualRect(grid->index(3, SongColumn)).center();
    QTest::mouseClick(window->MSFlexGrid1->viewport(), Qt::LeftButton, Qt::ShiftModifier, corner);
    QTest::mouseClick(window->cmd_Print, Qt::LeftButton);

    ASSERT_EQ(fakes.printer.printed.size(), 2);
    EXPECT_EQ(fakes.printer.printed[0], grid->cell(2, ArtistColumn));
    EXPECT_EQ(fakes.printer.printed[1], grid->cell(2, ArtistColumn) + "\t" + grid->cell(2, SongColumn) +
                                            "\r" + grid->cell(3, ArtistColumn) + "\t" +
                                            grid->cell(3, SongColumn));
    EXPECT_EQ(fakes.printer.documentsEnded, 0);

    QTest::mouseClick(window->cmdCancel, Qt::LeftButton);
    EXPECT_FALSE(windows().isLoaded("frmResult"));
    EXPECT_TRUE(catalogueRows().isEmpty());
}

TEST_F(ScanWindows, RefusedRowOnUpdateKeepsTheRowsBeforeItAndClosesTheWindow) {
    makeDisk();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "scan-window-trigger");
        db.setDatabaseName(home.file("Cantabox.mdb"));
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec("CREATE TRIGGER refuse BEFORE INSERT ON MP3 WHEN NEW.fldPath LIKE '%/Deep/%' "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }
    QSqlDatabase::removeDatabase("scan-window-trigger");

    frmSearch* search = openSearch();
    QTest::mouseClick(search->cmdScan, Qt::LeftButton);
    ASSERT_TRUE(result());
    const QList<ScanRow> scanned = result()->grid()->rows();
    ASSERT_EQ(scanned.size(), 4);
    ASSERT_TRUE(scanned[3][PathColumn].contains("/Deep/"));
    QTest::mouseClick(result()->cmdUpdate, Qt::LeftButton);

    EXPECT_FALSE(windows().isLoaded("frmResult"));
    ASSERT_EQ(fakes.dialogs.messages.size(), 1);
    EXPECT_EQ(fakes.dialogs.messages[0].text, "error \nrefused\n3 of 4 rows were added.");
    const QList<QStringList> stored = catalogueRows();
    ASSERT_EQ(stored.size(), 3);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(stored[r][PathColumn], scanned[r][PathColumn]);
}
