#include "cli/CliSearchIndex.h"

#include "catalogue/core/TrigramIndex.h"

std::unique_ptr<SearchIndex> commandSearchIndex(const QSqlDatabase& db, const CliContext& context) {
    // Builds a missing index, or takes in the rows other programs changed.
    bool reported = false;
    TrigramIndex::ensure(db, [&](qint64 done, qint64 total) {
        reported = true;
        context.progress(QStringLiteral("preparing the catalogue for fast searching: %1%")
                             .arg(total > 0 ? done * 100 / total : 100));
        return true;
    });
    if (reported)
        context.progress(QString());
    return SearchIndex::open(db);
}
