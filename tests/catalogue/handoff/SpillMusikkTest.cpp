#include "catalogue/core/SpillMusikk.h"

#include "FakeServices.h"
#include "TestHome.h"
#include "platform/RegistryAccess.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

const QString kWarning = QStringLiteral("Disk Name does not match, Make sure you are using the right disk.");

void setPlayerChoice(const std::optional<QString>& choice) {
    if (choice)
        RegistryAccess::WriteRegValue(RegistryAccess::HKEY_LOCAL_MACHINE, "SOFTWARE\\Cantabox", "MP3player",
                                      RegistryAccess::REG_SZ, *choice);
}

} // namespace

TEST(SpillMusikk, DiskCheckPlayerChoiceAndShellOpen) {
    struct Case {
        const char* name;
        QString path, diskName;
        std::optional<QString> choice; // nullopt: not in the registry
        QStringList titles;            // message boxes in order
        bool opened;
    };
    const QString song = QStringLiteral("/media/cd/Rock/It's a song.mp3");
    const Case cases[] = {
        {"right disk, system player", song, "MUSIC", "1", {}, true},
        {"other label warns, still opens", song, "JAZZ", "1", {"IMPORTANT"}, true},
        {"letter case counts", song, "music", "1", {"IMPORTANT"}, true},
        {"choice not in the registry", song, "MUSIC", std::nullopt, {}, true},
        {"any other text means the system player", song, "MUSIC", "yes", {}, true},
        {"built-in chosen", song, "MUSIC", "0", {"Missing Player"}, false},
        {"built-in chosen, other disk", song, "X", "0", {"IMPORTANT", "Missing Player"}, false},
        {"empty drive", "/media/dvd/a.mp3", "MUSIC", "1", {"Missing Player"}, false},
        {"no drive at all", "relative/a.mp3", "MUSIC", "1", {"Missing Player"}, false},
        {"empty path", "", "", "1", {"Missing Player"}, false},
        {"label-less disk, empty disk name", "/media/usb/b.mp3", "", "1", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestHome home;
        FakeServices fakes;
        fakes.drives.table = {{.root = "/media/cd/", .label = "MUSIC", .ready = true, .removable = true},
                              {.root = "/media/dvd/", .label = "", .ready = false, .removable = true},
                              {.root = "/media/usb/", .label = "", .ready = true, .removable = true}};
        setPlayerChoice(c.choice);

        SpillMusikk(c.path, c.diskName);

        QStringList titles;
        for (const auto& m : fakes.dialogs.messages)
            titles << m.title;
        EXPECT_EQ(titles, c.titles);
        EXPECT_EQ(fakes.shell.openedFiles, c.opened ? QStringList{c.path} : QStringList{});
        for (const auto& m : fakes.dialogs.messages) {
            if (m.title == "IMPORTANT") {
                EXPECT_EQ(m.text, kWarning);
                EXPECT_EQ(m.icon, Dialogs::Icon::Information);
            } else {
                EXPECT_EQ(m.text, missingPlayerText());
                EXPECT_EQ(m.icon, Dialogs::Icon::None);
            }
            EXPECT_EQ(m.buttons, Dialogs::Buttons::Ok);
        }
    }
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
