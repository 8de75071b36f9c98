#include "catalogue/core/TrigramQuery.h"

#include "catalogue/core/CatalogueQuery.h"
#include "catalogue/core/SearchIndexSchema.h"
#include "catalogue/core/SearchQuery.h"
#include "catalogue/core/TrigramFolding.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

/// A trigram with more spellings than this is not asked for.
constexpr size_t kMostSpellings = 8;
/// The trigrams counted for one search, shared out among its terms.
constexpr size_t kMostCounted = 18;
/// The trigrams ANDed for one search, and for one alternative of an OR.
constexpr size_t kMostChosen = 4;
constexpr size_t kMostChosenPerAlternative = 2;
/// Reading a candidate row costs about this many entries of a trigram's list.
constexpr double kRowPerListEntry = 20;
/// Trigrams of one text mostly hold the same rows: a second one of the same
/// text leaves at least this share of the candidates.
constexpr double kSameTextShare = 0.25;

/// Chooses, rarest first, the trigrams whose list costs less to read than
/// the candidate rows it is expected to leave out.
class TrigramChoice {
public:
    explicit TrigramChoice(qint64 rows) : m_rows(double(std::max<qint64>(rows, 1))) {}

    bool take(const void* text, qint64 count, size_t most) {
        const double share = std::min(1.0, double(count) / m_rows);
        if (m_taken > 0) {
            if (m_taken >= most || m_candidates < kTrigramCountLimit ||
                double(count) >= kRowPerListEntry * m_candidates * (1 - share))
                return false;
            m_candidates *= m_texts.count(text) ? std::max(share, kSameTextShare) : share;
        } else {
            m_candidates = double(count);
        }
        m_texts.insert(text);
        ++m_taken;
        return true;
    }

private:
    double m_rows;
    double m_candidates = 0;
    size_t m_taken = 0;
    std::set<const void*> m_texts;
};

struct Trigram {
    /// "abc", or ("abc" OR "abç") for a letter the engine spells two ways.
    QString expression;
    qint64 count = 0;
};

/// What the index can do for one term.
struct TermTrigrams {
    QString column;
    std::vector<Trigram> trigrams;
    bool holdsMarker = false;
    bool reachable() const { return !trigrams.empty() || holdsMarker; }
};

QString quoted(QString text) {
    text.replace(u'"', QStringLiteral("\"\""));
    return u'"' + text + u'"';
}

QString catalogueColumn(const QString& column) {
    for (const QString& name : kCatalogueColumns) {
        if (name.compare(column, Qt::CaseInsensitive) == 0)
            return name;
    }
    return {};
}

/// The spellings of three folded characters; none when one of them cannot
/// be asked for (a NUL ends the engine's text, some letters it cannot find).
QStringList spellingsOf(const uint* window, const TrigramFolding& folding) {
    QStringList result{QString()};
    for (int k = 0; k < 3; ++k) {
        const char32_t c = window[k];
        if (c == 0)
            return {};
        const std::vector<char32_t>* alternatives = folding.spellings(c);
        const std::vector<char32_t> options = alternatives ? *alternatives : std::vector<char32_t>{c};
        if (options.empty() || size_t(result.size()) * options.size() > kMostSpellings)
            return {};
        QStringList longer;
        for (const QString& start : result) {
            for (const char32_t option : options)
                longer << start + QString::fromUcs4(&option, 1);
        }
        result = longer;
    }
    return result;
}

/// Every trigram of a folded literal run, as full-text expressions.
QStringList trigramsOf(const std::string& run, const TrigramFolding& folding) {
    const QString text = QString::fromUtf8(run.data(), qsizetype(run.size()));
    if (text.toUtf8() != QByteArrayView(run.data(), qsizetype(run.size())))
        return {}; // not valid UTF-8: the engine would read other characters
    const QList<uint> characters = text.toUcs4();
    QStringList expressions;
    for (qsizetype i = 0; i + 3 <= characters.size(); ++i) {
        QStringList spellings = spellingsOf(characters.constData() + i, folding);
        if (spellings.isEmpty())
            continue;
        for (QString& spelling : spellings)
            spelling = quoted(spelling);
        expressions << (spellings.size() == 1 ? spellings.first()
                                              : u'(' + spellings.join(QStringLiteral(" OR ")) + u')');
    }
    expressions.removeDuplicates();
    return expressions;
}

/// At most `count` of the items, spread evenly from the first to the last.
QStringList spread(const QStringList& items, size_t count) {
    if (size_t(items.size()) <= count)
        return items;
    QStringList kept;
    for (size_t k = 0; k < count; ++k)
        kept << items[qsizetype(k * size_t(items.size() - 1) / (count - 1))];
    kept.removeDuplicates();
    return kept;
}

