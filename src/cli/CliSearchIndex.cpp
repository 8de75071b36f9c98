#include "cli/CliSearchIndex.h"

#include "catalogue/core/TrigramIndex.h"

std::unique_ptr<SearchIndex> commandSearchIndex(const QSqlDatabase& db, const CliContext& context) {
    if (TrigramIndex::state(db) == TrigramIndex::State::Missing) {
        TrigramIndex::ensure(db, [&context](qint64 done, qint64 total) {
            context.progress(QStringLiteral("preparing the catalogue for fast searching: %1%")
                                 .arg(total > 0 ? done * 100 / total : 100));
            return true;
        });
        context.progress(QString());
    }
    return SearchIndex::open(db);
}
