#include "CatalogueRows.h"
#include "Id3Fixtures.h"
#include "ShellFixture.h"
#include "catalogue/core/CatalogueCopy.h"
#include "catalogue/core/CatalogueDb.h"
#include "shell/frmMain.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <csignal>
#include <sqlite3.h>

namespace {

Dialogs::FileChoice chosen(const QString& path) {
    return Dialogs::FileChoice{path, 1};
}

void execute(const QString& catalogue, const QStringList& statements) {
    CatalogueDb db(QStringLiteral("statements"), catalogue);
    for (const QString& statement : statements) {
        QSqlQuery query(db.database());
        EXPECT_TRUE(query.exec(statement)) << statement.toStdString();
    }
}

} // namespace

class BackupRestoreTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        setTipsSetting("0");
        writeCatalogue(home.file("Cantabox.mdb"), {"Abba", "Bowie"});
        main = startMain();
        ASSERT_NE(main, nullptr);
        ASSERT_TRUE(fake.dialogs.messages.isEmpty());
    }
    QString catalogue() const { return home.file("Cantabox.mdb"); }
    frmMain* main = nullptr;
};

TEST_F(BackupRestoreTest, BackupReplacesAnExistingFileSilentlyAndSaysWhere) {
    const QString target = home.file("Cantabox.Bck");
    {
        QFile old(target);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older backup that is much longer than nothing at all");
    }
    fake.dialogs.files.enqueue(chosen(target));
    main->mnuBackup->trigger();

    ASSERT_EQ(fake.dialogs.fileCalls.size(), 1);
    const auto& call = fake.dialogs.fileCalls[0];
    EXPECT_TRUE(call.save);
    EXPECT_EQ(call.request.title, "Select the destination for the backup copy");
    EXPECT_EQ(call.request.fileName, "Cantabox.Bck");
    EXPECT_EQ(call.request.initialFolder, QDir::homePath());
    EXPECT_TRUE(call.request.filter.contains("*.Bck"));

    EXPECT_EQ(artistsIn(target), (QStringList{"Abba", "Bowie"}));
    EXPECT_EQ(CatalogueCopy::problemOf(target), std::nullopt) << "a plain catalogue file";
    ASSERT_EQ(fake.dialogs.messages.size(), 1);
    EXPECT_EQ(fake.dialogs.messages[0].text, "A copy of your database is placed under: " + target);
    EXPECT_EQ(fake.dialogs.messages[0].title, "Backup finnished");
    EXPECT_EQ(fake.dialogs.messages[0].icon, Dialogs::Icon::Information);
    EXPECT_TRUE(QDir(home.path()).entryList({"*.Bck.*", "*.mdb.*"}, QDir::Files | QDir::Hidden).isEmpty())
        << "no staging file is left behind";
}

TEST_F(BackupRestoreTest, CancelOrNoLeavesEveryFileAndShowsNothingMore) {
    const QByteArray before = bytesOf(catalogue());

    fake.dialogs.files.enqueue(std::nullopt);
    main->mnuBackup->trigger();
    EXPECT_TRUE(fake.dialogs.messages.isEmpty());

    fake.dialogs.answers.enqueue(Dialogs::Answer::No);
    main->mnuRestore->trigger();
    ASSERT_EQ(fake.dialogs.messages.size(), 1);
    EXPECT_EQ(fake.dialogs.fileCalls.size(), 1) << "No asks for no file";

    fake.dialogs.answers.enqueue(Dialogs::Answer::Yes);
    fake.dialogs.files.enqueue(std::nullopt);
    main->mnuRestore->trigger();
    ASSERT_EQ(fake.dialogs.messages.size(), 2);
    for (const auto& question : fake.dialogs.messages) {
        EXPECT_EQ(question.text,
                  "Restoring from backup will overwrite the content in your database with the data "
                  "from the backup. CONTINUE?");
        EXPECT_EQ(question.title, "IMPORTANT");
        EXPECT_EQ(question.icon, Dialogs::Icon::None);
        EXPECT_EQ(question.buttons, Dialogs::Buttons::YesNo);
    }
    ASSERT_EQ(fake.dialogs.fileCalls.size(), 2);
    EXPECT_FALSE(fake.dialogs.fileCalls[1].save);
    EXPECT_EQ(fake.dialogs.fileCalls[1].request.title, "Select your backupfile");
    EXPECT_EQ(fake.dialogs.fileCalls[1].request.fileName, "*.Bck");
    EXPECT_EQ(fake.dialogs.fileCalls[1].request.initialFolder, QDir::homePath());

    EXPECT_EQ(bytesOf(catalogue()), before);
    EXPECT_EQ(QDir(home.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"Cantabox.dat", "Cantabox.mdb", "registry.ini", "settings.ini"}));
}

