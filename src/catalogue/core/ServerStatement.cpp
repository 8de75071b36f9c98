#include "catalogue/core/ServerStatement.h"

#include "catalogue/core/EngineError.h"
#include "catalogue/core/LibPq.h"

#include <QSqlDriver>
#include <QVariant>

namespace {

/// "?" placeholders as the server numbers them ("$1", "$2", ...). The
/// program's statements hold no "?" inside a quoted text.
QByteArray numbered(const QString& statement) {
    const QByteArray text = statement.toUtf8();
    QByteArray out;
    out.reserve(text.size() + 16);
    int n = 0;
    for (const char c : text) {
        if (c == '?')
            out += '$' + QByteArray::number(++n);
        else
            out += c;
    }
    return out;
}

QString resultFailure(pg_result* result, pg_conn* conn) {
    const char* primary = LibPq::get().resultErrorField(result, PG_DIAG_MESSAGE_PRIMARY);
    if (primary && *primary)
        return QString::fromUtf8(primary);
    return serverFailure(conn);
}

} // namespace

pg_conn* serverHandle(const QSqlDatabase& db) {
    if (!db.isOpen() || !db.driver())
        throw EngineError(QStringLiteral("The connection cannot be used to perform this operation. It is "
                                         "either closed or invalid in this context."));
    const QVariant handle = db.driver()->handle();
    // Qt names the type by its struct (pg_conn*), older versions by PGconn*.
    if (!handle.isValid() ||
        (qstrcmp(handle.typeName(), "pg_conn*") != 0 && qstrcmp(handle.typeName(), "PGconn*") != 0))
        throw EngineError(QStringLiteral("The catalogue connection is not a PostgreSQL connection."));
    auto* conn = *static_cast<pg_conn* const*>(handle.data());
    if (!conn || LibPq::get().status(conn) != CONNECTION_OK)
        throw EngineError(conn ? serverFailure(conn)
                               : QStringLiteral("The connection to the catalogue server is closed."));
    return conn;
}

QString serverFailure(pg_conn* conn) {
    QString text = QString::fromUtf8(LibPq::get().errorMessage(conn)).trimmed();
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text.isEmpty() ? QStringLiteral("The catalogue server refused the operation.") : text;
}

ServerStatement::ServerStatement(const QSqlDatabase& db, const QString& statement, const QVariantList& values)
    : m_conn(serverHandle(db)) {
    std::vector<QByteArray> texts;
    texts.reserve(size_t(values.size()));
    std::vector<const char*> pointers;
    for (const QVariant& value : values) {
        if (value.isNull()) {
            texts.emplace_back();
            pointers.push_back(nullptr);
        } else {
            texts.push_back(value.toString().toUtf8());
            pointers.push_back(texts.back().constData());
        }
    }
    const QByteArray text = numbered(statement);
    if (!LibPq::get().sendQueryParams(m_conn, text.constData(), int(pointers.size()), nullptr,
                                      pointers.data(), nullptr, nullptr, 0))
        throw EngineError(serverFailure(m_conn));
    LibPq::get().setSingleRowMode(m_conn);
}

ServerStatement::~ServerStatement() {
    LibPq::get().clear(m_row);
    if (!m_done) {
        // Leaving early: the rest of the rows are not wanted.
        if (PGcancel* cancel = LibPq::get().getCancel(m_conn)) {
            char reason[256];
            LibPq::get().cancel(cancel, reason, sizeof reason);
            LibPq::get().freeCancel(cancel);
        }
        drain();
    }
}

void ServerStatement::drain() {
    while (pg_result* rest = LibPq::get().getResult(m_conn))
        LibPq::get().clear(rest);
    m_done = true;
}

bool ServerStatement::next() {
    LibPq::get().clear(m_row);
    m_row = nullptr;
    if (m_done)
        return false;
    pg_result* result = LibPq::get().getResult(m_conn);
    if (!result) {
        m_done = true;
        return false;
    }
    switch (LibPq::get().resultStatus(result)) {
    case PGRES_SINGLE_TUPLE:
        m_row = result;
        return true;
    case PGRES_TUPLES_OK:
    case PGRES_COMMAND_OK:
        m_changed = QByteArray(LibPq::get().cmdTuples(result)).toInt();
        LibPq::get().clear(result);
        drain();
        return false;
    default: {
        const QString failure = resultFailure(result, m_conn);
        LibPq::get().clear(result);
        drain();
        throw EngineError(failure);
    }
    }
}

int ServerStatement::columnCount() const {
    return m_row ? LibPq::get().nfields(m_row) : 0;
}

std::optional<QByteArrayView> ServerStatement::value(int column) const {
    if (!m_row || LibPq::get().getisnull(m_row, 0, column))
        return std::nullopt;
    return QByteArrayView(LibPq::get().getvalue(m_row, 0, column), LibPq::get().getlength(m_row, 0, column));
}

int ServerStatement::run(const QSqlDatabase& db, const QString& statement, const QVariantList& values) {
    ServerStatement running(db, statement, values);
    while (running.next()) {
    }
    return running.changed();
}
