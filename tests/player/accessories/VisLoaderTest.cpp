#include "../PlayerFixture.h"
#include "platform/gui/WindowRegistry.h"
#include "player/accessories/frmVisLoader.h"
#include "player/core/PlayerSettings.h"
#include "player/frmRondel.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

class VisLoaderTest : public PlayerFixture {
protected:
    QString folder(const QString& name) {
        const QString path = home.file(name);
        EXPECT_TRUE(QDir().mkpath(path));
        return path;
    }
    static void write(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(bytes);
    }
    static void picture(const QString& path, QColor colour) {
        QImage image(6, 6, QImage::Format_RGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(path, "BMP"));
    }
    frmVisLoader* open(const QString& start) {
        playerSettings().VisPLPath = start;
        return windows().window<frmVisLoader>();
    }
    static int visibleCells(frmVisLoader* v) {
        int n = 0;
        for (QLabel* cell : v->iPic)
            n += cell->isVisible() ? 1 : 0;
        return n;
    }
};

TEST_F(VisLoaderTest, SeventeenPlaylistsMakeTwoPages) {
    const QString lists = folder("lists");
    for (int i = 0; i < 17; ++i)
        write(QStringLiteral("%1/list%2.m3u").arg(lists).arg(i, 2, 10, QLatin1Char('0')), "a.mp3\r\n");
    frmVisLoader* v = open(lists);
    EXPECT_FALSE(v->Busy);
    EXPECT_EQ(v->lPgStat->text(), "Page  1 of  2.  Total Playlists: 17");
    EXPECT_EQ(visibleCells(v), 16);
    EXPECT_EQ(v->PName->text(), "Select playlist...");
    QTest::mouseClick(v->cNext, Qt::LeftButton);
    EXPECT_EQ(v->lPgStat->text(), "Page  2 of  2.  Total Playlists: 17");
    EXPECT_EQ(visibleCells(v), 1);
    EXPECT_TRUE(v->iPic[0]->isVisible());
    QTest::mouseClick(v->cNext, Qt::LeftButton);
    EXPECT_EQ(v->Page, 1);
    // A click past the last entry is ignored.
    v->ShowSelected(5);
    EXPECT_TRUE(v->SelName.isEmpty());
    QTest::mouseClick(v->cPrev, Qt::LeftButton);
    QTest::mouseClick(v->cPrev, Qt::LeftButton);
    EXPECT_EQ(v->Page, 0);
}

TEST_F(VisLoaderTest, AnEmptyFolderHidesEveryCellAndLoadWithoutAClickDoesNothing) {
    frmVisLoader* v = open(folder("empty"));
    EXPECT_EQ(v->lPgStat->text(), "Page  1 of  1.  Total Playlists: 0");
    EXPECT_EQ(visibleCells(v), 0);
    QTest::mouseClick(v->cLoad, Qt::LeftButton);
    EXPECT_TRUE(v->isVisible());
}

