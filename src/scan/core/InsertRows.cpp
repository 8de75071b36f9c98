#include "scan/core/InsertRows.h"

#include "catalogue/core/CatalogueDb.h"
#include "catalogue/core/CatalogueEngine.h"
#include "catalogue/core/DiskTable.h"
#include "catalogue/core/EngineError.h"
#include "catalogue/core/ServerStatement.h"
#include "catalogue/core/SqliteAccess.h"
#include "catalogue/core/TrigramIndex.h"
#include "platform/AppPaths.h"
#include "platform/Services.h"

#include <QFile>
#include <QStringEncoder>
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <sqlite3.h>

namespace {

constexpr int kCatalogueColumns = kScanColumnCount;

constexpr const char* kInsertStatement =
    "INSERT INTO MP3 (fldVolum, fldPath, fldArtist, fldSong, fldAlbum, fldYear, fldComment) "
    "VALUES (?, ?, ?, ?, ?, ?, ?)";

/// The grid's rows, held by the insert itself before the first statement:
/// serving events during the loop may close the window that owns them, or
/// change them (which then changes the window's copy only).
using Snapshot = QList<ScanRow>;

/// A cell's text as the UTF-8 bytes the engine stores for it, when the
/// engine's own reading of the UTF-16 text gives exactly those: the text holds
/// no surrogate and does not start with a byte-order mark (U+FEFF, which that
/// reading drops). False (and the text is bound as UTF-16) otherwise.
///
/// A text that starts with U+FFFE is bound as UTF-8 too: read as UTF-16 the
/// engine takes it for a byte-order mark of the other byte order and stores
/// the rest of the text byte-swapped.
bool plainUtf8(QStringView text, QByteArray& out) {
    if (!text.isEmpty() && text[0] == QChar(0xFEFF))
        return false;
    out.resize(text.size() * 3);
    char* p = out.data();
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c < 0x80) {
            *p++ = char(c);
        } else if (c < 0x800) {
            *p++ = char(0xC0 | (c >> 6));
            *p++ = char(0x80 | (c & 0x3F));
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            return false;
        } else {
            *p++ = char(0xE0 | (c >> 12));
            *p++ = char(0x80 | ((c >> 6) & 0x3F));
            *p++ = char(0x80 | (c & 0x3F));
        }
    }
    out.truncate(p - out.constData());
    return true;
}

/// The cells of one row in UTF-8, encoded once for the statement and the
/// record, into buffers that are used again for every row.
struct EncodedRow {
    std::array<QByteArray, kCatalogueColumns> bytes;
    std::array<bool, kCatalogueColumns> plain{};

