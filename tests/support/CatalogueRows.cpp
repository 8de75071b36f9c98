#include "CatalogueRows.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

QList<QStringList> catalogueRows(const QString& catalogueFile) {
    const QString connection = QStringLiteral("test-catalogue-rows");
    QList<QStringList> rows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(catalogueFile);
        EXPECT_TRUE(db.open()) << catalogueFile.toStdString();
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("SELECT fldVolum, fldPath, fldArtist, fldSong, fldAlbum, fldYear, "
                                       "fldComment FROM MP3 ORDER BY rowid")))
            ADD_FAILURE() << catalogueFile.toStdString() << ": " << query.lastError().text().toStdString();
        while (query.next()) {
            QStringList row;
            for (int c = 0; c < 7; ++c)
                row << query.value(c).toString();
            rows << row;
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return rows;
}
