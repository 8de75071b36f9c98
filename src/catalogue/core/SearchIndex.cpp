#include "catalogue/core/SearchIndex.h"

#include "catalogue/core/CatalogueEngine.h"

std::unique_ptr<SearchIndex> SearchIndex::open(const QSqlDatabase& db) {
    return CatalogueEngine::of(db).searchIndex(db);
}
