// The report preview windows, opened by name as the main window opens them
// and driven through their tool buttons.
#include "catalogue/ReportPreview.h"

#include "ReportFixture.h"
#include "catalogue/ReportWindows.h"
#include "platform/gui/WindowRegistry.h"

#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class ReportPreviewTest : public ::testing::Test {
protected:
    ReportPreviewTest() { registerReportWindows(registry); }
    ~ReportPreviewTest() override {
        for (const char* name : {"rptListing", "rptFullListe", "ArtistSong"})
            registry.unload(QString::fromLatin1(name));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ReportPreview* show(const QString& name) { return qobject_cast<ReportPreview*>(registry.show(name)); }

    static void click(QWidget* window, const char* button) {
        auto* tool = window->findChild<QToolButton*>(button);
        ASSERT_NE(tool, nullptr) << button;
        QTest::mouseClick(tool, Qt::LeftButton);
    }

    static QString pageLabel(QWidget* window) { return window->findChild<QLabel*>("lblPage")->text(); }

    void dropTable() {
        QSqlQuery drop(QSqlDatabase::database("SelectData"));
        ASSERT_TRUE(drop.exec("DROP TABLE MP3"));
    }

    ReportCatalogue catalogue{numberedRows(60)};
    WindowRegistry registry;
};

TEST_F(ReportPreviewTest, EachReportOpensUnderItsNameWithItsCaptionAndPages) {
    const struct {
        QString name;
        QString caption;
    } cases[] = {{"rptListing", "DataReport1"},
                 {"rptFullListe", "DataReport1"},
                 {"ArtistSong", "Report on Artist & Song"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        ReportPreview* window = show(c.name);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->objectName(), c.name);
        EXPECT_EQ(window->windowTitle(), c.caption);
        EXPECT_EQ(window->data().rowCount(), 60);
        EXPECT_GT(window->pageCount(), 1);
        EXPECT_EQ(pageLabel(window), QString("Page 1 of %1").arg(window->pageCount()));
        EXPECT_EQ(registry.show(c.name), window) << "a second show brings the same window to the front";
    }
}

TEST_F(ReportPreviewTest, PageButtonsMoveThroughThePages) {
    ReportPreview* window = show("rptFullListe");
    ASSERT_NE(window, nullptr);
    const int pages = window->pageCount();
    const struct {
        const char* button;
        int page;
    } steps[] = {{"cmdNextPage", 2},     {"cmdNextPage", 3},  {"cmdPreviousPage", 2}, {"cmdLastPage", pages},
                 {"cmdNextPage", pages}, {"cmdFirstPage", 1}, {"cmdPreviousPage", 1}};
    for (const auto& step : steps) {
        click(window, step.button);
        EXPECT_EQ(window->currentPage(), step.page) << step.button;
        EXPECT_EQ(pageLabel(window), QString("Page %1 of %2").arg(step.page).arg(pages));
    }
}

TEST_F(ReportPreviewTest, AReportShownAgainReadsTheCatalogueAgain) {
    ReportPreview* window = show("rptListing");
    ASSERT_NE(window, nullptr);
    const int pages = window->pageCount();
    catalogue.append(numberedRows(60));

    click(window, "cmdRefresh");
    EXPECT_EQ(window->data().rowCount(), 120);
    EXPECT_GT(window->pageCount(), pages);

    catalogue.append(numberedRows(1));
    click(window, "cmdClose");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(registry.isLoaded("rptListing"));
    window = show("rptListing");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->data().rowCount(), 121);
}

TEST_F(ReportPreviewTest, SaveAsPdfWritesThePagesToTheChosenFile) {
    ReportPreview* window = show("ArtistSong");
    ASSERT_NE(window, nullptr);
    catalogue.fakes.dialogs.files.enqueue(std::nullopt);
    click(window, "cmdSavePdf");
    ASSERT_EQ(catalogue.fakes.dialogs.fileCalls.size(), 1);
    EXPECT_TRUE(catalogue.fakes.dialogs.fileCalls.first().save);
    EXPECT_EQ(catalogue.fakes.dialogs.fileCalls.first().request.fileName, "ArtistSong.pdf");
    EXPECT_EQ(catalogue.fakes.dialogs.fileCalls.first().request.filter, "PDF files (*.pdf)|*.pdf");

    const QString chosen = catalogue.home.file("artists");
    catalogue.fakes.dialogs.files.enqueue(Dialogs::FileChoice{chosen, 1});
    click(window, "cmdSavePdf");
    EXPECT_TRUE(catalogue.fakes.dialogs.messages.isEmpty());
    const QStringList pages = pdfPages(chosen + ".pdf");
    ASSERT_EQ(pages.size(), window->pageCount());
    EXPECT_TRUE(pages.first().contains("Comlete MusicListing"));
    EXPECT_TRUE(pages.last().contains("Artist 060"));
}

TEST_F(ReportPreviewTest, PrintingGoesThroughThePrintDialog) {
    ReportPreview* window = show("rptListing");
    ASSERT_NE(window, nullptr);
    const QString pdf = catalogue.home.file("printed.pdf");
    window->printer()->setOutputFormat(QPrinter::PdfFormat);
    window->printer()->setOutputFileName(pdf);
    click(window, "cmdPrint");
    auto* dialog = window->findChild<QPrintDialog*>("printDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(QFile::exists(pdf)) << "nothing prints before the dialog is accepted";
    dialog->accept();
    const QStringList pages = pdfPages(pdf);
    EXPECT_EQ(pages.size(), window->pageCount());
    EXPECT_TRUE(pages.value(0).contains("Content of Cantabox"));
}

TEST_F(ReportPreviewTest, AnUnreadableCatalogueShowsTheEnginesErrorAndNoWindow) {
    dropTable();
    EXPECT_EQ(show("rptFullListe"), nullptr);
    EXPECT_FALSE(registry.isLoaded("rptFullListe"));
    ASSERT_EQ(catalogue.fakes.dialogs.messages.size(), 1);
    EXPECT_TRUE(catalogue.fakes.dialogs.messages.first().text.contains("no such table"));
    EXPECT_EQ(catalogue.fakes.dialogs.messages.first().title, "DataReport1");
}

TEST_F(ReportPreviewTest, AFailedRefreshKeepsThePagesShown) {
    ReportPreview* window = show("ArtistSong");
    ASSERT_NE(window, nullptr);
    const int pages = window->pageCount();
    dropTable();
    click(window, "cmdRefresh");
    ASSERT_EQ(catalogue.fakes.dialogs.messages.size(), 1);
    EXPECT_EQ(catalogue.fakes.dialogs.messages.first().title, "Report on Artist & Song");
    EXPECT_EQ(window->data().rowCount(), 60);
    EXPECT_EQ(window->pageCount(), pages);
}

} // namespace
