#pragma once

#include <QSqlDatabase>
#include <QString>

struct sqlite3;

/// The SQLite handle under a Qt SQL connection; throws EngineError when the
/// connection is not an open SQLite one.
sqlite3* sqliteHandle(const QSqlDatabase& db);

/// The engine's description of the last failure on the handle. A catalogue
/// that another program holds locked (after the busy timeout has run out) is
/// named as such, since "database is locked" alone does not say by whom.
QString engineFailure(sqlite3* handle);

/// The same for a result code and the engine's text of it.
QString engineFailure(int resultCode, const QString& text);

/// Replaces the engine's like(): letter case is ignored beyond ASCII too,
/// "%" matches any run and "_" one character, as before.
void registerCatalogueLike(sqlite3* handle);
