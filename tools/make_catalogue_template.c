/* Writes the empty catalogue template: an SQLite file with table MP3 and the
 * search index over it. */
#include "catalogue/core/SearchIndexSchema.h"

#include <sqlite3.h>
#include <stdio.h>

static int run(sqlite3* db, const char* path, const char* sql) {
    char* error = NULL;
    if (sqlite3_exec(db, sql, NULL, NULL, &error) == SQLITE_OK)
        return 1;
    fprintf(stderr, "%s: %s\n", path, error);
    sqlite3_free(error);
    return 0;
}

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
        return 2;
    }
    remove(argv[1]);
    sqlite3* db = NULL;
    if (sqlite3_open(argv[1], &db) != SQLITE_OK) {
        fprintf(stderr, "%s: %s\n", argv[1], sqlite3_errmsg(db));
        return 1;
    }
    int ok = run(db, argv[1],
                 "CREATE TABLE MP3 ("
                 "fldVolum TEXT, fldPath TEXT, fldArtist TEXT, fldSong TEXT, "
                 "fldAlbum TEXT, fldYear TEXT, fldComment TEXT)");
    for (int i = 0; ok && i < kSearchIndexObjects; ++i)
        ok = run(db, argv[1], kSearchIndexSchema[i][2]);
    if (sqlite3_close(db) != SQLITE_OK || !ok) {
        remove(argv[1]);
        return 1;
    }
    return 0;
}
