#include "catalogue/core/SpillMusikk.h"

#include "FakeServices.h"
#include "Id3Fixtures.h"
#include "TestHome.h"
#include "catalogue/core/CatalogueDb.h"
#include "catalogue/core/DiskTable.h"
#include "catalogue/core/SongLocation.h"
#include "platform/RegistryAccess.h"

#include <gtest/gtest.h>
#include <optional>

namespace fx = id3fixtures;

namespace {

const QString kWarning = QStringLiteral("Disk Name does not match, Make sure you are using the right disk.");

void setPlayerChoice(const std::optional<QString>& choice) {
    if (choice)
        RegistryAccess::WriteRegValue(RegistryAccess::HKEY_LOCAL_MACHINE, "SOFTWARE\\Cantabox", "MP3player",
                                      RegistryAccess::REG_SZ, *choice);
}

void recordDisks(const QList<DiskRecord>& records) {
    const CatalogueDb catalogue("test-disks");
    for (const DiskRecord& record : records)
        DiskTable::record(catalogue.database(), record);
}

/// Mounted volumes under the test's folder: cd/ (MUSIC), dvd/ (no disk),
/// usb/ (no label), now/ (no label, the disk recorded at /media/old/CD42/),
/// each with a song in it but dvd/.
struct Machine {
    explicit Machine(const TestHome& home) : root(home.path() + "/") {
        for (const char* song : {"cd/Rock/a.mp3", "usb/b.mp3", "now/Rock/c.mp3"})
            fx::writeUntaggedFile(root, song);
        volumes = {{.root = root + "cd/", .label = "MUSIC", .uuid = "1111-AAAA"},
                   {.root = root + "dvd/", .label = "", .ready = false},
                   {.root = root + "usb/", .label = "", .uuid = "2222-BBBB"},
                   {.root = root + "now/", .label = "", .uuid = "uuid-cd42"}};
    }
    QString root;
    QList<Volume> volumes;
};

} // namespace

