#include "scan/core/InsertRows.h"

#include "CatalogueRows.h"
#include "FakeServices.h"
#include "TestCatalogue.h"
#include "TestHome.h"
#include "scan/core/ScanResultModel.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringEncoder>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

class RecordingProgress : public InsertProgress {
public:
    void setRedraw(bool on) override { redraw.append(on); }
    void rowInserted(int row, std::span<const QString>) override { rows.append(row); }
    void finished(const QString& status) override { finalStatus = status; }
    QList<bool> redraw;
    QList<int> rows;
    QString finalStatus;
};

/// Runs a statement on the catalogue through a connection of the test's own.
QList<QStringList> query(const QString& file, const QString& sql) {
    QList<QStringList> result;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "insert-test-check");
        db.setDatabaseName(file);
        EXPECT_TRUE(db.open());
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        while (q.next()) {
            QStringList row;
            for (int c = 0; c < q.record().count(); ++c)
                row << q.value(c).toString();
            result << row;
        }
    }
    QSqlDatabase::removeDatabase("insert-test-check");
    return result;
}

QList<QStringList> storedRows(const TestHome& home) {
    return catalogueRows(home.file("Cantabox.mdb"));
}

/// The tests that run on either engine: the catalogue is where the program
/// looks for it (the program folder's file, or the setting "Catalogue").
class InsertOnEngine : public ::testing::TestWithParam<Engine> {
protected:
    QList<QStringList> stored() const { return catalogueRows(location); }
    TestHome home;
    QString location = makeCatalogue(home, GetParam());
};

QString readText(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

/// The insert of a grid's rows as the result window runs it: the rows, then
/// the message box the window shows for the outcome.
InsertOutcome InsertGridRows(const ScanResultModel& grid, InsertProgress& progress,
                             const InsertRequest& request = {}) {
    const InsertOutcome outcome = InsertRows(grid.rows(), progress, request);
    if (const std::optional<InsertMessage> message = insertOutcomeMessage(outcome))
        services().dialogs->message(message->text, message->title, message->icon);
    return outcome;
}

} // namespace

TEST_P(InsertOnEngine, StoresEveryRowWithEmptyCellsAsOneSpaceAndLogsThem) {
    FakeServices fakes;
    ScanResultModel grid;
    QAbstractItemModelTester tester(&grid, QAbstractItemModelTester::FailureReportingMode::Fatal);
    grid.appendRows({{"Bob's disk", "/m/It's.mp3", "Queen ", "Song.mp3", "", "", ""},
                     {"MUSIC", "/m/b.mp3", "A", "B", "Album", "1999", "c"}});
    grid.setData(grid.index(1, 0), "x");
    RecordingProgress progress;

    const InsertOutcome outcome = InsertGridRows(grid, progress);

    EXPECT_EQ(outcome.result, InsertOutcome::Result::Inserted);
    EXPECT_EQ(outcome.stored, 2);
    const QList<QStringList> want = {{"Bob's disk", "/m/It's.mp3", "Queen ", "Song.mp3", " ", " ", " "},
                                     {"x", "/m/b.mp3", "A", "B", "Album", "1999", "c"}};
    EXPECT_EQ(stored(), want);
    EXPECT_EQ(progress.redraw, (QList<bool>{false, true}));
    EXPECT_EQ(progress.rows, (QList<int>{0, 1}));
    EXPECT_EQ(progress.finalStatus, "Finished inserting 2 records...");
    if (GetParam() == Engine::File) {
        // The search index has taken the rows in: none is left waiting for it.
        const QString file = home.file("Cantabox.mdb");
        EXPECT_EQ(query(file, "SELECT count(*) FROM MP3SearchChanges"), (QList<QStringList>{{"0"}}));
        query(file, "INSERT INTO MP3Search(MP3Search, rank) VALUES ('integrity-check', 1)");
        EXPECT_EQ(query(file, "SELECT rowid FROM MP3Search WHERE MP3Search MATCH '{fldArtist} : \"uee\"'"),
                  (QList<QStringList>{{"1"}}));
    }
    ASSERT_EQ(fakes.dialogs.messages.size(), 1);
    EXPECT_EQ(fakes.dialogs.messages[0].text, "2 Records is added to Cantabox");
    EXPECT_EQ(fakes.dialogs.messages[0].title, "information");
    EXPECT_EQ(fakes.dialogs.messages[0].icon, Dialogs::Icon::Information);
    EXPECT_EQ(readText(home.file("test.txt")), "Bob's disk;/m/It's.mp3;Queen ;Song.mp3; ; ;  \n"
                                               "x;/m/b.mp3;A;B;Album;1999; c\n");

    // A second run of the same grid stores every row again.
    InsertGridRows(grid, progress);
    EXPECT_EQ(stored().size(), 4);
    grid.clear();
    EXPECT_EQ(grid.rowCount(), 0);
}