TEST_F(VisLoaderTest, CellPictureOwnOrDefaultOrNone) {
    const QString lists = folder("pics");
    write(lists + "/a.m3u", "x.mp3\n");
    picture(lists + "/a.bmp", Qt::green);
    write(lists + "/b.pls", "[playlist]\n");
    {
        frmVisLoader* v = open(lists);
        EXPECT_EQ(v->iPic[0]->property("picture").toString(), lists + "/a.bmp");
        EXPECT_TRUE(v->iPic[1]->pixmap().isNull()); // no own picture, no default:
        EXPECT_EQ(v->iPic[1]->text(), "b");         // the title stands in
        EXPECT_EQ(v->iPic[0]->toolTip(), "a");
        v->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    picture(home.file("nocover.bmp"), Qt::gray);
    frmVisLoader* v = open(lists);
    EXPECT_EQ(v->DefPic, home.file("nocover.bmp"));
    EXPECT_EQ(v->iPic[1]->property("picture").toString(), home.file("nocover.bmp"));
    EXPECT_FALSE(v->iPic[1]->pixmap().isNull());
}

TEST_F(VisLoaderTest, MarkerFilesOfferOnlyThemselvesAndLeadIntoTheirFolder) {
    const QString lists = folder("lists");
    write(lists + "/Rock.DIR", "");
    write(lists + "/top.m3u", "a.mp3\n");
    write(folder("lists/Rock") + "/heavy.m3u", "h.mp3\n");
    write(folder("lists/Rock") + "/soft.m3u", "s.mp3\n");
    frmVisLoader* v = open(lists);
    ASSERT_EQ(v->FileList, QStringList({lists + "/Rock.DIR"}));
    QTest::mouseClick(v->iPic[0], Qt::LeftButton);
    ASSERT_EQ(v->PlayList->count(), 1);
    EXPECT_EQ(v->PlayList->item(0)->text(), "This is a directory. Double-click to enter!");
    QTest::mouseDClick(v->iPic[0], Qt::LeftButton);
    EXPECT_EQ(v->FileList, QStringList({lists + "/Rock/heavy.m3u", lists + "/Rock/soft.m3u"}));
    EXPECT_EQ(v->lPgStat->text(), "Page  1 of  1.  Total Playlists: 2");
    EXPECT_EQ(playerSettings().VisPLPath, lists); // not the default: Set as Default was not ticked
}

TEST_F(VisLoaderTest, APlaylistShowsTheFileNamesOfItsRawLines) {
    const QString lists = folder("lists");
    write(lists + "/mix.pls", "[playlist]\r\nFile1=C:\\Music\\Old\\one.mp3\r\nTitle1=One\r\nFile2=/home/u/"
                              "two.ogg\r\nNumberOfEntries=2\r\n");
    frmVisLoader* v = open(lists);
    QTest::mouseClick(v->iPic[0], Qt::LeftButton);
    QStringList lines;
    for (int i = 0; i < v->PlayList->count(); ++i)
        lines << v->PlayList->item(i)->text();
    EXPECT_EQ(lines, QStringList({"[playlist]", "one.mp3", "Title1=One", "two.ogg", "NumberOfEntries=2"}));
    EXPECT_EQ(v->SelName, lists + "/mix.pls");
    EXPECT_EQ(v->PName->text(), "mix");
}

TEST_F(VisLoaderTest, LoadReplacesThePlaylistWhateverClearPlFirstSays) {
    const QString lists = folder("lists");
    write(lists + "/a.mp3", QByteArray(600, 'x'));
    write(lists + "/b.mp3", QByteArray(600, 'x'));
    write(lists + "/ab.m3u", "a.mp3\r\nb.mp3\r\n");
    playerSettings().ClearPLFirst = 0;
    player->playlist().PlPath = {"/old/one.mp3"};
    player->face().PlNames->addItem("one");
    frmVisLoader* v = open(lists);
    QPointer<frmVisLoader> guard(v);
    QTest::mouseClick(v->iPic[0], Qt::LeftButton);
    QTest::mouseClick(v->cLoad, Qt::LeftButton);
    EXPECT_EQ(player->playlist().PlPath, QStringList({lists + "/a.mp3", lists + "/b.mp3"}));
    EXPECT_EQ(player->face().PlNames->count(), 2);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
}

TEST_F(VisLoaderTest, SetAsDefaultRemembersTheFolderRead) {
    const QString first = folder("first");
    const QString second = folder("second");
    frmVisLoader* v = open(first);
    QTest::mouseClick(v->chkSetDef, Qt::LeftButton);
    fakes.dialogs.folders.enqueue(second);
    QTest::mouseClick(v->cSelDir, Qt::LeftButton);
    EXPECT_EQ(fakes.dialogs.folderCalls.last(), "Select directory containing media files:");
    EXPECT_EQ(playerSettings().VisPLPath, second + "/");
    fakes.dialogs.folders.enqueue(std::nullopt);
    QTest::mouseClick(v->cSelDir, Qt::LeftButton);
    EXPECT_EQ(playerSettings().VisPLPath, second + "/");
}

TEST_F(VisLoaderTest, BusyRefusesToCloseAndCancelRestoresOnTop) {
    player->show();
    playerSettings().WinOnTop = 1;
    frmVisLoader* v = open(folder("lists"));
    v->Busy = true;
    QTest::keyClick(v, Qt::Key_Escape);
    EXPECT_TRUE(v->isVisible());
    EXPECT_FALSE(v->close());
    v->Busy = false;
    QTest::mouseClick(v->cCancel, Qt::LeftButton);
    EXPECT_FALSE(v->isVisible());
    EXPECT_TRUE(player->windowFlags() & Qt::WindowStaysOnTopHint);

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    playerSettings().WinOnTop = 0;
    v = open(folder("lists"));
    QTest::keyClick(v, Qt::Key_Escape);
    EXPECT_FALSE(v->isVisible());
    EXPECT_FALSE(player->windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(VisLoaderTest, BackgroundColoursSwapAndPrintSendsTheWindowImage) {
    frmVisLoader* v = open(folder("lists"));
    EXPECT_EQ(v->palette().color(QPalette::Window), QColor(Qt::black));
    QTest::mouseClick(v->cmdBg, Qt::LeftButton);
    EXPECT_EQ(v->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_EQ(v->PlayList->palette().color(QPalette::Text), QColor(Qt::black));
    EXPECT_EQ(v->PName->palette().color(QPalette::WindowText), QColor(Qt::black));
    QTest::mouseClick(v->cmdBg, Qt::LeftButton);
    EXPECT_EQ(v->palette().color(QPalette::Window), QColor(Qt::black));
    QTest::mouseClick(v->cmdPrnt, Qt::LeftButton);
    ASSERT_EQ(fakes.printer.images.size(), 1);
    EXPECT_EQ(fakes.printer.images.first().size(), v->grab().size());
    EXPECT_EQ(fakes.printer.documentsEnded, 1);
}

TEST_F(VisLoaderTest, HighlightFollowsThePointer) {
    const QString lists = folder("lists");
    write(lists + "/a.m3u", "");
    write(lists + "/b.m3u", "");
    frmVisLoader* v = open(lists);
    v->Highlight(1);
    EXPECT_NE(v->iPic[1]->frameStyle(), int(QFrame::NoFrame));
    v->Highlight(0);
    EXPECT_EQ(v->iPic[1]->frameStyle(), int(QFrame::NoFrame));
    EXPECT_NE(v->iPic[0]->frameStyle(), int(QFrame::NoFrame));
    v->Highlight(-1);
    EXPECT_EQ(v->iPic[0]->frameStyle(), int(QFrame::NoFrame));
    EXPECT_EQ(v->LastPic, 0);
}

} // namespace
