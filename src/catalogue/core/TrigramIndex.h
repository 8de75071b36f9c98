#pragma once

#include "catalogue/core/SearchIndex.h"

#include <QtGlobal>
#include <functional>

/// The search index of an SQLite catalogue, kept in the catalogue file: a
/// full-text table with the trigram tokenizer over the seven columns of MP3
/// (its text read from MP3 itself), triggers on MP3 that note every changed
/// row whichever program writes the file, and a partial index of the rows
/// that hold the OR search's empty-field marker (which also keeps VACUUM
/// from renumbering the rows). Noted rows are always among the candidates,
/// so the index is never out of date for a search; bringing the full-text
/// table up to date only makes them few again. The full-text query is only
/// ever given quoted trigrams of three characters, never a shorter text.
class TrigramIndex : public SearchIndex {
public:
    enum class State {
        Ready,
        /// Not built, or not as this version builds it (an older catalogue).
        Missing,
        /// The engine has no trigram tokenizer: searches match patterns only.
        Unavailable
    };
    /// Told the rows done and the total between the steps of a build;
    /// returning false stops the build, which then leaves the file as it was.
    using Progress = std::function<bool(qint64 done, qint64 total)>;

    /// The catalogues below this many rows are searched as fast without.
    static constexpr qint64 kWorthwhileRows = 20000;

    static State state(const QSqlDatabase& db);
    /// Makes the index anew over every row, in one transaction. False (with
    /// the engine's reason) when it failed or was stopped.
    static bool build(const QSqlDatabase& db, const Progress& progress = {}, QString* reason = nullptr);
    /// Builds the index when it is missing, else brings it up to date with
    /// the rows changed since (by any program); true when it is afterwards.
    static bool ensure(const QSqlDatabase& db, const Progress& progress = {}, QString* reason = nullptr);
    /// Brings an index the catalogue has up to date; never builds one.
    static bool catchUp(const QSqlDatabase& db, const Progress& progress = {}, QString* reason = nullptr);
    /// The index on an open connection; nullptr when the catalogue has none,
    /// or has fewer rows than `minimumRows`.
    static std::unique_ptr<TrigramIndex> open(const QSqlDatabase& db, qint64 minimumRows = kWorthwhileRows);

    std::optional<SqlCondition> narrowing(const IndexPlan& plan) const override;
    std::optional<std::vector<qint64>> candidateKeys(const IndexTerm& term) const override;

private:
    explicit TrigramIndex(const QSqlDatabase& db) : m_db(db) {}
    /// The statement that selects the candidates' rowids, with its values.
    std::optional<SqlCondition> candidateRows(const IndexPlan& plan) const;

    QSqlDatabase m_db;
};
