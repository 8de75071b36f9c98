#include "catalogue/core/CatalogueDb.h"

#include "catalogue/core/EngineError.h"
#include "catalogue/core/HumanOrder.h"
#include "catalogue/core/SqliteAccess.h"
#include "platform/AppPaths.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlError>
#include <QUrl>

namespace {

QAtomicInt g_serial;

const QString kSelectData = QStringLiteral("SelectData");
const QString kDataEnvironment1 = QStringLiteral("DataEnvironment1");

/// Opens without ever creating the file (SQLite's mode=rw).
void openExisting(QSqlDatabase& db, const QString& path) {
    if (!QFileInfo(path).isFile())
        throw EngineError(QStringLiteral("Could not find file '%1'.").arg(QDir::toNativeSeparators(path)));
    QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    url.setQuery(QStringLiteral("mode=rw"));
    db.setDatabaseName(url.toString(QUrl::FullyEncoded));
    db.setConnectOptions(
        QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(CatalogueDb::busyTimeoutMs()));
    if (!db.open())
        throw EngineError(db.lastError().text());
    registerCatalogueLike(sqliteHandle(db));
    HumanOrder::registerCollation(sqliteHandle(db));
}

} // namespace

CatalogueDb::CatalogueDb(const QString& purpose) : CatalogueDb(purpose, catalogueFile()) {}

CatalogueDb::CatalogueDb(const QString& purpose, const QString& filePath)
    : m_name(QStringLiteral("%1#%2").arg(purpose).arg(g_serial.fetchAndAddRelaxed(1))), m_path(filePath) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    try {
        openExisting(db, m_path);
    } catch (...) {
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        throw;
    }
}

CatalogueDb::~CatalogueDb() {
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase CatalogueDb::database() const {
    return QSqlDatabase::database(m_name, false);
}

int CatalogueDb::busyTimeoutMs() {
    bool ok = false;
    const int fromEnvironment = qEnvironmentVariableIntValue("CANTABOX_BUSY_TIMEOUT", &ok);
    return ok && fromEnvironment >= 0 ? fromEnvironment : 5000;
}

QString CatalogueDb::catalogueFile() {
    const QString folder = AppPaths::programFolder();
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    for (const QString& name : names) {
        if (name.compare(QLatin1String("Cantabox.mdb"), Qt::CaseInsensitive) == 0)
            return QDir(folder).filePath(name);
    }
    return QDir(folder).filePath(QStringLiteral("Cantabox.mdb"));
}

QString CatalogueDb::templateFile() {
    return AppPaths::file(QStringLiteral("Cantabox.dat"));
}

bool CatalogueDb::createFromTemplate(const QString& target, QString* reason) {
    QFile source(templateFile());
    QSaveFile catalogue(target);
    const auto failed = [&](const QFileDevice& file) {
        if (reason)
            *reason = file.errorString();
        return false;
    };
    if (!source.open(QIODevice::ReadOnly))
        return failed(source);
    const QByteArray empty = source.readAll(); // the template is a few kilobytes
    if (!catalogue.open(QIODevice::WriteOnly) || catalogue.write(empty) != empty.size())
        return failed(catalogue);
    if (!catalogue.commit())
        return failed(catalogue);
    return true;
}

void CatalogueDb::openReportConnections() {
    closeReportConnections();
    for (const QString& name : {kSelectData, kDataEnvironment1}) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        try {
            openExisting(db, catalogueFile());
        } catch (const EngineError&) {
            // The report shows the engine's error when it runs.
        }
    }
}

void CatalogueDb::closeReportConnections() {
    for (const QString& name : {kSelectData, kDataEnvironment1}) {
        if (!QSqlDatabase::contains(name))
            continue;
        {
            QSqlDatabase db = QSqlDatabase::database(name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }
}

QString CatalogueDb::reportConnection(const QString& dataEnvironment) {
    if (!QSqlDatabase::contains(dataEnvironment))
        return {};
    return dataEnvironment;
}