    void encode(const ScanRow& row) {
        for (int c = 0; c < kCatalogueColumns; ++c)
            plain[c] = plainUtf8(row[c], bytes[c]);
    }
};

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
    explicit InsertStatement(sqlite3* db) : m_db(db) {
        if (sqlite3_prepare_v2(db, kInsertStatement, -1, &m_statement, nullptr) != SQLITE_OK)
            m_statement = nullptr;
    }
    ~InsertStatement() { sqlite3_finalize(m_statement); }
    InsertStatement(const InsertStatement&) = delete;
    InsertStatement& operator=(const InsertStatement&) = delete;

    bool valid() const { return m_statement != nullptr; }

    /// False when the engine refused the row.
    bool run(const ScanRow& row, const EncodedRow& encoded) {
        for (int c = 0; c < kCatalogueColumns; ++c) {
            const bool blank = row[c].isEmpty();
            // Both the row and its encoding outlive the step, so SQLite need
            // not copy the text.
            if (blank)
                sqlite3_bind_text(m_statement, c + 1, " ", 1, SQLITE_STATIC);
            else if (encoded.plain[c])
                sqlite3_bind_text(m_statement, c + 1, encoded.bytes[c].constData(),
                                  int(encoded.bytes[c].size()), SQLITE_STATIC);
            else
                sqlite3_bind_text16(m_statement, c + 1, row[c].utf16(), int(row[c].size() * sizeof(char16_t)),
                                    SQLITE_STATIC);
        }
        const bool done = sqlite3_step(m_statement) == SQLITE_DONE;
        if (!done)
            m_failure = engineFailure(m_db);
        sqlite3_reset(m_statement);
        return done;
    }
    /// The engine's description of the last refused row.
    const QString& failure() const { return m_failure; }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_statement = nullptr;
    QString m_failure;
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

    void addRow(const ScanRow& row, const EncodedRow& encoded) {
        if (!m_open)
            return;
        for (int c = 0; c < kCatalogueColumns; ++c) {
            const QString& text = row[c];
            const bool last = c + 1 == kCatalogueColumns;
            if (text.size() + (last ? 0 : 1) < 2)
                m_buffer.append(2 - text.size() - (last ? 0 : 1), ' ');
            // A text that the encoder would treat differently (a surrogate
            // it waits to pair) goes through it, as does everything while it
            // holds half a pair.
            if (encoded.plain[c] && !m_pendingHalf)
                m_buffer.append(encoded.bytes[c]);
            else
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
        if (!text.isEmpty())
            m_pendingHalf = text.back().isHighSurrogate();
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
    bool m_pendingHalf = false;
};

bool execute(sqlite3* db, const char* statement) {
    return sqlite3_exec(db, statement, nullptr, nullptr, nullptr) == SQLITE_OK;
}

/// The disk side of an insert: the disk names whose old songs go, and the
/// records of the scanned disk under each name of the rows.
struct DiskChanges {
    QStringList replaced;
    QList<DiskRecord> records;
};

QStringView diskNameOf(const Snapshot& rows, qsizetype r) {
    return rows.at(r)[DiskNameColumn];
}
QStringView diskNameOf(const ScanRowSpool& rows, qsizetype r) {
    return rows.cell(r, DiskNameColumn);
}

/// The disk names of the rows, as stored, in the order they first appear.
template <class Rows> QStringList diskNamesOf(const Rows& rows) {
    QStringList names;
    QStringView last;
    for (qsizetype r = 0; r < rows.size(); ++r) {
        const QStringView name = diskNameOf(rows, r);
        if (r > 0 && name == last)
            continue;
        last = name;
        const QString stored = DiskTable::storedName(name.toString());
        if (!names.contains(stored))
            names.append(stored);
    }
    return names;
}

/// Asks about every disk name that already has songs; nullopt when the user
/// cancelled.
std::optional<DiskChanges> diskChangesFor(const QSqlDatabase& db, const QStringList& names,
                                          const InsertRequest& request) {
    DiskChanges changes;
    const QString scanned = services().clock->now().toString(Qt::ISODate);
    for (const QString& name : names) {
        if (request.existingDisk) {
            const qint64 songs = DiskTable::songCount(db, name);
            const RescanChoice choice = songs > 0 ? request.existingDisk(name, songs) : RescanChoice::Add;
            if (choice == RescanChoice::Cancel)
                return std::nullopt;
            if (choice == RescanChoice::Replace)
                changes.replaced.append(name);
        }
        if (request.disk)
            changes.records.append(DiskTable::recordOf(name, *request.disk, scanned));
    }
    return changes;
}

/// Removes the replaced disks' songs and records the scanned disk; the
/// engine's description of a failure, empty on success.
QString writeDiskChanges(const QSqlDatabase& catalogue, const DiskChanges& disks) {
    try {
        for (const QString& name : disks.replaced)
            DiskTable::removeDisk(catalogue, name);
        for (const DiskRecord& record : disks.records)
            DiskTable::record(catalogue, record);
    } catch (const EngineError& error) {
        return error.description();
    }
    return {};
}

/// One engine's way of taking the rows in one transaction.
class RowWriter {
public:
    virtual ~RowWriter() = default;
    /// Empty on success, else the engine's description.
    virtual QString begin() = 0;
    /// False when the engine refused the row (failure() says why).
    virtual bool insert(const ScanRow& row, const EncodedRow& encoded) = 0;
    /// After a refused row: keeps what went in before it in the transaction
    /// (`redo` puts it in again where the refusal spoilt the transaction);
    /// false when that cannot be, as when SQLite undid the whole transaction
    /// on a full disk.
    virtual bool keepWhatWentBefore(const std::function<bool()>& redo) = 0;
    /// What keeps the catalogue from taking the commit; empty when it is sound.
    virtual QString damage() = 0;
    virtual QString commit() = 0;
    virtual void rollBack() = 0;
    const QString& failure() const { return m_failure; }

protected:
    QString m_failure;
};

/// SQLite: one prepared statement on the handle under the Qt connection.
class FileRowWriter final : public RowWriter {
public:
    explicit FileRowWriter(const QSqlDatabase& db) : m_db(db), m_handle(sqliteHandle(db)) {}
    QString begin() override {
        if (!execute(m_handle, "BEGIN"))
            return engineFailure(m_handle);
        m_insert = std::make_unique<InsertStatement>(m_handle);
        return m_insert->valid() ? QString() : engineFailure(m_handle);
    }
    bool insert(const ScanRow& row, const EncodedRow& encoded) override {
        const bool done = m_insert->run(row, encoded);
        if (!done)
            m_failure = m_insert->failure();
        return done;
    }
    bool keepWhatWentBefore(const std::function<bool()>&) override {
        return !sqlite3_get_autocommit(m_handle);
    }
    QString damage() override {
        // Some failures (a full disk, a damaged file) make the engine undo the
        // whole transaction: then nothing of this insert is stored.
        if (sqlite3_get_autocommit(m_handle))
            return m_failure.isEmpty() ? QStringLiteral("The catalogue engine undid the insert.") : m_failure;
        return CatalogueEngine::of(m_db).damage(m_db);
    }
    QString commit() override { return execute(m_handle, "COMMIT") ? QString() : engineFailure(m_handle); }
    void rollBack() override {
        m_insert.reset();
        if (!sqlite3_get_autocommit(m_handle))
            execute(m_handle, "ROLLBACK");
    }

private:
    QSqlDatabase m_db;
    sqlite3* m_handle;
    std::unique_ptr<InsertStatement> m_insert;
};

/// A server: each row one statement of the transaction, its values passed as
/// parameters. A refused statement spoils the server's transaction, so what
/// went before it is put in again in a new one.
class ServerRowWriter final : public RowWriter {
public:
    explicit ServerRowWriter(const QSqlDatabase& db) : m_db(db) {}
    QString begin() override { return run(QStringLiteral("BEGIN")) ? QString() : m_failure; }
    bool insert(const ScanRow& row, const EncodedRow&) override {
        QVariantList values;
        for (const QString& cell : row)
            values << (cell.isEmpty() ? QStringLiteral(" ") : cell);
        return run(QString::fromLatin1(kInsertStatement), values);
    }
    bool keepWhatWentBefore(const std::function<bool()>& redo) override {
        const QString refusal = m_failure;
        if (!run(QStringLiteral("ROLLBACK")) || !run(QStringLiteral("BEGIN")) || !redo())
            return false;
        m_failure = refusal;
        return true;
    }
    QString damage() override { return {}; }
    QString commit() override { return run(QStringLiteral("COMMIT")) ? QString() : m_failure; }
    void rollBack() override { run(QStringLiteral("ROLLBACK")); }

private:
    bool run(const QString& statement, const QVariantList& values = {}) {
        try {
            ServerStatement::run(m_db, statement, values);
            return true;
        } catch (const EngineError& error) {
            m_failure = error.description();
            return false;
        }
    }

    QSqlDatabase m_db;
};

/// The rows in one transaction. The outcome's error is empty on success.
template <class Rows>
InsertOutcome insertAll(const QSqlDatabase& catalogue, const Rows& rows, const DiskChanges& disks,
                        InsertLog& log, InsertProgress& progress) {
    std::unique_ptr<RowWriter> writer;
    if (CatalogueEngine::of(catalogue).kind() == CatalogueEngine::Kind::Server)
        writer = std::make_unique<ServerRowWriter>(catalogue);
    else
        writer = std::make_unique<FileRowWriter>(catalogue);
    const int total = int(rows.size());
    InsertOutcome outcome{InsertOutcome::Result::Failed, 0, total, {}};
    const auto rollBack = [&](InsertOutcome::Result result) {
        writer->rollBack();
        outcome.result = result;
        outcome.stored = 0;
        return outcome;
    };
    if (const QString failure = writer->begin(); !failure.isEmpty()) {
        outcome.error = failure;
        return rollBack(InsertOutcome::Result::Failed);
    }
    if (const QString failure = writeDiskChanges(catalogue, disks); !failure.isEmpty()) {
        outcome.error = failure;
        return rollBack(InsertOutcome::Result::Failed);
    }
    int stored = total;
    EncodedRow encoded;
    for (int r = 0; r < total; ++r) {
        if (progress.stopRequested())
            return rollBack(InsertOutcome::Result::Stopped);
        const ScanRow& row = rows.at(r);
        encoded.encode(row);
        log.addRow(row, encoded);
        if (!writer->insert(row, encoded)) {
            outcome.error = writer->failure();
            // A replaced disk must not lose its old songs to half of the new ones.
            if (!disks.replaced.isEmpty())
                return rollBack(InsertOutcome::Result::Failed);
            stored = r;
            const bool kept = writer->keepWhatWentBefore([&] {
                if (!writeDiskChanges(catalogue, disks).isEmpty())
                    return false;
                EncodedRow again;
                for (int before = 0; before < r; ++before) {
                    const ScanRow& earlier = rows.at(before);
                    again.encode(earlier);
                    if (!writer->insert(earlier, again))
                        return false;
                }
                return true;
            });
            if (!kept)
                return rollBack(InsertOutcome::Result::Failed);
            break;
        }
        progress.rowInserted(r, row);
    }
    if (progress.stopRequested())
        return rollBack(InsertOutcome::Result::Stopped);
    if (const QString damage = writer->damage(); !damage.isEmpty()) {
        outcome.error = damage;
        return rollBack(InsertOutcome::Result::Failed);
    }
    // What went in before a refusal stays in, as if each row had been a
    // statement of its own.
    if (const QString failure = writer->commit(); !failure.isEmpty()) {
        outcome.error = failure;
        return rollBack(InsertOutcome::Result::Failed);
    }
    outcome.stored = stored;
    outcome.result = stored == total ? InsertOutcome::Result::Inserted : InsertOutcome::Result::Failed;
    return outcome;
}

/// The rows into the catalogue, as InsertRows() tells.
template <class Rows>
InsertOutcome insertRows(const Rows& rows, InsertProgress& progress, const InsertRequest& request) {
    const QString catalogueFile =
        request.catalogueFile.isEmpty() ? CatalogueDb::catalogueLocation() : request.catalogueFile;
    std::unique_ptr<CatalogueDb> catalogue;
    try {
        catalogue = std::make_unique<CatalogueDb>(QStringLiteral("InsertRows"), catalogueFile);
    } catch (const EngineError& error) {
        return {InsertOutcome::Result::Failed, 0, int(rows.size()), error.description()};
    }
    const int total = int(rows.size());
    if (total == 0)
        return {InsertOutcome::Result::NoData, 0, 0, {}};

    InsertOutcome outcome{InsertOutcome::Result::Failed, 0, total, {}};
    std::optional<DiskChanges> disks;
    try {
        disks = diskChangesFor(catalogue->database(), diskNamesOf(rows), request);
    } catch (const EngineError& engineError) {
        outcome.error = engineError.description();
        return outcome;
    }
    if (!disks)
        return {InsertOutcome::Result::Cancelled, 0, total, {}};

    auto log = std::make_unique<InsertLog>(AppPaths::file(QStringLiteral("test.txt")));
    try {
        const RedrawOff redrawOff(progress);
        outcome = insertAll(catalogue->database(), rows, *disks, *log, progress);
        // The search index takes the new rows in now rather than at the next search.
        if (outcome.stored > 0)
            TrigramIndex::catchUp(catalogue->database());
    } catch (const EngineError& engineError) {
        outcome.error = engineError.description();
    }
    log.reset();

    if (outcome.result == InsertOutcome::Result::Inserted)
        progress.finished(QStringLiteral("Finished inserting %1 records...").arg(total));
    return outcome;
}

} // namespace

