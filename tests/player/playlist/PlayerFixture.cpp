#include "PlayerFixture.h"

#include "platform/gui/WindowRegistry.h"
#include "player/accessories/frmAlbum.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

void PlayerFixture::SetUp() {
    playerSettings() = PlayerSettings{};
    player = std::make_unique<frmRondel>();
}

void PlayerFixture::TearDown() {
    player.reset();
    windows().unload<frmAlbum>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString PlayerFixture::write(const QString& path, const QByteArray& bytes) {
    const QString full = QDir::isAbsolutePath(path) ? path : m_home.file(path);
    QDir().mkpath(QFileInfo(full).path());
    QFile file(full);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << full.toStdString();
    file.write(bytes);
    return full;
}

QStringList PlayerFixture::names() const {
    QStringList result;
    for (int i = 0; i < player->PlNames->count(); ++i)
        result.append(player->PlNames->item(i)->text());
    return result;
}

int PlayerFixture::selected() const {
    const QList<QListWidgetItem*> items = player->PlNames->selectedItems();
    return items.isEmpty() ? -1 : player->PlNames->row(items.first());
}

void PlayerFixture::fill(const QStringList& entryNames) {
    for (const QString& name : entryNames) {
        player->AddName = name;
        player->AddPath = QStringLiteral("/m/") + name + QStringLiteral(".mp3");
        player->AddTitle = name;
        player->PlAddEntry();
    }
}
