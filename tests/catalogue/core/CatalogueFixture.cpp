#include "CatalogueFixture.h"

#include "TestHome.h"
#include "TestServer.h"
#include "catalogue/core/CatalogueDb.h"
#include "catalogue/core/CatalogueEngine.h"
#include "catalogue/core/EngineError.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>
#include <memory>

namespace {

template <class Work> void withConnection(const QString& catalogue, Work work) {
    std::unique_ptr<CatalogueDb> db;
    try {
        db = std::make_unique<CatalogueDb>(QStringLiteral("fixture"), catalogue);
    } catch (const EngineError& error) {
        ADD_FAILURE() << error.description().toStdString();
        return;
    }
    QSqlDatabase connection = db->database();
    work(connection);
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
        const CatalogueEngine& engine = CatalogueEngine::of(db);
        QString selected = columns;
        if (selected == QLatin1String("*") && engine.kind() == CatalogueEngine::Kind::Server)
            selected = QStringLiteral("fldVolum, fldPath, fldArtist, fldSong, fldAlbum, fldYear, fldComment");
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("SELECT %1 FROM MP3 ORDER BY %2").arg(selected, engine.keyColumn())))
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
