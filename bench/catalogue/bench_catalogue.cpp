// Times and peak memory of the catalogue engine against the raw SQLite C API
// on one generated catalogue of 1,000,000 rows. Every measurement runs in a
// child process of its own, so that its peak resident size is its own.
#include "../common/RealisticCatalogue.h"
#include "catalogue/core/CatalogueDb.h"
#include "catalogue/core/CatalogueEngine.h"
#include "catalogue/core/CatalogueTransfer.h"
#include "catalogue/core/Recordset.h"
#include "catalogue/core/RowCursor.h"
#include "catalogue/core/SearchIndex.h"
#include "catalogue/core/SearchQuery.h"
#include "catalogue/core/TrigramIndex.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <sqlite3.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kRows = 1'000'000;

/// The plain way to hold a result: one arena of texts and (offset, length)
/// per cell, as small as a snapshot can be.
struct RawSnapshot {
    std::vector<std::unique_ptr<char[]>> chunks;
    size_t used = 0;
    std::vector<std::uint64_t> cells;
    std::vector<std::int64_t> rowids;

    static constexpr size_t kChunk = size_t(1) << 24;
    void add(const unsigned char* text, int length) {
        if (!text) {
            cells.push_back(~std::uint64_t(0));
            return;
        }
        if (chunks.empty() || used + size_t(length) > kChunk) {
            chunks.push_back(std::make_unique_for_overwrite<char[]>(kChunk));
            used = 0;
        }
        std::memcpy(chunks.back().get() + used, text, size_t(length));
        cells.push_back((std::uint64_t((chunks.size() - 1) * kChunk + used) << 24) | std::uint64_t(length));
        used += size_t(length);
    }
    std::pair<const char*, size_t> text(size_t cell) const {
        const std::uint64_t c = cells[cell];
        const std::uint64_t offset = c >> 24;
        return {chunks[offset / kChunk].get() + offset % kChunk, size_t(c & 0xFFFFFF)};
    }
};

/// Steps a statement and keeps every value; columns after the first
/// `keyColumns` are the row's values.
RawSnapshot rawRead(const std::string& file, const char* sql, const std::vector<std::string>& bindings,
                    bool withRowid) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
    for (size_t i = 0; i < bindings.size(); ++i)
        sqlite3_bind_text(statement, int(i) + 1, bindings[i].data(), int(bindings[i].size()), SQLITE_STATIC);
    RawSnapshot snapshot;
    const int columns = sqlite3_column_count(statement);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        int first = 0;
        if (withRowid) {
            snapshot.rowids.push_back(sqlite3_column_int64(statement, 0));
            first = 1;
        }
        for (int c = first; c < columns; ++c)
            snapshot.add(sqlite3_column_text(statement, c), sqlite3_column_bytes(statement, c));
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return snapshot;
}

/// The editor's in-memory limit: read in rowid order, then order the rows the
/// way SQLite orders text (no value first, byte-wise, ties in rowid order).
/// The editor orders names as a person expects (letter case and accents not
/// counting), so its ratio to this shows what that order costs over the
/// plain byte order it had before.
size_t rawEditor(const std::string& file) {
    RawSnapshot s = rawRead(file, "SELECT rowid, fldArtist, fldPath, fldSong, fldVolum FROM MP3", {}, true);
    // Sort keys of the first eight bytes (big-endian) keep most comparisons
    // in one cache line; rows without a value come first in rowid order.
    struct Key {
        std::uint64_t prefix;
        std::uint32_t row;
    };
    std::vector<std::uint32_t> order;
    std::vector<Key> keys;
    for (std::uint32_t i = 0; i < s.rowids.size(); ++i) {
        if (s.cells[size_t(i) * 4] == ~std::uint64_t(0)) {
            order.push_back(i);
            continue;
        }
        const auto [text, length] = s.text(size_t(i) * 4);
        std::uint64_t prefix = 0;
        for (size_t b = 0; b < 8; ++b)
            prefix = (prefix << 8) | (b < length ? static_cast<unsigned char>(text[b]) : 0u);
        keys.push_back({prefix, i});
    }
    std::sort(keys.begin(), keys.end(), [&](const Key& a, const Key& b) {
        if (a.prefix != b.prefix)
            return a.prefix < b.prefix;
        const auto [x, xn] = s.text(size_t(a.row) * 4);
        const auto [y, yn] = s.text(size_t(b.row) * 4);
        const size_t common = std::min(xn, yn);
        const int c = common == 0 ? 0 : std::memcmp(x, y, common);
        if (c != 0)
            return c < 0;
        return xn != yn ? xn < yn : a.row < b.row;
    });
    for (const Key& key : keys)
        order.push_back(key.row);
    return order.empty() ? 0 : s.text(size_t(order.back()) * 4).second;
}

