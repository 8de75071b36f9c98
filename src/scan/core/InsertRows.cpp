#include "scan/core/InsertRows.h"

#include "catalogue/core/CatalogueDb.h"
#include "catalogue/core/EngineError.h"
#include "catalogue/core/SqliteAccess.h"
#include "platform/AppPaths.h"
#include "platform/Services.h"

#include <QFile>
#include <QStringEncoder>
#include <memory>
#include <sqlite3.h>

namespace {

constexpr int kCatalogueColumns = 7;

constexpr const char* kInsertStatement =
    "INSERT INTO MP3 (fldVolum, fldPath, fldArtist, fldSong, fldAlbum, fldYear, fldComment) "
    "VALUES (?, ?, ?, ?, ?, ?, ?)";

/// The grid's cells, row after row, taken whole before the first statement:
/// serving events during the loop may close the window that owns the grid.
struct Snapshot {
    int rows = 0;
    int columns = 0;
    QList<QString> cells;
    QStringList row(int r) const { return cells.mid(qsizetype(r) * columns, columns); }
    const QString& cell(int r, int c) const { return cells[qsizetype(r) * columns + c]; }
};

Snapshot snapshotOf(const QAbstractItemModel& grid) {
    Snapshot snapshot{grid.rowCount(), grid.columnCount(), {}};
    snapshot.cells.reserve(qsizetype(snapshot.rows) * snapshot.columns);
    for (int r = 0; r < snapshot.rows; ++r)
        for (int c = 0; c < snapshot.columns; ++c)
            snapshot.cells.append(grid.data(grid.index(r, c)).toString());
    return snapshot;
}

void reportError() {
    services().dialogs->message(QStringLiteral("error "), QStringLiteral("error"), Dialogs::Icon::Critical);
}

class RedrawOff {
public:
    explicit RedrawOff(InsertProgress& progress) : m_progress(progress) { m_progress.setRedraw(false); }
    ~RedrawOff() { m_progress.setRedraw(true); }
    RedrawOff(const RedrawOff&) = delete;
    RedrawOff& operator=(const RedrawOff&) = delete;

private:
    InsertProgress& m_progress;
};

/// The prepared INSERT on the connection's SQLite handle: with a hundred
/// thousand rows, Qt's per-value conversions would cost more than SQLite.
class InsertStatement {
public:
    explicit InsertStatement(sqlite3* db) {
        if (sqlite3_prepare_v2(db, kInsertStatement, -1, &m_statement, nullptr) != SQLITE_OK)
            m_statement = nullptr;
    }
    ~InsertStatement() { sqlite3_finalize(m_statement); }
    InsertStatement(const InsertStatement&) = delete;
    InsertStatement& operator=(const InsertStatement&) = delete;

    bool valid() const { return m_statement != nullptr; }

    bool run(const Snapshot& grid, int r) {
        static const QString kBlank = QStringLiteral(" ");
        for (int c = 0; c < kCatalogueColumns; ++c) {
            const QString& text = c < grid.columns && !grid.cell(r, c).isEmpty() ? grid.cell(r, c) : kBlank;
            // The snapshot outlives the step, so SQLite need not copy the text.
            sqlite3_bind_text16(m_statement, c + 1, text.utf16(), int(text.size() * sizeof(char16_t)),
                                SQLITE_STATIC);
        }
        const bool done = sqlite3_step(m_statement) == SQLITE_DONE;
        sqlite3_reset(m_statement);
        return done;
    }

private:
    sqlite3_stmt* m_statement = nullptr;
};

/// The record of the rows, encoded into one buffer and written in large
/// pieces: a hundred thousand small writes would cost more than the inserts.
class InsertLog {
public:
    explicit InsertLog(const QString& path) : m_file(path) {
        // The record is a courtesy: when it cannot be written, the user still
        // gets the insert.
        m_open = m_file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    }
    ~InsertLog() { flush(); }
    InsertLog(const InsertLog&) = delete;
    InsertLog& operator=(const InsertLog&) = delete;

    void addRow(const Snapshot& grid, int r) {
        if (!m_open)
            return;
        for (int c = 0; c < grid.columns; ++c) {
            const QString& text = grid.cell(r, c);
            const bool last = c + 1 == grid.columns;
            if (text.size() + (last ? 0 : 1) < 2)
                m_buffer.append(2 - text.size() - (last ? 0 : 1), ' ');
            append(text);
            if (!last)
                m_buffer.append(';');
        }
        m_buffer.append('\n');
        if (m_buffer.size() > kFlushSize)
            flush();
    }

private:
    static constexpr qsizetype kFlushSize = 1 << 20;

