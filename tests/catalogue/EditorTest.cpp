#include "WindowFixture.h"
#include "catalogue/frmEditor.h"

#include <QLabel>
#include <QLineEdit>
#include <memory>

namespace {

class EditorTest : public CatalogueWindowTest {
protected:
    frmEditor& open() {
        editor = std::make_unique<frmEditor>();
        editor->show();
        return *editor;
    }
    QString status() const { return editor->lblStatus->text(); }
    QString artist() const { return editor->txtFields[0]->text(); }
    void key(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(editor->txtFields[0], Qt::Key(k), modifiers);
    }

    std::unique_ptr<frmEditor> editor;
};

TEST_F(EditorTest, MovesByButtonsAndKeysAndBeepsAtTheEnds) {
    fillArtists({QStringLiteral("Cher"), QStringLiteral("Abba"), QStringLiteral("Blur")});
    frmEditor& e = open();
    EXPECT_EQ(status(), QStringLiteral("Record: 1"));
    EXPECT_EQ(artist(), QStringLiteral("Abba"));
    EXPECT_EQ(e.txtFields[3]->text(), QStringLiteral("CD1"));
    EXPECT_EQ(e.txtFields[1]->text(), QStringLiteral("/m/Abba.mp3"));

    struct Move {
        const char* what;
        std::function<void()> act;
        const char* status;
        int beeps;
    };
    const Move moves[] = {
        {"Previous on the first row", [&] { click(&e, "cmdPrevious"); }, "Record: 1", 1},
        {"Last", [&] { click(&e, "cmdLast"); }, "Record: 3", 1},
        {"Next on the last row", [&] { click(&e, "cmdNext"); }, "Record: 3", 2},
        {"Home", [&] { key(Qt::Key_Home); }, "Record: 1", 2},
        {"Down", [&] { key(Qt::Key_Down); }, "Record: 2", 2},
        {"Page Down", [&] { key(Qt::Key_PageDown); }, "Record: 3", 2},
        {"Up", [&] { key(Qt::Key_Up); }, "Record: 2", 2},
        {"Ctrl+Down", [&] { key(Qt::Key_Down, Qt::ControlModifier); }, "Record: 3", 2},
        {"Ctrl+Page Up", [&] { key(Qt::Key_PageUp, Qt::ControlModifier); }, "Record: 1", 2},
        {"End", [&] { key(Qt::Key_End); }, "Record: 3", 2},
        {"First", [&] { click(&e, "cmdFirst"); }, "Record: 1", 2},
    };
    for (const Move& move : moves) {
        move.act();
        EXPECT_EQ(status(), QString::fromLatin1(move.status)) << move.what;
        EXPECT_EQ(fake.dialogs.beeps, move.beeps) << move.what;
    }
    EXPECT_TRUE(fake.dialogs.messages.isEmpty());
}

TEST_F(EditorTest, ArtistsComeInTheOrderAPersonExpectsAndFindFollowsIt) {
    fillArtists({QStringLiteral("Wham!"), QStringLiteral("Édith Piaf"), QStringLiteral("a-ha"),
                 QStringLiteral("Eagles"), QStringLiteral("ABBA"), QStringLiteral("Zappa")});
    frmEditor& e = open();
    QStringList order;
    for (int i = 0; i < 6; ++i) {
        order << artist();
        click(&e, "cmdNext");
    }
    EXPECT_EQ(order, (QStringList{"a-ha", "ABBA", "Eagles", "Édith Piaf", "Wham!", "Zappa"}));
    fake.dialogs.inputs.enqueue(QStringLiteral("a"));
    click(&e, "cmdFindRec");
    EXPECT_EQ(artist(), QStringLiteral("a-ha"));
    click(&e, "cmdFindNext");
    EXPECT_EQ(artist(), QStringLiteral("ABBA"));
    click(&e, "cmdFindNext");
    EXPECT_EQ(artist(), QStringLiteral("Eagles"));
    click(&e, "cmdFindNext");
    EXPECT_EQ(artist(), QStringLiteral("Édith Piaf"));
}

TEST_F(EditorTest, AnEmptyCatalogueNeitherBeepsNorFails) {
    frmEditor& e = open();
    click(&e, "cmdNext");
    click(&e, "cmdPrevious");
    EXPECT_EQ(fake.dialogs.beeps, 0);
    click(&e, "cmdAdd");
    EXPECT_EQ(status(), QStringLiteral("Add record"));
    click(&e, "cmdCancel");
    EXPECT_TRUE(artist().isEmpty());
    EXPECT_TRUE(e.cmdAdd->isVisible());
    fake.dialogs.inputs.enqueue(QStringLiteral("abba"));
    click(&e, "cmdFindRec");
    EXPECT_FALSE(e.cmdFindNext->isVisible()) << "nothing to search in";
    EXPECT_TRUE(fake.dialogs.messages.isEmpty());
    EXPECT_TRUE(tableRows(catalogue()).isEmpty());
}

TEST_F(EditorTest, AddThenCancelOrUpdateAndTheBookmarkOfTheAdd) {
    fillArtists({QStringLiteral("Abba"), QStringLiteral("Blur"), QStringLiteral("Cher")});
    frmEditor& e = open();
    click(&e, "cmdNext");
    click(&e, "cmdAdd");
    EXPECT_EQ(status(), QStringLiteral("Add record"));
    EXPECT_TRUE(artist().isEmpty());
    EXPECT_TRUE(e.cmdUpdate->isVisible());
    EXPECT_FALSE(e.cmdAdd->isVisible());
    EXPECT_FALSE(e.cmdNext->isEnabled());
    QTest::keyClicks(e.txtFields[0], QStringLiteral("Dropped"));
    click(&e, "cmdCancel");
    EXPECT_EQ(artist(), QStringLiteral("Blur")) << "back on the row current at Add";
    EXPECT_EQ(tableRows(catalogue()).size(), 3);

    click(&e, "cmdAdd");
    QTest::keyClicks(e.txtFields[0], QStringLiteral("Aaa new"));
    QTest::keyClicks(e.txtFields[3], QStringLiteral("CD9"));
    click(&e, "cmdUpdate");
    EXPECT_EQ(status(), QStringLiteral("Record: 4")) << "the new row is the last until Refresh";
    EXPECT_EQ(artist(), QStringLiteral("Aaa new"));
    EXPECT_TRUE(e.cmdAdd->isVisible());
    EXPECT_EQ(tableRows(catalogue(), QStringLiteral("fldArtist, fldVolum")).last(),
              (QStringList{QStringLiteral("Aaa new"), QStringLiteral("CD9")}));

    // Edit and Cancel on another row go back to the row of the last Add.
    click(&e, "cmdLast");
    click(&e, "cmdPrevious");
    click(&e, "cmdEdit");
    EXPECT_EQ(status(), QStringLiteral("Edit record"));
    QTest::keyClicks(e.txtFields[2], QStringLiteral(" changed"));
    click(&e, "cmdCancel");
    EXPECT_EQ(artist(), QStringLiteral("Blur"));
    EXPECT_EQ(tableRows(catalogue(), QStringLiteral("fldSong"))[2][0], QStringLiteral("Song Cher"));

    click(&e, "cmdRefresh");
    EXPECT_EQ(artist(), QStringLiteral("Aaa new")) << "sorted again, first row current";
}

TEST_F(EditorTest, DeleteOnTheLastRowMakesThePreviousCurrent) {
    fillArtists({QStringLiteral("Abba"), QStringLiteral("Blur"), QStringLiteral("Cher")});
    frmEditor& e = open();
    click(&e, "cmdLast");
    click(&e, "cmdDelete");
    EXPECT_EQ(artist(), QStringLiteral("Blur"));
    EXPECT_EQ(status(), QStringLiteral("Record: 2"));
    click(&e, "cmdFirst");
    click(&e, "cmdDelete");
    EXPECT_EQ(artist(), QStringLiteral("Blur"));
    EXPECT_EQ(tableRows(catalogue(), QStringLiteral("fldArtist")),
              (QList<QStringList>{{QStringLiteral("Blur")}}));
}

TEST_F(EditorTest, AnEditOrDeleteOfARowReplacedElsewhereNeverLandsOnTheNewRow) {
    fillArtists({QStringLiteral("Abba"), QStringLiteral("Blur")});
    frmEditor& e = open();
    replaceLastRowElsewhere(QStringLiteral("Blur"));
    ASSERT_EQ(tableRows(catalogue(), QStringLiteral("rowid, fldArtist")).last(),
              (QStringList{QStringLiteral("2"), QStringLiteral("Newcomer")}))
        << "the new row has taken the rowid of the deleted one";
    const QString gone = QStringLiteral(
        "Row cannot be located for updating. Some values may have been changed since it was last read.");

    click(&e, "cmdLast");
    click(&e, "cmdEdit");
    QTest::keyClicks(e.txtFields[2], QStringLiteral("!"));
    click(&e, "cmdUpdate");
    ASSERT_EQ(fake.dialogs.messages.size(), 1);
    EXPECT_EQ(fake.dialogs.messages[0].text, gone);
    EXPECT_TRUE(e.cmdUpdate->isVisible()) << "the edit is still there to keep or cancel";
    click(&e, "cmdCancel");
    click(&e, "cmdLast");
    click(&e, "cmdDelete");
    ASSERT_EQ(fake.dialogs.messages.size(), 2);
    EXPECT_EQ(fake.dialogs.messages[1].text, gone);
    EXPECT_EQ(tableRows(catalogue()).mid(1), newcomerRow());
}

TEST_F(EditorTest, FindsByPartOfANameAndFindsNext) {
    fillArtists({QStringLiteral("Queensryche"), QStringLiteral("Sinead O'Connor"), QStringLiteral("Abba"),
                 QStringLiteral("Queen")});
    frmEditor& e = open();
    EXPECT_FALSE(e.cmdFindNext->isVisible());
    fake.dialogs.inputs.enqueue(QStringLiteral("uee"));
    click(&e, "cmdFindRec");
    ASSERT_EQ(fake.dialogs.inputCalls.size(), 1);
    EXPECT_EQ(fake.dialogs.inputCalls[0].prompt, QStringLiteral("Name/part of name of artist."));
    EXPECT_EQ(fake.dialogs.inputCalls[0].title, QStringLiteral("Search"));
    EXPECT_EQ(artist(), QStringLiteral("Queen"));
    EXPECT_TRUE(e.cmdFindNext->isVisible());
    click(&e, "cmdFindNext");
    EXPECT_EQ(artist(), QStringLiteral("Queensryche"));
    click(&e, "cmdFindNext");
    EXPECT_EQ(status(), QStringLiteral("Record: -3"));
    click(&e, "cmdFindNext");
    EXPECT_EQ(fake.dialogs.beeps, 1) << "no row to move on from";

    fake.dialogs.inputs.enqueue(QStringLiteral("o'con"));
    click(&e, "cmdFindRec");
    EXPECT_EQ(artist(), QStringLiteral("Sinead O'Connor"));

    // A cancelled box changes nothing: Find Next repeats the last search.
    fake.dialogs.inputs.enqueue(std::nullopt);
    click(&e, "cmdFindSong");
    EXPECT_EQ(artist(), QStringLiteral("Sinead O'Connor"));
    click(&e, "cmdFirst");
    fake.dialogs.inputs.enqueue(QStringLiteral("song q"));
    click(&e, "cmdFindSong");
    EXPECT_EQ(fake.dialogs.inputCalls.last().prompt, QStringLiteral("Name/part of name of song."));
    EXPECT_EQ(artist(), QStringLiteral("Queen"));
    EXPECT_TRUE(fake.dialogs.messages.isEmpty());
}

TEST_F(EditorTest, FindInALargeCatalogueSeesTheEditorsOwnEditsAndAnotherProgramsOnes) {
    // Enough rows between the first and the Queens that a find asks the index.
    QStringList artists{QStringLiteral("Queensryche"), QStringLiteral("Abba"), QStringLiteral("Queen")};
    for (int n = 0; n < 1500; ++n)
        artists << QStringLiteral("Filler %1").arg(n, 4, 10, QLatin1Char('0'));
    fillArtists(artists);
    reachIndexSize();
    frmEditor& e = open();
    fake.dialogs.inputs.enqueue(QStringLiteral("uee"));
    click(&e, "cmdFindRec");
    EXPECT_EQ(artist(), QStringLiteral("Queen"));

    // Abba renamed here, then found by its new name.
    click(&e, "cmdFirst");
    EXPECT_EQ(artist(), QStringLiteral("Abba"));
    e.txtFields[0]->selectAll();
    QTest::keyClicks(e.txtFields[0], QStringLiteral("Abba Quintet"));
    click(&e, "cmdNext");
    fake.dialogs.inputs.enqueue(QStringLiteral("quint"));
    click(&e, "cmdFindRec");
    EXPECT_EQ(artist(), QStringLiteral("Abba Quintet"));

    // A row another program renamed keeps the name this window read.
    execute(catalogue(),
            {QStringLiteral("UPDATE MP3 SET fldArtist = 'Quasimodo' WHERE fldArtist = 'Queen'")});
    fake.dialogs.inputs.enqueue(QStringLiteral("queen"));
    click(&e, "cmdFindRec");
    EXPECT_EQ(artist(), QStringLiteral("Queen"));
    EXPECT_TRUE(fake.dialogs.messages.isEmpty());
}

TEST_F(EditorTest, EscapeClosesOnlyInBrowseMode) {
    fillArtists({QStringLiteral("Abba"), QStringLiteral("Blur")});
    frmEditor& e = open();
    click(&e, "cmdEdit");
    key(Qt::Key_Escape);
    key(Qt::Key_Down);
    EXPECT_TRUE(e.isVisible());
    EXPECT_EQ(status(), QStringLiteral("Edit record")) << "keys are off in edit mode";
    click(&e, "cmdCancel");
    key(Qt::Key_Escape);
    EXPECT_FALSE(e.isVisible());
}

TEST_F(EditorTest, AnEngineFailureIsShownAndTheWindowStaysAsItWas) {
    fillArtists({QStringLiteral("Abba"), QStringLiteral("Blur")});
    frmEditor& e = open();
    execute(catalogue(),
            {QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON MP3 BEGIN "
                            "SELECT RAISE(ABORT, 'attempt to write a readonly database'); END")});
    click(&e, "cmdEdit");
    QTest::keyClick(e.txtFields[2], Qt::Key_End); // in edit mode End belongs to the box
    QTest::keyClicks(e.txtFields[2], QStringLiteral("!"));
    click(&e, "cmdUpdate");
    ASSERT_EQ(fake.dialogs.messages.size(), 1);
    EXPECT_EQ(fake.dialogs.messages[0].text, QStringLiteral("attempt to write a readonly database"));
    EXPECT_EQ(fake.dialogs.messages[0].title, QStringLiteral("Cantabox"));
    EXPECT_EQ(fake.dialogs.messages[0].icon, Dialogs::Icon::None);
    EXPECT_EQ(fake.dialogs.messages[0].buttons, Dialogs::Buttons::Ok);
    EXPECT_TRUE(e.cmdUpdate->isVisible()) << "still in edit mode";
    EXPECT_EQ(e.txtFields[2]->text(), QStringLiteral("Song Abba!"));
    click(&e, "cmdCancel");
    EXPECT_EQ(e.txtFields[2]->text(), QStringLiteral("Song Abba"));
}