void ScanRowSpool::append(const ScanRow& row) {
    constexpr qsizetype kBlockSize = 1 << 20;
    qsizetype length = 0;
    for (const QString& cell : row)
        length += cell.size();
    if (m_blocks.empty() || m_blocks.back().size() + length > m_blocks.back().capacity()) {
        m_blocks.emplace_back();
        m_blocks.back().reserve(std::max(kBlockSize, length));
    }
    QString& block = m_blocks.back();
    Row stored{quint32(m_blocks.size() - 1), quint32(block.size()), {}};
    for (int c = 0; c < kScanColumnCount; ++c) {
        block += row[size_t(c)];
        stored.ends[size_t(c)] = quint32(block.size());
    }
    m_rows.push_back(stored);
}

QStringView ScanRowSpool::cell(qsizetype row, int column) const {
    const Row& stored = m_rows[size_t(row)];
    const quint32 start = column == 0 ? stored.start : stored.ends[size_t(column - 1)];
    return QStringView(m_blocks[stored.block]).sliced(start, stored.ends[size_t(column)] - start);
}

ScanRow ScanRowSpool::at(qsizetype row) const {
    ScanRow result;
    for (int c = 0; c < kScanColumnCount; ++c) {
        const QStringView text = cell(row, c);
        result[size_t(c)] = QString::fromRawData(text.data(), text.size());
    }
    return result;
}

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