    void append(QStringView text) {
        const qsizetype used = m_buffer.size();
        m_buffer.resize(used + m_encoder.requiredSpace(text.size()));
        char* end = m_encoder.appendToBuffer(m_buffer.data() + used, text);
        m_buffer.truncate(end - m_buffer.constData());
    }
    void flush() {
        if (m_open && !m_buffer.isEmpty())
            m_file.write(m_buffer);
        m_buffer.clear();
    }

    QFile m_file;
    bool m_open = false;
    QByteArray m_buffer;
    QStringEncoder m_encoder{QStringEncoder::Utf8};
};

/// Runs the statements; returns the number of rows stored before a refusal,
/// or -1 after every row went in.
int insertAll(sqlite3* db, const Snapshot& grid, InsertLog& log, InsertProgress& progress) {
    InsertStatement insert(db);
    if (!insert.valid())
        return 0;
    for (int r = 0; r < grid.rows; ++r) {
        log.addRow(grid, r);
        if (!insert.run(grid, r))
            return r;
        progress.rowInserted(r, grid.row(r));
    }
    return -1;
}

bool execute(sqlite3* db, const char* statement) {
    return sqlite3_exec(db, statement, nullptr, nullptr, nullptr) == SQLITE_OK;
}

} // namespace

QString insertingStatus(const QStringList& values) {
    QStringList quoted;
    quoted.reserve(values.size());
    for (const QString& value : values)
        quoted.append(QLatin1Char('\'') + (value.isEmpty() ? QStringLiteral(" ") : value) +
                      QLatin1Char('\''));
    return QStringLiteral("Inserting... ") + quoted.join(QStringLiteral(", "));
}

QString insertLogLine(const QStringList& values) {
    QString line;
    for (qsizetype c = 0; c < values.size(); ++c) {
        const bool last = c + 1 == values.size();
        line += (last ? values[c] : values[c] + QLatin1Char(';')).rightJustified(2, QLatin1Char(' '));
    }
    return line;
}

InsertOutcome InsertGridRows(const QAbstractItemModel& grid, InsertProgress& progress) {
    return InsertGridRows(grid, progress, CatalogueDb::catalogueFile());
}

InsertOutcome InsertGridRows(const QAbstractItemModel& grid, InsertProgress& progress,
                             const QString& catalogueFile) {
    std::unique_ptr<CatalogueDb> catalogue;
    try {
        catalogue = std::make_unique<CatalogueDb>(QStringLiteral("InsertRows"), catalogueFile);
    } catch (const EngineError& error) {
        reportError();
        return {InsertOutcome::Result::Failed, 0, error.description()};
    }
    const Snapshot rows = snapshotOf(grid);
    if (rows.rows == 0) {
        services().dialogs->message(QStringLiteral("No DataFound"), QStringLiteral("Information"),
                                    Dialogs::Icon::Information);
        return {InsertOutcome::Result::NoData, 0, {}};
    }

    auto log = std::make_unique<InsertLog>(AppPaths::file(QStringLiteral("test.txt")));
    int failedAt = -1;
    QString error;
    try {
        sqlite3* db = sqliteHandle(catalogue->database());
        const RedrawOff redrawOff(progress);
        if (!execute(db, "BEGIN")) {
            failedAt = 0;
        } else {
            failedAt = insertAll(db, rows, *log, progress);
            if (failedAt >= 0)
                error = QString::fromUtf8(sqlite3_errmsg(db));
            // What went in before a refusal stays in, as if each row had
            // been a statement of its own.
            if (!execute(db, "COMMIT")) {
                error = QString::fromUtf8(sqlite3_errmsg(db));
                execute(db, "ROLLBACK");
                failedAt = 0;
            }
        }
        if (failedAt == 0 && error.isEmpty())
            error = QString::fromUtf8(sqlite3_errmsg(db));
    } catch (const EngineError& engineError) {
        failedAt = 0;
        error = engineError.description();
    }
    log.reset();

    if (failedAt >= 0) {
        reportError();
        return {InsertOutcome::Result::Failed, failedAt, error};
    }
    const int count = rows.rows;
    progress.finished(QStringLiteral("Finished inserting %1 records...").arg(count));
    services().dialogs->message(QStringLiteral("%1 Records is added to Cantabox").arg(count),
                                QStringLiteral("information"), Dialogs::Icon::Information);
    return {InsertOutcome::Result::Inserted, count, {}};
}
