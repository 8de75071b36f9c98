#include "PlaybackFixture.h"

#include "platform/gui/WindowRegistry.h"
#include "player/accessories/frmAlbum.h"
#include "player/accessories/frmInfo.h"
#include "player/skin/core/SkinRecords.h"

#include <QCoreApplication>
#include <QFile>

void PlaybackFixture::SetUp() {
    playerSettings() = PlayerSettings{};
    player = std::make_unique<frmRondel>();
    player->TwipX = 15;
    player->TwipY = 15;
}

void PlaybackFixture::TearDown() {
    player.reset();
    windows().unload<frmAlbum>();
    windows().unload<frmInfo>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString PlaybackFixture::addEntry(const QString& fileName, qint64 lengthMs, bool create) {
    const QString path = home.file(fileName);
    if (create) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not really sound");
    }
    fakes.mediaUnits.lengths[path] = lengthMs;
    player->AddName = fileName;
    player->AddPath = path;
    player->AddTitle = fileName;
    player->PlAddEntry();
    return path;
}

void PlaybackFixture::addTracks(const QList<qint64>& lengths) {
    for (int i = 0; i < lengths.size(); ++i)
        addEntry(QStringLiteral("t%1.mp3").arg(i + 1), lengths[i]);
}

void PlaybackFixture::tick(int count) {
    for (int i = 0; i < count; ++i) {
        fakes.mediaUnits.advance(100);
        player->Timer1_Timer();
    }
}

bool PlaybackFixture::tickUntil(const std::function<bool()>& condition, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (condition())
            return true;
        tick();
    }
    return condition();
}

void PlaybackFixture::placeSlider(int n, int x, int y, int travelX, int travelY, QSize size) {
    SliderDefinition& def = player->skin().SliderDef[n];
    def = SliderDefinition{};
    def.X = x;
    def.Y = y;
    def.TravelX = travelX;
    def.TravelY = travelY;
    def.W = size.width();
    def.H = size.height();
    player->iSlider[n]->setGeometry(x, y, size.width(), size.height());
    player->iSlider[n]->show();
}
