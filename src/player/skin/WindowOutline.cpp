#include "player/skin/WindowOutline.h"

#include <QPolygon>

std::optional<QRegion> outlineRegion(const SkinOutline& outline) {
    const QList<QList<QPoint>> polygons = outline.polygons();
    if (polygons.isEmpty())
        return std::nullopt;
    QRegion region;
    for (const QList<QPoint>& points : polygons) {
        if (points.size() < 3)
            return std::nullopt;
        // Exclusive-or keeps the alternate fill rule across polygons: an
        // area covered twice is a hole.
        region = region.xored(QRegion(QPolygon(points), Qt::OddEvenFill));
    }
    if (region.isEmpty())
        return std::nullopt;
    return region;
}
