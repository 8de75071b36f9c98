#include "CatalogueRows.h"
#include "WindowFixture.h"
#include "catalogue/CatalogueWindows.h"
#include "catalogue/SearchForm.h"
#include "catalogue/Utvalg.h"
#include "catalogue/core/Recordset.h"
#include "catalogue/frmEditor.h"
#include "platform/gui/WindowRegistry.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableView>

namespace {

class SearchGridTest : public CatalogueWindowTest {
protected:
    SearchGridTest() { registerCatalogueWindows(windows()); }
    ~SearchGridTest() override {
        windows().unload<Utvalg>();
        windows().unload<SearchForm>();
        settle();
    }

    SearchForm& openSearch() {
        auto* form = static_cast<SearchForm*>(windows().show(QStringLiteral("SearchForm")));
        EXPECT_NE(form, nullptr);
        return *form;
    }
    Utvalg* grid() const { return windows().find<Utvalg>(); }
    Utvalg& search(SearchForm& form) {
        click(&form, "cmdSearch");
        Utvalg* shown = grid();
        EXPECT_NE(shown, nullptr);
        return *shown;
    }
    static QStringList artistsIn(const Utvalg& g) {
        QStringList artists;
        for (int i = 0; i < g.recordset()->recordCount(); ++i)
            artists << g.recordset()->valueAt(i, 0).toString();
        return artists;
    }
};

TEST_F(SearchGridTest, ASongAddedByHandIsFoundByTheDefaultAndSearch) {
    fillArtists({QStringLiteral("Abba")});
    auto* editor = static_cast<frmEditor*>(windows().show(QStringLiteral("frmEditor")));
    ASSERT_NE(editor, nullptr);
    click(editor, "cmdAdd");
    QTest::keyClicks(editor->txtFields[0], QStringLiteral("Zed"));
    QTest::keyClicks(editor->txtFields[1], QStringLiteral("/m/zed.mp3"));
    click(editor, "cmdUpdate");
    windows().unload<frmEditor>();
    settle();
    // Every field left blank is stored as one space, as a scan stores it.
    EXPECT_EQ(
        tableRows(catalogue()).last(),
        (QStringList{QStringLiteral(" "), QStringLiteral("/m/zed.mp3"), QStringLiteral("Zed"),
                     QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" ")}));
    // A row added without album, year or comment at all is found too.
    insertRows(catalogue(),
               {FixtureRow{QStringLiteral("CD1"), QStringLiteral("/m/zed2.mp3"), QStringLiteral("Zed"),
                           QStringLiteral("Two"), QVariant(), QVariant(), QVariant()}});

    SearchForm& form = openSearch();
    QTest::keyClicks(form.txtArtist, QStringLiteral("zed"));
    Utvalg& g = search(form);
    EXPECT_EQ(artistsIn(g), (QStringList{QStringLiteral("Zed"), QStringLiteral("Zed")}));
}

TEST_F(SearchGridTest, ALargeCatalogueIsSearchedThroughItsIndexAndAnEditIsFoundAtOnce) {
    fillArtists({QStringLiteral("Queen"), QStringLiteral("Abba"), QStringLiteral("QUEENSRYCHE"),
                 QStringLiteral("Björk")});
    reachIndexSize();
    SearchForm& form = openSearch();
    QTest::keyClicks(form.txtArtist, QStringLiteral("quee"));
    Utvalg* g = &search(form);
    EXPECT_TRUE(g->recordset()->query().condition.contains(QStringLiteral("MP3Search")));
    EXPECT_EQ(artistsIn(*g), (QStringList{QStringLiteral("Queen"), QStringLiteral("QUEENSRYCHE")}));

    // An artist changed in the grid is found by the next search.
    g->recordset()->moveFirst();
    g->recordset()->setValue(QStringLiteral("fldArtist"), QStringLiteral("Björk Queen"));
    g->recordset()->updateBatch();
    click(g, "cmdFilter");
    settle();
    form.txtArtist->clear();
    QTest::keyClicks(form.txtArtist, QStringLiteral("JÖRK"));
    g = &search(form);
    EXPECT_EQ(artistsIn(*g), (QStringList{QStringLiteral("Björk Queen"), QStringLiteral("Björk")}));
}

