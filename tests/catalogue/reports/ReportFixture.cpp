#include "ReportFixture.h"

#include "catalogue/core/CatalogueDb.h"

#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

ReportCatalogue::ReportCatalogue(const QList<CatalogueRow>& rows) {
    home.makeCatalogue();
    append(rows);
    CatalogueDb::openReportConnections();
}

ReportCatalogue::~ReportCatalogue() {
    CatalogueDb::closeReportConnections();
}

QString ReportCatalogue::catalogueFile() const {
    return home.file(QStringLiteral("Cantabox.mdb"));
}

void ReportCatalogue::append(const QList<CatalogueRow>& rows) const {
    CatalogueDb db(QStringLiteral("fixture"), catalogueFile());
    QSqlDatabase connection = db.database();
    ASSERT_TRUE(connection.transaction());
    QSqlQuery query(connection);
    ASSERT_TRUE(query.prepare(QStringLiteral("INSERT INTO MP3 VALUES (?, ?, ?, ?, ?, ?, ?)")));
    for (const CatalogueRow& row : rows) {
        for (const QVariant& value :
             {row.volum, row.path, row.artist, row.song, row.album, row.year, row.comment})
            query.addBindValue(value.isNull() ? QVariant(QMetaType::fromType<QString>()) : value);
        ASSERT_TRUE(query.exec()) << query.lastError().text().toStdString();
    }
    query.finish();
    ASSERT_TRUE(connection.commit());
}

QList<CatalogueRow> numberedRows(int count) {
    QList<CatalogueRow> rows;
    for (int i = 1; i <= count; ++i) {
        const QString n = QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'));
        rows.append({QStringLiteral("CD1"), QStringLiteral("/media/cd/song%1.mp3").arg(n),
                     QStringLiteral("Artist %1").arg(n), QStringLiteral("Song %1").arg(n),
                     QStringLiteral("Album"), QStringLiteral("1999"), QString()});
    }
    return rows;
}

QStringList pdfPages(const QString& pdfPath) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdfPath, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext failed on " << pdfPath.toStdString() << ": "
                      << pdftotext.readAllStandardError().toStdString();
        return {};
    }
    QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}
