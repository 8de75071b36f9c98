#include "RealisticCatalogue.h"

#include <cctype>
#include <cstdio>
#include <random>
#include <sqlite3.h>
#include <vector>

namespace bench {

static std::string word(std::mt19937& random, int minLength, int maxLength) {
    static const char* syllables[] = {"ka",  "lo", "mi",  "ne", "ri", "sa",  "to", "vu", "ber", "dan", "el",
                                      "for", "gu", "han", "is", "jo", "que", "en", "st", "ø",   "é",   "ü"};
    std::string result;
    const int target = std::uniform_int_distribution<int>(minLength, maxLength)(random);
    while (int(result.size()) < target)
        result += syllables[random() % std::size(syllables)];
    if (random() % 3 == 0)
        result[0] = char(std::toupper(static_cast<unsigned char>(result[0])));
    return result;
}

void generateCatalogue(const std::string& file, int rows) {
    std::printf("generating %d rows in %s ...\n", rows, file.c_str());
    std::fflush(stdout);
    createPlainCatalogue(file);
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO MP3 VALUES (?,?,?,?,?,?,?)", -1, &insert, nullptr);
    std::mt19937 random(42);
    std::vector<std::string> artists;
    for (int i = 0; i < 20000; ++i)
        artists.push_back(word(random, 4, 10) + " " + word(random, 3, 12));
    artists.push_back("Queen");
    for (int i = 0; i < rows; ++i) {
        const std::string artist = (i % 997 == 0) ? "Queen" : artists[random() % artists.size()];
        const std::string song = word(random, 5, 25);
        const std::string volume = "CD" + std::to_string(i / 400);
        const std::string path =
            "/media/" + volume + "/" + artist + " - " + song + (i % 10 == 0 ? ".wav" : ".mp3");
        const std::string values[] = {volume,
                                      path,
                                      artist,
                                      song,
                                      word(random, 3, 20),
                                      std::to_string(1960 + int(random() % 60)),
                                      word(random, 0, 20)};
        for (int c = 0; c < 7; ++c) {
            if (c == 4 && i % 50 == 0)
                sqlite3_bind_null(insert, c + 1); // a few rows without album
            else
                sqlite3_bind_text(insert, c + 1, values[c].data(), int(values[c].size()), SQLITE_TRANSIENT);
        }
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

void createPlainCatalogue(const std::string& file) {
    std::remove(file.c_str());
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(
        db,
        "CREATE TABLE MP3 (fldVolum TEXT, fldPath TEXT, fldArtist TEXT, fldSong TEXT, fldAlbum TEXT, "
        "fldYear TEXT, fldComment TEXT)",
        nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

void copyFirstRows(const std::string& from, const std::string& to, int rows) {
    std::printf("copying %d rows into %s ...\n", rows, to.c_str());
    std::fflush(stdout);
    std::remove(to.c_str());
    sqlite3* db = nullptr;
    sqlite3_open(to.c_str(), &db);
    sqlite3_stmt* attach = nullptr;
    sqlite3_prepare_v2(db, "ATTACH DATABASE ? AS source", -1, &attach, nullptr);
    sqlite3_bind_text(attach, 1, from.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(attach);
    sqlite3_finalize(attach);
    const std::string copy =
        "CREATE TABLE MP3 AS SELECT * FROM source.MP3 WHERE rowid <= " + std::to_string(rows);
    sqlite3_exec(db, copy.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

} // namespace bench
