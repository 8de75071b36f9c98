#include "TestCatalogue.h"

#include "TestHome.h"
#include "TestServer.h"
#include "catalogue/core/CatalogueDb.h"
#include "catalogue/core/EngineError.h"
#include "catalogue/core/RowCursor.h"

std::string engineName(const ::testing::TestParamInfo<Engine>& info) {
    return info.param == Engine::File ? "File" : "Server";
}

QString makeCatalogue(const TestHome& home, Engine engine) {
    if (engine == Engine::File) {
        home.makeCatalogue();
        return home.file(QStringLiteral("Cantabox.mdb"));
    }
    const QString server = TestServer::freshCatalogue();
    CatalogueDb::setConfiguredServer(server);
    return server;
}

QList<QStringList> catalogueQuery(const QString& location, const QString& statement) {
    QList<QStringList> rows;
    try {
        CatalogueDb db(QStringLiteral("test-query"), location);
        RowCursor cursor(db.database(), statement);
        while (cursor.next()) {
            QStringList row;
            for (int c = 0; c < cursor.columnCount(); ++c) {
                const QString value = cursor.text(c);
                row << (value.isNull() ? QStringLiteral("<null>") : value);
            }
            rows << row;
        }
    } catch (const EngineError& error) {
        ADD_FAILURE() << statement.toStdString() << ": " << error.description().toStdString();
    }
    return rows;
}

void refuseInsertsOfPath(const QString& location, const QString& path) {
    QString quoted = path;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    if (!CatalogueDb::isServerLocation(location)) {
        catalogueQuery(location,
                       QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON MP3 WHEN NEW.fldPath = "
                                      "'%1' BEGIN SELECT RAISE(ABORT, 'refused'); END")
                           .arg(quoted));
        return;
    }
    catalogueQuery(location,
                   QStringLiteral("CREATE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN "
                                  "IF NEW.fldPath = '%1' THEN RAISE EXCEPTION 'refused'; END IF; "
                                  "RETURN NEW; END$$")
                       .arg(quoted));
    catalogueQuery(location, QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON MP3 FOR EACH ROW "
                                            "EXECUTE FUNCTION refuse()"));
}
