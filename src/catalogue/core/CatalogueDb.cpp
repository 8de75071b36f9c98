#include "catalogue/core/CatalogueDb.h"

#include "catalogue/core/EngineError.h"
#include "catalogue/core/HumanOrder.h"
#include "catalogue/core/LibPq.h"
#include "catalogue/core/ServerStatement.h"
#include "catalogue/core/SqliteAccess.h"
#include "platform/AppPaths.h"
#include "platform/RegistryAccess.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSqlError>
#include <QUrl>
#include <algorithm>
#include <memory>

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

const QString kSettingKey = QStringLiteral("SOFTWARE\\Cantabox");
const QString kSettingName = QStringLiteral("Catalogue");

struct ConninfoFree {
    void operator()(PQconninfoOption* options) const { LibPq::get().conninfoFree(options); }
};
using Conninfo = std::unique_ptr<PQconninfoOption, ConninfoFree>;

/// libpq's reading of a connection text (a URI or "key=value" words).
Conninfo parseConnection(const QString& text, QString* reason) {
    const LibPq* pq = nullptr;
    try {
        pq = &LibPq::get();
    } catch (const EngineError& missing) {
        if (reason)
            *reason = missing.description();
        return nullptr;
    }
    char* error = nullptr;
    Conninfo options(pq->conninfoParse(text.toUtf8().constData(), &error));
    if (!options && reason)
        *reason = error ? QString::fromUtf8(error).trimmed() : QStringLiteral("libpq cannot read it");
    pq->freemem(error);
    return options;
}

/// A value in the quotes of libpq's "key=value" words.
QString quoted(QString value) {
    value.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    value.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return u'\'' + value + u'\'';
}

/// Opens a server catalogue: the text is read by libpq itself, and every
/// word it holds goes to libpq through Qt's driver. A password comes only
/// from where libpq looks for one (~/.pgpass, a service file, PGPASSWORD).
void openServer(QSqlDatabase& db, const QString& text) {
    LibPq::get(); // says so when the client library is missing
    QString reason;
    const Conninfo options = parseConnection(text, &reason);
    if (!options)
        throw EngineError(QStringLiteral("The catalogue's connection text cannot be read: %1").arg(reason));
    QStringList words;
    bool timeout = false;
    bool application = false;
    for (const PQconninfoOption* option = options.get(); option->keyword; ++option) {
        if (!option->val)
            continue;
        const QString keyword = QString::fromUtf8(option->keyword);
        timeout = timeout || keyword == QLatin1String("connect_timeout");
        application = application || keyword == QLatin1String("application_name");
        words << keyword + u'=' + quoted(QString::fromUtf8(option->val));
    }
    // An unreachable server answers nothing: give up after a while.
    if (!timeout)
        words << QStringLiteral("connect_timeout=10");
    if (!application)
        words << QStringLiteral("application_name=Cantabox");
    db.setConnectOptions(words.join(u' '));
    if (!db.open()) {
        const QSqlError error = db.lastError();
        QString message = error.databaseText().trimmed();
        message.replace(QLatin1Char('\n'), QLatin1Char(' '));
        throw EngineError(message.isEmpty() ? error.text() : message);
    }
    // The server's notices ("relation already exists, skipping") are not for
    // the user.
    LibPq::get().setNoticeProcessor(
        serverHandle(db), [](void*, const char*) {}, nullptr);
}

} // namespace

CatalogueDb::CatalogueDb(const QString& purpose) : CatalogueDb(purpose, catalogueLocation()) {}

CatalogueDb::CatalogueDb(const QString& purpose, const QString& location)
    : m_name(QStringLiteral("%1#%2").arg(purpose).arg(g_serial.fetchAndAddRelaxed(1))), m_path(location) {
    const bool server = isServerLocation(location);
    QSqlDatabase db =
        QSqlDatabase::addDatabase(server ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"), m_name);
    try {
        if (server)
            openServer(db, m_path);
        else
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

bool CatalogueDb::isServerLocation(const QString& location) {
    const QString text = location.trimmed();
    if (text.startsWith(QLatin1String("postgresql://")) || text.startsWith(QLatin1String("postgres://")))
        return true;
    // libpq's "key=value" words: the first word names one of its keywords.
    const qsizetype equals = text.indexOf(u'=');
    if (equals <= 0)
        return false;
    const QString keyword = text.left(equals).trimmed();
    try {
        const Conninfo defaults(LibPq::get().conndefaults());
        for (const PQconninfoOption* option = defaults.get(); option && option->keyword; ++option) {
            if (keyword == QLatin1String(option->keyword))
                return true;
        }
    } catch (const EngineError&) {
        // Without the client library a word that may be one of its keywords
        // is taken for one: opening the server then says what is missing.
        return !keyword.isEmpty() && std::all_of(keyword.cbegin(), keyword.cend(), [](QChar c) {
            return (c >= u'a' && c <= u'z') || c == u'_';
        });
    }
    return false;
}

std::optional<bool> CatalogueDb::connectionHoldsPassword(const QString& text, QString* reason) {
    const Conninfo options = parseConnection(text, reason);
    if (!options)
        return std::nullopt;
    for (const PQconninfoOption* option = options.get(); option->keyword; ++option) {
        if (option->val && qstrcmp(option->keyword, "password") == 0)
            return true;
    }
    return false;
}

QString CatalogueDb::configuredServer() {
    const QString value =
        RegistryAccess::ReadRegValue(RegistryAccess::HKEY_LOCAL_MACHINE, kSettingKey, kSettingName);
    return value == RegistryAccess::kNotFound ? QString() : value.trimmed();
}

void CatalogueDb::setConfiguredServer(const QString& connectionText) {
    RegistryAccess::WriteRegValue(RegistryAccess::HKEY_LOCAL_MACHINE, kSettingKey, kSettingName,
                                  RegistryAccess::REG_SZ, connectionText.trimmed());
}

QString CatalogueDb::catalogueLocation() {
    const QString server = configuredServer();
    return server.isEmpty() ? catalogueFile() : server;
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
        const QString location = catalogueLocation();
        const bool server = isServerLocation(location);
        QSqlDatabase db =
            QSqlDatabase::addDatabase(server ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"), name);
        try {
            if (server)
                openServer(db, location);
            else
                openExisting(db, location);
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
