/* Writes the empty catalogue template: an SQLite file with table MP3. */
#include <sqlite3.h>
#include <stdio.h>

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
    const char* sql = "CREATE TABLE MP3 ("
                      "fldVolum TEXT, fldPath TEXT, fldArtist TEXT, fldSong TEXT, "
                      "fldAlbum TEXT, fldYear TEXT, fldComment TEXT)";
    char* error = NULL;
    if (sqlite3_exec(db, sql, NULL, NULL, &error) != SQLITE_OK) {
        fprintf(stderr, "%s: %s\n", argv[1], error);
        sqlite3_free(error);
        sqlite3_close(db);
        return 1;
    }
    return sqlite3_close(db) == SQLITE_OK ? 0 : 1;
}