TEST_F(SearchGridTest, SearchOpensTheGridOnceAndFilterLetsANewQueryRun) {
    fillArtists({QStringLiteral("Queen"), QStringLiteral("Abba"), QStringLiteral("QUEENSRYCHE")});
    SearchForm& form = openSearch();
    QTest::keyClicks(form.txtArtist, QStringLiteral("queen"));
    Utvalg& g = search(form);
    EXPECT_EQ(artistsIn(g), (QStringList{QStringLiteral("Queen"), QStringLiteral("QUEENSRYCHE")}));
    EXPECT_EQ(g.lblStatus->text(), QStringLiteral("Record: 1"));
    EXPECT_EQ(g.grdDataGrid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("fldArtist"));

    fillArtists({QStringLiteral("Queen again")});
    click(&form, "cmdSearch");
    EXPECT_EQ(grid(), &g) << "a second Search only brings the grid forward";
    EXPECT_EQ(artistsIn(g).size(), 2);

    click(&g, "cmdFilter");
    settle();
    EXPECT_EQ(grid(), nullptr);
    EXPECT_TRUE(windows().isLoaded<SearchForm>());
    EXPECT_EQ(form.txtArtist->text(), QStringLiteral("queen"));
    EXPECT_EQ(artistsIn(search(form)).size(), 3);

    click(grid(), "cmdClose");
    settle();
    EXPECT_FALSE(windows().isLoaded<Utvalg>());
    EXPECT_FALSE(windows().isLoaded<SearchForm>());
}

TEST_F(SearchGridTest, EscapeClosesTheGridWithTheCriteriaOrTheCriteriaAlone) {
    fillArtists({QStringLiteral("A")});
    SearchForm& form = openSearch();
    Utvalg& g = search(form);
    QTest::keyClick(g.grdDataGrid, Qt::Key_Escape);
    settle();
    EXPECT_FALSE(windows().isLoaded<Utvalg>());
    EXPECT_FALSE(windows().isLoaded<SearchForm>());

    SearchForm& again = openSearch();
    QTest::keyClick(again.txtArtist, Qt::Key_Escape);
    settle();
    EXPECT_FALSE(windows().isLoaded<SearchForm>());
}

TEST_F(SearchGridTest, AnOrSearchPutsTheMarkerInEmptyFieldsAndTakesItOutAgain) {
    fillArtists({QStringLiteral("Queen"), QStringLiteral("Abba")});
    SearchForm& form = openSearch();
    QTest::mouseClick(form.Option1[2], Qt::LeftButton);
    QTest::keyClicks(form.txtArtist, QStringLiteral("abb"));
    form.txtYear->setText(QStringLiteral("¤"));
    Utvalg& g = search(form);
    EXPECT_EQ(artistsIn(g), QStringList{QStringLiteral("Abba")});
    for (QLineEdit* field :
         {form.txtSong, form.txtAlbum, form.txtYear, form.txtComment, form.txtVolum, form.txtPath})
        EXPECT_TRUE(field->text().isEmpty()) << field->objectName().toStdString();
    EXPECT_EQ(form.txtArtist->text(), QStringLiteral("abb"));
}

TEST_F(SearchGridTest, TheFileTypeComesFromTheListOrTheCustomBox) {
    insertRows(
        catalogue(),
        {FixtureRow{QStringLiteral("CD1"), QStringLiteral("/m/a.ogg"), QStringLiteral("Ogg"),
                    QStringLiteral("s"), QStringLiteral("a"), QStringLiteral("y"), QStringLiteral("c")},
         FixtureRow{QStringLiteral("CD1"), QStringLiteral("/m/b.wav"), QStringLiteral("Wav"),
                    QStringLiteral("s"), QStringLiteral("a"), QStringLiteral("y"), QStringLiteral("c")}});
    SearchForm& form = openSearch();
    EXPECT_EQ(form.Combo1->currentText(), QStringLiteral("MP3"));
    EXPECT_FALSE(form.CustomExt->isVisible());
    form.Combo1->setCurrentIndex(form.Combo1->findText(QStringLiteral("Custom")));
    emit form.Combo1->activated(form.Combo1->currentIndex());
    EXPECT_TRUE(form.CustomExt->isVisible());
    EXPECT_TRUE(form.Label13->isVisible());
    EXPECT_EQ(form.CustomExt->text(), QStringLiteral("MP3"));
    form.CustomExt->setText(QStringLiteral("ogg"));
    EXPECT_EQ(artistsIn(search(form)), QStringList{QStringLiteral("Ogg")});
    click(grid(), "cmdFilter");
    settle();

    form.Combo1->setCurrentIndex(form.Combo1->findText(QStringLiteral("WAV")));
    emit form.Combo1->activated(form.Combo1->currentIndex());
    EXPECT_FALSE(form.CustomExt->isVisible());
    EXPECT_EQ(form.CustomExt->text(), QStringLiteral("WAV"));
    EXPECT_EQ(artistsIn(search(form)), QStringList{QStringLiteral("Wav")});
}

