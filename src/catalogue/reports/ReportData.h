#pragma once

#include "catalogue/reports/ReportLayouts.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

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

/// Runs the report's data command on the connection and gathers its rows.
/// `FullListe_Grouping` forms one group per distinct (fldVolum, fldPath), in
/// ascending order of disk name, then path, the rows of a group in the order
/// they were stored; `SelectAllSortOnArtist` gives artist and song ordered by
/// artist. Throws EngineError with the engine's description on failure.
ReportData loadReportData(ReportSource source, const QSqlDatabase& connection);
