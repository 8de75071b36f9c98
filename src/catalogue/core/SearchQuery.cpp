#include "catalogue/core/SearchQuery.h"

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

CatalogueQuery buildSearchQuery(const SearchCriteria& typed) {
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
    for (const auto& [column, text] : texts) {
        // An empty field of an AND search asks nothing of its column, so a row
        // whose value there is blank or missing (a song added by hand) is found.
        if (criteria.useAnd && text.isEmpty())
            continue;
        matches << column + QStringLiteral(" LIKE ?");
        query.bindings << QString(u'%' + text + u'%');
    }
    const QString typeMatch = QStringLiteral("fldPath LIKE ?");
    query.bindings << QString(QStringLiteral("%.") + criteria.customExt + u'%');
    if (criteria.useAnd)
        query.condition = (matches << typeMatch).join(QStringLiteral(" AND "));
    else
        query.condition =
            u'(' + matches.join(QStringLiteral(" OR ")) + QStringLiteral(") AND (") + typeMatch + u')';
    return query;
}

CatalogueQuery editorQuery() {
    CatalogueQuery query;
    query.columns = QStringList{QStringLiteral("fldArtist"), QStringLiteral("fldPath"),
                                QStringLiteral("fldSong"), QStringLiteral("fldVolum")};
    query.orderBy = QStringLiteral("fldArtist");
    return query;
}