TEST_P(InsertOnEngine, EmptyGridGivesOnlyNoDataFound) {
    FakeServices fakes;
    ScanResultModel grid;
    RecordingProgress progress;
    EXPECT_EQ(InsertGridRows(grid, progress).result, InsertOutcome::Result::NoData);
    ASSERT_EQ(fakes.dialogs.messages.size(), 1);
    EXPECT_EQ(fakes.dialogs.messages[0].text, "No DataFound");
    EXPECT_EQ(fakes.dialogs.messages[0].title, "Information");
    EXPECT_FALSE(QFile::exists(home.file("test.txt")));
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_TRUE(progress.finalStatus.isEmpty());
}

TEST_P(InsertOnEngine, RefusedRowKeepsTheRowsBeforeIt) {
    refuseInsertsOfPath(location, "bad");
    FakeServices fakes;
    ScanResultModel grid;
    grid.appendRows({{"D", "p0", "a", "s", "", "", ""},
                     {"D", "p1", "a", "s", "", "", ""},
                     {"D", "bad", "a", "s", "", "", ""},
                     {"D", "p3", "a", "s", "", "", ""}});
    RecordingProgress progress;

    const InsertOutcome outcome = InsertGridRows(grid, progress);

    EXPECT_EQ(outcome.result, InsertOutcome::Result::Failed);
    EXPECT_EQ(outcome.stored, 2);
    EXPECT_TRUE(outcome.error.contains("refused")) << outcome.error.toStdString();
    const auto rows = stored();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1][1], "p1");
    EXPECT_EQ(progress.redraw, (QList<bool>{false, true}));
    ASSERT_EQ(fakes.dialogs.messages.size(), 1);
    EXPECT_EQ(fakes.dialogs.messages[0].text, "error \nrefused\n2 of 4 rows were added.");
    EXPECT_EQ(fakes.dialogs.messages[0].title, "error");
    EXPECT_EQ(fakes.dialogs.messages[0].icon, Dialogs::Icon::Critical);
}

INSTANTIATE_TEST_SUITE_P(Engines, InsertOnEngine, kBothEngines, engineName);

TEST(InsertGridRows, MissingCatalogueIsAnErrorAndAnUnwritableLogIsNot) {
    {
        TestHome home; // no catalogue
        FakeServices fakes;
        ScanResultModel grid;
        grid.appendRows({{"D", "p", "a", "s", "", "", ""}});
        RecordingProgress progress;
        EXPECT_EQ(InsertGridRows(grid, progress).result, InsertOutcome::Result::Failed);
        ASSERT_EQ(fakes.dialogs.messages.size(), 1);
        EXPECT_TRUE(fakes.dialogs.messages[0].text.startsWith("error \nCould not find file"))
            << fakes.dialogs.messages[0].text.toStdString();
        EXPECT_FALSE(QFile::exists(home.file("Cantabox.mdb")));
    }
    {
        TestHome home;
        home.makeCatalogue();
        QDir(home.path()).mkdir("test.txt"); // the log cannot be created
        FakeServices fakes;
        ScanResultModel grid;
        grid.appendRows({{"D", "p", "a", "s", "", "", ""}});
        RecordingProgress progress;
        EXPECT_EQ(InsertGridRows(grid, progress).result, InsertOutcome::Result::Inserted);
        EXPECT_EQ(storedRows(home).size(), 1);
    }
}

