#pragma once

#include "catalogue/core/CatalogueQuery.h"

#include <QByteArrayView>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

class RowStore;
class SearchIndex;

/// What differs between the catalogue's two engines, the SQLite file and the
/// PostgreSQL server, behind one interface: the recordset, the query builder,
/// the cursor of the commands and reports and the scan insert are written once
/// over it. Every statement text it gives holds "?" placeholders only.
class CatalogueEngine {
public:
    enum class Kind { File, Server };

    virtual ~CatalogueEngine() = default;

    /// The engine of an open connection (its Qt driver decides).
    static const CatalogueEngine& of(const QSqlDatabase& db);
    static const CatalogueEngine& file();
    static const CatalogueEngine& server();

    virtual Kind kind() const = 0;
    /// The Qt SQL driver that reaches the engine.
    virtual QString driverName() const = 0;

    /// The hidden column that is each row's identity in table MP3: SQLite's
    /// rowid on a file, an explicit key column on the server.
    virtual QString keyColumn() const = 0;

    /// "column matches the pattern bound to ?", ignoring letter case beyond
    /// ASCII too, "%" any run and "_" one character, no escape character.
    virtual QString patternMatch(const QString& column) const = 0;
    /// patternMatch() for a condition that nearly every row meets (the file
    /// type in the path): tested on the rows the other conditions leave rather
    /// than through an index, where reading the index would cost more.
    virtual QString filterMatch(const QString& column) const { return patternMatch(column); }
    /// The value bound for a pattern of patternMatch().
    virtual QVariant patternValue(const QString& pattern) const { return pattern; }

    /// "column holds exactly the value bound to ?" (no value matching no value).
    virtual QString sameValue(const QString& column) const = 0;
    /// The value bound for sameValue(): the bytes read from the column.
    virtual QVariant readValue(std::optional<QByteArrayView> bytes) const = 0;

    /// An ordering term: the column's UTF-8 bytes, no value first.
    virtual QString byteOrder(const QString& column) const = 0;

    /// An ordering term: the order a person expects names in (HumanOrder:
    /// letter case and accents ignored, bytes breaking ties), no value first.
    virtual QString humanOrder(const QString& column) const = 0;

    /// Reads every row of a query whose first column is the key into the
    /// store, in key order (the query has no ordering of its own).
    virtual void readRows(const QSqlDatabase& db, const CatalogueQuery& query, RowStore& rows) const = 0;
    /// Runs a statement with its values; the number of rows it changed.
    virtual int run(const QSqlDatabase& db, const QString& statement, const QVariantList& values) const = 0;
    /// Inserts one row and returns its key.
    virtual qint64 insert(const QSqlDatabase& db, const QString& table, const QStringList& columns,
                          const QVariantList& values) const = 0;

    /// A mark of what the table holds as this connection sees it: the same
    /// mark later means nobody changed it in between. std::nullopt when the
    /// engine cannot tell (others may have changed it).
    virtual std::optional<qint64> changeMark(const QSqlDatabase& db) const {
        Q_UNUSED(db);
        return std::nullopt;
    }

    /// The catalogue's search index, when the engine keeps one of its own
    /// that narrows searches (the server's planner uses its trigram index by
    /// itself and needs none).
    virtual std::unique_ptr<SearchIndex> searchIndex(const QSqlDatabase& db) const;

    /// What keeps the catalogue from taking a commit (a damaged file);
    /// empty when it is sound.
    virtual QString damage(const QSqlDatabase& db) const {
        Q_UNUSED(db);
        return {};
    }

    /// Whether a table ("MP3", "Disk") exists on the connection.
    virtual bool hasTable(const QSqlDatabase& db, const QString& table) const = 0;
    /// Makes the catalogue's tables and indexes on an empty database.
    virtual void createCatalogue(const QSqlDatabase& db) const = 0;
};
