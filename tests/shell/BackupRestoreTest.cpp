#include "ShellFixture.h"
#include "catalogue/core/CatalogueDb.h"
#include "shell/frmMain.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QSqlQuery>

namespace {

Dialogs::FileChoice chosen(const QString& path) {
    return Dialogs::FileChoice{path, 1};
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

    EXPECT_EQ(bytesOf(target), bytesOf(catalogue()));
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
    const QByteArray afterEdit = bytesOf(catalogue());

    fake.dialogs.answers.enqueue(Dialogs::Answer::Yes);
    fake.dialogs.files.enqueue(chosen(backup));
    main->mnuRestore->trigger();

    EXPECT_EQ(artistsIn(catalogue()), (QStringList{"Abba", "Bowie"}));
    EXPECT_EQ(bytesOf(home.file("Cantabox.mdb.bak")), afterEdit);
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

TEST_F(BackupRestoreTest, AnyChosenFileReplacesTheCatalogueButTheOldOneIsKept) {
    const QString notACatalogue = home.file("notes.Bck");
    {
        QFile file(notACatalogue);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("shopping list");
    }
    const QByteArray before = bytesOf(catalogue());
    fake.dialogs.answers.enqueue(Dialogs::Answer::Yes);
    fake.dialogs.files.enqueue(chosen(notACatalogue));
    main->mnuRestore->trigger();
    EXPECT_EQ(bytesOf(catalogue()), "shopping list");
    EXPECT_EQ(bytesOf(home.file("Cantabox.mdb.bak")), before);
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
        EXPECT_EQ(fake.dialogs.messages.size(), c.restore ? 1 : 0) << "only the question, no outcome";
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
