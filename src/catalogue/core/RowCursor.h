#pragma once

#include "catalogue/core/CatalogueQuery.h"

#include <QByteArrayView>
#include <QSqlDatabase>
#include <QString>
#include <memory>
#include <optional>

class SqliteStatement;
class ServerStatement;
struct sqlite3;

/// The rows of a catalogue query read one at a time, in the order a
/// Recordset over the same query holds them, and none of them kept: output
/// of a result of any size in constant memory, the first row at once. Works
/// on either engine of the catalogue.
class RowCursor {
public:
    /// Runs the query on the connection; throws EngineError when it fails.
    RowCursor(const QSqlDatabase& db, const CatalogueQuery& query);
    /// Runs a statement of the program's own, with its values bound.
    RowCursor(const QSqlDatabase& db, const QString& statement, const QVariantList& values = {});
    ~RowCursor();

    /// Moves to the next row; false after the last. Throws EngineError when
    /// the engine fails on the way.
    bool next();

    int columnCount() const { return m_columns; }
    /// The current row's value as the engine stores it (UTF-8 text), valid
    /// until the next move; std::nullopt for no value.
    std::optional<QByteArrayView> value(int column) const;
    /// The current row's value as a text, the way Qt's SQL drivers read it;
    /// a null text for no value.
    QString text(int column) const;

private:
    void start(const QSqlDatabase& db, const QString& statement, const QVariantList& values);

    sqlite3* m_db = nullptr;
    std::unique_ptr<SqliteStatement> m_file;
    std::unique_ptr<ServerStatement> m_server;
    int m_columns = 0;
};