TEST_F(BackupRestoreTest, RestoreBringsBackTheEarlierRowsAndKeepsTheReplacedCatalogue) {
    const QString backup = home.file("Monday.Bck");
    fake.dialogs.files.enqueue(chosen(backup));
    main->mnuBackup->trigger();
    {
        CatalogueDb editor("editor");
        QSqlQuery insert(editor.database());
        ASSERT_TRUE(insert.exec("INSERT INTO MP3 (fldArtist) VALUES ('Cher')"));
    }

    fake.dialogs.answers.enqueue(Dialogs::Answer::Yes);
    fake.dialogs.files.enqueue(chosen(backup));
    main->mnuRestore->trigger();

    EXPECT_EQ(artistsIn(catalogue()), (QStringList{"Abba", "Bowie"}));
    EXPECT_EQ(artistsIn(home.file("Cantabox.mdb.bak")), (QStringList{"Abba", "Bowie", "Cher"}));
    ASSERT_EQ(fake.dialogs.messages.size(), 3);
    EXPECT_EQ(fake.dialogs.messages[2].text, "Your database is restored from: " + backup);
    EXPECT_EQ(fake.dialogs.messages[2].title, "Backup finnished");
    EXPECT_EQ(fake.dialogs.messages[2].icon, Dialogs::Icon::Information);

    // The report connections were opened again on the restored file.
    QSqlQuery reports(QSqlDatabase::database(CatalogueDb::reportConnection("SelectData"), false));
    ASSERT_TRUE(reports.exec("SELECT COUNT(*) FROM MP3"));
    ASSERT_TRUE(reports.next());
    EXPECT_EQ(reports.value(0).toInt(), 2);
}

TEST_F(BackupRestoreTest, ABackupFromBeforeTheSearchIndexGetsItWhenRestored) {
    const QString backup = home.file("Older.Bck");
    writeOlderCatalogue(backup, {"Cher", "Dylan"});
    fake.dialogs.answers.enqueue(Dialogs::Answer::Yes);
    fake.dialogs.files.enqueue(chosen(backup));
    main->mnuRestore->trigger();

    EXPECT_EQ(artistsIn(catalogue()), (QStringList{"Cher", "Dylan"}));
    EXPECT_TRUE(hasSoundSearchIndex(catalogue()));
    ASSERT_FALSE(fake.dialogs.messages.isEmpty());
    EXPECT_EQ(fake.dialogs.messages.last().title, "Backup finnished");
}

