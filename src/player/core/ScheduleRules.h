#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

/// The texts of the date displays for one day.
struct DayStrings {
    /// Label 6, e.g. "Thursday December  17, 1999".
    QString date;
    /// Label 7, the first three letters of the day name.
    QString shortDay;
    /// One letter for the weekday from "UMTWRFS" (U = Sunday).
    QString DowS;
};

DayStrings makeDayStrings(const QDate& date);

/// Label 3: "07:30 PM" in the 12-hour format (TimeFmt 0), "19:30   " otherwise.
QString clockText(const QTime& time, int timeFmt);

/// A number shown with at least two digits: 5 -> "05", -1 -> "-01".
QString twoDigits(int value);

/// True when the day code of an on/off entry (its first character) covers
/// the day whose letter is dowS.
bool dayCodeMatches(QChar code, const QString& dowS);

/// True when the entry's day matches and its off time (positions 9 to 13)
/// equals now ("hh:mm", 24-hour).
bool entryTurnsOff(const QString& entry, const QString& now, const QString& dowS);

/// An on/off entry as the preferences window builds it: day letter, on and
/// off time each padded or cut to five characters, the preset number with at
/// least two digits, separated by blanks.
QString buildOnOffEntry(QChar day, const QString& onTime, const QString& offTime, const QString& preset);

/// True for an entry whose two times both read "00:00"; such an entry is
/// never added.
bool isNullOnOffEntry(const QString& entry);

/// The values of the player settings the schedule reads; Snooze is cleared by
/// a finished count-down.
struct ScheduleValues {
    int Auto = 0;
    int Snooze = 0;
    int SnoozeMode = 0;
    QString SnoozeTime = QStringLiteral("23:59");
    int SnoozeHide = 0;
    int TimeFmt = 0;
};

/// What one tick changed; empty optionals leave the display as it is.
struct ScheduleOutcome {
    /// Label 3 and clock display 3 (the minute step ran).
    std::optional<QString> clock;
    /// Label 5, the snooze state ("" empties it).
    std::optional<QString> snooze;
    /// A new day began: labels 6 and 7 and DowS.
    std::optional<DayStrings> day;
    /// The off action ran (a schedule off time or the snooze).
    bool offAction = false;
    /// The off action asks for the player window to hide (SnoozeHide = 1).
    bool hide = false;
};

/// The clock-radio rules of the player's second timer: the minute step once
/// per minute in second 00, the count-down and clock-time snooze, and the
/// weekly off times. Holds only which minute last ran; everything else comes
/// in with each tick.
class ScheduleRules {
public:
    /// One tick at `now`. `snoozeCount` is the process-wide count-down value.
    ScheduleOutcome tick(const QDateTime& now, ScheduleValues& values, int& snoozeCount,
                         const QStringList& autoList, const QString& dowS);

    /// Whether the minute step at `minute` (a time of second 00) will run the
    /// off action, the values standing as they are: an off time of the list
    /// or the clock-time snooze falling on it, or the count-down running out.
    static bool offActionDue(const QDateTime& minute, const ScheduleValues& values, int snoozeCount,
                             const QStringList& autoList);

private:
    void minuteStep(const QDateTime& now, ScheduleValues& values, int& snoozeCount,
                    const QStringList& autoList, const QString& dowS, ScheduleOutcome& out) const;
    void snoozeMinute(const QString& now, ScheduleValues& values, int& snoozeCount,
                      ScheduleOutcome& out) const;
    static void offAction(const ScheduleValues& values, ScheduleOutcome& out);

    std::optional<QDateTime> m_lastMinute;
};

/// The snooze minutes left in count-down mode, for the whole run of the
/// program (not stored). Negative marks a value just chosen that label 5
/// does not show yet.
int& SnoozeCount();
