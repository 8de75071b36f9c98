// The skins on a screen with more pixels than the skin's: run under Xvfb at
// QT_SCALE_FACTOR 1, 2 and 1.5. The face, the elements that carry pictures
// and the outline scale as one (integer factors pixel for pixel, fractional
// ones by the nearest pixel, without seams), a skin's "@2x" pictures take
// over at 2, and a real click on a scaled button runs its command.
#include "../PlayerFixture.h"
#include "SkinFixture.h"
#include "player/core/PlayerSlots.h"
#include "player/skin/ButtonInput.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace {

/// Where the window stands, in the skin's pixels: a place that is a whole
/// number of screen pixels at every factor tested.
const QPoint kPlace(100, 100);

double expectedFactor() {
    const QString factor = qEnvironmentVariable("QT_SCALE_FACTOR");
    return factor.isEmpty() ? 1.0 : factor.toDouble();
}

class ScaledSkin : public PlayerFixture {
protected:
    void SetUp() override {
        player->move(kPlace);
        player->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(player.data()));
    }

    void load(const QString& skin) {
        player->LoadSkin(skin, false);
        ASSERT_TRUE(fakes.dialogs.messages.isEmpty()) << skin.toStdString();
        player->move(kPlace);
        settle();
    }
    static void settle() {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            QTest::qWait(20);
        }
    }

    /// What the screen shows, in its own pixels.
    QImage screen() const {
        return player->screen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    }
    QPoint deviceOrigin() const {
        const double ratio = player->devicePixelRatioF();
        return {int(std::lround(kPlace.x() * ratio)), int(std::lround(kPlace.y() * ratio))};
    }

    /// The face as the skin draws it at its own size: the face bitmap with the
    /// elements that show pictures of the skin on it. The areas of elements
    /// drawn otherwise (texts, the playlist, the lights) are left out.
    struct Expected {
        QImage face;
        QRegion drawnOtherwise;
    };
    Expected expected() const {
        const QPixmap& surface = player->face().Surface;
        Expected result{surface.toImage().convertToFormat(QImage::Format_RGB32), {}};
        const qreal detail = surface.devicePixelRatio();
        QPainter painter(&result.face);
        painter.scale(detail, detail);
        for (QWidget* child : player->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!child->isVisible())
                continue;
            auto* label = qobject_cast<QLabel*>(child);
            const bool plain = label && label->text().isEmpty() && label->frameShape() == QFrame::NoFrame;
            if (plain && !label->pixmap().isNull())
                painter.drawPixmap(label->geometry(), label->pixmap());
            else if (!(plain && !label->autoFillBackground()))
                result.drawnOtherwise += child->geometry().adjusted(-1, -1, 1, 1);
        }
        return result;
    }

    /// Compares every screen pixel of the face with the face drawn at the
    /// skin's size: the pixel it maps to at an integer factor, one of the
    /// pixels it lies across at a fractional one. Returns the count of pixels
    /// that differ, and where the first lies.
    int differences(QString* first) const {
        const double ratio = player->devicePixelRatioF();
        const Expected want = expected();
        const double detail = player->face().Surface.devicePixelRatio();
        const QImage shown = screen();
        const QRegion mask = player->mask().isEmpty() ? QRegion(player->rect()) : player->mask();
        const QPoint origin = deviceOrigin();
        const int width = int(std::floor(player->width() * ratio));
        const int height = int(std::floor(player->height() * ratio));
        const bool whole = ratio == std::floor(ratio);
        int count = 0;
        for (int dy = 0; dy < height; ++dy) {
            for (int dx = 0; dx < width; ++dx) {
                const QPoint logical(int(dx / ratio), int(dy / ratio));
                // Pixels at the outline's edge and around other elements are
                // the outline test's and the toolkit's business.
                const QRect around(logical - QPoint(1, 1), QSize(3, 3));
                if (want.drawnOtherwise.intersects(around) || mask.intersected(around) != QRegion(around))
                    continue;
                const QRgb seen = shown.pixel(origin + QPoint(dx, dy)) & 0xFFFFFF;
                // The picture's pixels under this screen pixel.
                const double scale = ratio / detail;
                const int x0 = int(dx / scale);
                const int y0 = int(dy / scale);
                const int x1 = whole ? x0 : std::min(int((dx + 1) / scale - 1e-9), want.face.width() - 1);
                const int y1 = whole ? y0 : std::min(int((dy + 1) / scale - 1e-9), want.face.height() - 1);
                bool matched = false;
                for (int y = y0; y <= y1 && !matched; ++y)
                    for (int x = x0; x <= x1 && !matched; ++x)
                        matched = (want.face.pixel(x, y) & 0xFFFFFF) == seen;
                if (!matched && count++ == 0 && first)
                    *first = QStringLiteral("screen pixel %1,%2 shows %3, the skin %4")
                                 .arg(dx)
                                 .arg(dy)
                                 .arg(seen, 6, 16, QLatin1Char('0'))
                                 .arg(want.face.pixel(x0, y0) & 0xFFFFFF, 6, 16, QLatin1Char('0'));
            }
        }
        return count;
    }

    QString shipped(const char* name) const {
        return TestHome::builtProgramFolder() + QLatin1Char('/') + QLatin1String(name);
    }
};

TEST_F(ScaledSkin, TheShippedSkinsScaleAsOne) {
    EXPECT_DOUBLE_EQ(player->devicePixelRatioF(), expectedFactor());
    for (const char* name : {"default.skin", "skins/pebble/pebble.skin"}) {
        load(shipped(name));
        QString where;
        EXPECT_EQ(differences(&where), 0) << name << ": first at " << where.toStdString();
    }
}