TEST_F(BackupRestoreTest, AFileThatIsNoCatalogueIsRefusedAndNamedTimeAfterTime) {
    const QString noise = home.file("noise.Bck");
    {
        QFile file(noise);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        for (int i = 0; i < 4096; ++i)
            file.putChar(char((i * 7919) % 251));
    }
    const QString empty = home.file("empty.Bck");
    QFile(empty).open(QIODevice::WriteOnly);
    const QString otherTable = home.file("other.Bck");
    writeCatalogue(otherTable, {});
    execute(otherTable, {"ALTER TABLE MP3 RENAME TO Songs"});
    const QString fewColumns = home.file("few.Bck");
    // Made without the search index, whose triggers would refuse the drops.
    writeOlderCatalogue(fewColumns, {});
    execute(fewColumns, {"ALTER TABLE MP3 DROP COLUMN fldYear", "ALTER TABLE MP3 DROP COLUMN fldComment"});

    const QByteArray before = bytesOf(catalogue());
    const struct {
        QString file;
        const char* problem;
    } cases[] = {
        {noise, "it is not an SQLite database file"},
        {empty, "it is empty"},
        {otherTable, "it has no table MP3"},
        {fewColumns, "its table MP3 lacks the columns fldYear, fldComment"},
    };
    for (const auto& c : cases) {
        fake.dialogs.messages.clear();
        fake.dialogs.answers.enqueue(Dialogs::Answer::Yes);
        fake.dialogs.files.enqueue(chosen(c.file));
        main->mnuRestore->trigger();
        ASSERT_EQ(fake.dialogs.messages.size(), 2) << "the question, then the refusal";
        EXPECT_EQ(fake.dialogs.messages[1].text,
                  c.file + " is not a Cantabox catalogue: " + c.problem + ". Your database is unchanged.");
        EXPECT_EQ(fake.dialogs.messages[1].icon, Dialogs::Icon::Warning);
        EXPECT_EQ(bytesOf(catalogue()), before);
        EXPECT_FALSE(QFile::exists(home.file("Cantabox.mdb.bak")));
    }
    EXPECT_EQ(artistsIn(catalogue()), (QStringList{"Abba", "Bowie"}));
}

TEST_F(BackupRestoreTest, EachRestoreKeepsTheCatalogueItReplacesAndTheFourBeforeIt) {
    const QString backup = home.file("Cantabox.Bck");
    writeCatalogue(backup, {"Restored"});
    for (int n = 1; n <= 7; ++n) {
        // The catalogue of the n-th restore holds n rows.
        QStringList rows;
        for (int i = 0; i < n; ++i)
            rows << QStringLiteral("Before %1").arg(n);
        CatalogueDb::closeReportConnections();
        writeCatalogue(catalogue(), rows);
        CatalogueDb::openReportConnections();
        fake.dialogs.answers.enqueue(Dialogs::Answer::Yes);
        fake.dialogs.files.enqueue(chosen(backup));
        main->mnuRestore->trigger();
        ASSERT_EQ(artistsIn(catalogue()), QStringList{"Restored"}) << n;
    }
    const QString kept = home.file("Cantabox.mdb.bak");
    const QStringList copies = {kept, kept + ".1", kept + ".2", kept + ".3", kept + ".4"};
    for (int age = 0; age < copies.size(); ++age)
        EXPECT_EQ(artistsIn(copies[age]).size(), 7 - age) << copies[age].toStdString();
    EXPECT_FALSE(QFile::exists(kept + ".5"));
    EXPECT_FALSE(QFile::exists(kept + ".new"));
}

TEST_F(BackupRestoreTest, ABackupHoldsOnlyCommittedRowsWhileAnotherProgramInsertsAndAfterACrash) {
    for (int i = 0; i < 20; ++i)
        id3fixtures::writeUntaggedFile(home.file("disk"), QStringLiteral("Artist %1 - Song.mp3").arg(i));
    // Another program's scan holds its insert open, the first row written.
    QProcess scan;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("CANTABOX_TEST_HOLD", "insert");
    scan.setProcessEnvironment(environment);
    scan.setReadChannel(QProcess::StandardError);
    scan.start(QStringLiteral(CANTABOX_EXECUTABLE), {"scan", home.file("disk")});
    QByteArray err;
    while (!err.contains("holding at the insert") && scan.waitForReadyRead(60000))
        err += scan.readAllStandardError();
    ASSERT_TRUE(err.contains("holding at the insert")) << err.toStdString();

    const QString during = home.file("during.Bck");
    fake.dialogs.files.enqueue(chosen(during));
    main->mnuBackup->trigger();
    ::kill(pid_t(scan.processId()), SIGTERM);
    ASSERT_TRUE(scan.waitForFinished(60000));
    EXPECT_EQ(artistsIn(during), (QStringList{"Abba", "Bowie"}));

    // A crash in the middle of a large insert leaves pages of it in the file
    // and the journal that undoes them beside it.
    const QString crashed = home.file("crashed");
    QDir().mkpath(crashed);
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(catalogue()).constData(), &db), SQLITE_OK);
        sqlite3_exec(db, "PRAGMA cache_size = 2; BEGIN", nullptr, nullptr, nullptr);
        sqlite3_exec(db,
                     "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                     "INSERT INTO MP3 (fldArtist, fldPath) SELECT 'Uncommitted', printf('%0200d', i) FROM n",
                     nullptr, nullptr, nullptr);
        ASSERT_TRUE(QFile::copy(catalogue(), crashed + "/Cantabox.mdb"));
        ASSERT_TRUE(QFile::copy(catalogue() + "-journal", crashed + "/Cantabox.mdb-journal"));
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    ASSERT_GT(QFileInfo(crashed + "/Cantabox.mdb").size(), QFileInfo(catalogue()).size())
        << "uncommitted pages reached the file";
    CatalogueDb::closeReportConnections();
    ASSERT_TRUE(QFile::remove(catalogue()));
    ASSERT_TRUE(QFile::copy(crashed + "/Cantabox.mdb", catalogue()));
    ASSERT_TRUE(QFile::copy(crashed + "/Cantabox.mdb-journal", catalogue() + "-journal"));
    const QString after = home.file("after.Bck");
    fake.dialogs.files.enqueue(chosen(after));
    main->mnuBackup->trigger();
    EXPECT_FALSE(QFile::exists(after + "-journal"));
    EXPECT_EQ(CatalogueCopy::problemOf(after), std::nullopt);
    EXPECT_EQ(artistsIn(after), (QStringList{"Abba", "Bowie"}));
}

