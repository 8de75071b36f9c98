#include "catalogue/core/RowCursor.h"

#include "catalogue/core/EngineError.h"
#include "catalogue/core/SqliteAccess.h"

#include <sqlite3.h>

namespace {

/// The statement that returns the rows in the recordset's order: the table's
/// own order, or the column's bytes with no value first and ties in table
/// order, as the recordset sorts them.
QString orderedText(CatalogueQuery query) {
    if (!query.orderBy.isEmpty())
        query.orderBy = QStringLiteral("CAST(%1 AS BLOB), rowid").arg(query.orderBy);
    return query.text();
}

} // namespace

RowCursor::RowCursor(const QSqlDatabase& db, const CatalogueQuery& query)
    : m_db(sqliteHandle(db)), m_statement(m_db, orderedText(query)), m_columns(int(query.columns.size())) {
    m_statement.bind(query.bindings);
}

RowCursor::RowCursor(const QSqlDatabase& db, const QString& statement)
    : m_db(sqliteHandle(db)), m_statement(m_db, statement), m_columns(sqlite3_column_count(m_statement.get())) {}

bool RowCursor::next() {
    const int rc = sqlite3_step(m_statement.get());
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        throw EngineError(engineFailure(m_db));
    return false;
}

std::optional<QByteArrayView> RowCursor::value(int column) const {
    sqlite3_stmt* statement = m_statement.get();
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    // No text is either no value or an empty one.
    if (!text)
        return sqlite3_column_type(statement, column) == SQLITE_NULL ? std::nullopt
                                                                     : std::optional(QByteArrayView());
    return QByteArrayView(text, sqlite3_column_bytes(statement, column));
}

QString RowCursor::text(int column) const {
    sqlite3_stmt* statement = m_statement.get();
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return QString::number(sqlite3_column_int64(statement, column));
    case SQLITE_BLOB:
        return QString::fromUtf8(static_cast<const char*>(sqlite3_column_blob(statement, column)),
                                 sqlite3_column_bytes(statement, column));
    default:
        // The engine's own reading of the text, as the driver asks for it.
        return QString(static_cast<const QChar*>(sqlite3_column_text16(statement, column)),
                       sqlite3_column_bytes16(statement, column) / qsizetype(sizeof(QChar)));
    }
}