class StopAfter : public RecordingProgress {
public:
    explicit StopAfter(int rows) : m_rows(rows) {}
    bool stopRequested() const override { return rows.size() >= m_rows; }

private:
    int m_rows;
};

TEST(InsertGridRows, AStopOrADamagedCatalogueStoresNothingAndALockedOneIsNamed) {
    TestHome home;
    home.makeCatalogue();
    const QString catalogue = home.file("Cantabox.mdb");
    FakeServices fakes;
    ScanResultModel grid;
    for (int r = 0; r < 5; ++r)
        grid.appendRows({{"D", QStringLiteral("p%1").arg(r), "a", "s", "", "", ""}});

    for (const int stopAt : {0, 3, 5}) { // before the first row, half-way, before the commit
        StopAfter stop(stopAt);
        const InsertOutcome outcome = InsertGridRows(grid, stop);
        EXPECT_EQ(outcome.result, InsertOutcome::Result::Stopped) << stopAt;
        EXPECT_EQ(outcome.stored, 0);
    }
    EXPECT_TRUE(storedRows(home).isEmpty());
    EXPECT_TRUE(fakes.dialogs.messages.isEmpty()) << "the caller tells of a stop";

    qputenv("CANTABOX_BUSY_TIMEOUT", "20");
    {
        const CatalogueWriteLock otherProgram(catalogue);
        RecordingProgress progress;
        const InsertOutcome locked = InsertGridRows(grid, progress);
        EXPECT_EQ(locked.result, InsertOutcome::Result::Failed);
        EXPECT_EQ(locked.stored, 0);
        EXPECT_EQ(locked.error, "The catalogue is in use by another program (database is locked)");
        ASSERT_EQ(fakes.dialogs.messages.size(), 1);
        EXPECT_EQ(fakes.dialogs.messages[0].text, "error \n" + locked.error + "\n0 of 5 rows were added.");
    }
    qunsetenv("CANTABOX_BUSY_TIMEOUT");

    // A damaged page that the insert never touches: the rows would go in,
    // but the check before the commit finds it and nothing is kept.
    query(catalogue, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
                     "INSERT INTO MP3 (fldPath) SELECT printf('%0100d', i) FROM n");
    const int pageSize = query(catalogue, "PRAGMA page_size")[0][0].toInt();
    {
        QFile file(catalogue);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.seek(2 * qint64(pageSize)); // page 3: the first leaf of table MP3
        file.write(QByteArray(8, '\xff'));
    }
    RecordingProgress progress;
    const InsertOutcome damaged = InsertGridRows(grid, progress);
    EXPECT_EQ(damaged.result, InsertOutcome::Result::Failed);
    EXPECT_EQ(damaged.stored, 0);
    EXPECT_TRUE(damaged.error.startsWith("The catalogue is damaged (")) << damaged.error.toStdString();
    EXPECT_EQ(query(catalogue, "SELECT count(*) FROM MP3 WHERE rowid > 300"), (QList<QStringList>{{"0"}}));
}

TEST(InsertGridRows, StatusAndLogLineTexts) {
    EXPECT_EQ(insertingStatus({"MUSIC", "/a.mp3", "", "x"}), "Inserting... 'MUSIC', '/a.mp3', ' ', 'x'");
    EXPECT_EQ(insertLogLine({"", "", "a", ""}), " ; ;a;  ");
    EXPECT_EQ(insertLogLine({"ab", "c"}), "ab; c");
}