size_t ourEditor(const std::string& file) {
    CatalogueDb db(QStringLiteral("bench"), QString::fromStdString(file));
    Recordset rs(db.database(), editorQuery());
    rs.moveLast();
    return size_t(rs.text(QStringLiteral("fldArtist")).size());
}

std::vector<std::string> bindingsOf(const CatalogueQuery& query) {
    std::vector<std::string> result;
    for (const QVariant& value : query.bindings)
        result.push_back(value.toString().toStdString());
    return result;
}

size_t rawSearch(const std::string& file, const SearchCriteria& criteria) {
    const CatalogueQuery query = buildSearchQuery(criteria);
    return rawRead(file, query.text().toStdString().c_str(), bindingsOf(query), false).cells.size() / 7;
}

size_t ourSearch(const std::string& file, const SearchCriteria& criteria) {
    CatalogueDb db(QStringLiteral("bench"), QString::fromStdString(file));
    Recordset rs(db.database(), buildSearchQuery(criteria));
    return size_t(rs.recordCount());
}

struct Measurement {
    double seconds;
    double megabytes;
};

/// Runs the work in a child process: its time and its peak resident size.
Measurement measure(const std::function<size_t()>& work) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        std::exit(1);
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        int argc = 1;
        char name[] = "bench_catalogue";
        char* argv[] = {name, nullptr};
        QCoreApplication app(argc, argv);
        const auto start = std::chrono::steady_clock::now();
        const size_t result = work();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (write(pipeEnds[1], &seconds, sizeof seconds) != sizeof seconds)
            _exit(1);
        std::fprintf(stderr, "    (result %zu)\n", result);
        _exit(0);
    }
    close(pipeEnds[1]);
    double seconds = 0;
    if (read(pipeEnds[0], &seconds, sizeof seconds) != sizeof seconds)
        std::fprintf(stderr, "child failed\n");
    close(pipeEnds[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    return {seconds, double(usage.ru_maxrss) / 1024.0};
}

/// The best of a few runs, taken in turns with the other side, so that a
/// busy moment of the machine does not decide the ratio.
constexpr int kRounds = 3;

void compare(const char* what, const std::function<size_t()>& reference, const std::function<size_t()>& ours,
             const char* referenceName = "raw", const char* oursName = "ours") {
    Measurement r{1e9, 0};
    Measurement o{1e9, 0};
    for (int round = 0; round < kRounds; ++round) {
        const Measurement rr = measure(reference);
        const Measurement oo = measure(ours);
        if (rr.seconds < r.seconds)
            r = rr;
        if (oo.seconds < o.seconds)
            o = oo;
    }
    std::printf("%-34s %s %8.4f s %7.1f MB | %s %8.4f s %7.1f MB | time x%.3f, memory x%.2f\n", what,
                referenceName, r.seconds, r.megabytes, oursName, o.seconds, o.megabytes,
                o.seconds / r.seconds, o.megabytes / r.megabytes);
    std::fflush(stdout);
}

size_t indexedSearch(const std::string& file, const SearchCriteria& criteria) {
    CatalogueDb db(QStringLiteral("bench"), QString::fromStdString(file));
    const std::unique_ptr<SearchIndex> index = SearchIndex::open(db.database());
    if (!index)
        std::exit(1);
    Recordset rs(db.database(), buildSearchQuery(criteria, index.get()));
    return size_t(rs.recordCount());
}

/// The command line's way: the time until the first row is there to print.
size_t firstRow(const std::string& file, const SearchCriteria& criteria, bool withIndex) {
    CatalogueDb db(QStringLiteral("bench"), QString::fromStdString(file));
    const std::unique_ptr<SearchIndex> index = withIndex ? SearchIndex::open(db.database()) : nullptr;
    if (withIndex && !index)
        std::exit(1);
    RowCursor rows(db.database(), buildSearchQuery(criteria, index.get()));
    return rows.next() ? 1 : 0;
}

/// The editor's Find Artist from the first row: the position found.
size_t editorFind(const std::string& file, const QString& text) {
    CatalogueDb db(QStringLiteral("bench"), QString::fromStdString(file));
    Recordset rs(db.database(), editorQuery());
    const auto start = std::chrono::steady_clock::now();
    rs.find(QStringLiteral("fldArtist like '*%1*'").arg(text));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(stderr, "    (find alone %.4f s)\n", seconds);
    return size_t(rs.absolutePosition());
}

/// The same searches on the catalogue as it is and on a copy with the search
/// index, which is built once (its time and size are printed).
/// The searches both comparisons time, by title; `accented` adds one whose
/// case folds beyond ASCII.
std::vector<std::pair<const char*, SearchCriteria>> benchSearches(bool accented) {
    SearchCriteria queen;
    queen.artist = QStringLiteral("queen");
    SearchCriteria threeFields;
    threeFields.useAnd = false;
    threeFields.artist = QStringLiteral("queen");
    threeFields.song = QStringLiteral("danel");
    threeFields.album = QStringLiteral("vuber");
    SearchCriteria queen1975 = queen;
    queen1975.year = QStringLiteral("1975");
    SearchCriteria twoLetters;
    twoLetters.artist = QStringLiteral("qu");
    std::vector<std::pair<const char*, SearchCriteria>> searches = {
        {"AND, artist 'queen'", queen},
        {"AND, artist 'queen', year '1975'", queen1975},
        {"OR, artist/song/album", threeFields},
        {"AND, artist 'qu' (two letters)", twoLetters},
    };
    if (accented) {
        SearchCriteria song;
        song.song = QStringLiteral("ÉLA");
        searches.emplace_back("AND, song 'ÉLA' (case beyond ASCII)", song);
    }
    searches.emplace_back("AND, all fields empty", SearchCriteria{});
    return searches;
}

void compareIndex(const std::string& file) {
    const std::string indexed = file + ".indexed";
    if (!QFileInfo::exists(QString::fromStdString(indexed))) {
        QFile::copy(QString::fromStdString(file), QString::fromStdString(indexed));
        const Measurement build = measure([&] {
            CatalogueDb db(QStringLiteral("bench"), QString::fromStdString(indexed));
            QString reason;
            if (!TrigramIndex::build(db.database(), {}, &reason))
                std::fprintf(stderr, "%s\n", qPrintable(reason));
            return size_t(0);
        });
        std::printf("%-34s %8.2f s %7.1f MB\n", "search index build", build.seconds, build.megabytes);
    }
    std::printf("%-34s %7.1f MB, %7.1f MB with the index\n", "catalogue file",
                double(QFileInfo(QString::fromStdString(file)).size()) / 1e6,
                double(QFileInfo(QString::fromStdString(indexed)).size()) / 1e6);

    const auto searches = benchSearches(false);
    // Plain loops: clang 14 cannot capture a structured binding in a lambda.
    for (const auto& search : searches) {
        const SearchCriteria& criteria = search.second;
        compare(
            search.first, [&] { return ourSearch(file, criteria); },
            [&] { return indexedSearch(indexed, criteria); }, "plain", "index");
    }
    for (const auto& search : searches) {
        const SearchCriteria& criteria = search.second;
        const std::string line = std::string(search.first) + ", first row";
        compare(
            line.c_str(), [&] { return firstRow(file, criteria, false); },
            [&] { return firstRow(indexed, criteria, true); }, "plain", "index");
    }
    for (const char* artist : {"queen", "vuvuvu"}) {
        const std::string line = std::string("editor Find Artist '") + artist + "'";
        compare(
            line.c_str(), [&] { return editorFind(file, QString::fromLatin1(artist)); },
            [&] { return editorFind(indexed, QString::fromLatin1(artist)); }, "plain", "index");
    }
}

/// A search on a catalogue of either engine, in that engine's words (a
/// server's planner uses its trigram index by itself).
size_t engineSearch(const std::string& location, const SearchCriteria& criteria, bool firstRowOnly) {
    CatalogueDb db(QStringLiteral("bench"), QString::fromStdString(location));
    const std::unique_ptr<SearchIndex> index = SearchIndex::open(db.database());
    const CatalogueQuery query = buildSearchQuery(criteria, db.database(), index.get());
    if (firstRowOnly) {
        RowCursor rows(db.database(), query);
        return rows.next() ? 1 : 0;
    }
    Recordset rs(db.database(), query);
    return size_t(rs.recordCount());
}

/// The searches on the indexed file and on the same rows on a PostgreSQL
/// server (copied there once, when its catalogue is empty).
void compareServer(const std::string& file, const std::string& server) {
    const std::string indexed = file + ".indexed";
    if (!QFileInfo::exists(QString::fromStdString(indexed))) {
        std::fprintf(stderr, "run with \"index\" first, to build %s\n", indexed.c_str());
        std::exit(1);
    }
    {
        CatalogueDb from(QStringLiteral("bench-from"), QString::fromStdString(indexed));
        CatalogueDb to(QStringLiteral("bench-to"), QString::fromStdString(server));
        CatalogueTransfer::ensureCatalogue(to.database());
        if (CatalogueTransfer::songCount(to.database()) == 0) {
            const auto start = std::chrono::steady_clock::now();
            CatalogueTransfer::copyRows(from.database(), to.database(), CatalogueTransfer::Mode::IntoEmpty);
            std::printf("%-34s %8.2f s\n", "copy to the server",
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            CatalogueEngine::of(to.database()).run(to.database(), QStringLiteral("ANALYZE MP3"), {});
        }
    }
    const auto searches = benchSearches(true);
    for (const auto& search : searches) {
        const SearchCriteria& criteria = search.second;
        compare(
            search.first, [&] { return engineSearch(indexed, criteria, false); },
            [&] { return engineSearch(server, criteria, false); }, "file", "server");
    }
    for (const auto& search : searches) {
        const SearchCriteria& criteria = search.second;
        const std::string line = std::string(search.first) + ", first row";
        compare(
            line.c_str(), [&] { return engineSearch(indexed, criteria, true); },
            [&] { return engineSearch(server, criteria, true); }, "file", "server");
    }
    compare(
        "editor open + last row", [&] { return ourEditor(indexed); }, [&] { return ourEditor(server); },
        "file", "server");
}

} // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : QDir::tempPath().toStdString() + "/cantabox-bench";
    QDir().mkpath(QString::fromStdString(folder));
    const std::string file = folder + "/Cantabox.mdb";
    if (!QFileInfo::exists(QString::fromStdString(file)))
        bench::generateCatalogue(file, kRows);
    if (argc > 3 && std::strcmp(argv[2], "server") == 0) {
        compareServer(file, argv[3]);
        return 0;
    }
    if (argc > 2 && std::strcmp(argv[2], "index") == 0) {
        compareIndex(file);
        return 0;
    }

    const Measurement sqlOrder = measure([&] {
        return rawRead(file, "select fldArtist,fldPath,fldSong,fldVolum from MP3 Order by fldArtist", {},
                       false)
            .cells.size();
    });
    std::printf("%-34s raw %6.2f s %7.1f MB (for scale)\n", "editor query, ORDER BY in SQL", sqlOrder.seconds,
                sqlOrder.megabytes);
    compare(
        "editor open + last row (human order)", [&] { return rawEditor(file); },
        [&] { return ourEditor(file); });

    SearchCriteria all;
    compare(
        "AND search, all fields empty", [&] { return rawSearch(file, all); },
        [&] { return ourSearch(file, all); });
    SearchCriteria queen;
    queen.artist = QStringLiteral("queen");
    compare(
        "AND search, artist 'queen'", [&] { return rawSearch(file, queen); },
        [&] { return ourSearch(file, queen); });
    SearchCriteria orQueen = queen;
    orQueen.useAnd = false;
    compare(
        "OR search, artist 'queen'", [&] { return rawSearch(file, orQueen); },
        [&] { return ourSearch(file, orQueen); });
    compareIndex(file);
    return 0;
}
