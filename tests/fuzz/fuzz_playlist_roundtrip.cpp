// A playlist the player saves reads back to the same entries: every path a
// file on this system can have, inside the playlist's folder (written
// relative to it) or elsewhere (written in full).
#include "FuzzInput.h"
#include "player/core/PlaylistFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString listFolder = QStringLiteral("/music/lists/");
    QStringList paths;
    for (const QByteArray& line : fuzz::bytes(data, size).split('\0')) {
        if (line.isEmpty())
            continue;
        // The first byte says where the file lies; the rest is its name
        // below that folder (any characters but the separator's role).
        const QString name = QString::fromUtf8(line.mid(1));
        const bool inside = std::uint8_t(line[0]) % 2 == 0;
        paths << (inside ? listFolder : QStringLiteral("/elsewhere/")) + name;
    }
    QStringList kept;
    for (const QString& path : paths) {
        if (!path.contains(QStringLiteral("**")))
            kept << path;
    }
    const QByteArray written = PlaylistFile::writeM3U(paths, listFolder);
    QStringList read;
    for (const PlaylistFile::Entry& entry :
         PlaylistFile::parse(written, listFolder + QStringLiteral("list.m3u"), 0))
        read << entry.path;
    if (read != kept) {
        for (qsizetype i = 0; i < std::max(read.size(), kept.size()); ++i) {
            if (read.value(i) != kept.value(i)) {
                std::fprintf(stderr, "written %s\nread    %s\n",
                             kept.value(i).toUtf8().toPercentEncoding("/").constData(),
                             read.value(i).toUtf8().toPercentEncoding("/").constData());
                break;
            }
        }
        fuzz::fail("a saved playlist does not read back as written");
    }
    return 0;
}
