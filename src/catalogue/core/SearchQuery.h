#pragma once

#include "catalogue/core/CatalogueQuery.h"

#include <QSqlDatabase>
#include <QString>

class CatalogueEngine;
class SearchIndex;

/// The criteria of a catalogue search, as typed.
struct SearchCriteria {
    QString artist;
    QString song;
    QString album;
    QString year;
    QString comment;
    QString volum;
    QString path;
    /// True: every criterion must match; false: any text criterion may.
    bool useAnd = true;
    /// The file type searched as a dot followed by it in the path.
    QString customExt = QStringLiteral("MP3");
};

/// The marker that stands in an empty field of an OR search, so that the
/// field matches no row.
inline const QString kEmptyFieldMarker = QString(QChar(0x00A4));

/// For an OR search: the criteria with every empty text field set to the
/// marker. An AND search is returned unchanged.
SearchCriteria withEmptyFieldMarkers(SearchCriteria criteria);

/// The search over table MP3 of a catalogue file: the seven columns, and LIKE matches whose
/// patterns ("%" + text + "%", and "%." + type + "%" on the path) are bound
/// values. An AND search matches only its filled fields (an empty field
/// matches any value, a blank one and none); an OR search matches all seven,
/// its empty fields taken as the marker.
CatalogueQuery buildSearchQuery(const SearchCriteria& criteria);

/// The same search, narrowed first by the catalogue's search index when it
/// has one that can narrow it: the same rows in the same order, found faster.
CatalogueQuery buildSearchQuery(const SearchCriteria& criteria, const SearchIndex* index);
/// The search in the words of the connection's engine (the same rows on a
/// file and on a server), narrowed by the index when given.
CatalogueQuery buildSearchQuery(const SearchCriteria& criteria, const QSqlDatabase& db,
                                const SearchIndex* index = nullptr);
CatalogueQuery buildSearchQuery(const SearchCriteria& criteria, const CatalogueEngine& engine,
                                const SearchIndex* index);

/// The record editor's query: four columns ordered by artist.
CatalogueQuery editorQuery();
