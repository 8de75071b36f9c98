// The player's settings on the per-user store: numbers, defaults and the
// leading blank of the keys written as " 1".
#include "player/core/PlayerSettings.h"

#include "TestHome.h"

#include <gtest/gtest.h>

TEST(PlayerSettings, LeadingNumber) {
    const struct {
        const char* text;
        double value;
    } cases[] = {{"  12abc", 12}, {"-3.5x", -3.5}, {"abc", 0}, {"", 0},   {"1e3", 1000},
                 {"1e", 1},       {".", 0},        {"+7", 7},  {" 1", 1}, {".5", 0.5}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(leadingNumber(QString::fromLatin1(c.text)), c.value) << c.text;
    EXPECT_EQ(toInt16(QStringLiteral("2.5")), 2);
    EXPECT_EQ(toInt16(QStringLiteral("3.5")), 4);
    EXPECT_EQ(toInt16(QStringLiteral("-32768")), -32768);
    EXPECT_EQ(toInt16(QStringLiteral("32768")), std::nullopt);
}

TEST(PlayerSettings, ReadsTheStoreWithDefaults) {
    TestHome home;
    PlayerSettings settings;
    settings.PBOverlap = 700;
    PlayerSettings::put(QStringLiteral("WinOnTop"), QStringLiteral(" 1"));
    PlayerSettings::put(QStringLiteral("clearplfirst"), QStringLiteral("1")); // keys ignore letter case
    PlayerSettings::put(QStringLiteral("ScrollName"), QStringLiteral("yes"));
    PlayerSettings::put(QStringLiteral("TimeFmt"), QStringLiteral("1.5"));
    PlayerSettings::put(QStringLiteral("StartMd"), QStringLiteral("40000"));
    PlayerSettings::put(QStringLiteral("ValidExt"), QStringLiteral("MP3 WAV"));
    settings.read();
    EXPECT_EQ(settings.WinOnTop, 1);
    EXPECT_EQ(settings.ClearPLFirst, 1);
    EXPECT_EQ(settings.ScrollName, 0);
    EXPECT_EQ(settings.TimeFmt, 2);
    EXPECT_EQ(settings.StartMd, 0); // beyond 16 bits: the default
    EXPECT_EQ(settings.ValidExt, QStringLiteral("MP3 WAV"));
    EXPECT_EQ(settings.PBOverlap, 700);
    EXPECT_EQ(settings.FriendlyNames, 1);
    EXPECT_EQ(settings.SnoozeTime, QStringLiteral("23:59"));
}

TEST(PlayerSettings, WritesTheFlagKeysWithALeadingBlankBeforeAPositiveNumber) {
    TestHome home;
    PlayerSettings settings;
    settings.WinOnTop = 1;
    settings.SnoozeMode = -1;
    settings.ClearPLFirst = 1;
    settings.PBOverlap = 250;
    settings.Path = QStringLiteral("/not/written");
    settings.write();
    const struct {
        const char* key;
        const char* text;
    } cases[] = {{"WinOnTop", " 1"},    {"SnoozeMode", "-1"}, {"StartMin", " 0"},     {"TimeFmt", " 0"},
                 {"ClearPLFirst", "1"}, {"PBOverlap", "250"}, {"FriendlyNames", "1"}, {"SnoozeTime", "23:59"},
                 {"Skin", ""},          {"Path", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(PlayerSettings::get(QLatin1String(c.key)), QLatin1String(c.text)) << c.key;
}

// A first start lists the audio types the player plays, so a dropped folder
// of music fills the playlist; an empty list the user stored stays empty.
TEST(PlayerSettings, ValidExtDefaultsToThePlayedAudioTypesButKeepsAStoredEmptyList) {
    TestHome home;
    PlayerSettings first;
    first.ValidExt.clear();
    first.read();
    for (const char* ext : {"MP3", "WAV", "OGG", "FLAC", "M4A"})
        EXPECT_TRUE(first.ValidExt.split(QLatin1Char(' ')).contains(QLatin1String(ext))) << ext;

    PlayerSettings::put(QStringLiteral("ValidExt"), QString());
    PlayerSettings stored;
    stored.read();
    EXPECT_EQ(stored.ValidExt, QString());
}