/// What the index can do for a term, with every trigram of its literal text.
TermTrigrams analyse(const IndexTerm& term, const TrigramFolding* folding) {
    TermTrigrams result;
    result.column = catalogueColumn(term.column);
    if (result.column.isEmpty())
        return result;
    static const std::string marker = kEmptyFieldMarker.toStdString();
    QStringList expressions;
    for (const std::string& run : term.pattern.literalRuns()) {
        if (run.find(marker) != std::string::npos)
            result.holdsMarker = true;
        if (folding)
            expressions << trigramsOf(run, *folding);
    }
    expressions.removeDuplicates();
    for (const QString& expression : expressions)
        result.trigrams.push_back({expression, 0});
    return result;
}

/// Keeps at most `count` of a term's trigrams, spread over its text.
void keepSpread(TermTrigrams& term, size_t count) {
    QStringList expressions;
    for (const Trigram& trigram : term.trigrams)
        expressions << trigram.expression;
    term.trigrams.clear();
    for (const QString& expression : spread(expressions, count))
        term.trigrams.push_back({expression, 0});
}

QString filtered(const QString& column, const Trigram& trigram) {
    return QStringLiteral("{%1} : %2").arg(column, trigram.expression);
}

/// The term's rarest trigram, with the next rarest when it pays.
QString termMatch(TermTrigrams& term, qint64 rows) {
    std::stable_sort(term.trigrams.begin(), term.trigrams.end(),
                     [](const Trigram& a, const Trigram& b) { return a.count < b.count; });
    TrigramChoice choice(rows);
    QStringList chosen;
    for (const Trigram& trigram : term.trigrams) {
        if (choice.take(&term, trigram.count, kMostChosenPerAlternative))
            chosen << filtered(term.column, trigram);
    }
    return chosen.size() == 1 ? chosen.first() : u'(' + chosen.join(QStringLiteral(" AND ")) + u')';
}

} // namespace

QString markedRowsCondition() {
    return QString::fromUtf8(CANTABOX_MARKED_ROWS);
}

std::optional<TrigramQuery> trigramQuery(const IndexPlan& plan, const TrigramCounter& count, qint64 rows) {
    // The engine's folding is read once, and only for a text long enough.
    bool longEnough = false;
    for (const auto& group : plan) {
        for (const IndexTerm& term : group) {
            for (const std::string& run : term.pattern.literalRuns())
                longEnough = longEnough || run.size() >= 3;
        }
    }
    const TrigramFolding* folding = longEnough ? TrigramFolding::instance() : nullptr;
    std::vector<std::vector<TermTrigrams>> groups;
    size_t termsWithTrigrams = 0;
    for (const auto& group : plan) {
        std::vector<TermTrigrams>& analysed = groups.emplace_back();
        for (const IndexTerm& term : group) {
            analysed.push_back(analyse(term, folding));
            termsWithTrigrams += analysed.back().trigrams.empty() ? 0 : 1;
        }
    }
    // Counting costs a query each: share out the trigrams counted.
    const size_t perTerm = std::max<size_t>(2, kMostCounted / std::max<size_t>(1, termsWithTrigrams));
    std::map<QString, qint64> counted;
    for (auto& group : groups) {
        for (TermTrigrams& term : group) {
            keepSpread(term, perTerm);
            for (Trigram& trigram : term.trigrams) {
                const auto known = counted.find(trigram.expression);
                trigram.count = known != counted.end()
                                    ? known->second
                                    : (counted[trigram.expression] = count(trigram.expression));
            }
        }
    }

    // Criteria that must all hold: the rarest of their trigrams, ANDed.
    std::vector<std::pair<const TermTrigrams*, Trigram>> required;
    for (const auto& group : groups) {
        if (group.size() == 1) {
            for (const Trigram& trigram : group.front().trigrams)
                required.emplace_back(&group.front(), trigram);
        }
    }
    if (!required.empty()) {
        std::stable_sort(required.begin(), required.end(),
                         [](const auto& a, const auto& b) { return a.second.count < b.second.count; });
        TrigramChoice choice(rows);
        QStringList chosen;
        for (const auto& [term, trigram] : required) {
            if (choice.take(term, trigram.count, kMostChosen))
                chosen << filtered(term->column, trigram);
        }
        return TrigramQuery{chosen.join(QStringLiteral(" AND ")), false};
    }

    // Else one group whose every alternative the index reaches, the cheapest.
    std::vector<TermTrigrams>* best = nullptr;
    qint64 bestCost = 0;
    for (auto& group : groups) {
        if (group.empty() ||
            !std::all_of(group.begin(), group.end(), [](const TermTrigrams& t) { return t.reachable(); }))
            continue;
        qint64 cost = 0;
        for (const TermTrigrams& term : group) {
            if (!term.trigrams.empty())
                cost += std::min_element(term.trigrams.begin(), term.trigrams.end(),
                                         [](const Trigram& a, const Trigram& b) { return a.count < b.count; })
                            ->count;
        }
        if (!best || cost < bestCost) {
            best = &group;
            bestCost = cost;
        }
    }
    if (!best)
        return std::nullopt;
    TrigramQuery query;
    QStringList alternatives;
    for (TermTrigrams& term : *best) {
        if (term.trigrams.empty())
            query.markedRows = true;
        else
            alternatives << termMatch(term, rows);
    }
    query.match = alternatives.join(QStringLiteral(" OR "));
    return query;
}
