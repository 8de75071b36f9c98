#pragma once

#include <QSqlDatabase>

struct sqlite3;

/// The SQLite handle under a Qt SQL connection; throws EngineError when the
/// connection is not an open SQLite one.
sqlite3* sqliteHandle(const QSqlDatabase& db);

/// Replaces the engine's like(): letter case is ignored beyond ASCII too,
/// "%" matches any run and "_" one character, as before.
void registerCatalogueLike(sqlite3* handle);
