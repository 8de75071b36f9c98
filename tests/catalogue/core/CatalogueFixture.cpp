#include "CatalogueFixture.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

template <class Work> void withConnection(const QString& catalogue, Work work) {
    const QString name = QUuid::createUuid().toString();
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(catalogue);
        if (!db.open())
            ADD_FAILURE() << db.lastError().text().toStdString();
        else
            work(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace

void insertRows(const QString& catalogue, const QList<FixtureRow>& rows) {
    withConnection(catalogue, [&](QSqlDatabase& db) {
        db.transaction();
        QSqlQuery insert(db);
        insert.prepare(
            QStringLiteral("INSERT INTO MP3 (fldVolum, fldPath, fldArtist, fldSong, fldAlbum, fldYear, "
                           "fldComment) VALUES (?, ?, ?, ?, ?, ?, ?)"));
        for (const FixtureRow& row : rows) {
            for (const QVariant& value :
                 {row.volum, row.path, row.artist, row.song, row.album, row.year, row.comment})
                insert.addBindValue(value.isNull() ? QVariant(QMetaType::fromType<QString>()) : value);
            if (!insert.exec())
                ADD_FAILURE() << insert.lastError().text().toStdString();
        }
        db.commit();
    });
}

void execute(const QString& catalogue, const QStringList& statements) {
    withConnection(catalogue, [&](QSqlDatabase& db) {
        for (const QString& statement : statements) {
            QSqlQuery query(db);
            if (!query.exec(statement))
                ADD_FAILURE() << statement.toStdString() << ": " << query.lastError().text().toStdString();
        }
    });
}

QList<QStringList> tableRows(const QString& catalogue, const QString& columns) {
    QList<QStringList> result;
    withConnection(catalogue, [&](QSqlDatabase& db) {
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("SELECT %1 FROM MP3 ORDER BY rowid").arg(columns)))
            ADD_FAILURE() << query.lastError().text().toStdString();
        while (query.next()) {
            QStringList row;
            for (int i = 0; i < query.record().count(); ++i)
                row << (query.value(i).isNull() ? QStringLiteral("<null>") : query.value(i).toString());
            result << row;
        }
    });
    return result;
}
