// The on/off list: its lines, written back and read again, and the rules
// that read an entry's day and times.
#include "FuzzInput.h"
#include "player/core/AutoListFile.h"
#include "player/core/ScheduleRules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QStringList entries = AutoListFile::parse(fuzz::bytes(data, size));
    if (AutoListFile::parse(AutoListFile::format(entries)) != entries)
        fuzz::fail("an on/off list does not read back as written");
    for (const QString& entry : entries) {
        for (const char* day : {"U", "M", "T", "W", "R", "F", "S"})
            (void)entryTurnsOff(entry, entry.mid(9, 5), QString::fromLatin1(day));
        if (!entry.isEmpty())
            (void)dayCodeMatches(entry[0], QStringLiteral("M"));
    }
    return 0;
}
