// The search pattern and the query builder: a pattern always matches its own
// text, the find criterion parses or is refused, and a search's statement
// text depends on which fields are filled, never on what they hold, and is
// one the engine accepts with exactly its bound values. What the search asks
// the full-text index holds only quoted trigrams of three characters, and the
// engine runs it.
#include "FuzzInput.h"
#include "catalogue/core/EngineError.h"
#include "catalogue/core/FindCriterion.h"
#include "catalogue/core/LikePattern.h"
#include "catalogue/core/SearchIndex.h"
#include "catalogue/core/SearchIndexSchema.h"
#include "catalogue/core/SearchQuery.h"
#include "catalogue/core/SqliteAccess.h"
#include "catalogue/core/TrigramQuery.h"

#include <QRegularExpression>
#include <sqlite3.h>

namespace {

sqlite3* catalogue() {
    static sqlite3* db = [] {
        sqlite3* handle = nullptr;
        sqlite3_open(":memory:", &handle);
        sqlite3_exec(handle,
                     "CREATE TABLE MP3 (fldVolum TEXT, fldPath TEXT, fldArtist TEXT, fldSong TEXT, "
                     "fldAlbum TEXT, fldYear TEXT, fldComment TEXT)",
                     nullptr, nullptr, nullptr);
        for (const auto& object : kSearchIndexSchema)
            sqlite3_exec(handle, object[2], nullptr, nullptr, nullptr);
        registerCatalogueLike(handle);
        return handle;
    }();
    return db;
}

SearchCriteria criteriaOf(const QList<QByteArray>& fields, bool useAnd) {
    SearchCriteria c;
    c.artist = QString::fromUtf8(fields[0]);
    c.song = QString::fromUtf8(fields[1]);
    c.album = QString::fromUtf8(fields[2]);
    c.year = QString::fromUtf8(fields[3]);
    c.comment = QString::fromUtf8(fields[4]);
    c.volum = QString::fromUtf8(fields[5]);
    c.path = QString::fromUtf8(fields[6]);
    c.customExt = QString::fromUtf8(fields[7]);
    c.useAnd = useAnd;
    return c;
}

/// The same criteria with every filled field holding "x".
SearchCriteria shapeOf(SearchCriteria c) {
    for (QString* field :
         {&c.artist, &c.song, &c.album, &c.year, &c.comment, &c.volum, &c.path, &c.customExt})
        if (!field->isEmpty())
            *field = QStringLiteral("x");
    return c;
}

/// Keeps the plan a search gives its index, and narrows nothing.
class PlanRecorder : public SearchIndex {
public:
    std::optional<SqlCondition> narrowing(const IndexPlan& plan) const override {
        m_plan = plan;
        return std::nullopt;
    }
    std::optional<std::vector<qint64>> candidateKeys(const IndexTerm&) const override { return std::nullopt; }
    const IndexPlan& plan() const { return m_plan; }

private:
    mutable IndexPlan m_plan;
};

void checkFullTextQuery(const SearchCriteria& criteria, qint64 rows) {
    PlanRecorder recorder;
    (void)buildSearchQuery(criteria, &recorder);
    const std::optional<TrigramQuery> query = trigramQuery(
        recorder.plan(), [rows](const QString&) { return rows; }, 1000000);
    if (!query || query->match.isEmpty())
        return;
    static const QRegularExpression quoted(QStringLiteral("\"((?:[^\"]|\"\")*)\""));
    QString rest = query->match;
    for (const QRegularExpressionMatch& found : quoted.globalMatch(query->match)) {
        if (found.captured(1).replace(QStringLiteral("\"\""), QStringLiteral("\"")).toUcs4().size() != 3)
            fuzz::fail("the full-text query holds a text that is not one trigram");
        rest.replace(found.captured(0), QString());
    }
    static const QRegularExpression syntax(QStringLiteral("^[{}():A-Za-z ]*$"));
    if (!syntax.match(rest).hasMatch())
        fuzz::fail("the full-text query holds text outside its quotes");
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(catalogue(), "SELECT rowid FROM MP3Search WHERE MP3Search MATCH ?", -1, &statement,
                       nullptr);
    const QByteArray match = query->match.toUtf8();
    sqlite3_bind_text(statement, 1, match.constData(), int(match.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(statement) != SQLITE_DONE)
        fuzz::fail("the engine refuses the full-text query");
    sqlite3_finalize(statement);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input = fuzz::bytes(data, size);
    const QList<QByteArray> fields = fuzz::parts(input, 9);

    // Patterns are typed text, so always valid UTF-8; the texts they meet
    // may hold any bytes. Taken literally, a pattern is a text it matches.
    const QByteArray typed = QString::fromUtf8(fields[0]).toUtf8();
    const LikePattern like(typed, "%", '_');
    if (!like.matches(typed))
        fuzz::fail("a LIKE pattern does not match its own text");
    (void)like.matches(fields[1]);
    const LikePattern star(fields[1], "*%", 0);
    (void)star.matches(fields[0]);

    try {
        const FindCriterion criterion = FindCriterion::parse(QString::fromUtf8(fields[2]));
        (void)criterion.pattern.matches(fields[3]);
    } catch (const EngineError&) {
        // Not a criterion: refused, as it should be.
    }
    const QString text = QString::fromUtf8(fields[3]);
    const FindCriterion containing =
        FindCriterion::parse(FindCriterion::containing(QStringLiteral("fldSong"), text));
    if (containing.column != QStringLiteral("fldSong"))
        fuzz::fail("a quoted text changed the criterion's column");

    for (const bool useAnd : {true, false}) {
        const SearchCriteria criteria = criteriaOf(fields, useAnd);
        const CatalogueQuery query = buildSearchQuery(criteria);
        if (query.text() != buildSearchQuery(shapeOf(criteria)).text())
            fuzz::fail("typed text reached the statement text");
        const QByteArray sql = query.text().toUtf8();
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(catalogue(), sql.constData(), int(sql.size()), &statement, nullptr) !=
            SQLITE_OK)
            fuzz::fail("the engine refuses a search statement");
        if (sqlite3_bind_parameter_count(statement) != query.bindings.size())
            fuzz::fail("a search statement's placeholders and values differ in number");
        sqlite3_finalize(statement);
        checkFullTextQuery(criteria, fields[8].size() % 2 ? 3 : 100000);
    }
    return 0;
}
