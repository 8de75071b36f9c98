#include "catalogue/core/RowCursor.h"

#include "catalogue/core/CatalogueEngine.h"
#include "catalogue/core/EngineError.h"
#include "catalogue/core/ServerStatement.h"
#include "catalogue/core/SqliteAccess.h"
#include "catalogue/core/SqliteStatement.h"

#include <sqlite3.h>

namespace {

/// The statement that returns the rows in the recordset's order: the table's
/// own order, or the column's in the order a person expects with no value
/// first and ties in table order, as the recordset sorts them.
QString orderedText(CatalogueQuery query, const CatalogueEngine& engine) {
    const QString column = query.orderBy;
    query.orderBy.clear();
    if (!column.isEmpty())
        return query.text() + QStringLiteral(" ORDER BY ") + engine.humanOrder(column) +
               QStringLiteral(", ") + engine.keyColumn();
    if (engine.kind() == CatalogueEngine::Kind::Server)
        return query.text() + QStringLiteral(" ORDER BY ") + engine.keyColumn();
    return query.text();
}

} // namespace

RowCursor::RowCursor(const QSqlDatabase& db, const CatalogueQuery& query)
    : m_columns(int(query.columns.size())) {
    start(db, orderedText(query, CatalogueEngine::of(db)), query.bindings);
}

RowCursor::RowCursor(const QSqlDatabase& db, const QString& statement, const QVariantList& values) {
    start(db, statement, values);
    if (m_file)
        m_columns = sqlite3_column_count(m_file->get());
}

RowCursor::~RowCursor() = default;

void RowCursor::start(const QSqlDatabase& db, const QString& statement, const QVariantList& values) {
    if (CatalogueEngine::of(db).kind() == CatalogueEngine::Kind::Server) {
        m_server = std::make_unique<ServerStatement>(db, statement, values);
        return;
    }
    m_db = sqliteHandle(db);
    m_file = std::make_unique<SqliteStatement>(m_db, statement);
    m_file->bind(values);
}

bool RowCursor::next() {
    if (m_server) {
        const bool row = m_server->next();
        if (row && m_columns == 0)
            m_columns = m_server->columnCount();
        return row;
    }
    const int rc = sqlite3_step(m_file->get());
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        throw EngineError(engineFailure(m_db));
    return false;
}

std::optional<QByteArrayView> RowCursor::value(int column) const {
    if (m_server)
        return m_server->value(column);
    sqlite3_stmt* statement = m_file->get();
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    // No text is either no value or an empty one.
    if (!text)
        return sqlite3_column_type(statement, column) == SQLITE_NULL ? std::nullopt
                                                                     : std::optional(QByteArrayView());
    return QByteArrayView(text, sqlite3_column_bytes(statement, column));
}

QString RowCursor::text(int column) const {
    if (m_server) {
        const std::optional<QByteArrayView> bytes = m_server->value(column);
        if (!bytes)
            return {};
        return bytes->isEmpty() ? QStringLiteral("") : QString::fromUtf8(*bytes);
    }
    sqlite3_stmt* statement = m_file->get();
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
