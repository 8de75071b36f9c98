#include "catalogue/core/CatalogueEngine.h"
#include "catalogue/core/EngineError.h"
#include "catalogue/core/RowStore.h"
#include "catalogue/core/SearchIndex.h"
#include "catalogue/core/SqliteAccess.h"
#include "catalogue/core/SqliteStatement.h"
#include "catalogue/core/TrigramIndex.h"

#include <sqlite3.h>

namespace {

/// The catalogue file: SQLite through the handle under Qt's QSQLITE
/// connection, whose own conversions would cost more than the engine.
class FileEngine final : public CatalogueEngine {
public:
    Kind kind() const override { return Kind::File; }
    QString driverName() const override { return QStringLiteral("QSQLITE"); }
    QString keyColumn() const override { return QStringLiteral("rowid"); }
    // like() is the program's own on every connection (registerCatalogueLike).
    QString patternMatch(const QString& column) const override { return column + QStringLiteral(" LIKE ?"); }
    // Bytes, so that a value that is no valid UTF-8 still matches itself.
    QString sameValue(const QString& column) const override {
        return QStringLiteral("CAST(%1 AS BLOB) IS ?").arg(column);
    }
    QVariant readValue(std::optional<QByteArrayView> bytes) const override {
        if (!bytes)
            return QVariant(QMetaType::fromType<QByteArray>());
        return bytes->toByteArray();
    }
    QString byteOrder(const QString& column) const override {
        return QStringLiteral("CAST(%1 AS BLOB)").arg(column);
    }

    QString humanOrder(const QString& column) const override {
        return column + QStringLiteral(" COLLATE human");
    }

    void readRows(const QSqlDatabase& db, const CatalogueQuery& query, RowStore& rows) const override {
        sqlite3* handle = sqliteHandle(db);
        SqliteStatement statement(handle, query.text());
        statement.bind(query.bindings);
        if (rows.readAll(statement.get()) != SQLITE_DONE)
            throw EngineError(engineFailure(handle));
    }

    int run(const QSqlDatabase& db, const QString& text, const QVariantList& values) const override {
        sqlite3* handle = sqliteHandle(db);
        SqliteStatement statement(handle, text);
        statement.bind(values);
        statement.run();
        return sqlite3_changes(handle);
    }

    qint64 insert(const QSqlDatabase& db, const QString& table, const QStringList& columns,
                  const QVariantList& values) const override {
        QStringList marks;
        for (qsizetype i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        run(db,
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                .arg(table, columns.join(QStringLiteral(", ")), marks.join(u',')),
            values);
        return sqlite3_last_insert_rowid(sqliteHandle(db));
    }

    std::optional<qint64> changeMark(const QSqlDatabase& db) const override {
        // Another connection's commit moves data_version, this one's own
        // writes move total_changes; together they name the table's state.
        sqlite3* handle = sqliteHandle(db);
        SqliteStatement version(handle, QStringLiteral("PRAGMA data_version"));
        if (sqlite3_step(version.get()) != SQLITE_ROW)
            return std::nullopt;
        return (sqlite3_column_int64(version.get(), 0) << 40) ^ sqlite3_total_changes64(handle);
    }

    std::unique_ptr<SearchIndex> searchIndex(const QSqlDatabase& db) const override {
        return TrigramIndex::open(db);
    }

    QString damage(const QSqlDatabase& db) const override {
        sqlite3* handle = sqliteHandle(db);
        SqliteStatement check(handle, QStringLiteral("PRAGMA quick_check(3)"));
        QStringList problems;
        int rc;
        while ((rc = sqlite3_step(check.get())) == SQLITE_ROW)
            problems << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0)));
        if (rc != SQLITE_DONE)
            problems = {engineFailure(handle)};
        if (problems == QStringList{QStringLiteral("ok")})
            return {};
        return QStringLiteral("The catalogue is damaged (%1).").arg(problems.join(QStringLiteral("; ")));
    }

    bool hasTable(const QSqlDatabase& db, const QString& table) const override {
        SqliteStatement found(sqliteHandle(db), QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = "
                                                               "'table' AND name = ? COLLATE NOCASE"));
        found.bind({table});
        return sqlite3_step(found.get()) == SQLITE_ROW;
    }

    void createCatalogue(const QSqlDatabase&) const override {
        // A catalogue file is made from the shipped template, never here.
        throw EngineError(QStringLiteral("A catalogue file is made from the template."));
    }
};

} // namespace

const CatalogueEngine& CatalogueEngine::file() {
    static const FileEngine engine;
    return engine;
}

const CatalogueEngine& CatalogueEngine::of(const QSqlDatabase& db) {
    return db.driverName() == server().driverName() ? server() : file();
}

std::unique_ptr<SearchIndex> CatalogueEngine::searchIndex(const QSqlDatabase&) const {
    return nullptr;
}
