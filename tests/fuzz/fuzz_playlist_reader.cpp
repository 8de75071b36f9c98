// The playlist reader: M3U, extended M3U, M3U8 and PLS texts in any encoding.
#include "FuzzInput.h"
#include "player/core/PlaylistFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    // The first byte picks the kind of file and the naming rule.
    static const char* const kNames[] = {"/music/lists/x.m3u", "/music/lists/x.m3u8", "/music/lists/x.pls",
                                         "C:\\music\\x.M3U"};
    const QString path = QString::fromLatin1(kNames[data[0] % 4]);
    const int friendlyNames = (data[0] >> 2) % 3;
    const QList<PlaylistFile::Entry> entries =
        PlaylistFile::parse(fuzz::bytes(data + 1, size - 1), path, friendlyNames);
    if (entries.size() > PlaylistFile::kMaxEntries)
        fuzz::fail("more entries than a playlist holds");
    return 0;
}