TEST_F(SearchGridTest, GridAndRecordsetMoveTogetherAndDeleteOnTheLastRow) {
    fillArtists({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    Utvalg& g = search(openSearch());
    QTableView* view = g.grdDataGrid;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->visualRect(view->model()->index(1, 2)).center());
    EXPECT_EQ(g.lblStatus->text(), QStringLiteral("Record: 2"));
    click(&g, "cmdLast");
    EXPECT_EQ(view->currentIndex().row(), 2);
    click(&g, "cmdNext");
    EXPECT_EQ(fake.dialogs.beeps, 1);
    QTest::keyClick(view, Qt::Key_Up);
    EXPECT_EQ(view->currentIndex().row(), 1) << "the key moves once";
    QTest::keyClick(view, Qt::Key_End);
    click(&g, "cmdDelete");
    EXPECT_EQ(g.lblStatus->text(), QStringLiteral("Record: 2"));
    EXPECT_EQ(view->currentIndex().row(), 1);
    EXPECT_EQ(view->model()->rowCount(), 2);
    EXPECT_EQ(tableRows(catalogue(), QStringLiteral("fldArtist")),
              (QList<QStringList>{{QStringLiteral("A")}, {QStringLiteral("B")}}));

    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_EQ(fake.shell.openedFiles, QStringList{QStringLiteral("/m/B.mp3")});
}

TEST_F(SearchGridTest, ACellEditedInPlaceIsWrittenWhenItsRowIsLeft) {
    fillArtists({QStringLiteral("A"), QStringLiteral("B")});
    Utvalg& g = search(openSearch());
    QTableView* view = g.grdDataGrid;
    view->setCurrentIndex(view->model()->index(0, 2));
    QTest::keyClick(view, Qt::Key_F2);
    auto* editor = view->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Renamed"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(fake.shell.openedFiles.isEmpty()) << "Enter ends the edit only";
    EXPECT_EQ(tableRows(catalogue(), QStringLiteral("fldSong"))[0][0], QStringLiteral("Song A"));
    click(&g, "cmdNext");
    EXPECT_EQ(tableRows(catalogue(), QStringLiteral("fldSong"))[0][0], QStringLiteral("Renamed"));
}

TEST_F(SearchGridTest, AnEditOrDeleteOfARowReplacedElsewhereNeverLandsOnTheNewRow) {
    fillArtists({QStringLiteral("A"), QStringLiteral("B")});
    Utvalg& g = search(openSearch());
    replaceLastRowElsewhere(QStringLiteral("B"));
    QAbstractItemModel* model = g.grdDataGrid->model();
    click(&g, "cmdLast");
    ASSERT_TRUE(model->setData(model->index(1, 2), QStringLiteral("Renamed")));
    click(&g, "cmdFirst");
    ASSERT_EQ(fake.dialogs.messages.size(), 1);
    EXPECT_TRUE(
        fake.dialogs.messages[0].text.startsWith(QStringLiteral("Row cannot be located for updating.")));
    g.recordset()->cancelUpdate();
    click(&g, "cmdDelete");
    ASSERT_EQ(fake.dialogs.messages.size(), 2);
    EXPECT_TRUE(
        fake.dialogs.messages[1].text.startsWith(QStringLiteral("Row cannot be located for updating.")));
    EXPECT_EQ(tableRows(catalogue()).mid(1), newcomerRow());
    EXPECT_EQ(tableRows(catalogue(), QStringLiteral("fldArtist"))[0], QStringList{QStringLiteral("A")});
}

TEST_F(SearchGridTest, ClosingWithAnEditWhileAnotherProgramLocksTheCatalogueKeepsTheWindowAndTheEdit) {
    qputenv("CANTABOX_BUSY_TIMEOUT", "20");
    fillArtists({QStringLiteral("A"), QStringLiteral("B")});
    Utvalg& g = search(openSearch());
    QAbstractItemModel* model = g.grdDataGrid->model();
    ASSERT_TRUE(model->setData(model->index(0, 2), QStringLiteral("Renamed")));
    {
        const CatalogueWriteLock otherProgram(catalogue());
        click(&g, "cmdClose");
        settle();
        ASSERT_EQ(grid(), &g) << "the window stays open";
        ASSERT_EQ(fake.dialogs.messages.size(), 1);
        EXPECT_EQ(fake.dialogs.messages[0].text,
                  QStringLiteral("The catalogue is in use by another program (database is locked)"));
        EXPECT_NE(windows().find<SearchForm>(), nullptr) << "and so do its criteria";
        EXPECT_EQ(model->index(0, 2).data().toString(), QStringLiteral("Renamed"));
    }
    click(&g, "cmdClose");
    settle();
    EXPECT_EQ(grid(), nullptr);
    EXPECT_EQ(tableRows(catalogue(), QStringLiteral("fldSong"))[0][0], QStringLiteral("Renamed"));
    qunsetenv("CANTABOX_BUSY_TIMEOUT");
}

TEST_F(SearchGridTest, AnEmptyResultNeitherBeepsNorDeletes) {
    fillArtists({QStringLiteral("A")});
    SearchForm& form = openSearch();
    QTest::keyClicks(form.txtArtist, QStringLiteral("nobody"));
    Utvalg& g = search(form);
    EXPECT_EQ(g.grdDataGrid->model()->rowCount(), 0);
    click(&g, "cmdNext");
    click(&g, "cmdPrevious");
    click(&g, "Command2");
    EXPECT_EQ(fake.dialogs.beeps, 0);
    EXPECT_TRUE(fake.dialogs.messages.isEmpty());
    EXPECT_TRUE(fake.shell.openedFiles.isEmpty());
    click(&g, "cmdDelete");
    ASSERT_EQ(fake.dialogs.messages.size(), 1);
    EXPECT_EQ(fake.dialogs.messages[0].title, QStringLiteral("Cantabox"));
}

TEST_F(SearchGridTest, PrintListPrintsTheRowsInViewAndLeavesTheLastCurrent) {
    QStringList artists;
    for (int i = 0; i < 40; ++i)
        artists << QStringLiteral("Artist %1").arg(i, 2, 10, QLatin1Char('0'));
    fillArtists(artists);
    Utvalg& g = search(openSearch());
    QTableView* view = g.grdDataGrid;
    view->verticalHeader()->setDefaultSectionSize(20);
    const int chrome = view->height() - view->viewport()->height();
    view->setFixedHeight(chrome + 12 * 20);
    g.adjustSize();
    QCoreApplication::processEvents();
    ASSERT_EQ(view->viewport()->height(), 12 * 20);

    click(&g, "Command1");
    EXPECT_EQ(fake.printer.orientation, Printer::Orientation::Landscape);
    ASSERT_EQ(fake.printer.printed.size(), 12);
    EXPECT_TRUE(
        fake.printer.printed[0].startsWith(QStringLiteral("  Artist 00  /m/Artist 00.mp3  Song Artist 00")))
        << fake.printer.printed[0].toStdString();
    EXPECT_TRUE(fake.printer.printed[11].startsWith(QStringLiteral("  Artist 11  ")));
    EXPECT_EQ(fake.printer.documentsEnded, 1);
    EXPECT_EQ(g.lblStatus->text(), QStringLiteral("Record: 12"));
}

TEST_F(SearchGridTest, AQueryThatFailsKeepsTheCriteriaWindowAndShowsNoGrid) {
    execute(catalogue(), {QStringLiteral("DROP TABLE MP3")});
    SearchForm& form = openSearch();
    QTest::mouseClick(form.Option1[2], Qt::LeftButton);
    click(&form, "cmdSearch");
    EXPECT_EQ(grid(), nullptr);
    ASSERT_EQ(fake.dialogs.messages.size(), 1);
    EXPECT_TRUE(fake.dialogs.messages[0].text.contains(QStringLiteral("no such table")));
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(form.txtArtist->text().isEmpty()) << "the markers are taken out again";
}

} // namespace
