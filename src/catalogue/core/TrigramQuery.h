#pragma once

#include "catalogue/core/SearchIndex.h"

#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

/// What the trigram index is asked for one search plan: a full-text query
/// made only of quoted three-character trigrams with column filters, and
/// whether the rows holding the OR search's empty-field marker are
/// candidates too.
struct TrigramQuery {
    /// Empty when only the marked rows are asked for.
    QString match;
    bool markedRows = false;
};

/// Counts the rows holding a trigram (a full-text query without column
/// filter), up to `kTrigramCountLimit`, so that the rarest can be chosen.
using TrigramCounter = std::function<qint64(const QString& match)>;

constexpr qint64 kTrigramCountLimit = 512;

/// The query for a plan over a table of about `rows` rows; std::nullopt when
/// the index cannot narrow it: no group of the plan has every term reachable
/// (a term is reachable through a trigram of its literal text, or through
/// the marker it holds).
std::optional<TrigramQuery> trigramQuery(const IndexPlan& plan, const TrigramCounter& count, qint64 rows);

/// The marker rows' condition, also the partial index's WHERE clause.
QString markedRowsCondition();
