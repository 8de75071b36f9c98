// A page's items painted onto an image: texts longer than their room are cut
// at the room's edge, whichever way they are drawn, and the rest of the page
// is drawn whole.
#include "catalogue/reports/ReportPainter.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

constexpr double kPixelsPerTwip = 0.1;

PlacedItem field(const QString& text, int left, int top, int room) {
    PlacedItem item;
    item.kind = ReportItem::Kind::Field;
    item.rect = QRect(left, top, room, 240);
    item.text = text;
    item.room = room;
    return item;
}

QImage paint(const QList<PlacedItem>& items) {
    QImage image(800, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(kPixelsPerTwip, kPixelsPerTwip);
    paintReportPage(painter, items);
    return image;
}

/// Whether anything is drawn between the two twip offsets from the left.
bool inked(const QImage& image, int fromTwips, int toTwips) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = int(fromTwips * kPixelsPerTwip); x < int(toTwips * kPixelsPerTwip); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                return true;
        }
    }
    return false;
}

TEST(ReportPainter, ATextLongerThanItsRoomIsCutAtTheRoomsEdge) {
    const QString longText = QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    // The second row holds a direction mark: such a text is drawn as a plain
    // text rather than from its shaped line, and cut all the same.
    const QString markedText = QStringLiteral("WWWWWWWWWWWWWWWWWWWW\u200eWWWWWWWWWWWWWWWWWWWW");
    const QImage page = paint({field(longText, 0, 0, 1500), field(markedText, 0, 300, 1500),
                               field(QStringLiteral("Ab"), 3000, 600, 1000), field(longText, 4500, 0, 1000)});
    EXPECT_TRUE(inked(page, 1200, 1500)) << "the cut texts run up to the edge";
    EXPECT_FALSE(inked(page, 1520, 3000)) << "nothing crosses the edge of the first column";
    EXPECT_TRUE(inked(page, 3000, 3300)) << "a short text beside them is drawn";
    EXPECT_TRUE(inked(page, 5200, 5500));
    EXPECT_FALSE(inked(page, 5520, 8000)) << "nor the edge of the last";
}

} // namespace
