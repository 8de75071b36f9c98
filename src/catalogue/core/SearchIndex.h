#pragma once

#include "catalogue/core/LikePattern.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <memory>
#include <optional>
#include <vector>

/// One pattern match of a search, as an index sees it: a column of table
/// MP3 and its compiled pattern.
struct IndexTerm {
    QString column;
    LikePattern pattern;
};

/// The pattern matches of a search: every group must hold, and a group holds
/// when any one of its terms does (an AND search has one term per group, an
/// OR search one group of all its terms).
using IndexPlan = std::vector<std::vector<IndexTerm>>;

/// A condition over table MP3 with "?" placeholders and their values.
struct SqlCondition {
    QString sql;
    QVariantList bindings;
};

/// A catalogue engine's search index, as the query builder sees it. The index
/// narrows a search to candidate rows, a superset of the rows its patterns
/// match; the pattern match itself then decides, so rows and order stay those
/// of the plain pattern match. Each engine gives its own SQL here.
class SearchIndex {
public:
    virtual ~SearchIndex() = default;

    /// A condition on table MP3 that every row meeting the plan meets, or
    /// std::nullopt when the index cannot narrow this plan (a criterion of
    /// fewer than three characters, for example).
    virtual std::optional<SqlCondition> narrowing(const IndexPlan& plan) const = 0;

    /// The keys of the rows of table MP3 that may meet one term, ascending;
    /// std::nullopt when the index cannot narrow it.
    virtual std::optional<std::vector<qint64>> candidateKeys(const IndexTerm& term) const = 0;

    /// The index of the catalogue on an open connection, when it has one
    /// that is worth asking (a small catalogue is searched faster without).
    static std::unique_ptr<SearchIndex> open(const QSqlDatabase& db);
};
