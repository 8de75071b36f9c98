#include "catalogue/reports/ReportData.h"

#include "catalogue/core/EngineError.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// The grouped command of the listings. The rowid keeps the stored order of
// the rows within one group; NULL and empty values stay apart, as the grouping
// compares values.
const char* const kFullListeGrouping =
    "SELECT fldVolum, fldPath, fldArtist, fldSong, fldAlbum, fldYear, fldComment FROM MP3 "
    "ORDER BY fldVolum, fldPath, rowid";
const char* const kSelectAllSortOnArtist = "SELECT fldArtist, fldSong FROM MP3 ORDER BY fldArtist, rowid";

/// A key cell that tells a NULL from an empty text.
QString keyCell(const QSqlQuery& query, int column) {
    const QVariant value = query.value(column);
    return value.isNull() ? QString() : QStringLiteral("=") + value.toString();
}

} // namespace

QString ReportData::value(int row, int column) const {
    if (column < 0 || column >= columns.size() || row < 0 || row >= rowCount())
        return {};
    return values.at(row * columns.size() + column);
}

ReportData loadReportData(ReportSource source, const QSqlDatabase& connection) {
    if (!connection.isOpen())
        throw EngineError(connection.lastError().isValid() ? connection.lastError().text()
                                                           : QStringLiteral("The catalogue is not open."));
    const bool grouped = source == ReportSource::FullListeGrouping;
    QSqlQuery query(connection);
    query.setForwardOnly(true);
    if (!query.exec(QString::fromLatin1(grouped ? kFullListeGrouping : kSelectAllSortOnArtist)))
        throw EngineError(query.lastError().text());

    ReportData data;
    const QSqlRecord record = query.record();
    for (int c = 0; c < record.count(); ++c)
        data.columns.append(record.fieldName(c));
    const int width = record.count();
    QStringList previousKey;
    while (query.next()) {
        for (int c = 0; c < width; ++c)
            data.values.append(query.value(c).toString());
        const int row = data.rowCount() - 1;
        const QStringList key = grouped ? QStringList{keyCell(query, 0), keyCell(query, 1)} : QStringList();
        if (data.groups.isEmpty() || key != previousKey)
            data.groups.append({row, 0});
        ++data.groups.last().rowCount;
        previousKey = key;
    }
    if (query.lastError().isValid())
        throw EngineError(query.lastError().text());
    return data;
}
