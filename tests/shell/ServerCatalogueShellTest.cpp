// The windows on a catalogue on the test run's PostgreSQL server: choosing
// it in the options window, reaching it at start, backup and restore.
#include "ShellFixture.h"
#include "TestCatalogue.h"
#include "TestServer.h"
#include "catalogue/core/CatalogueDb.h"
#include "catalogue/core/CatalogueTransfer.h"
#include "shell/frmMain.h"
#include "shell/frmOptions.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

class ServerCatalogueShellTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        setTipsSetting("0");
    }
    /// A server catalogue with a row per artist, chosen as the program's.
    QString serverWith(const QStringList& artists) {
        const QString server = makeCatalogue(home, Engine::Server);
        for (const QString& artist : artists)
            catalogueQuery(
                server,
                QString("INSERT INTO MP3 (fldArtist, fldPath) VALUES ('%1', '/m/%1.mp3')").arg(artist));
        return server;
    }
};

TEST_F(ServerCatalogueShellTest, TheOptionsWindowStoresAServerOnlyWithoutAPasswordAndWithItsTables) {
    frmMain* main = startMain();
    ASSERT_NE(main, nullptr);
    frmOptions options;
    EXPECT_TRUE(options.optCatalogueFile->isChecked());
    EXPECT_FALSE(options.txtCatalogue->isEnabled());
    QTest::mouseClick(options.optCatalogueServer, Qt::LeftButton);
    EXPECT_TRUE(options.txtCatalogue->isEnabled());

    const QString empty = TestServer::freshCatalogue(false);
    const struct {
        QString text;
        const char* said;
    } refused[] = {{"postgresql://u:secret@example.org/music", "does not keep passwords"},
                   {"host=x dbname", "is not a PostgreSQL connection text"},
                   {"", "is not a PostgreSQL connection text"}};
    for (const auto& c : refused) {
        options.txtCatalogue->setText(c.text);
        fake.dialogs.messages.clear();
        QTest::mouseClick(options.cmdOK, Qt::LeftButton);
        ASSERT_EQ(fake.dialogs.messages.size(), 1) << c.text.toStdString();
        EXPECT_TRUE(fake.dialogs.messages[0].text.contains(c.said))
            << fake.dialogs.messages[0].text.toStdString();
        EXPECT_EQ(CatalogueDb::configuredServer(), "") << "nothing is stored";
    }

    // A server catalogue without tables gets them after a question.
    options.txtCatalogue->setText(empty);
    fake.dialogs.messages.clear();
    fake.dialogs.answers.enqueue(Dialogs::Answer::Yes);
    QTest::mouseClick(options.cmdOK, Qt::LeftButton);
    ASSERT_EQ(fake.dialogs.messages.size(), 1);
    EXPECT_EQ(fake.dialogs.messages[0].text, "The catalogue on the server has no tables yet. Make them now?");
    EXPECT_EQ(CatalogueDb::configuredServer(), empty);
    EXPECT_EQ(regValue("Catalogue"), empty);
    EXPECT_EQ(catalogueQuery(empty, "SELECT count(*) FROM MP3"), (QList<QStringList>{{"0"}}));

    frmOptions again;
    EXPECT_TRUE(again.optCatalogueServer->isChecked());
    EXPECT_EQ(again.txtCatalogue->text(), empty);
    QTest::mouseClick(again.optCatalogueFile, Qt::LeftButton);
    QTest::mouseClick(again.cmdOK, Qt::LeftButton);
    EXPECT_EQ(CatalogueDb::configuredServer(), "") << "back to the file on this computer";
}

TEST_F(ServerCatalogueShellTest, AServerThatRefusesTheLoginAtStartShowsItsMessageAndOffersRetry) {
    CatalogueDb::setConfiguredServer(
        QString("host=%1 dbname=postgres user=nobody").arg(*TestServer::folder()));
    fake.dialogs.answers.enqueue(Dialogs::Answer::Retry);
    fake.dialogs.answers.enqueue(Dialogs::Answer::Cancel);
    frmMain* main = startMain();
    ASSERT_NE(main, nullptr) << "the program stays usable, to choose another catalogue";
    ASSERT_EQ(fake.dialogs.messages.size(), 2);
    for (const auto& message : fake.dialogs.messages) {
        EXPECT_TRUE(message.text.contains("role \"nobody\" does not exist")) << message.text.toStdString();
        EXPECT_EQ(message.buttons, Dialogs::Buttons::RetryCancel);
    }
}

TEST_F(ServerCatalogueShellTest, BackupWritesAFileAndRestoreReplacesTheServersRowsAllOrNothing) {
    const QString server = serverWith({"Abba", "Bowie"});
    frmMain* main = startMain();
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(fake.dialogs.messages.isEmpty());

    const QString backup = home.file("Monday.Bck");
    fake.dialogs.files.enqueue(Dialogs::FileChoice{backup, 1});
    main->mnuBackup->trigger();
    EXPECT_EQ(artistsIn(backup), (QStringList{"Abba", "Bowie"})) << "a plain catalogue file";
    ASSERT_EQ(fake.dialogs.messages.size(), 1);
    EXPECT_EQ(fake.dialogs.messages[0].text, "A copy of your database is placed under: " + backup);

    catalogueQuery(server, "INSERT INTO MP3 (fldArtist) VALUES ('Cher')");
    // A restore the server refuses halfway keeps every old row.
    refuseInsertsOfPath(server, "/m/Bowie.mp3");
    fake.dialogs.answers.enqueue(Dialogs::Answer::Yes);
    fake.dialogs.files.enqueue(Dialogs::FileChoice{backup, 1});
    main->mnuRestore->trigger();
    EXPECT_EQ(artistsIn(server), (QStringList{"Abba", "Bowie", "Cher"}));

    catalogueQuery(server, "DROP TRIGGER refuse ON MP3");
    fake.dialogs.messages.clear();
    fake.dialogs.answers.enqueue(Dialogs::Answer::Yes);
    fake.dialogs.files.enqueue(Dialogs::FileChoice{backup, 1});
    main->mnuRestore->trigger();
    EXPECT_EQ(artistsIn(server), (QStringList{"Abba", "Bowie"}));
    ASSERT_EQ(fake.dialogs.messages.size(), 2);
    EXPECT_EQ(fake.dialogs.messages[1].text, "Your database is restored from: " + backup);
}

} // namespace
