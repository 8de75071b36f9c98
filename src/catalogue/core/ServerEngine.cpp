#include "catalogue/core/CatalogueEngine.h"
#include "catalogue/core/DiskTable.h"
#include "catalogue/core/EngineError.h"
#include "catalogue/core/RowStore.h"
#include "catalogue/core/SearchQuery.h"
#include "catalogue/core/ServerStatement.h"

namespace {

/// A catalogue on a PostgreSQL server: the same table MP3 with an explicit
/// key column, the case-blind pattern match of ILIKE (served by pg_trgm's
/// trigram index), and the server's own transactions and row versions.
class ServerEngine final : public CatalogueEngine {
public:
    Kind kind() const override { return Kind::Server; }
    QString driverName() const override { return QStringLiteral("QPSQL"); }
    QString keyColumn() const override { return QStringLiteral("rowkey"); }
    // ILIKE folds letter case by the database's character type, which a
    // UTF-8 database does beyond ASCII; ESCAPE is left at its default, so
    // patternValue() makes a backslash plain.
    QString patternMatch(const QString& column) const override { return column + QStringLiteral(" ILIKE ?"); }
    // An expression the trigram index does not hold, so the planner never
    // reads the long lists of a trigram that nearly every path has ("mp3").
    QString filterMatch(const QString& column) const override {
        return QStringLiteral("(%1 || '') ILIKE ?").arg(column);
    }
    QVariant patternValue(const QString& pattern) const override {
        QString plain = pattern;
        return plain.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    }
    QString sameValue(const QString& column) const override {
        return column + QStringLiteral(" IS NOT DISTINCT FROM ?");
    }
    QVariant readValue(std::optional<QByteArrayView> bytes) const override {
        if (!bytes)
            return QVariant(QMetaType::fromType<QString>());
        return QString::fromUtf8(*bytes);
    }
    QString byteOrder(const QString& column) const override {
        return column + QStringLiteral(" COLLATE \"C\" NULLS FIRST");
    }
    QString humanOrder(const QString& column) const override {
        return QStringLiteral("%1 COLLATE human NULLS FIRST, %1 COLLATE \"C\"").arg(column);
    }

    void readRows(const QSqlDatabase& db, const CatalogueQuery& query, RowStore& rows) const override {
        // In key order, the table's order.
        ServerStatement statement(db, query.text() + QStringLiteral(" ORDER BY ") + keyColumn(),
                                  query.bindings);
        const int columns = rows.columnCount();
        while (statement.next()) {
            const std::optional<QByteArrayView> key = statement.value(0);
            rows.appendReadRow(key ? key->toLongLong() : RowStore::kNewRow);
            for (int c = 1; c <= columns; ++c)
                rows.appendReadValue(statement.value(c));
        }
    }

    int run(const QSqlDatabase& db, const QString& text, const QVariantList& values) const override {
        return ServerStatement::run(db, text, values);
    }