// The cells are bound as UTF-8 where that stores what the engine's own
// reading of their UTF-16 text stores, and as UTF-16 where it would not (a
// surrogate, a leading U+FEFF, which it drops); a leading U+FFFE, which that
// reading took for a byte-order mark and stored the text byte-swapped, is
// stored as it stands. The record writes every cell as the encoder always did.
TEST(InsertGridRows, StoresAndRecordsTheBytesTheTextsAlwaysGave) {
    TestHome home;
    home.makeCatalogue();
    FakeServices fakes;
    const QList<QString> texts = {"plain",
                                  "Bj\u00f6rk",
                                  "\u65e5\u672c",
                                  "note \U0001F3B5",
                                  QString(QChar(0xD83C)) + "x",
                                  "x" + QString(QChar(0xDFB5)),
                                  QString(QChar(0xFEFF)) + "mark",
                                  QString(QChar(0xFFFE)) + "swap",
                                  "mid\u00a0\ufeffdle",
                                  QString("nul") + QChar(0) + "in",
                                  "It's",
                                  "ends high" + QString(QChar(0xD83C)),
                                  "after it",
                                  QString(QChar(0xDFB5)) + " low first"};
    ScanResultModel grid;
    QList<ScanRow> rows;
    for (qsizetype i = 0; i + 7 <= texts.size() + 6; i += 7) {
        ScanRow row;
        for (int c = 0; c < 7; ++c)
            row[c] = texts.value(i + c, QStringLiteral("pad"));
        rows << row;
    }
    grid.appendRows(rows);
    RecordingProgress progress;
    ASSERT_EQ(InsertGridRows(grid, progress).result, InsertOutcome::Result::Inserted);

    // What binding the UTF-16 texts stores, row by row.
    const QString catalogue = home.file("Cantabox.mdb");
    QStringList expected;
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT hex(?)", -1, &statement, nullptr);
        for (const ScanRow& row : rows) {
            for (const QString& text : row) {
                const QByteArray utf8 = text.toUtf8();
                if (text.startsWith(QChar(0xFFFE)))
                    sqlite3_bind_text(statement, 1, utf8.constData(), int(utf8.size()), SQLITE_STATIC);
                else
                    sqlite3_bind_text16(statement, 1, text.utf16(), int(text.size() * 2), SQLITE_STATIC);
                sqlite3_step(statement);
                expected << QString::fromLatin1(
                    reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
                sqlite3_reset(statement);
            }
        }
        sqlite3_finalize(statement);
        sqlite3_close(db);
    }
    QStringList stored;
    for (const QStringList& row :
         query(catalogue, "SELECT hex(fldVolum), hex(fldPath), hex(fldArtist), hex(fldSong), hex(fldAlbum), "
                          "hex(fldYear), hex(fldComment) FROM MP3 ORDER BY rowid"))
        stored << row;
    EXPECT_EQ(stored, expected);

    QByteArray record;
    QStringEncoder encoder(QStringEncoder::Utf8);
    for (const ScanRow& row : rows) {
        for (int c = 0; c < 7; ++c) {
            const bool last = c == 6;
            if (row[c].size() + (last ? 0 : 1) < 2)
                record.append(2 - row[c].size() - (last ? 0 : 1), ' ');
            record += encoder.encode(row[c]);
            if (!last)
                record += ';';
        }
        record += '\n';
    }
    QFile log(home.file("test.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(log.readAll(), record);
}

class RescanOnEngine : public ::testing::TestWithParam<Engine> {};

TEST_P(RescanOnEngine, ARescanReplacesAddsOrCancelsAndRecordsTheDisk) {
    const QList<QStringList> before = {{"CD42", "/old/a.mp3", "A", "S", " ", " ", " "},
                                       {"OTHER", "/o/b.mp3", "B", "S", " ", " ", " "},
                                       {"CD42", "/old/c.mp3", "C", "S", " ", " ", " "}};
    const Volume scanned{
        .root = "/media/me/CD42/", .label = "CD42", .uuid = "uuid-42", .fsType = "ext4", .size = 1 << 30};
    struct Case {
        const char* name;
        RescanChoice choice;
        const char* refusedPath; // a trigger refuses this new row
        InsertOutcome::Result result;
        QStringList pathsAfter;
        int diskRecords;
    };
    const Case cases[] = {
        {"replace",
         RescanChoice::Replace,
         nullptr,
         InsertOutcome::Result::Inserted,
         {"/o/b.mp3", "/media/me/CD42/x.mp3", "/media/me/CD42/y.mp3"},
         1},
        {"add",
         RescanChoice::Add,
         nullptr,
         InsertOutcome::Result::Inserted,
         {"/old/a.mp3", "/o/b.mp3", "/old/c.mp3", "/media/me/CD42/x.mp3", "/media/me/CD42/y.mp3"},
         1},
        {"cancel",
         RescanChoice::Cancel,
         nullptr,
         InsertOutcome::Result::Cancelled,
         {"/old/a.mp3", "/o/b.mp3", "/old/c.mp3"},
         0},
        {"replace refused in the middle: all or nothing",
         RescanChoice::Replace,
         "/media/me/CD42/y.mp3",
         InsertOutcome::Result::Failed,
         {"/old/a.mp3", "/o/b.mp3", "/old/c.mp3"},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestHome home;
        const QString location = makeCatalogue(home, GetParam());
        for (const QStringList& row : before)
            catalogueQuery(location,
                           QString("INSERT INTO MP3 (fldVolum, fldPath, fldArtist, fldSong, fldAlbum, "
                                   "fldYear, fldComment) VALUES ('%1')")
                               .arg(row.join("', '")));
        if (c.refusedPath)
            refuseInsertsOfPath(location, c.refusedPath);
        FakeServices fakes;
        ScanResultModel grid;
        grid.appendRows({{"CD42", "/media/me/CD42/x.mp3", "X", "S", "", "", ""},
                         {"CD42", "/media/me/CD42/y.mp3", "Y", "S", "", "", ""}});
        RecordingProgress progress;
        QStringList asked;
        const InsertRequest request{{}, scanned, [&](const QString& name, qint64 songs) {
                                        asked << QString("%1:%2").arg(name).arg(songs);
                                        return c.choice;
                                    }};

        const InsertOutcome outcome = InsertGridRows(grid, progress, request);

        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(asked, QStringList{"CD42:2"});
        QStringList paths;
        for (const QStringList& row : catalogueRows(location))
            paths << row[1];
        EXPECT_EQ(paths, c.pathsAfter);
        // A catalogue file that was left as it was has not even gained the
        // side table (a server catalogue has it from the start).
        const bool onServer = GetParam() == Engine::Server;
        const bool hasTable =
            onServer || !query(location, "SELECT 1 FROM sqlite_master WHERE name = 'Disk'").isEmpty();
        EXPECT_EQ(hasTable, onServer || c.diskRecords > 0);
        if (hasTable) {
            const QList<QStringList> recorded = catalogueQuery(
                location,
                "SELECT fldVolum, fldUuid, fldFsType, fldSize, fldMountPoint, fldScanned FROM Disk");
            EXPECT_EQ(recorded.size(), c.diskRecords);
            if (c.diskRecords > 0) {
                EXPECT_EQ(recorded, (QList<QStringList>{{"CD42", "uuid-42", "ext4", QString::number(1 << 30),
                                                         "/media/me/CD42/", "2026-12-18T12:00:00"}}));
            }
        }
        if (c.result == InsertOutcome::Result::Cancelled) {
            EXPECT_TRUE(fakes.dialogs.messages.isEmpty());
            EXPECT_FALSE(QFile::exists(home.file("test.txt")));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, RescanOnEngine, kBothEngines, engineName);

TEST(InsertGridRows, AnUnlabelledDiskIsRecordedUnderTheNamesOfItsRows) {
    TestHome home;
    home.makeCatalogue();
    FakeServices fakes;
    ScanResultModel grid;
    grid.appendRows({{"", "/media/me/1234/a.mp3", "A", "S", "", "", ""},
                     {"Box 3", "/media/me/1234/b.mp3", "B", "S", "", "", ""}});
    RecordingProgress progress;
    const Volume stick{.root = "/media/me/1234/", .label = "", .uuid = "1234-ABCD", .fsType = "vfat"};
    InsertGridRows(grid, progress, InsertRequest{{}, stick, {}});
    EXPECT_EQ(query(home.file("Cantabox.mdb"), "SELECT fldVolum, fldUuid FROM Disk ORDER BY fldVolum"),
              (QList<QStringList>{{" ", "1234-ABCD"}, {"Box 3", "1234-ABCD"}}));
    // The table MP3 keeps its seven columns.
    EXPECT_EQ(query(home.file("Cantabox.mdb"), "SELECT COUNT(*) FROM pragma_table_info('MP3')"),
              QList<QStringList>{{"7"}});
}

TEST(ScanRowSpool, GivesBackEveryRowAsItWasAppended) {
    const QString loneSurrogate = QString(QChar(0xD800)) + "x";
    const QList<ScanRow> rows = {
        {"CD1", "/a/Björk - Jóga.mp3", "Björk", "Jóga", "Homogenic", "1997", "c"},
        {"", "", "", "", "", "", ""},
        {"CD1", "/a/b.mp3", loneSurrogate, QString(QChar(0xFEFF)) + "bom", "", "", ""},
        {"CD2", QString(5000, 'p'), "A", "S", "", "", ""}};
    ScanRowSpool spool;
    EXPECT_TRUE(spool.isEmpty());
    for (int i = 0; i < 1000; ++i)
        spool.append(rows[i % rows.size()]);
    ASSERT_EQ(spool.size(), 1000);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(spool.at(i), rows[i % rows.size()]) << i;
    EXPECT_EQ(spool.cell(3, PathColumn), rows[3][PathColumn]);
}

class SpooledOnEngine : public ::testing::TestWithParam<Engine> {};

TEST_P(SpooledOnEngine, SpooledRowsGoInAsTheGridsDo) {
    const QList<ScanRow> newRows = {{"D1", "/d1/a.mp3", "A", "S", "", "", ""},
                                    {"CD42", "/cd42/x.mp3", "X", "S", "Album", "1999", ""},
                                    {"CD42", "/cd42/y.mp3", "Y", "S", "", "", ""},
                                    {"D1", "/d1/b.mp3", "B", "S", "", "", "c"}};
    ScanRowSpool spool;
    for (const ScanRow& row : newRows)
        spool.append(row);
    const Volume scanned{.root = "/cd42/", .label = "CD42", .uuid = "uuid-42", .fsType = "ext4", .size = 42};
    QList<QStringList> stored[2];
    QStringList asked[2];
    QString record[2];
    for (const bool spooled : {false, true}) {
        TestHome home;
        const QString location = makeCatalogue(home, GetParam());
        catalogueQuery(location, "INSERT INTO MP3 (fldVolum, fldPath, fldArtist, fldSong, fldAlbum, fldYear, "
                                 "fldComment) VALUES ('CD42', '/old.mp3', 'O', 'S', ' ', ' ', ' ')");
        FakeServices fakes;
        RecordingProgress progress;
        const InsertRequest request{{}, scanned, [&](const QString& name, qint64 songs) {
                                        asked[spooled] << QString("%1:%2").arg(name).arg(songs);
                                        return RescanChoice::Replace;
                                    }};
        const InsertOutcome outcome =
            spooled ? InsertRows(spool, progress, request) : InsertRows(newRows, progress, request);
        EXPECT_EQ(outcome.result, InsertOutcome::Result::Inserted);
        EXPECT_EQ(outcome.stored, 4);
        EXPECT_EQ(progress.rows, (QList<int>{0, 1, 2, 3}));
        stored[spooled] = catalogueRows(location);
        stored[spooled] += catalogueQuery(location, "SELECT fldVolum, fldUuid FROM Disk ORDER BY fldVolum");
        record[spooled] = readText(home.file("test.txt"));
    }
    EXPECT_EQ(asked[0], QStringList{"CD42:1"});
    EXPECT_EQ(asked[1], asked[0]);
    EXPECT_EQ(stored[1], stored[0]);
    EXPECT_EQ(stored[0].size(), 4 + 2) << "the old song replaced, and two disk records";
    EXPECT_EQ(record[1], record[0]);
}

INSTANTIATE_TEST_SUITE_P(Engines, SpooledOnEngine, kBothEngines, engineName);
