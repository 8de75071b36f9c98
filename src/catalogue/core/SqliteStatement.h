#pragma once

#include <QByteArrayView>
#include <QString>
#include <QVariantList>
#include <cstdint>
#include <optional>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

/// A prepared statement on an SQLite handle that finalizes itself. Values are
/// bound in order, one placeholder after the other. Every refusal throws
/// EngineError with the engine's description.
class SqliteStatement {
public:
    SqliteStatement(sqlite3* db, const QString& sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    /// Texts, whole numbers (qlonglong) and bytes (a QByteArray, as a blob);
    /// a null value as NULL.
    void bind(const QVariantList& values);
    void bindText(const QByteArray& text);
    void bindBlob(const QByteArray& bytes);
    /// Runs a statement that returns no rows.
    void run();
    sqlite3_stmt* get() const { return m_statement; }

private:
    void check(int rc) const;

    sqlite3* m_db;
    sqlite3_stmt* m_statement = nullptr;
    int m_bound = 0;
};
