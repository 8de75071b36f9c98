#include "player/core/ScheduleRules.h"

#include "player/core/PlayerSettings.h"

#include <algorithm>

namespace {
const QString kDayNames = QStringLiteral("Sunday   Monday   Tuesday  WednesdayThursday Friday   Saturday ");
const QString kMonthNames = QStringLiteral("January  February March    April    May      June     July     "
                                           "August   SeptemberOctober  November December ");
const QString kDayLetters = QStringLiteral("UMTWRFS");

// A number written as a non-negative signed number is: one leading blank.
QString withBlank(int n) {
    return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n);
}

QString fixedWidth(const QString& text, int width) {
    return text.left(width).leftJustified(width, QLatin1Char(' '));
}
} // namespace

DayStrings makeDayStrings(const QDate& date) {
    const int w = date.dayOfWeek() % 7 + 1; // 1 = Sunday ... 7 = Saturday
    const QString dayName = kDayNames.mid(9 * w - 9, 9).trimmed();
    const QString monthName = kMonthNames.mid(9 * date.month() - 9, 9).trimmed();
    DayStrings out;
    out.date = dayName + QLatin1Char(' ') + monthName + QLatin1Char(' ') + withBlank(date.day()) +
               QLatin1Char(',') + withBlank(date.year());
    out.shortDay = dayName.left(3);
    out.DowS = kDayLetters.mid(w - 1, 1);
    return out;
}

QString clockText(const QTime& time, int timeFmt) {
    if (timeFmt == 0) {
        const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
        return QStringLiteral("%1:%2 %3")
            .arg(hour12, 2, 10, QLatin1Char('0'))
            .arg(time.minute(), 2, 10, QLatin1Char('0'))
            .arg(time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
    }
    return time.toString(QStringLiteral("hh:mm")) + QStringLiteral("   ");
}

QString twoDigits(int value) {
    const QString digits = QStringLiteral("%1").arg(qAbs(value), 2, 10, QLatin1Char('0'));
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

bool dayCodeMatches(QChar code, const QString& dowS) {
    switch (code.unicode()) {
    case 'E':
        return true;
    case 'D':
        return QStringLiteral("MTWRF").contains(dowS) && dowS.size() == 1;
    case 'N':
        return dowS == QLatin1String("U") || dowS == QLatin1String("S");
    default:
        return dowS.size() == 1 && code == dowS.at(0);
    }
}

bool entryTurnsOff(const QString& entry, const QString& now, const QString& dowS) {
    if (entry.isEmpty() || !dayCodeMatches(entry.at(0), dowS))
        return false;
    // The on time (positions 3 to 7) triggers nothing.
    return entry.mid(8, 5) == now;
}

QString buildOnOffEntry(QChar day, const QString& onTime, const QString& offTime, const QString& preset) {
    return QString(day) + QLatin1Char(' ') + fixedWidth(onTime, 5) + QLatin1Char(' ') +
           fixedWidth(offTime, 5) + QLatin1Char(' ') + twoDigits(toInt16(preset).value_or(0));
}

bool isNullOnOffEntry(const QString& entry) {
    return entry.mid(2, 11) == QLatin1String("00:00 00:00");
}

ScheduleOutcome ScheduleRules::tick(const QDateTime& now, ScheduleValues& values, int& snoozeCount,
                                    const QStringList& autoList, const QString& dowS) {
    ScheduleOutcome out;
    const QDateTime minute(now.date(), QTime(now.time().hour(), now.time().minute()));
    // The timer ticks five times during second 00; the step runs on the first.
    if (now.time().second() == 0 && m_lastMinute != minute) {
        m_lastMinute = minute;
        minuteStep(now, values, snoozeCount, autoList, dowS, out);
        return out;
    }
    if (values.Auto == 1 && values.Snooze == 1) {
        if (snoozeCount < 0) {
            snoozeCount = -snoozeCount;
            out.snooze = values.SnoozeMode == 0 ? twoDigits(snoozeCount) : values.SnoozeTime;
        }
    } else {
        out.snooze = QString();
    }
    return out;
}

void ScheduleRules::minuteStep(const QDateTime& now, ScheduleValues& values, int& snoozeCount,
                               const QStringList& autoList, const QString& dowS, ScheduleOutcome& out) const {
    out.clock = clockText(now.time(), values.TimeFmt);
    QString today = dowS;
    if (now.time().hour() == 0 && now.time().minute() == 0) { // second 00 of midnight
        out.day = makeDayStrings(now.date());
        today = out.day->DowS;
    }
    if (values.Auto != 1)
        return;
    const QString hhmm = now.time().toString(QStringLiteral("hh:mm"));
    if (values.Snooze == 1)
        snoozeMinute(hhmm, values, snoozeCount, out);
    for (const QString& entry : autoList) {
        if (entryTurnsOff(entry, hhmm, today))
            offAction(values, out);
    }
}

void ScheduleRules::snoozeMinute(const QString& now, ScheduleValues& values, int& snoozeCount,
                                 ScheduleOutcome& out) const {
    if (values.SnoozeMode == 0) {
        snoozeCount -= 1;
        out.snooze = twoDigits(snoozeCount);
        if (snoozeCount < 1) {
            offAction(values, out);
            values.Snooze = 0; // used up
        }
        return;
    }
    out.snooze = values.SnoozeTime;
    // Snooze stays on: a clock-time snooze fires again the next day.
    if (now == values.SnoozeTime)
        offAction(values, out);
}

bool ScheduleRules::offActionDue(const QDateTime& minute, const ScheduleValues& values, int snoozeCount,
                                 const QStringList& autoList) {
    if (values.Auto != 1)
        return false;
    const QString hhmm = minute.time().toString(QStringLiteral("hh:mm"));
    if (values.Snooze == 1) {
        if (values.SnoozeMode == 0 ? snoozeCount - 1 < 1 : hhmm == values.SnoozeTime)
            return true;
    }
    const QString day = makeDayStrings(minute.date()).DowS;
    return std::any_of(autoList.begin(), autoList.end(),
                       [&](const QString& entry) { return entryTurnsOff(entry, hhmm, day); });
}

void ScheduleRules::offAction(const ScheduleValues& values, ScheduleOutcome& out) {
    out.offAction = true;
    if (values.SnoozeHide == 1)
        out.hide = true;
}

int& SnoozeCount() {
    static int count = 0;
    return count;
}