TEST_F(EditorTest, ACatalogueThatCannotBeOpenedGivesNoWindow) {
    QFile::remove(catalogue());
    EXPECT_EQ(frmEditor::create(), nullptr);
    ASSERT_EQ(fake.dialogs.messages.size(), 1);
    EXPECT_TRUE(fake.dialogs.messages[0].text.contains(QStringLiteral("Cantabox.mdb")));
}

TEST_F(EditorTest, PlaySongHandsOnTheTextsShown) {
    fillArtists({QStringLiteral("Abba")});
    frmEditor& e = open();
    QTest::keyClick(e.txtFields[0], Qt::Key_Return);
    EXPECT_EQ(fake.shell.openedFiles, QStringList{QStringLiteral("/m/Abba.mp3")});
    EXPECT_TRUE(fake.dialogs.messages.isEmpty());

    // The disk name typed is the one looked for.
    e.txtFields[3]->clear();
    QTest::keyClicks(e.txtFields[3], QStringLiteral("OTHER"));
    fake.dialogs.answers.enqueue(Dialogs::Answer::Cancel);
    QTest::mouseDClick(e.txtFields[2], Qt::LeftButton);
    ASSERT_EQ(fake.dialogs.messages.size(), 1);
    EXPECT_EQ(fake.dialogs.messages[0].text, QStringLiteral("Insert the disk \"OTHER\" and press Retry."));
    EXPECT_EQ(fake.shell.openedFiles.size(), 1);
}

