#pragma once

#include "Id3Fixtures.h"
#include "TestHome.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

/// What one run of the built executable printed and returned.
struct CliRun {
    int exitCode = -1;
    QString out;
    QString err;
};

inline CliRun cantabox(const QStringList& arguments, const QProcessEnvironment& environment = {}) {
    QProcess process;
    if (!environment.isEmpty())
        process.setProcessEnvironment(environment);
    process.start(QStringLiteral(CANTABOX_EXECUTABLE), arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << arguments.join(' ').toStdString();
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

/// A fresh program folder with a catalogue and a small disk folder of songs.
class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        home.makeCatalogue();
        disk = home.path() + "/disk/";
        id3fixtures::writeTaggedFile(
            disk, "tagged.mp3",
            {.title = "Bicycle Race", .artist = "Queen", .album = "Jazz", .year = "1978"});
        id3fixtures::writeUntaggedFile(disk, "Queen - Bohemian_Rhapsody.mp3");
        id3fixtures::writeUntaggedFile(disk, "Rock/Don't Stop.mp3");
        id3fixtures::writeUntaggedFile(disk, "Rock/notes.txt");
        id3fixtures::writeUntaggedFile(disk, "Rock/Deep/Abba-Waterloo.MP3");
    }

    TestHome home;
    QString disk;
};
