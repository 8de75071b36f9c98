#include "ShellFixture.h"

#include "catalogue/core/CatalogueDb.h"
#include "catalogue/core/CatalogueEngine.h"
#include "platform/AppSettings.h"
#include "platform/RegistryAccess.h"
#include "platform/RunValues.h"
#include "platform/gui/WindowRegistry.h"
#include "shell/ShellWindows.h"
#include "shell/frmMain.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QSqlQuery>

void ShellTest::SetUp() {
    home.ship(QStringLiteral("Cantabox.dat"));
    runValues() = RunValues();
    registerShellWindows(windows());
}

void ShellTest::TearDown() {
    QList<QPointer<QWidget>> open;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!widget->parentWidget())
            open.append(widget);
    }
    for (const QPointer<QWidget>& widget : open)
        delete widget.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CatalogueDb::closeReportConnections();
}

frmMain* ShellTest::startMain() {
    auto* main = static_cast<frmMain*>(windows().window(QStringLiteral("frmMain")));
    if (main)
        main->setProgramEnd([this] { ++programEnds; });
    return main;
}

void ShellTest::dropMain() {
    if (QWidget* main = windows().find(QStringLiteral("frmMain")))
        delete main;
    CatalogueDb::closeReportConnections();
}

QString ShellTest::regValue(const QString& name) {
    return RegistryAccess::ReadRegValue(RegistryAccess::HKEY_LOCAL_MACHINE,
                                        QStringLiteral("SOFTWARE\\Cantabox"), name);
}

void ShellTest::setRegValue(const QString& name, const QString& value) {
    RegistryAccess::WriteRegValue(RegistryAccess::HKEY_LOCAL_MACHINE, QStringLiteral("SOFTWARE\\Cantabox\\"),
                                  name, RegistryAccess::REG_SZ, value);
}

QString ShellTest::tipsSetting() {
    return AppSettings::GetSetting(AppSettings::catalogueAppName(), QStringLiteral("Options"),
                                   QStringLiteral("Show Tips at Startup"), QStringLiteral("<missing>"));
}

void ShellTest::setTipsSetting(const QString& value) {
    AppSettings::SaveSetting(AppSettings::catalogueAppName(), QStringLiteral("Options"),
                             QStringLiteral("Show Tips at Startup"), value);
}

void ShellTest::writeCatalogue(const QString& path, const QStringList& artists) const {
    QFile::remove(path);
    ASSERT_TRUE(QFile::copy(home.file(QStringLiteral("Cantabox.dat")), path));
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    CatalogueDb db(QStringLiteral("fixture"), path);
    for (const QString& artist : artists) {
        QSqlQuery insert(db.database());
        insert.prepare(
            QStringLiteral("INSERT INTO MP3 (fldVolum, fldPath, fldArtist, fldSong, fldAlbum, fldYear, "
                           "fldComment) VALUES ('DISK1', '/media/DISK1/a.mp3', ?, 'Song', '', '', '')"));
        insert.addBindValue(artist);
        ASSERT_TRUE(insert.exec());
    }
}

QStringList ShellTest::artistsIn(const QString& path) {
    QStringList artists;
    CatalogueDb db(QStringLiteral("probe"), path);
    QSqlQuery query(db.database());
    query.exec(QStringLiteral("SELECT fldArtist FROM MP3 ORDER BY %1")
                   .arg(CatalogueEngine::of(db.database()).keyColumn()));
    while (query.next())
        artists.append(query.value(0).toString());
    return artists;
}

QByteArray ShellTest::bytesOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<unreadable>");
    return file.readAll();
}
