// The stream-information reader: any file's start (frame headers, tags
// before them, encoder summaries) and its tag window.
#include "FuzzInput.h"
#include "player/core/StreamInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input = fuzz::bytes(data, size);
    if (size >= 4) {
        const StreamHeader fixed = StreamInfo::decodeHeader(data[2], data[3]);
        if (fixed.mode.isEmpty())
            fuzz::fail("a header without a channel mode");
    }
    const QString path = fuzz::writeScratch(QStringLiteral("stream.mp3"), input);
    const std::optional<StreamFile> read = StreamInfo::read(path);
    if (read && size < 256)
        fuzz::fail("a file shorter than the tag window is read");
    if (read && read->tagWindow != input.right(256))
        fuzz::fail("the tag window is not the file's last 256 bytes");
    return 0;
}