TEST_F(ScaledSkin, TheOutlineScalesWithTheFace) {
    load(shipped("skins/pebble/pebble.skin"));
    const QRegion mask = player->mask();
    ASSERT_FALSE(mask.isEmpty()) << "the pebble skin has an outline";
    const double ratio = player->devicePixelRatioF();
    const QImage shown = screen();
    const QRgb desktop = shown.pixel(shown.width() - 1, shown.height() - 1) & 0xFFFFFF;
    const Expected want = expected();
    const QPoint origin = deviceOrigin();
    int inside = 0;
    int outside = 0;
    // Along each row: what lies a pixel outside the outline shows the
    // desktop, what lies a pixel inside shows the face.
    for (int y = 0; y < player->height(); ++y) {
        for (int x = 0; x < player->width(); ++x) {
            const QRect around(x - 1, y - 1, 3, 3);
            const bool allOut = mask.intersected(around).isEmpty();
            const bool allIn = mask.intersected(around) == QRegion(around);
            if ((!allOut && !allIn) || want.drawnOtherwise.contains(QPoint(x, y)))
                continue;
            const QPoint device = origin + QPoint(int(std::lround((x + 0.5) * ratio - 0.5)),
                                                  int(std::lround((y + 0.5) * ratio - 0.5)));
            const QRgb seen = shown.pixel(device) & 0xFFFFFF;
            const QRgb drawn = want.face.pixel(x, y) & 0xFFFFFF;
            if (drawn == desktop)
                continue;
            if (allOut) {
                ++outside;
                EXPECT_EQ(seen, desktop) << "outside at " << x << "," << y << " shows " << std::hex << seen;
            } else {
                ++inside;
                EXPECT_NE(seen, desktop) << "inside at " << x << "," << y << " shows " << std::hex << seen;
            }
            if (HasFailure())
                return;
        }
    }
    EXPECT_GT(inside, 1000);
    EXPECT_GT(outside, 100);
}

TEST_F(ScaledSkin, ASharperPictureTakesOverAtTwiceThePixels) {
    // A face of 40 x 30 skin pixels in a single colour, and its "@2x" picture
    // twice as large with a checker pattern that only its own pixels show.
    SkinFolder skins(home.file(QStringLiteral("skins")));
    skins.writeBitmaps(QStringLiteral("main.bmp"), QStringLiteral("res.bmp"), {40, 30}, {40, 30});
    QImage sharp(80, 60, QImage::Format_RGB32);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x)
            sharp.setPixel(x, y, (x + y) % 2 ? qRgb(250, 10, 10) : qRgb(10, 250, 10));
    ASSERT_TRUE(sharp.save(skins.path(QStringLiteral("main@2x.bmp"))));
    ASSERT_TRUE(sharp.save(skins.path(QStringLiteral("res@2x.bmp"))));
    load(skins.writeSkin(QStringLiteral("sharp.skin"), QStringLiteral("E\n"),
                         QStringLiteral("40,30,40,30,40,30")));

    const bool detailed = player->devicePixelRatioF() >= 2;
    EXPECT_EQ(player->face().Surface.devicePixelRatio(), detailed ? 2.0 : 1.0);
    EXPECT_EQ(player->face().ResBmp.devicePixelRatio(), detailed ? 2.0 : 1.0);
    // The skin's coordinates stay those of the plain picture.
    EXPECT_EQ(player->face().resourcePart(QRect(4, 4, 10, 6)).deviceIndependentSize(), QSizeF(10, 6));
    QString where;
    EXPECT_EQ(differences(&where), 0) << "first at " << where.toStdString();

    // A sharper picture of the wrong size does not fit the skin: passed over.
    sharp = sharp.scaled(70, 50);
    ASSERT_TRUE(sharp.save(skins.path(QStringLiteral("main@2x.bmp"))));
    load(skins.path(QStringLiteral("sharp.skin")));
    EXPECT_EQ(player->face().Surface.devicePixelRatio(), 1.0);
}

TEST_F(ScaledSkin, AClickOnAScaledButtonRunsItsCommand) {
    load(shipped("default.skin"));
    // The play button's middle, where the screen has it.
    QLabel* play = player->face().Btn[Cmd::Play];
    ASSERT_TRUE(play->isVisible());
    const QRect area = play->geometry();
    const double ratio = player->devicePixelRatioF();
    const QPoint middle = deviceOrigin() + QPoint(int((area.center().x() + 0.5) * ratio),
                                                  int((area.center().y() + 0.5) * ratio));
    QSignalSpy commands(&player->buttonInput(), &ButtonInput::commandIssued);
    QProcess click;
    click.start(QStringLiteral("xdotool"),
                {QStringLiteral("mousemove"), QString::number(middle.x()), QString::number(middle.y()),
                 QStringLiteral("click"), QStringLiteral("1")});
    ASSERT_TRUE(click.waitForFinished(10000)) << "xdotool";
    ASSERT_EQ(click.exitCode(), 0) << click.readAllStandardError().toStdString();
    const QDeadlineTimer deadline(5000);
    while (commands.isEmpty() && !deadline.hasExpired())
        QTest::qWait(20);
    ASSERT_EQ(commands.count(), 1);
    EXPECT_EQ(commands.first().first().toInt(), int(Cmd::Play));
}

} // namespace
