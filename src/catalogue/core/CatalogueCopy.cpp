#include "catalogue/core/CatalogueCopy.h"

#include "catalogue/core/CatalogueDb.h"
#include "catalogue/core/SqliteAccess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryFile>
#include <cstdio>
#include <memory>
#include <sqlite3.h>

namespace CatalogueCopy {

namespace {

const QStringList kColumns = {QStringLiteral("fldVolum"),  QStringLiteral("fldPath"),
                              QStringLiteral("fldArtist"), QStringLiteral("fldSong"),
                              QStringLiteral("fldAlbum"),  QStringLiteral("fldYear"),
                              QStringLiteral("fldComment")};

void setReason(QString* reason, const QString& text) {
    if (reason)
        *reason = text;
}

/// An engine connection that closes itself.
class Connection {
public:
    Connection(const QString& path, int flags) {
        m_rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, flags, nullptr);
        if (m_db)
            sqlite3_busy_timeout(m_db, CatalogueDb::busyTimeoutMs());
    }
    ~Connection() { sqlite3_close(m_db); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    bool ok() const { return m_rc == SQLITE_OK; }
    sqlite3* get() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
    int m_rc = SQLITE_ERROR;
};

/// Whether the file begins as every SQLite 3 file does.
bool hasSqliteHeader(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(16) == QByteArray("SQLite format 3", 16);
}

} // namespace

std::optional<QString> problemOf(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir())
        return QStringLiteral("it is a folder");
    if (!info.isFile())
        return QStringLiteral("there is no such file");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("it cannot be read (%1)").arg(file.errorString());
    if (file.size() == 0)
        return QStringLiteral("it is empty");
    file.close();
    if (!hasSqliteHeader(path))
        return QStringLiteral("it is not an SQLite database file");
    const Connection db(path, SQLITE_OPEN_READONLY);
    if (!db.ok())
        return QStringLiteral("it cannot be opened (%1)").arg(engineFailure(db.get()));
    sqlite3_stmt* columns = nullptr;
    if (sqlite3_prepare_v2(db.get(), "SELECT name FROM pragma_table_info('MP3')", -1, &columns, nullptr) !=
        SQLITE_OK)
        return QStringLiteral("it cannot be read (%1)").arg(engineFailure(db.get()));
    QStringList found;
    int rc;
    while ((rc = sqlite3_step(columns)) == SQLITE_ROW)
        found << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(columns, 0)));
    sqlite3_finalize(columns);
    if (rc != SQLITE_DONE)
        return QStringLiteral("it cannot be read (%1)").arg(engineFailure(db.get()));
    if (found.isEmpty())
        return QStringLiteral("it has no table MP3");
    QStringList missing;
    for (const QString& column : kColumns) {
        if (!found.contains(column, Qt::CaseInsensitive))
            missing << column;
    }
    if (!missing.isEmpty())
        return QStringLiteral("its table MP3 lacks the %1 %2")
            .arg(missing.size() == 1 ? QStringLiteral("column") : QStringLiteral("columns"),
                 missing.join(QStringLiteral(", ")));
    return std::nullopt;
}

bool backup(const QString& from, const QString& to, QString* reason, bool* notSqlite) {
    if (notSqlite)
        *notSqlite = false;
    if (!QFileInfo(from).isFile()) {
        setReason(reason, QStringLiteral("%1: there is no such file").arg(from));
        return false;
    }
    if (!hasSqliteHeader(from)) {
        if (notSqlite)
            *notSqlite = true;
        setReason(reason, QStringLiteral("%1: it is not an SQLite database file").arg(from));
        return false;
    }
    // Read-write where it may, so that a journal left by a crash is rolled
    // back before the copy is taken.
    auto source = std::make_unique<Connection>(from, SQLITE_OPEN_READWRITE);
    if (!source->ok())
        source = std::make_unique<Connection>(from, SQLITE_OPEN_READONLY);
    if (!source->ok()) {
        setReason(reason, engineFailure(source->get()));
        return false;
    }

    QTemporaryFile staged(QFileInfo(to).absolutePath() + QLatin1Char('/') + QFileInfo(to).fileName() +
                          QStringLiteral(".XXXXXX"));
    if (!staged.open()) {
        setReason(reason, staged.errorString());
        return false;
    }
    staged.close();
    {
        Connection copy(staged.fileName(), SQLITE_OPEN_READWRITE);
        if (!copy.ok()) {
            setReason(reason, engineFailure(copy.get()));
            return false;
        }
        sqlite3_backup* step = sqlite3_backup_init(copy.get(), "main", source->get(), "main");
        if (!step) {
            setReason(reason, engineFailure(copy.get()));
            return false;
        }
        const int rc = sqlite3_backup_step(step, -1);
        sqlite3_backup_finish(step);
        if (rc != SQLITE_DONE) {
            setReason(reason, engineFailure(rc, QString::fromUtf8(sqlite3_errstr(rc))));
            return false;
        }
    }
    QFile::setPermissions(staged.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // rename() replaces an existing file in one step, as a restore relies on.
    if (std::rename(QFile::encodeName(staged.fileName()).constData(), QFile::encodeName(to).constData()) !=
        0) {
        setReason(reason, QStringLiteral("%1 cannot be written").arg(to));
        return false;
    }
    staged.setAutoRemove(false);
    return true;
}

} // namespace CatalogueCopy