TEST_F(BackupRestoreTest, ACopyThatFailsShowsNothingAndChangesNothing) {
    const QByteArray before = bytesOf(catalogue());
    const QString nowhere = home.file("no such folder/Cantabox.Bck");
    const struct {
        bool restore;
        QString path;
    } cases[] = {
        {false, nowhere},              // destination cannot be written
        {false, home.path()},          // destination is a folder
        {true, home.file("gone.Bck")}, // source missing
        {true, home.path()},           // source is a folder
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        fake.dialogs.messages.clear();
        if (c.restore)
            fake.dialogs.answers.enqueue(Dialogs::Answer::Yes);
        fake.dialogs.files.enqueue(chosen(c.path));
        (c.restore ? main->mnuRestore : main->mnuBackup)->trigger();
        // A backup that fails says nothing; a file that cannot be restored
        // from is named after the question.
        ASSERT_EQ(fake.dialogs.messages.size(), c.restore ? 2 : 0);
        if (c.restore) {
            EXPECT_TRUE(fake.dialogs.messages[1].text.startsWith(c.path + " is not a Cantabox catalogue: "));
        }
        EXPECT_EQ(bytesOf(catalogue()), before);
        EXPECT_FALSE(QFile::exists(home.file("Cantabox.mdb.bak")));
        EXPECT_FALSE(QFile::exists(nowhere));
    }
    EXPECT_EQ(artistsIn(catalogue()), (QStringList{"Abba", "Bowie"}));
}

TEST_F(BackupRestoreTest, RestoreWaitsWhileAnotherWindowHasTheCatalogueOpen) {
    const QString backup = home.file("Cantabox.Bck");
    writeCatalogue(backup, {"Cher"});
    const QByteArray before = bytesOf(catalogue());
    {
        CatalogueDb editor("editor");
        fake.dialogs.answers.enqueue(Dialogs::Answer::Yes);
        fake.dialogs.files.enqueue(chosen(backup));
        main->mnuRestore->trigger();
        ASSERT_EQ(fake.dialogs.messages.size(), 2) << "the question, then why nothing happens";
        EXPECT_TRUE(fake.dialogs.messages[1].text.startsWith("The database is in use by another window."));
        EXPECT_EQ(bytesOf(catalogue()), before);
        EXPECT_FALSE(QFile::exists(home.file("Cantabox.mdb.bak")));
    }
    fake.dialogs.answers.enqueue(Dialogs::Answer::Yes);
    fake.dialogs.files.enqueue(chosen(backup));
    main->mnuRestore->trigger();
    EXPECT_EQ(artistsIn(catalogue()), QStringList{"Cher"});
}
