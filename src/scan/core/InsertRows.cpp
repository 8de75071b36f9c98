#include "scan/core/InsertRows.h"

#include "catalogue/core/CatalogueDb.h"
#include "catalogue/core/EngineError.h"
#include "platform/AppPaths.h"
#include "platform/Services.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <memory>

namespace {

constexpr int kCatalogueColumns = 7;

const QString kInsertStatement =
    QStringLiteral("INSERT INTO MP3 (fldVolum, fldPath, fldArtist, fldSong, fldAlbum, fldYear, fldComment) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?)");

QList<QStringList> snapshotOf(const QAbstractItemModel& grid) {
    // Taken whole before the first statement: serving events during the
    // loop may close the window that owns the grid.
    QList<QStringList> rows;
    const int rowCount = grid.rowCount();
    const int columnCount = grid.columnCount();
    rows.reserve(rowCount);
    for (int r = 0; r < rowCount; ++r) {
        QStringList values;
        values.reserve(columnCount);
        for (int c = 0; c < columnCount; ++c)
            values.append(grid.data(grid.index(r, c)).toString());
        rows.append(values);
    }
    return rows;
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

/// Runs the statements; returns the number of rows stored before a refusal,
/// or -1 after every row went in.
int insertAll(QSqlDatabase db, const QList<QStringList>& rows, QFile& log, InsertProgress& progress) {
    QSqlQuery query(db);
    if (!query.prepare(kInsertStatement))
        return 0;
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList& values = rows[r];
        if (log.isOpen())
            log.write((insertLogLine(values) + QLatin1Char('\n')).toUtf8());
        for (int c = 0; c < kCatalogueColumns; ++c) {
            const QString text = c < values.size() ? values[c] : QString();
            query.bindValue(c, text.isEmpty() ? QStringLiteral(" ") : text);
        }
        if (!query.exec())
            return r;
        progress.rowInserted(r, values);
    }
    return -1;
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
    std::unique_ptr<CatalogueDb> catalogue;
    try {
        catalogue = std::make_unique<CatalogueDb>(QStringLiteral("InsertRows"));
    } catch (const EngineError&) {
        reportError();
        return {InsertOutcome::Result::Failed, 0};
    }
    const QList<QStringList> rows = snapshotOf(grid);
    if (rows.isEmpty()) {
        services().dialogs->message(QStringLiteral("No DataFound"), QStringLiteral("Information"),
                                    Dialogs::Icon::Information);
        return {InsertOutcome::Result::NoData, 0};
    }

    // The record of the rows is a courtesy: when it cannot be written, the
    // user still gets the insert.
    QFile log(AppPaths::file(QStringLiteral("test.txt")));
    if (!log.open(QIODevice::WriteOnly | QIODevice::Truncate))
        log.setFileName(QString());

    QSqlDatabase db = catalogue->database();
    int failedAt = -1;
    {
        const RedrawOff redrawOff(progress);
        if (!db.transaction())
            failedAt = 0;
        else
            failedAt = insertAll(db, rows, log, progress);
        // What went in before a refusal stays in, as if each row had been
        // its own statement.
        if (failedAt != 0 && !db.commit()) {
            db.rollback();
            failedAt = 0;
        } else if (failedAt == 0) {
            db.rollback();
        }
    }
    log.close();

    if (failedAt >= 0) {
        reportError();
        return {InsertOutcome::Result::Failed, failedAt};
    }
    const int count = static_cast<int>(rows.size());
    progress.finished(QStringLiteral("Finished inserting %1 records...").arg(count));
    services().dialogs->message(QStringLiteral("%1 Records is added to Cantabox").arg(count),
                                QStringLiteral("information"), Dialogs::Icon::Information);
    return {InsertOutcome::Result::Inserted, count};
}
