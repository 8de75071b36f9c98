#include "PlayerFixture.h"

#include "platform/gui/WindowRegistry.h"
#include "player/Playlist.h"
#include "player/core/ScheduleRules.h"
#include "player/skin/core/SkinRecords.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

PlayerFixture::PlayerFixture(Player made) {
    playerSettings() = PlayerSettings{};
    SnoozeCount() = 0;
    if (made == Player::None)
        return;
    player = new frmRondel;
    player->face().TwipX = 15;
    player->face().TwipY = 15;
    windows().adopt(player);
}

PlayerFixture::~PlayerFixture() {
    unloadAllWindows();
}

void unloadAllWindows() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        widget->close();
    for (QWidget* widget : QApplication::topLevelWidgets())
        widget->deleteLater();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString PlayerFixture::addEntry(const QString& fileName, qint64 lengthMs, bool create) {
    const QString path = home.file(fileName);
    if (create) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not really sound");
    }
    fakes.mediaUnits.lengths[path] = lengthMs;
    player->PlAddEntry(fileName, path, fileName);
    return path;
}

void PlayerFixture::addTracks(const QList<qint64>& lengths) {
    for (int i = 0; i < lengths.size(); ++i)
        addEntry(QStringLiteral("t%1.mp3").arg(i + 1), lengths[i]);
}

void PlayerFixture::fill(const QStringList& entryNames) {
    for (const QString& name : entryNames)
        player->PlAddEntry(name, QStringLiteral("/m/") + name + QStringLiteral(".mp3"), name);
}

QStringList PlayerFixture::names() const {
    QStringList result;
    for (int i = 0; i < player->face().PlNames->count(); ++i)
        result.append(player->face().PlNames->item(i)->text());
    return result;
}

int PlayerFixture::selected() const {
    const QList<QListWidgetItem*> items = player->face().PlNames->selectedItems();
    return items.isEmpty() ? -1 : player->face().PlNames->row(items.first());
}

void PlayerFixture::tick(int count) {
    for (int i = 0; i < count; ++i) {
        fakes.mediaUnits.advance(100);
        player->Timer1_Timer();
    }
}

bool PlayerFixture::tickUntil(const std::function<bool()>& condition, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (condition())
            return true;
        tick();
    }
    return condition();
}

void PlayerFixture::placeSlider(int n, int x, int y, int travelX, int travelY, QSize size) {
    SliderDefinition& def = player->skin().SliderDef[n];
    def = SliderDefinition{};
    def.X = x;
    def.Y = y;
    def.TravelX = travelX;
    def.TravelY = travelY;
    def.W = size.width();
    def.H = size.height();
    player->face().iSlider[n]->setGeometry(x, y, size.width(), size.height());
    player->face().iSlider[n]->show();
}

QString PlayerFixture::write(const QString& path, const QByteArray& bytes) {
    const QString full = QDir::isAbsolutePath(path) ? path : home.file(path);
    QDir().mkpath(QFileInfo(full).path());
    QFile file(full);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << full.toStdString();
    file.write(bytes);
    return full;
}
