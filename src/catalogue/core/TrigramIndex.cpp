#include "catalogue/core/TrigramIndex.h"

#include "catalogue/core/CatalogueQuery.h"
#include "catalogue/core/EngineError.h"
#include "catalogue/core/SearchIndexSchema.h"
#include "catalogue/core/SqliteAccess.h"
#include "catalogue/core/TrigramFolding.h"
#include "catalogue/core/TrigramQuery.h"

#include <QSqlError>
#include <QSqlQuery>
#include <limits>
#include <map>
#include <memory>
#include <vector>

namespace {

/// Rows put into the index between two reports of progress.
constexpr qint64 kBuildStep = 20000;

QString failureOf(const QSqlQuery& query) {
    const QSqlError error = query.lastError();
    return error.databaseText().isEmpty() ? error.text() : error.databaseText();
}

void run(QSqlQuery& query, const QString& statement) {
    if (!query.exec(statement))
        throw EngineError(failureOf(query));
}

qint64 single(QSqlQuery& query) {
    if (!query.exec())
        throw EngineError(failureOf(query));
    return query.next() ? query.value(0).toLongLong() : 0;
}

/// A write transaction taken at once, so that a second program building the
/// index too waits for this one and then finds the index made. Rolled back
/// unless committed.
class WriteTransaction {
public:
    explicit WriteTransaction(const QSqlDatabase& db) : m_db(db) {
        QSqlQuery begin(db);
        if (!begin.exec(QStringLiteral("BEGIN IMMEDIATE")))
            throw EngineError(engineFailure(sqliteHandle(db)));
    }
    ~WriteTransaction() {
        if (!m_done)
            QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK"));
    }
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;

    void commit() {
        QSqlQuery query(m_db);
        run(query, QStringLiteral("COMMIT"));
        m_done = true;
    }

private:
    QSqlDatabase m_db;
    bool m_done = false;
};

/// Runs statements over the keys of a table in steps (the keys after the
/// first "?" and up to the second), reporting the keys done after each step.
/// False when the progress asked to stop.
bool inSteps(const QSqlDatabase& db, const QString& table, const QString& key, const QStringList& statements,
             const TrigramIndex::Progress& progress) {
    QSqlQuery query(db);
    run(query, QStringLiteral("SELECT count(*) FROM %1").arg(table));
    const qint64 total = query.next() ? query.value(0).toLongLong() : 0;
    QSqlQuery stepEnd(db);
    stepEnd.prepare(QStringLiteral("SELECT max(%1), count(*) FROM (SELECT %1 FROM %2 WHERE %1 > ? "
                                   "ORDER BY %1 LIMIT %3)")
                        .arg(key, table)
                        .arg(kBuildStep));
    std::vector<std::unique_ptr<QSqlQuery>> steps;
    for (const QString& statement : statements) {
        steps.push_back(std::make_unique<QSqlQuery>(db));
        steps.back()->prepare(statement);
    }
    qint64 done = 0;
    qint64 after = std::numeric_limits<qint64>::min();
    if (progress && !progress(done, total))
        return false;
    while (true) {
        stepEnd.addBindValue(after);
        if (!stepEnd.exec())
            throw EngineError(failureOf(stepEnd));
        if (!stepEnd.next() || stepEnd.value(0).isNull())
            return true;
        const qint64 last = stepEnd.value(0).toLongLong();
        for (const auto& step : steps) {
            step->addBindValue(after);
            step->addBindValue(last);
            if (!step->exec())
                throw EngineError(failureOf(*step));
        }
        done = std::min(total, done + stepEnd.value(1).toLongLong());
        after = last;
        if (progress && !progress(done, total))
            return false;
    }
}

/// Puts every row of MP3 into the (new, empty) full-text table.
bool fillIndex(const QSqlDatabase& db, const TrigramIndex::Progress& progress) {
    return inSteps(db, QStringLiteral("MP3"), QStringLiteral("rowid"),
                   {QStringLiteral("INSERT INTO MP3Search(rowid, " CANTABOX_INDEX_COLUMNS
                                   ") SELECT rowid, " CANTABOX_INDEX_COLUMNS
                                   " FROM MP3 WHERE rowid > ? AND rowid <= ?")},
                   progress);
}

/// Brings the full-text table up to date with the rows noted as changed:
/// what it holds of them goes (given the values it was made from), what MP3
/// holds now comes in.
bool applyChanges(const QSqlDatabase& db, const TrigramIndex::Progress& progress) {
    const bool finished = inSteps(
        db, QStringLiteral("MP3SearchChanges"), QStringLiteral("changed"),
        {QStringLiteral(
             "INSERT INTO MP3Search(MP3Search, rowid, " CANTABOX_INDEX_COLUMNS ") SELECT 'delete', "
             "changed, " CANTABOX_INDEX_COLUMNS " FROM MP3SearchChanges WHERE indexed AND changed > ? "
             "AND changed <= ?"),
         QStringLiteral("INSERT INTO MP3Search(rowid, " CANTABOX_INDEX_COLUMNS
                        ") SELECT rowid, " CANTABOX_INDEX_COLUMNS
                        " FROM MP3 WHERE rowid IN (SELECT changed FROM MP3SearchChanges "
                        "WHERE changed > ? AND changed <= ?)")},
        progress);
    if (finished) {
        QSqlQuery query(db);
        run(query, QStringLiteral("DELETE FROM MP3SearchChanges"));
    }
    return finished;
}

const QString kNoTrigrams = QStringLiteral("The catalogue engine has no trigram tokenizer.");
const QString kStopped = QStringLiteral("Stopped.");

/// Runs work that may stop (returning false) in one write transaction,
/// committed only when it ran to its end; false with the reason otherwise.
template <class Work> bool inTransaction(const QSqlDatabase& db, QString* reason, Work work) {
    try {
        WriteTransaction transaction(db);
        if (!work()) {
            if (reason)
                *reason = kStopped;
            return false;
        }
        transaction.commit();
        return true;
    } catch (const EngineError& error) {
        if (reason)
            *reason = error.description();
        return false;
    }
}

} // namespace