TEST(SpillMusikk, FindsTheDiskChecksItAndHandsTheFileToTheShell) {
    struct Case {
        const char* name;
        QString path, diskName; // relative to the test folder, unless absolute
        std::optional<QString> choice;
        QList<DiskRecord> records;
        QStringList titles; // message boxes in order
        QString opened;     // relative to the test folder; empty: nothing opened
    };
    const QList<DiskRecord> cd42 = {{"CD42", "uuid-cd42", "ext4", 1 << 20, "/media/old/CD42/", "2026-01-01"}};
    const QList<DiskRecord> usbAsNamed = {
        {"Box 3", "2222-BBBB", "vfat", 1 << 20, "/media/stick/", "2026-01-01"}};
    const QList<DiskRecord> otherStick = {{" ", "9999-FFFF", "vfat", 1 << 20, "@usb/", "2026-01-01"}};
    const Case cases[] = {
        {"right disk by its label", "cd/Rock/a.mp3", "MUSIC", "1", {}, {}, "cd/Rock/a.mp3"},
        {"another label where the file is: warns, still opens",
         "cd/Rock/a.mp3",
         "JAZZ",
         "1",
         {},
         {"IMPORTANT"},
         "cd/Rock/a.mp3"},
        {"letter case counts", "cd/Rock/a.mp3", "music", "1", {}, {"IMPORTANT"}, "cd/Rock/a.mp3"},
        {"choice not in the registry", "cd/Rock/a.mp3", "MUSIC", std::nullopt, {}, {}, "cd/Rock/a.mp3"},
        {"any other text means the system player", "cd/Rock/a.mp3", "MUSIC", "yes", {}, {}, "cd/Rock/a.mp3"},
        {"built-in chosen", "cd/Rock/a.mp3", "MUSIC", "0", {}, {"Missing Player"}, ""},
        {"built-in chosen, other disk", "cd/Rock/a.mp3", "X", "0", {}, {"IMPORTANT", "Missing Player"}, ""},
        {"disk not mounted: asked for, cancelled", "dvd/a.mp3", "MOVIES", "1", {}, {"Insert Disk"}, ""},
        {"empty path", "", "", "1", {}, {"Missing Player"}, ""},
        {"label-less disk never warns", "usb/b.mp3", " ", "1", {}, {}, "usb/b.mp3"},
        {"remounted elsewhere: found by UUID and re-rooted",
         "/media/old/CD42/Rock/c.mp3",
         "CD42",
         "1",
         cd42,
         {},
         "now/Rock/c.mp3"},
        {"named in the grid, label-less: found by UUID, no warning",
         "/media/stick/b.mp3",
         "Box 3",
         "1",
         usbAsNamed,
         {},
         "usb/b.mp3"},
        {"label-less, but another file system than recorded",
         "usb/b.mp3",
         " ",
         "1",
         otherStick,
         {"IMPORTANT"},
         "usb/b.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestHome home;
        home.makeCatalogue();
        FakeServices fakes;
        const Machine machine(home);
        fakes.drives.table = machine.volumes;
        const auto local = [&](const QString& path) {
            return path.isEmpty() || path.startsWith('/') ? path : machine.root + path;
        };
        QList<DiskRecord> records = c.records;
        for (DiskRecord& record : records)
            record.mountPoint.replace("@", machine.root);
        recordDisks(records);
        setPlayerChoice(c.choice);
        fakes.dialogs.answers.enqueue(Dialogs::Answer::Cancel);

        SpillMusikk(local(c.path), c.diskName);

        QStringList titles;
        for (const auto& m : fakes.dialogs.messages)
            titles << m.title;
        EXPECT_EQ(titles, c.titles);
        EXPECT_EQ(fakes.shell.openedFiles, c.opened.isEmpty() ? QStringList{} : QStringList{local(c.opened)});
        for (const auto& m : fakes.dialogs.messages) {
            if (m.title == "IMPORTANT") {
                EXPECT_EQ(m.text, kWarning);
                EXPECT_EQ(m.buttons, Dialogs::Buttons::Ok);
            } else if (m.title == "Missing Player") {
                EXPECT_EQ(m.text, missingPlayerText());
                EXPECT_EQ(m.icon, Dialogs::Icon::None);
            } else {
                EXPECT_EQ(m.text, QString("Insert the disk \"%1\" and press Retry.").arg(c.diskName));
                EXPECT_EQ(m.buttons, Dialogs::Buttons::RetryCancel);
            }
        }
    }
}

TEST(SpillMusikk, RetryLooksAgainAndPlaysOnceTheDiskIsThere) {
    TestHome home;
    home.makeCatalogue();
    FakeServices fakes;
    const Machine machine(home);
    recordDisks({{"CD42", "uuid-cd42", "ext4", 1 << 20, "/media/old/CD42/", "2026-01-01"}});
    // The disk is inserted while the second request is on the screen.
    fakes.dialogs.answers << Dialogs::Answer::Retry << Dialogs::Answer::Retry;
    fakes.dialogs.onMessage = [&](const FakeDialogs::Message&) {
        if (fakes.dialogs.messages.size() == 2)
            fakes.drives.table = machine.volumes;
    };

    SpillMusikk("/media/old/CD42/Rock/c.mp3", "CD42");

    ASSERT_EQ(fakes.dialogs.messages.size(), 2);
    EXPECT_EQ(fakes.dialogs.messages[0].text, "Insert the disk \"CD42\" and press Retry.");
    EXPECT_EQ(fakes.shell.openedFiles, QStringList{machine.root + "now/Rock/c.mp3"});
}

TEST(SongLocation, AbsentDisksAndTheDiskWhereTheFileIs) {
    TestHome home;
    const Machine machine(home);
    const QString root = machine.root;
    // Two volumes carry the label MUSIC; only the second holds the song.
    QList<Volume> mounted = machine.volumes;
    mounted.prepend({.root = root + "copy/", .label = "MUSIC", .uuid = "uuid-copy"});
    mounted.append({.root = root + "nameless/", .label = "", .fsType = "ext4", .size = 4096});
    fx::writeUntaggedFile(root, "nameless/a.mp3");

    struct Case {
        const char* name;
        QString path, diskName;
        QList<DiskRecord> records;
        SongLocation::Status status;
        QString now;
    };
    const Case cases[] = {
        // A catalogue from before disks were recorded: the folder named after
        // the label marks the old mount point.
        {"label, old mount folder named after it",
         "/media/me/MUSIC/Rock/a.mp3",
         "MUSIC",
         {},
         SongLocation::Status::Mounted,
         root + "cd/Rock/a.mp3"},
        {"label-less and unrecorded: only where the file is",
         "/media/me/x/b.mp3",
         " ",
         {},
         SongLocation::Status::Absent,
         "/media/me/x/b.mp3"},
        {"recorded UUID not mounted",
         "/media/old/CD99/a.mp3",
         "CD99",
         {{"CD99", "uuid-99", "ext4", 0, "/media/old/CD99/", ""}},
         SongLocation::Status::Absent,
         "/media/old/CD99/a.mp3"},
        {"mounted where it was scanned",
         root + "now/Rock/c.mp3",
         "CD42",
         {{"CD42", "uuid-cd42", "ext4", 0, root + "now/", ""}},
         SongLocation::Status::Mounted,
         root + "now/Rock/c.mp3"},
        // nameless/ has neither UUID nor label; the disk labelled MUSIC is not it.
        {"recorded without a UUID: by mount point, type and size",
         root + "nameless/a.mp3",
         "MUSIC",
         {{"MUSIC", "", "ext4", 4096, root + "nameless/", ""}},
         SongLocation::Status::Mounted,
         root + "nameless/a.mp3"},
        {"same label, another UUID than recorded: not the disk",
         "/media/me/MUSIC/Rock/a.mp3",
         "MUSIC",
         {{"MUSIC", "uuid-other", "ext4", 0, "/media/me/MUSIC/", ""}},
         SongLocation::Status::Absent,
         "/media/me/MUSIC/Rock/a.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SongLocation location = locateSong(c.path, c.diskName, c.records, mounted);
        EXPECT_EQ(location.status, c.status);
        EXPECT_EQ(location.path, c.now);
        EXPECT_FALSE(location.wrongDisk);
    }
    EXPECT_EQ(insertDiskText(" ", {{" ", "2222-BBBB", "vfat", 0, "/m/", ""}}),
              "Insert the disk without a label (UUID 2222-BBBB) and press Retry.");
}

TEST(SpillMusikk, MissingPlayerMessageHasFourLinesSeparatedByCarriageReturn) {
    const QStringList lines = missingPlayerText().split(QLatin1Char('\r'));
    ASSERT_EQ(lines.size(), 4);
    EXPECT_FALSE(missingPlayerText().contains(QLatin1Char('\n')));
    EXPECT_EQ(lines[0], "This player is no more....");
    EXPECT_EQ(lines[1], "You should install an MP3 player.");
    EXPECT_TRUE(lines[2].contains("https://"));
    EXPECT_EQ(lines[3], "And then select to Use your installed MP3 player in the Options menu.");
}
