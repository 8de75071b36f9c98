#include "catalogue/core/SearchQuery.h"

#include "catalogue/core/CatalogueEngine.h"
#include "catalogue/core/SearchIndex.h"

SearchCriteria withEmptyFieldMarkers(SearchCriteria criteria) {
    if (criteria.useAnd)
        return criteria;
    for (QString* field : {&criteria.artist, &criteria.album, &criteria.comment, &criteria.path,
                           &criteria.song, &criteria.volum, &criteria.year}) {
        if (field->isEmpty())
            *field = kEmptyFieldMarker;
    }
    return criteria;
}

namespace {

/// Whether a typed criterion holds three characters in a row that are no
/// wildcard, so that an index of trigrams can narrow its rows.
bool narrowsByTrigrams(const QString& text) {
    int run = 0;
    for (const QChar c : text) {
        run = c == u'%' || c == u'_' ? 0 : run + 1;
        if (run == 3)
            return true;
    }
    return false;
}

/// The query, and its text criteria as the index sees them: each pattern
/// built once, for the binding and for the index alike.
CatalogueQuery searchQuery(const SearchCriteria& typed, const CatalogueEngine& engine, IndexPlan* plan) {
    const SearchCriteria criteria = withEmptyFieldMarkers(typed);
    CatalogueQuery query;
    query.columns =
        QStringList{QStringLiteral("fldArtist"), QStringLiteral("fldPath"),  QStringLiteral("fldSong"),
                    QStringLiteral("fldVolum"),  QStringLiteral("fldAlbum"), QStringLiteral("fldYear"),
                    QStringLiteral("fldComment")};
    const std::pair<QString, QString> texts[] = {
        {QStringLiteral("fldArtist"), criteria.artist},   {QStringLiteral("fldPath"), criteria.path},
        {QStringLiteral("fldSong"), criteria.song},       {QStringLiteral("fldVolum"), criteria.volum},
        {QStringLiteral("fldAlbum"), criteria.album},     {QStringLiteral("fldYear"), criteria.year},
        {QStringLiteral("fldComment"), criteria.comment},
    };
    QStringList matches;
    std::vector<IndexTerm> terms;
    bool narrowed = false;
    for (const auto& [column, text] : texts) {
        // An empty field of an AND search asks nothing of its column, so a row
        // whose value there is blank or missing (a song added by hand) is found.
        if (criteria.useAnd && text.isEmpty())
            continue;
        narrowed = narrowed || narrowsByTrigrams(text);
        const QString pattern = u'%' + text + u'%';
        matches << engine.patternMatch(column);
        query.bindings << engine.patternValue(pattern);
        terms.push_back({column, LikePattern(pattern.toUtf8(), "%", '_')});
    }
    // The file type is left out: nearly every row has it.
    if (criteria.useAnd) {
        for (IndexTerm& term : terms)
            plan->push_back({std::move(term)});
    } else {
        plan->push_back(std::move(terms));
    }
    // Beside a criterion an index narrows, the type (which nearly every row
    // has) is tested on the rows found rather than asked of the index.
    const QString typeMatch = narrowed ? engine.filterMatch(QStringLiteral("fldPath"))
                                       : engine.patternMatch(QStringLiteral("fldPath"));
    query.bindings << engine.patternValue(QStringLiteral("%.") + criteria.customExt + u'%');
    if (criteria.useAnd)
        query.condition = (matches << typeMatch).join(QStringLiteral(" AND "));
    else
        query.condition =
            u'(' + matches.join(QStringLiteral(" OR ")) + QStringLiteral(") AND (") + typeMatch + u')';
    return query;
}

} // namespace

CatalogueQuery buildSearchQuery(const SearchCriteria& criteria) {
    return buildSearchQuery(criteria, CatalogueEngine::file(), nullptr);
}

CatalogueQuery buildSearchQuery(const SearchCriteria& criteria, const SearchIndex* index) {
    return buildSearchQuery(criteria, CatalogueEngine::file(), index);
}

CatalogueQuery buildSearchQuery(const SearchCriteria& criteria, const QSqlDatabase& db,
                                const SearchIndex* index) {
    return buildSearchQuery(criteria, CatalogueEngine::of(db), index);
}

CatalogueQuery buildSearchQuery(const SearchCriteria& criteria, const CatalogueEngine& engine,
                                const SearchIndex* index) {
    IndexPlan plan;
    CatalogueQuery query = searchQuery(criteria, engine, &plan);
    if (!index)
        return query;
    const std::optional<SqlCondition> narrowing = index->narrowing(plan);
    if (!narrowing)
        return query;
    query.condition = narrowing->sql + QStringLiteral(" AND (") + query.condition + u')';
    query.bindings = narrowing->bindings + query.bindings;
    return query;
}

CatalogueQuery editorQuery() {
    CatalogueQuery query;
    query.columns = QStringList{QStringLiteral("fldArtist"), QStringLiteral("fldPath"),
                                QStringLiteral("fldSong"), QStringLiteral("fldVolum")};
    query.orderBy = QStringLiteral("fldArtist");
    return query;
}
