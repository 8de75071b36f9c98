#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <optional>
#include <vector>

struct pg_conn;
struct pg_result;

/// A statement run on the libpq connection under a Qt QPSQL connection, its
/// values passed to the server as parameters (never as statement text), one
/// "?" placeholder each. The rows come one at a time (libpq's single-row
/// mode), so a result of any size is read in constant memory. Every refusal
/// throws EngineError with the server's message.
class ServerStatement {
public:
    ServerStatement(const QSqlDatabase& db, const QString& statement, const QVariantList& values = {});
    ~ServerStatement();
    ServerStatement(const ServerStatement&) = delete;
    ServerStatement& operator=(const ServerStatement&) = delete;

    /// Moves to the next row; false after the last.
    bool next();
    int columnCount() const;
    /// The current row's value (UTF-8 text), valid until the next move;
    /// std::nullopt for no value.
    std::optional<QByteArrayView> value(int column) const;
    /// Rows changed by a statement that returns none (after it ran, as
    /// next() returning false tells).
    int changed() const { return m_changed; }

    /// Runs a statement to its end; the rows it changed.
    static int run(const QSqlDatabase& db, const QString& statement, const QVariantList& values = {});

private:
    void drain();

    pg_conn* m_conn;
    pg_result* m_row = nullptr;
    bool m_done = false;
    int m_changed = 0;
};

/// The libpq connection under a Qt QPSQL connection; throws EngineError when
/// the connection is not an open one.
pg_conn* serverHandle(const QSqlDatabase& db);
/// The server's message of a failed connection or statement, on one line.
QString serverFailure(pg_conn* conn);