TEST_F(EditorTest, ALongPathIsShownFromItsBeginning) {
    const QString folders = QStringLiteral("/m/") + QStringLiteral("Folder/").repeated(40);
    insertRows(catalogue(), {FixtureRow{"CD1", folders + "Abba.mp3", "Abba", "S", "A", "2001", "c"},
                             FixtureRow{"CD1", folders + "Blur.mp3", "Blur", "S", "A", "2001", "c"}});
    frmEditor& e = open();
    QLineEdit* path = e.txtFields[1];
    ASSERT_GT(path->fontMetrics().horizontalAdvance(path->text()), path->width()) << "the path must overflow";
    for (const char* move : {"(opening)", "cmdNext", "cmdFirst"}) {
        if (QByteArray(move).startsWith("cmd"))
            click(&e, move);
        EXPECT_EQ(path->cursorPosition(), 0) << move;
        EXPECT_TRUE(path->text().startsWith(folders)) << move;
    }
}

TEST_F(EditorTest, SwitchingModesKeepsTheWindowsSize) {
    fillArtists({QStringLiteral("Abba"), QStringLiteral("Blur")});
    frmEditor& e = open();
    QCoreApplication::processEvents();
    const QSize designed = e.size();
    const std::pair<const char*, const char*> rounds[] = {{"cmdAdd", "cmdCancel"}, {"cmdEdit", "cmdUpdate"}};
    for (const auto& [enter, leave] : rounds) {
        click(&e, enter);
        QCoreApplication::processEvents();
        EXPECT_EQ(e.size(), designed) << enter;
        click(&e, leave);
        QCoreApplication::processEvents();
        EXPECT_EQ(e.size(), designed) << leave;
    }
}

} // namespace
