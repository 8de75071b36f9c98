#pragma once

#include "FakeServices.h"
#include "TestHome.h"
#include "catalogue/core/TrigramIndex.h"
#include "core/CatalogueFixture.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

/// A program folder with a catalogue, the fakes, and a drive "/m/" whose
/// disk is labelled "CD1".
class CatalogueWindowTest : public ::testing::Test {
protected:
    CatalogueWindowTest() {
        home.makeCatalogue();
        fake.drives.table = {Volume{QStringLiteral("/m/"), QStringLiteral("CD1"), true, true}};
    }
    QString catalogue() const { return home.file(QStringLiteral("Cantabox.mdb")); }

    /// Rows by artist, with paths on the fake drive.
    void fillArtists(const QStringList& artists) {
        QList<FixtureRow> rows;
        for (const QString& artist : artists)
            rows << FixtureRow{QStringLiteral("CD1"),
                               QStringLiteral("/m/%1.mp3").arg(artist),
                               artist,
                               QStringLiteral("Song ") + artist,
                               QStringLiteral("Album"),
                               QStringLiteral("2001"),
                               QStringLiteral("c")};
        insertRows(catalogue(), rows);
    }

    /// Makes the catalogue count as large enough for its search index to be
    /// asked: a row ("~", sorted last, of another type) at a high rowid.
    void reachIndexSize() {
        execute(catalogue(),
                {QStringLiteral("INSERT INTO MP3 (rowid, fldVolum, fldPath, fldArtist, fldSong, "
                                "fldAlbum, fldYear, fldComment) VALUES (%1, 'CD1', '/m/~.wav', '~', "
                                "'~', ' ', ' ', ' ')")
                     .arg(TrigramIndex::kWorthwhileRows)});
    }

    /// Deletes the row of the artist elsewhere and inserts another song, which
    /// takes its rowid when it was the last row of the table.
    void replaceLastRowElsewhere(const QString& artist) {
        execute(catalogue(), {QStringLiteral("DELETE FROM MP3 WHERE fldArtist = '%1'").arg(artist),
                              QStringLiteral("INSERT INTO MP3 VALUES ('CD2', '/m/new.mp3', 'Newcomer', "
                                             "'New song', 'Other', '2024', 'n')")});
    }
    QList<QStringList> newcomerRow() const {
        return {{QStringLiteral("CD2"), QStringLiteral("/m/new.mp3"), QStringLiteral("Newcomer"),
                 QStringLiteral("New song"), QStringLiteral("Other"), QStringLiteral("2024"),
                 QStringLiteral("n")}};
    }

    static void click(QWidget* parent, const char* name) {
        auto* button = parent->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->isVisible()) << name << " is not there to click";
        QTest::mouseClick(button, Qt::LeftButton);
    }
    /// Lets windows closed by the registry be deleted.
    static void settle() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }

    TestHome home;
    FakeServices fake;
};