QString existingDiskText(const QString& diskName, qint64 songs) {
    return QStringLiteral("The disk %1 already has %2 songs in the catalogue.")
        .arg(DiskTable::shownName(diskName))
        .arg(songs);
}

std::optional<InsertMessage> insertOutcomeMessage(const InsertOutcome& outcome) {
    switch (outcome.result) {
    case InsertOutcome::Result::Inserted:
        return InsertMessage{QStringLiteral("%1 Records is added to Cantabox").arg(outcome.total),
                             QStringLiteral("information"), Dialogs::Icon::Information};
    case InsertOutcome::Result::NoData:
        return InsertMessage{QStringLiteral("No DataFound"), QStringLiteral("Information"),
                             Dialogs::Icon::Information};
    case InsertOutcome::Result::Failed: {
        // "error ", then the cause and how many rows went in.
        QString text = QStringLiteral("error ");
        if (!outcome.error.isEmpty())
            text += QLatin1Char('\n') + outcome.error;
        if (outcome.total > 0)
            text += QStringLiteral("\n%1 of %2 rows were added.").arg(outcome.stored).arg(outcome.total);
        return InsertMessage{text, QStringLiteral("error"), Dialogs::Icon::Critical};
    }
    case InsertOutcome::Result::Stopped:
    case InsertOutcome::Result::Cancelled:
        break;
    }
    return std::nullopt;
}

InsertOutcome InsertRows(const QList<ScanRow>& rows, InsertProgress& progress, const InsertRequest& request) {
    return insertRows(Snapshot(rows), progress, request);
}

InsertOutcome InsertRows(const ScanRowSpool& rows, InsertProgress& progress, const InsertRequest& request) {
    return insertRows(rows, progress, request);
}
