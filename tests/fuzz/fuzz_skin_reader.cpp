// The skin control file reader, from the header to the last element.
#include "FuzzInput.h"
#include "player/skin/core/SkinReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    SkinReader reader(fuzz::bytes(data, size));
    if (!reader.readHeader())
        return 0;
    if (!reader.readLayout() || !reader.readOptions())
        return 0;
    const SkinElements read = reader.readElements([](const QString& file) { return file.size() % 2 == 0; });
    // The outline's polygons share out its vertices, never more.
    qsizetype points = 0;
    for (const QList<QPoint>& polygon : read.outline.polygons())
        points += polygon.size();
    if (points > read.outline.Points.size())
        fuzz::fail("outline polygons hold more points than were read");
    return 0;
}