    qint64 insert(const QSqlDatabase& db, const QString& table, const QStringList& columns,
                  const QVariantList& values) const override {
        QStringList marks;
        for (qsizetype i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        ServerStatement statement(
            db,
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING %4")
                .arg(table, columns.join(QStringLiteral(", ")), marks.join(u','), keyColumn()),
            values);
        qint64 key = RowStore::kNewRow;
        while (statement.next()) {
            if (const std::optional<QByteArrayView> value = statement.value(0))
                key = value->toLongLong();
        }
        return key;
    }

    bool hasTable(const QSqlDatabase& db, const QString& table) const override {
        // Unquoted names are folded to lower case by the server.
        ServerStatement found(db, QStringLiteral("SELECT to_regclass(?) IS NOT NULL"), {table.toLower()});
        bool exists = false;
        while (found.next())
            exists = found.value(0) == QByteArrayView("t");
        return exists;
    }

    void createCatalogue(const QSqlDatabase& db) const override {
        // ILIKE folds letter case by the database's character type: one that
        // folds only ASCII (LC_CTYPE "C") would let "édith" miss "Édith".
        // Such a database is refused before anything is made in it.
        ServerStatement folding(db, QStringLiteral("SELECT lower(?) = ?, current_setting('lc_ctype')"),
                                {QStringLiteral("\u00c9"), QStringLiteral("\u00e9")});
        while (folding.next()) {
            if (folding.value(0) != QByteArrayView("t")) {
                const std::optional<QByteArrayView> ctype = folding.value(1);
                throw EngineError(
                    QStringLiteral("The database's character type (%1) folds letter case in ASCII only, so "
                                   "searches would not match \u00e9 with \u00c9. Make the database with a "
                                   "UTF-8 character type (createdb --encoding=UTF8 --template=template0 "
                                   "--lc-ctype=C.UTF-8 --lc-collate=C.UTF-8).")
                        .arg(ctype ? QString::fromUtf8(*ctype) : QString()));
            }
        }
        ServerStatement::run(db, QStringLiteral("BEGIN"));
        try {
            // The trigram index needs the pg_trgm extension; a database owner
            // may add it. Without it searches give the same rows, found by
            // reading every row.
            const bool trigrams = ensureTrigrams(db);
            ServerStatement::run(db, QStringLiteral("CREATE TABLE MP3 (rowkey bigint GENERATED ALWAYS AS "
                                                    "IDENTITY PRIMARY KEY, fldVolum text, fldPath text, "
                                                    "fldArtist text, fldSong text, fldAlbum text, "
                                                    "fldYear text, fldComment text)"));
            // The side table of disks, as DiskTable makes it on a file.
            DiskTable::create(db);
            // The order a person expects names in, for the reports: letter
            // case and accents do not count (ICU's first strength).
            ServerStatement::run(db, QStringLiteral("CREATE COLLATION IF NOT EXISTS human (provider = icu, "
                                                    "locale = 'und-u-ks-level1', deterministic = false)"));
            if (trigrams)
                ServerStatement::run(
                    db, QStringLiteral("CREATE INDEX MP3Trigrams ON MP3 USING gin (fldVolum gin_trgm_ops, "
                                       "fldPath gin_trgm_ops, fldArtist gin_trgm_ops, fldSong gin_trgm_ops, "
                                       "fldAlbum gin_trgm_ops, fldYear gin_trgm_ops, fldComment "
                                       "gin_trgm_ops)"));
            // An OR search asks each empty field for the marker, a pattern too
            // short for trigrams: this index of the (few) rows holding it in
            // any column answers those arms, which would otherwise read every row.
            QStringList marked;
            for (const char* column :
                 {"fldVolum", "fldPath", "fldArtist", "fldSong", "fldAlbum", "fldYear", "fldComment"})
                marked << QStringLiteral("%1 ILIKE '%%2%'").arg(QLatin1String(column), kEmptyFieldMarker);
            ServerStatement::run(db, QStringLiteral("CREATE INDEX MP3Marked ON MP3 (rowkey) WHERE ") +
                                         marked.join(QStringLiteral(" OR ")));
            ServerStatement::run(db, QStringLiteral("COMMIT"));
        } catch (...) {
            ServerStatement::run(db, QStringLiteral("ROLLBACK"));
            throw;
        }
    }

private:
    static bool ensureTrigrams(const QSqlDatabase& db) {
        ServerStatement::run(db, QStringLiteral("SAVEPOINT trigrams"));
        try {
            ServerStatement::run(db, QStringLiteral("CREATE EXTENSION IF NOT EXISTS pg_trgm"));
            ServerStatement::run(db, QStringLiteral("RELEASE SAVEPOINT trigrams"));
            return true;
        } catch (const EngineError&) {
            ServerStatement::run(db, QStringLiteral("ROLLBACK TO SAVEPOINT trigrams"));
            return false;
        }
    }
};

} // namespace

const CatalogueEngine& CatalogueEngine::server() {
    static const ServerEngine engine;
    return engine;
}
