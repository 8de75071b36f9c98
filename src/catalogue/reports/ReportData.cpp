#include "catalogue/reports/ReportData.h"

#include "catalogue/core/CatalogueEngine.h"
#include "catalogue/core/EngineError.h"
#include "catalogue/core/HumanOrder.h"
#include "catalogue/core/RowCursor.h"
#include "catalogue/core/SqliteAccess.h"

#include <QSqlError>

namespace {

// The grouped command of the listings, in the order a person reads names
// (the "human" order breaks its ties by bytes, so one group's rows stay
// together). The row key keeps the stored order of the rows within one
// group; NULL and empty values stay apart, as the grouping compares values.
QString fullListeGrouping(const CatalogueEngine& engine) {
    return QStringLiteral(
               "SELECT fldVolum, fldPath, fldArtist, fldSong, fldAlbum, fldYear, fldComment FROM MP3 "
               "ORDER BY %1, %2, %3")
        .arg(engine.humanOrder(QStringLiteral("fldVolum")), engine.humanOrder(QStringLiteral("fldPath")),
             engine.keyColumn());
}

QString selectAllSortOnArtist(const CatalogueEngine& engine) {
    return QStringLiteral("SELECT fldArtist, fldSong FROM MP3 ORDER BY %1, %2, %3")
        .arg(engine.humanOrder(QStringLiteral("fldArtist")), engine.humanOrder(QStringLiteral("fldSong")),
             engine.keyColumn());
}

// The groups alone: each distinct pair once, in the order of the command. Two
// pairs whose texts read alike are one group, as the rows' texts decide.
QString groupSizes(const CatalogueEngine& engine) {
    return QStringLiteral(
               "SELECT fldVolum, fldPath, count(*) FROM MP3 GROUP BY fldVolum, fldPath ORDER BY %1, %2")
        .arg(engine.humanOrder(QStringLiteral("fldVolum")), engine.humanOrder(QStringLiteral("fldPath")));
}
const char* const kRowCount = "SELECT count(*) FROM MP3";

/// The connection, with the names' order known to it (also on a connection
/// opened again after the catalogue came back).
void requireOpen(const QSqlDatabase& connection) {
    if (!connection.isOpen())
        throw EngineError(connection.lastError().isValid() ? connection.lastError().text()
                                                           : QStringLiteral("The catalogue is not open."));
    // A server catalogue keeps the order as a collation of its own.
    if (CatalogueEngine::of(connection).kind() == CatalogueEngine::Kind::File)
        HumanOrder::registerCollation(sqliteHandle(connection));
}

/// A key cell that tells a NULL from an empty text.
QString keyCell(const RowCursor& cursor, int column) {
    const QString value = cursor.text(column);
    return value.isNull() ? QString() : QStringLiteral("=") + value;
}

QStringList groupKey(const RowCursor& cursor) {
    return {keyCell(cursor, 0), keyCell(cursor, 1)};
}

} // namespace

QString ReportData::value(int row, int column) const {
    if (column < 0 || column >= columns.size() || row < 0 || row >= rowCount())
        return {};
    return values.at(row * columns.size() + column);
}

ReportRowReader::ReportRowReader(ReportSource source, const QSqlDatabase& connection)
    : m_grouped(source == ReportSource::FullListeGrouping) {
    requireOpen(connection);
    m_cursor = std::make_unique<RowCursor>(
        connection, m_grouped ? fullListeGrouping(CatalogueEngine::of(connection))
                              : selectAllSortOnArtist(CatalogueEngine::of(connection)));
    m_columns = m_grouped ? QStringList{QStringLiteral("fldVolum"),  QStringLiteral("fldPath"),
                                        QStringLiteral("fldArtist"), QStringLiteral("fldSong"),
                                        QStringLiteral("fldAlbum"),  QStringLiteral("fldYear"),
                                        QStringLiteral("fldComment")}
                          : QStringList{QStringLiteral("fldArtist"), QStringLiteral("fldSong")};
}

ReportRowReader::~ReportRowReader() = default;

bool ReportRowReader::next() {
    if (!m_cursor->next())
        return false;
    m_values.clear();
    for (int c = 0; c < m_cursor->columnCount(); ++c)
        m_values.append(m_cursor->text(c));
    if (!m_grouped) {
        m_startsGroup = !m_key;
        m_key = QStringList();
        return true;
    }
    QStringList key = groupKey(*m_cursor);
    m_startsGroup = !m_key || key != *m_key;
    m_key = std::move(key);
    return true;
}

qint64 countReportRows(const QSqlDatabase& connection) {
    requireOpen(connection);
    RowCursor count(connection, QString::fromLatin1(kRowCount));
    return count.next() ? count.text(0).toLongLong() : 0;
}

void forEachReportGroup(ReportSource source, const QSqlDatabase& connection,
                        const std::function<void(qint64 rows)>& group) {
    if (source != ReportSource::FullListeGrouping) {
        // One group of every row, when there is any.
        if (const qint64 rows = countReportRows(connection); rows > 0)
            group(rows);
        return;
    }
    requireOpen(connection);
    RowCursor groups(connection, groupSizes(CatalogueEngine::of(connection)));
    std::optional<QStringList> key;
    qint64 rows = 0;
    while (groups.next()) {
        QStringList next = groupKey(groups);
        if (key && next != *key) {
            group(rows);
            rows = 0;
        }
        rows += groups.text(2).toLongLong();
        key = std::move(next);
    }
    if (key)
        group(rows);
}

ReportData loadReportData(ReportSource source, const QSqlDatabase& connection) {
    ReportRowReader reader(source, connection);
    ReportData data;
    data.columns = reader.columns();
    while (reader.next()) {
        data.values.append(reader.values());
        if (reader.startsGroup())
            data.groups.append({data.rowCount() - 1, 0});
        ++data.groups.last().rowCount;
    }
    return data;
}