TrigramIndex::State TrigramIndex::state(const QSqlDatabase& db) {
    // A server catalogue keeps the server's own trigram index.
    if (db.driverName() != QLatin1String("QSQLITE"))
        return State::Unavailable;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE name LIKE 'MP3Search%'")))
        return State::Missing;
    std::map<QString, QString> present;
    while (query.next())
        present[query.value(0).toString()] = query.value(1).toString();
    for (const auto& [name, kind, statement] : kSearchIndexSchema) {
        const auto found = present.find(QString::fromUtf8(name));
        if (found == present.end() || found->second != QString::fromUtf8(statement))
            return TrigramFolding::instance() ? State::Missing : State::Unavailable;
    }
    return State::Ready;
}

bool TrigramIndex::build(const QSqlDatabase& db, const Progress& progress, QString* reason) {
    if (!TrigramFolding::instance()) {
        if (reason)
            *reason = kNoTrigrams;
        return false;
    }
    return inTransaction(db, reason, [&] {
        QSqlQuery query(db);
        // Whatever an earlier version left goes first, the triggers and the
        // index before the tables they name.
        for (const QLatin1String kind :
             {QLatin1String("trigger"), QLatin1String("index"), QLatin1String("table")}) {
            for (const auto& [name, objectKind, statement] : kSearchIndexSchema) {
                if (kind == QLatin1String(objectKind))
                    run(query, QStringLiteral("DROP %1 IF EXISTS %2").arg(kind, QLatin1String(name)));
            }
        }
        for (const auto& [name, kind, statement] : kSearchIndexSchema)
            run(query, QString::fromUtf8(statement));
        return fillIndex(db, progress);
    });
}

bool TrigramIndex::ensure(const QSqlDatabase& db, const Progress& progress, QString* reason) {
    switch (state(db)) {
    case State::Unavailable:
        if (reason)
            *reason = kNoTrigrams;
        return false;
    case State::Missing:
        return build(db, progress, reason);
    case State::Ready:
        break;
    }
    return catchUp(db, progress, reason);
}

bool TrigramIndex::catchUp(const QSqlDatabase& db, const Progress& progress, QString* reason) {
    if (state(db) != State::Ready) {
        if (reason)
            *reason = QStringLiteral("The catalogue has no search index.");
        return false;
    }
    QSqlQuery pending(db);
    if (pending.exec(QStringLiteral("SELECT EXISTS (SELECT 1 FROM MP3SearchChanges)")) && pending.next() &&
        !pending.value(0).toBool())
        return true;
    pending.finish();
    return inTransaction(db, reason, [&] { return applyChanges(db, progress); });
}

