#include "CatalogueRows.h"

#include "TestCatalogue.h"
#include "catalogue/core/CatalogueDb.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

QList<QStringList> catalogueRows(const QString& catalogueFile) {
    if (CatalogueDb::isServerLocation(catalogueFile)) {
        QList<QStringList> rows = catalogueQuery(
            catalogueFile, QStringLiteral("SELECT fldVolum, fldPath, fldArtist, fldSong, fldAlbum, fldYear, "
                                          "fldComment FROM MP3 ORDER BY rowkey"));
        for (QStringList& row : rows)
            row.replaceInStrings(QRegularExpression(QStringLiteral("^<null>$")), QString());
        return rows;
    }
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

void writeOlderCatalogue(const QString& catalogueFile, const QStringList& artists) {
    const QString connection = QStringLiteral("test-older-catalogue");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(catalogueFile);
        EXPECT_TRUE(db.open()) << catalogueFile.toStdString();
        QSqlQuery query(db);
        EXPECT_TRUE(
            query.exec(QStringLiteral("CREATE TABLE MP3 (fldVolum TEXT, fldPath TEXT, fldArtist TEXT, "
                                      "fldSong TEXT, fldAlbum TEXT, fldYear TEXT, fldComment TEXT)")));
        for (const QString& artist : artists) {
            query.prepare(QStringLiteral("INSERT INTO MP3 VALUES ('DISK1', ?, ?, 'Song', ' ', ' ', ' ')"));
            query.addBindValue(QStringLiteral("/media/DISK1/%1.mp3").arg(artist));
            query.addBindValue(artist);
            EXPECT_TRUE(query.exec()) << query.lastError().text().toStdString();
        }
    }
    QSqlDatabase::removeDatabase(connection);
}

bool hasSoundSearchIndex(const QString& catalogueFile) {
    const QString connection = QStringLiteral("test-search-index");
    bool sound = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(catalogueFile);
        sound = db.open() && QSqlQuery(db).exec(QStringLiteral(
                                 "INSERT INTO MP3Search(MP3Search, rank) VALUES ('integrity-check', 1)"));
    }
    QSqlDatabase::removeDatabase(connection);
    return sound;
}

CatalogueWriteLock::CatalogueWriteLock(const QString& catalogueFile)
    : m_connection(QStringLiteral("test-write-lock")) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(catalogueFile);
    EXPECT_TRUE(db.open()) << catalogueFile.toStdString();
    QSqlQuery query(db);
    EXPECT_TRUE(query.exec(QStringLiteral("BEGIN IMMEDIATE")));
    EXPECT_TRUE(query.exec(QStringLiteral("INSERT INTO MP3 (fldArtist) VALUES ('uncommitted')")))
        << query.lastError().text().toStdString();
}

CatalogueWriteLock::~CatalogueWriteLock() {
    release();
}

void CatalogueWriteLock::release() {
    if (m_connection.isEmpty())
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
    m_connection.clear();
}
