#pragma once

#include "catalogue/reports/ReportLayouts.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class RowCursor;

/// The rows a report prints, in groups. A report without group bands has at
/// most one group holding every row.
struct ReportData {
    struct Group {
        int firstRow = 0;
        int rowCount = 0;
    };

    QStringList columns;
    /// Row-major values: row r, column c is at r * columns.size() + c.
    QStringList values;
    QList<Group> groups;

    int rowCount() const { return columns.isEmpty() ? 0 : static_cast<int>(values.size() / columns.size()); }
    int columnIndex(const QString& column) const { return static_cast<int>(columns.indexOf(column)); }
    /// The text of a column of a row; empty for a NULL or an unknown column.
    QString value(int row, int column) const;
};

/// The rows of a report's data command read one at a time, in the order and
/// groups that loadReportData() gives them: what a report prints without
/// holding its rows.
class ReportRowReader {
public:
    /// Runs the command; throws EngineError with the engine's description.
    ReportRowReader(ReportSource source, const QSqlDatabase& connection);
    ~ReportRowReader();

    const QStringList& columns() const { return m_columns; }
    /// Moves to the next row; false after the last. Throws EngineError.
    bool next();
    /// Whether the current row opens a group (the first row always does).
    bool startsGroup() const { return m_startsGroup; }
    /// The current row's texts, in the order of the columns (a null text for
    /// no value).
    const QStringList& values() const { return m_values; }

private:
    bool m_grouped;
    std::unique_ptr<RowCursor> m_cursor;
    QStringList m_columns;
    QStringList m_values;
    /// The current group's key: disk name and path, telling no value from an
    /// empty text.
    std::optional<QStringList> m_key;
    bool m_startsGroup = false;
};

/// The number of rows every report prints. Throws EngineError with the
/// engine's description.
qint64 countReportRows(const QSqlDatabase& connection);

/// Calls `group` with the number of rows of each group of the command, in
/// their order, reading only what tells the groups apart. Throws EngineError
/// with the engine's description.
void forEachReportGroup(ReportSource source, const QSqlDatabase& connection,
                        const std::function<void(qint64 rows)>& group);

/// Runs the report's data command on the connection and gathers its rows.
/// `FullListe_Grouping` forms one group per distinct (fldVolum, fldPath), in
/// ascending order of disk name, then path, the rows of a group in the order
/// they were stored; `SelectAllSortOnArtist` gives artist and song ordered by
/// artist. Throws EngineError with the engine's description on failure.
ReportData loadReportData(ReportSource source, const QSqlDatabase& connection);
