#include "catalogue/core/TrigramFolding.h"

#include <QChar>
#include <QList>
#include <QString>
#include <memory>
#include <sqlite3.h>
#include <string>

namespace {

std::string utf8Of(char32_t c) {
    return QString::fromUcs4(&c, 1).toStdString();
}

struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};

/// The engine's own full-text interface on a connection; nullptr without one.
fts5_api* fullTextInterface(sqlite3* db) {
    fts5_api* api = nullptr;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT fts5(?1)", -1, &statement, nullptr) != SQLITE_OK)
        return nullptr;
    sqlite3_bind_pointer(statement, 1, static_cast<void*>(&api), "fts5_api_ptr", nullptr);
    sqlite3_step(statement);
    sqlite3_finalize(statement);
    return api;
}

/// The trigram tokenizer as the index is made with it (no options).
class TrigramTokenizer {
public:
    explicit TrigramTokenizer(fts5_api* api) {
        void* context = nullptr;
        if (api && api->xFindTokenizer(api, "trigram", &context, &m_methods) == SQLITE_OK &&
            m_methods.xCreate(context, nullptr, 0, &m_tokenizer) != SQLITE_OK)
            m_tokenizer = nullptr;
    }
    ~TrigramTokenizer() {
        if (m_tokenizer)
            m_methods.xDelete(m_tokenizer);
    }
    TrigramTokenizer(const TrigramTokenizer&) = delete;
    TrigramTokenizer& operator=(const TrigramTokenizer&) = delete;

    bool valid() const { return m_tokenizer != nullptr; }

    /// The engine's folding of a character: the first character of the one
    /// trigram of the character written three times; none when it makes none.
    std::optional<char32_t> fold(char32_t c) {
        const std::string text = utf8Of(c) + utf8Of(c) + utf8Of(c);
        std::optional<char32_t> folded;
        m_methods.xTokenize(m_tokenizer, &folded, FTS5_TOKENIZE_DOCUMENT, text.data(), int(text.size()),
                            &TrigramTokenizer::firstToken);
        return folded;
    }

private:
    static int firstToken(void* context, int, const char* token, int length, int, int) {
        auto* folded = static_cast<std::optional<char32_t>*>(context);
        const QList<uint> characters = QString::fromUtf8(token, length).toUcs4();
        if (!*folded && !characters.isEmpty())
            *folded = char32_t(characters.first());
        return SQLITE_OK;
    }

    fts5_tokenizer m_methods{};
    Fts5Tokenizer* m_tokenizer = nullptr;
};

} // namespace

const TrigramFolding* TrigramFolding::instance() {
    static const std::optional<TrigramFolding> table = read();
    return table ? &*table : nullptr;
}

const std::vector<char32_t>* TrigramFolding::spellings(char32_t folded) const {
    const auto found = m_spellings.find(folded);
    return found == m_spellings.end() ? nullptr : &found->second;
}

std::optional<TrigramFolding> TrigramFolding::read() {
    sqlite3* opened = nullptr;
    const int rc = sqlite3_open(":memory:", &opened);
    const std::unique_ptr<sqlite3, CloseDatabase> db(opened);
    if (rc != SQLITE_OK)
        return std::nullopt;
    TrigramTokenizer tokenizer(fullTextInterface(db.get()));
    if (!tokenizer.valid())
        return std::nullopt;

    // Every character that folds to another one, grouped by what it folds
    // to, the folded character first.
    std::map<char32_t, std::vector<char32_t>> classes;
    for (char32_t c = 1; c <= kLastCasedCodePoint; ++c) {
        if (c >= 0xD800 && c < 0xE000)
            continue;
        const char32_t folded = QChar::toCaseFolded(c);
        if (folded == c)
            continue;
        std::vector<char32_t>& members = classes[folded];
        if (members.empty())
            members.push_back(folded);
        members.push_back(c);
    }

    TrigramFolding table;
    for (const auto& [folded, members] : classes) {
        // One representative per distinct folding of the engine. A character
        // the engine makes no trigram of leaves no spelling that finds it:
        // the letter is never asked for then.
        std::map<char32_t, char32_t> byEngineFolding;
        bool everyMemberIndexed = true;
        for (const char32_t member : members) {
            if (const std::optional<char32_t> engine = tokenizer.fold(member))
                byEngineFolding.try_emplace(*engine, member);
            else
                everyMemberIndexed = false;
        }
        if (everyMemberIndexed && byEngineFolding.size() < 2)
            continue;
        std::vector<char32_t>& spellings = table.m_spellings[folded];
        if (!everyMemberIndexed)
            continue;
        for (const auto& [engine, member] : byEngineFolding)
            spellings.push_back(member);
    }
    return table;
}