std::unique_ptr<TrigramIndex> TrigramIndex::open(const QSqlDatabase& db, qint64 minimumRows) {
    if (db.driverName() != QLatin1String("QSQLITE"))
        return nullptr;
    if (minimumRows > 0) {
        // The highest rowid bounds the number of rows, at the cost of one seek.
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("SELECT max(rowid) FROM MP3")) || !query.next() ||
            query.value(0).toLongLong() < minimumRows)
            return nullptr;
    }
    if (state(db) != State::Ready)
        return nullptr;
    return std::unique_ptr<TrigramIndex>(new TrigramIndex(db));
}

namespace {

/// Counts the rows holding a trigram, exactly up to the limit; beyond it,
/// estimates the number from a few thin slices of the rowids.
class TrigramRowCount {
public:
    explicit TrigramRowCount(const QSqlDatabase& db) : m_whole(db), m_slice(db) {
        QSqlQuery range(db);
        if (range.exec(QStringLiteral("SELECT (SELECT min(rowid) FROM MP3), (SELECT max(rowid) FROM MP3)")) &&
            range.next()) {
            m_first = range.value(0).toLongLong();
            m_last = range.value(1).toLongLong();
        }
        const QString counting = QStringLiteral(
            "SELECT count(*) FROM (SELECT 1 FROM MP3Search WHERE MP3Search MATCH ?%1 LIMIT %2)");
        m_whole.prepare(counting.arg(QString(), QString::number(kTrigramCountLimit)));
        m_slice.prepare(
            counting.arg(QStringLiteral(" AND rowid BETWEEN ? AND ?"), QString::number(kTrigramCountLimit)));
    }

    /// The span of rowids, about the number of rows.
    qint64 rows() const { return m_last - m_first + 1; }

    qint64 operator()(const QString& match) {
        try {
            m_whole.addBindValue(match);
            const qint64 rows = single(m_whole);
            if (rows < kTrigramCountLimit)
                return rows;
            const qint64 span = m_last - m_first + 1;
            const qint64 width = std::max<qint64>(1, span / kSliceParts);
            qint64 sampled = 0;
            for (int k = 0; k < kSlices; ++k) {
                const qint64 from = m_first + span * (2 * k + 1) / (2 * kSlices);
                m_slice.addBindValue(match);
                m_slice.addBindValue(from);
                m_slice.addBindValue(from + width - 1);
                sampled += single(m_slice);
            }
            return std::max(kTrigramCountLimit, sampled * span / (width * kSlices));
        } catch (const EngineError&) {
            return kTrigramCountLimit; // unknown: taken as common
        }
    }

private:
    static constexpr int kSlices = 4;
    static constexpr qint64 kSliceParts = 1024;
    QSqlQuery m_whole;
    QSqlQuery m_slice;
    qint64 m_first = 0;
    qint64 m_last = 0;
};

} // namespace

std::optional<SqlCondition> TrigramIndex::candidateRows(const IndexPlan& plan) const {
    TrigramRowCount counter(m_db);
    const std::optional<TrigramQuery> query = trigramQuery(
        plan, [&counter](const QString& match) { return counter(match); }, counter.rows());
    if (!query)
        return std::nullopt;
    SqlCondition rows;
    QStringList sources;
    if (!query->match.isEmpty()) {
        sources << QStringLiteral("SELECT rowid FROM MP3Search WHERE MP3Search MATCH ?");
        rows.bindings << query->match;
    }
    if (query->markedRows)
        sources << QStringLiteral("SELECT rowid FROM MP3 INDEXED BY MP3SearchMarked WHERE ") +
                       markedRowsCondition();
    // Rows changed since the full-text table was last brought up to date.
    sources << QStringLiteral("SELECT changed FROM MP3SearchChanges");
    rows.sql = sources.join(QStringLiteral(" UNION "));
    return rows;
}

std::optional<SqlCondition> TrigramIndex::narrowing(const IndexPlan& plan) const {
    std::optional<SqlCondition> condition = candidateRows(plan);
    if (condition)
        condition->sql = QStringLiteral("rowid IN (%1)").arg(condition->sql);
    return condition;
}

std::optional<std::vector<qint64>> TrigramIndex::candidateKeys(const IndexTerm& term) const {
    // The candidates as the index names them: rows deleted since may be
    // among them, which the caller finds in no snapshot.
    const std::optional<SqlCondition> condition = candidateRows({{term}});
    if (!condition)
        return std::nullopt;
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT * FROM (%1) ORDER BY 1").arg(condition->sql));
    for (const QVariant& value : condition->bindings)
        query.addBindValue(value);
    if (!query.exec())
        return std::nullopt;
    std::vector<qint64> keys;
    while (query.next())
        keys.push_back(query.value(0).toLongLong());
    return keys;
}
