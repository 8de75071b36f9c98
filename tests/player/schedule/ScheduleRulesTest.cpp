#include "player/core/ScheduleRules.h"

#include "FakeServices.h"
#include "TestHome.h"

#include <gtest/gtest.h>

namespace {

// 2026-12-17 is a Thursday.
const QDate kThursday(2026, 12, 17);
const QDate kSaturday(2026, 12, 19);
const QDate kSunday(2026, 12, 20);

/// Drives the rules the way the 200 ms timer does, on a fake clock.
struct Ticker {
    FakeClock clock;
    ScheduleRules rules;
    ScheduleValues values;
    int snoozeCount = 0;
    QStringList autoList;
    QString dowS;
    int offActions = 0;
    int hides = 0;
    QString snoozeLabel;
    QString clockLabel;
    /// Label 5 as each minute step left it.
    QStringList minuteSnoozeLabels;
    std::optional<DayStrings> day;

    explicit Ticker(const QDateTime& start) {
        clock.current = start;
        dowS = makeDayStrings(start.date()).DowS;
    }
    void tick() {
        const ScheduleOutcome out = rules.tick(clock.current, values, snoozeCount, autoList, dowS);
        offActions += out.offAction ? 1 : 0;
        hides += out.hide ? 1 : 0;
        if (out.snooze)
            snoozeLabel = *out.snooze;
        if (out.clock) {
            clockLabel = *out.clock;
            if (out.snooze)
                minuteSnoozeLabels << *out.snooze;
        }
        if (out.day) {
            day = out.day;
            dowS = out.day->DowS;
        }
        clock.advance(200);
    }
    /// Runs the timer for the given number of seconds.
    void run(int seconds) {
        for (int i = 0; i < seconds * 5; ++i)
            tick();
    }
};

TEST(ScheduleRules, DayStringsUseFixedWidthNameTablesAndBlankNumbers) {
    const struct {
        QDate date;
        const char* label6;
        const char* label7;
        const char* dows;
    } cases[] = {
        {QDate(1999, 12, 16), "Thursday December  16, 1999", "Thu", "R"},
        {QDate(2026, 9, 5), "Saturday September  5, 2026", "Sat", "S"},
        {QDate(2026, 5, 3), "Sunday May  3, 2026", "Sun", "U"},
        {QDate(2027, 2, 10), "Wednesday February  10, 2027", "Wed", "W"},
    };
    for (const auto& c : cases) {
        const DayStrings d = makeDayStrings(c.date);
        EXPECT_EQ(d.date, QString::fromLatin1(c.label6));
        EXPECT_EQ(d.shortDay, QString::fromLatin1(c.label7));
        EXPECT_EQ(d.DowS, QString::fromLatin1(c.dows));
    }
}

TEST(ScheduleRules, ClockTextInBothFormats) {
    EXPECT_EQ(clockText(QTime(19, 30), 0), "07:30 PM");
    EXPECT_EQ(clockText(QTime(0, 5), 0), "12:05 AM");
    EXPECT_EQ(clockText(QTime(12, 0), 0), "12:00 PM");
    EXPECT_EQ(clockText(QTime(19, 30), 1), "19:30   ");
    EXPECT_EQ(clockText(QTime(7, 3), 1), "07:03   ");
}

TEST(ScheduleRules, DayCodes) {
    const struct {
        char code;
        const char* matchingDays;
    } cases[] = {
        {'E', "UMTWRFS"}, {'D', "MTWRF"}, {'N', "US"}, {'R', "R"}, {'U', "U"}, {'X', ""}, {' ', ""},
    };
    for (const auto& c : cases) {
        for (QChar day : QStringLiteral("UMTWRFS")) {
            const bool expected = QString::fromLatin1(c.matchingDays).contains(day);
            EXPECT_EQ(dayCodeMatches(QLatin1Char(c.code), QString(day)), expected)
                << c.code << " on " << day.toLatin1();
        }
    }
}

TEST(ScheduleRules, MinuteStepRunsOncePerMinuteInSecondZero) {
    Ticker t(QDateTime(kThursday, QTime(21, 59, 58)));
    t.values.TimeFmt = 1;
    t.run(1);
    EXPECT_EQ(t.clockLabel, "");
    int steps = 0;
    for (int i = 0; i < 5 * 62; ++i) { // second 59 to second 01 of the minute after next
        const ScheduleOutcome out =
            t.rules.tick(t.clock.current, t.values, t.snoozeCount, t.autoList, t.dowS);
        steps += out.clock ? 1 : 0;
        t.clock.advance(200);
    }
    EXPECT_EQ(steps, 2); // 22:00:00 and 22:01:00, five ticks in each second 00
}

TEST(ScheduleRules, OffTimeEveryDayHidesOnlyWithSnoozeHide) {
    for (int snoozeHide : {1, 0}) {
        for (QDate date : {kThursday, kSaturday}) {
            Ticker t(QDateTime(date, QTime(21, 59, 59)));
            t.values.Auto = 1;
            t.values.SnoozeHide = snoozeHide;
            t.autoList = {QStringLiteral("E 00:00 22:00 00")};
            t.run(2);
            EXPECT_EQ(t.offActions, 1);
            EXPECT_EQ(t.hides, snoozeHide);
        }
    }
}

TEST(ScheduleRules, WeekendAndSingleDayCodesAndMalformedTimes) {
    const struct {
        const char* entry;
        QDate date;
        bool fires;
    } cases[] = {
        {"N 06:00 07:30 01", kSaturday, true},
        {"N 06:00 07:30 01", kSunday, true},
        {"N 06:00 07:30 01", kThursday, false},
        {"R 06:00 07:30 01", kThursday, true},
        {"R 06:00 07:30 01", kSaturday, false},
        {"D 06:00 07:30 01", kThursday, true},
        {"D 06:00 07:30 01", kSunday, false},
        {"E 06:00 7:30  01", kThursday, false},  // typed without a leading zero
        {" E 06:00 07:30 01", kThursday, false}, // leading blank
        {"E 07:30 08:00 01", kThursday, false},  // an on time triggers nothing
    };
    for (const auto& c : cases) {
        Ticker t(QDateTime(c.date, QTime(7, 29, 59)));
        t.values.Auto = 1;
        t.values.SnoozeHide = 1;
        t.autoList = {QString::fromLatin1(c.entry)};
        t.run(2);
        EXPECT_EQ(t.offActions, c.fires ? 1 : 0) << c.entry << " " << c.date.toString().toStdString();
    }
}

TEST(ScheduleRules, AutoOffRunsNeitherScheduleNorSnoozeAndEmptiesLabel5) {
    Ticker t(QDateTime(kThursday, QTime(21, 59, 50)));
    t.values.Auto = 0;
    t.values.Snooze = 1;
    t.values.SnoozeHide = 1;
    t.snoozeCount = -1;
    t.snoozeLabel = QStringLiteral("stale");
    t.autoList = {QStringLiteral("E 00:00 22:00 00")};
    t.run(15);
    EXPECT_EQ(t.offActions, 0);
    EXPECT_EQ(t.snoozeLabel, "");
    EXPECT_EQ(t.values.Snooze, 1);
    EXPECT_EQ(t.snoozeCount, -1);
}

TEST(ScheduleRules, CountDownShowsEachMinuteAndFiresBelowOne) {
    Ticker t(QDateTime(kThursday, QTime(10, 0, 30)));
    t.values.Auto = 1;
    t.values.Snooze = 1;
    t.values.SnoozeHide = 1;
    t.snoozeCount = -5; // just chosen in the preferences
    t.tick();
    EXPECT_EQ(t.snoozeLabel, "05");
    EXPECT_EQ(t.snoozeCount, 5);
    t.run(5 * 60);
    EXPECT_EQ(t.minuteSnoozeLabels, QStringList({"04", "03", "02", "01", "00"}));
    EXPECT_EQ(t.snoozeLabel, ""); // the used-up snooze is no longer shown
    EXPECT_EQ(t.offActions, 1);
    EXPECT_EQ(t.hides, 1);
    EXPECT_EQ(t.values.Snooze, 0);
    t.run(120);
    EXPECT_EQ(t.offActions, 1);
}

TEST(ScheduleRules, StoredSnoozeFiresAtTheFirstMinute) {
    Ticker t(QDateTime(kThursday, QTime(10, 0, 50)));
    t.values.Auto = 1;
    t.values.Snooze = 1;
    t.run(11);
    EXPECT_EQ(t.snoozeCount, -1);
    EXPECT_EQ(t.minuteSnoozeLabels, QStringList({"-01"}));
    EXPECT_EQ(t.offActions, 1);
    EXPECT_EQ(t.values.Snooze, 0);
}

TEST(ScheduleRules, ClockModeSnoozeFiresEveryDayAndStaysArmed) {
    Ticker t(QDateTime(kThursday, QTime(23, 58, 59)));
    t.values.Auto = 1;
    t.values.Snooze = 1;
    t.values.SnoozeMode = 1;
    t.values.SnoozeTime = QStringLiteral("23:59");
    t.snoozeCount = -30;
    t.tick();
    EXPECT_EQ(t.snoozeLabel, "23:59");
    t.run(2);
    EXPECT_EQ(t.offActions, 1);
    EXPECT_EQ(t.values.Snooze, 1);
    t.clock.current = QDateTime(kThursday.addDays(1), QTime(23, 58, 59));
    t.run(2);
    EXPECT_EQ(t.offActions, 2);
}

TEST(ScheduleRules, MidnightBringsTheNewDay) {
    Ticker t(QDateTime(kThursday, QTime(23, 59, 59)));
    t.values.TimeFmt = 0;
    t.run(2);
    ASSERT_TRUE(t.day.has_value());
    EXPECT_EQ(t.day->date, "Friday December  18, 2026");
    EXPECT_EQ(t.day->shortDay, "Fri");
    EXPECT_EQ(t.dowS, "F");
    EXPECT_EQ(t.clockLabel, "12:00 AM");
}

TEST(ScheduleRules, MidnightOffTimeUsesTheNewDay) {
    Ticker t(QDateTime(QDate(2026, 12, 18), QTime(23, 59, 59))); // Friday into Saturday
    t.values.Auto = 1;
    t.autoList = {QStringLiteral("N 00:00 00:00 00")};
    t.run(2);
    EXPECT_EQ(t.offActions, 1);
}

TEST(ScheduleRules, OnOffEntryText) {
    const struct {
        char day;
        const char *on, *off, *preset, *entry;
    } cases[] = {
        {'E', "7:00", "22:30", "3", "E 7:00  22:30 03"}, {'D', "07:30", "08:15", "1", "D 07:30 08:15 01"},
        {'M', "07:30:00", "8", "x", "M 07:30 8     00"}, {'W', "06:00", "06:30", "3.7", "W 06:00 06:30 04"},
        {'S', "", "", "12", "S             12"},
    };
    for (const auto& c : cases) {
        const QString entry = buildOnOffEntry(QLatin1Char(c.day), QString::fromLatin1(c.on),
                                              QString::fromLatin1(c.off), QString::fromLatin1(c.preset));
        EXPECT_EQ(entry, QString::fromLatin1(c.entry));
        EXPECT_EQ(entry.size(), 16);
    }
    EXPECT_TRUE(isNullOnOffEntry(buildOnOffEntry(QLatin1Char('E'), "00:00", "00:00", "5")));
    EXPECT_FALSE(isNullOnOffEntry(buildOnOffEntry(QLatin1Char('E'), "00:00", "00:01", "5")));
}

} // namespace

