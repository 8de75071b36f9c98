#include "catalogue/core/SqliteAccess.h"

#include "catalogue/core/EngineError.h"
#include "catalogue/core/LikePattern.h"

#include <QSqlDriver>
#include <QVariant>
#include <sqlite3.h>

namespace {

void deletePattern(void* pattern) {
    delete static_cast<LikePattern*>(pattern);
}

/// like(pattern, text): SQL's "text LIKE pattern". The compiled pattern is
/// kept with the statement while the argument stays the same (a bound value).
void likeFunction(sqlite3_context* context, int, sqlite3_value** arguments) {
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL || sqlite3_value_type(arguments[1]) == SQLITE_NULL)
        return; // NULL, as the engine's own LIKE
    auto* pattern = static_cast<LikePattern*>(sqlite3_get_auxdata(context, 0));
    if (!pattern) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
        pattern = new LikePattern(QByteArrayView(text, sqlite3_value_bytes(arguments[0])), "%", '_');
        sqlite3_set_auxdata(context, 0, pattern, deletePattern);
        // SQLite may have dropped it at once; then fetch it again next row.
        pattern = static_cast<LikePattern*>(sqlite3_get_auxdata(context, 0));
        if (!pattern) {
            const LikePattern once(QByteArrayView(text, sqlite3_value_bytes(arguments[0])), "%", '_');
            const auto* value = reinterpret_cast<const char*>(sqlite3_value_text(arguments[1]));
            sqlite3_result_int(context, once.matches(value, size_t(sqlite3_value_bytes(arguments[1]))));
            return;
        }
    }
    const auto* value = reinterpret_cast<const char*>(sqlite3_value_text(arguments[1]));
    sqlite3_result_int(context, pattern->matches(value, size_t(sqlite3_value_bytes(arguments[1]))));
}

} // namespace

sqlite3* sqliteHandle(const QSqlDatabase& db) {
    if (!db.isOpen() || !db.driver())
        throw EngineError(QStringLiteral("The connection cannot be used to perform this operation. It is "
                                         "either closed or invalid in this context."));
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        throw EngineError(QStringLiteral("The catalogue connection is not an SQLite connection."));
    auto* result = *static_cast<sqlite3* const*>(handle.data());
    if (!result)
        throw EngineError(QStringLiteral("The connection cannot be used to perform this operation. It is "
                                         "either closed or invalid in this context."));
    return result;
}

QString engineFailure(int resultCode, const QString& text) {
    const int primary = resultCode & 0xff;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        return QStringLiteral("The catalogue is in use by another program (%1)").arg(text);
    return text;
}

QString engineFailure(sqlite3* handle) {
    return engineFailure(sqlite3_extended_errcode(handle), QString::fromUtf8(sqlite3_errmsg(handle)));
}

void registerCatalogueLike(sqlite3* handle) {
    sqlite3_create_function_v2(handle, "like", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                               nullptr, likeFunction, nullptr, nullptr, nullptr);
}
