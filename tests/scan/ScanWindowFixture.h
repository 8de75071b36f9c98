#pragma once

#include "CatalogueRows.h"
#include "FakeServices.h"
#include "Id3Fixtures.h"
#include "TestHome.h"
#include "platform/RunValues.h"
#include "platform/gui/WindowRegistry.h"
#include "scan/ScanWindows.h"
#include "scan/core/ScanResultModel.h"
#include "scan/frmResult.h"
#include "scan/frmSearch.h"

#include <QCoreApplication>
#include <QDir>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

/// The scan windows on fake drives: disk/ (MUSIC) and other/ (OTHER), both
/// removable, and empty/ without its disk; a fresh catalogue.
class ScanWindows : public ::testing::Test {
protected:
    void SetUp() override {
        registerScanWindows(windows());
        home.makeCatalogue();
        disk = home.path() + "/disk/";
        other = home.path() + "/other/";
        fakes.drives.table = {
            {.root = disk, .label = "MUSIC", .ready = true, .removable = true},
            {.root = other, .label = "OTHER", .ready = true, .removable = true},
            {.root = home.path() + "/empty/", .label = "", .ready = false, .removable = true}};
        QDir().mkpath(other + "Rock");
        runValues() = RunValues();
        runValues().InitDrive = disk + "*.MP3";
    }
    void TearDown() override {
        for (const char* name : {"frmEditCell", "frmResult", "frmSearch"})
            windows().unload(name);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    frmSearch* openSearch() { return static_cast<frmSearch*>(windows().show("frmSearch")); }
    frmResult* result() const { return windows().find<frmResult>(); }

    /// disk/a.mp3 (tagged), disk/Queen - Song.mp3, disk/Rock/It's-Here.mp3, disk/Rock/Deep/d.mp3
    void makeDisk() {
        id3fixtures::writeTaggedFile(
            disk, "a.mp3", {.title = "Title", .artist = "Artist", .album = "Album", .year = "1999"});
        id3fixtures::writeUntaggedFile(disk, "Queen - Song.mp3");
        id3fixtures::writeUntaggedFile(disk, "Rock/It's-Here.mp3");
        id3fixtures::writeUntaggedFile(disk, "Rock/Deep/d.mp3");
        id3fixtures::writeUntaggedFile(disk, "notes.txt");
    }

    QList<QStringList> catalogueRows() const { return ::catalogueRows(home.file("Cantabox.mdb")); }

    static void clickCell(QTableView* view, int row, int column, bool twice = false) {
        const QPoint at = view->visualRect(view->model()->index(row, column)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        if (twice) // the view takes a double-click only on the cell it was pressed on
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    }

    TestHome home;
    FakeServices fakes;
    QString disk, other;
};

inline QStringList column(const ScanResultModel* grid, int c) {
    QStringList values;
    for (int r = 0; r < grid->rowCount(); ++r)
        values << grid->cell(r, c);
    return values;
}