// What the fade before a stop looks ahead to: the off action of the next
// minute step, with the values as they stand.
TEST(ScheduleRules, OffActionDueAtAMinute) {
    struct Case {
        const char* name;
        int autoOn, snooze, mode, count;
        QStringList list;
        QDateTime minute;
        bool due;
    };
    const QDateTime tenPm(kThursday, QTime(22, 0));
    const Case cases[] = {
        {"off time of every day", 1, 0, 0, 0, {"E 00:00 22:00 00"}, tenPm, true},
        {"another minute", 1, 0, 0, 0, {"E 00:00 22:00 00"}, tenPm.addSecs(60), false},
        {"schedule off", 0, 1, 0, 1, {"E 00:00 22:00 00"}, tenPm, false},
        {"weekend entry on a Thursday", 1, 0, 0, 0, {"N 00:00 22:00 00"}, tenPm, false},
        {"weekend entry just after midnight on Saturday",
         1,
         0,
         0,
         0,
         {"N 00:00 00:00 00"},
         QDateTime(kSaturday, QTime(0, 0)),
         true},
        {"count-down at its last minute", 1, 1, 0, 1, {}, tenPm, true},
        {"count-down with minutes left", 1, 1, 0, 3, {}, tenPm, false},
        {"clock snooze at its time", 1, 1, 1, 0, {}, QDateTime(kThursday, QTime(23, 59)), true},
    };
    for (const Case& c : cases) {
        ScheduleValues values;
        values.Auto = c.autoOn;
        values.Snooze = c.snooze;
        values.SnoozeMode = c.mode;
        EXPECT_EQ(ScheduleRules::offActionDue(c.minute, values, c.count, c.list), c.due) << c.name;
    }
}
