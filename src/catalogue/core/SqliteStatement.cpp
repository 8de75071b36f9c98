#include "catalogue/core/SqliteStatement.h"

#include "catalogue/core/EngineError.h"
#include "catalogue/core/SqliteAccess.h"

#include <sqlite3.h>

SqliteStatement::SqliteStatement(sqlite3* db, const QString& sql) : m_db(db) {
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &m_statement, nullptr) != SQLITE_OK)
        throw EngineError(engineFailure(db));
}

SqliteStatement::~SqliteStatement() {
    sqlite3_finalize(m_statement);
}

void SqliteStatement::bind(const QVariantList& values) {
    for (const QVariant& value : values) {
        if (value.isNull())
            check(sqlite3_bind_null(m_statement, ++m_bound));
        else if (value.typeId() == QMetaType::LongLong)
            check(sqlite3_bind_int64(m_statement, ++m_bound, value.toLongLong()));
        else if (value.typeId() == QMetaType::QByteArray)
            bindBlob(value.toByteArray());
        else
            bindText(value.toString().toUtf8());
    }
}

void SqliteStatement::bindText(const QByteArray& text) {
    check(sqlite3_bind_text(m_statement, ++m_bound, text.constData(), int(text.size()), SQLITE_TRANSIENT));
}

void SqliteStatement::bindBlob(const QByteArray& bytes) {
    ++m_bound;
    if (bytes.isEmpty())
        check(sqlite3_bind_zeroblob(m_statement, m_bound, 0));
    else
        check(
            sqlite3_bind_blob(m_statement, m_bound, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT));
}

void SqliteStatement::run() {
    if (sqlite3_step(m_statement) != SQLITE_DONE)
        throw EngineError(engineFailure(m_db));
}

void SqliteStatement::check(int rc) const {
    if (rc != SQLITE_OK)
        throw EngineError(engineFailure(m_db));
}
