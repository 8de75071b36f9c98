#include "catalogue/core/SearchIndex.h"

#include "catalogue/core/TrigramIndex.h"

std::unique_ptr<SearchIndex> SearchIndex::open(const QSqlDatabase& db) {
    if (db.driverName() == QLatin1String("QSQLITE"))
        return TrigramIndex::open(db);
    return nullptr;
}
