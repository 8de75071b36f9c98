/* The yardstick of cantabox scan, as plainly as C does it: walk the folder
 * tree, read the last 128 bytes of every .mp3 file, take artist, song, album,
 * year and comment from its ID3v1 tag (or artist and song from the file
 * name), and print each row tab-separated, or insert the rows into a
 * catalogue in one transaction with one prepared statement; with "index",
 * the same transaction then folds the rows that the catalogue's triggers
 * noted into its full-text table, as Cantabox does after a scan.
 *
 *   reference_scan FOLDER DISK                    print the rows
 *   reference_scan FOLDER DISK CATALOGUE [index]  insert them */
#include <dirent.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <stdio.h>
#include <string.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#define COLUMNS "fldVolum, fldPath, fldArtist, fldSong, fldAlbum, fldYear, fldComment"

static const char* disk;
static sqlite3* db;
static sqlite3_stmt* insert;
static long rows;

/* A field of the tag as UTF-8 text: Latin-1 letters widened, a NUL as two
 * spaces, an apostrophe as a hyphen. */
static void field(char* out, const unsigned char* bytes, int length) {
    for (int i = 0; i < length; ++i) {
        unsigned char c = bytes[i];
        if (c == 0) {
            *out++ = ' ';
            *out++ = ' ';
        } else if (c == '\'') {
            *out++ = '-';
        } else if (c >= 0x80) {
            *out++ = (char)(0xC0 | (c >> 6));
            *out++ = (char)(0x80 | (c & 0x3F));
        } else {
            *out++ = (char)c;
        }
    }
    *out = 0;
}

static void row(const char* path, const char* name, int fd) {
    char artist[256], song[256], album[128], year[16], comment[128];
    unsigned char tag[128];
    off_t size = lseek(fd, 0, SEEK_END);
    album[0] = year[0] = comment[0] = 0;
    if (size >= 128 && pread(fd, tag, 128, size - 128) == 128 && memcmp(tag, "TAG", 3) == 0) {
        field(song, tag + 3, 30);
        field(artist, tag + 33, 30);
        field(album, tag + 63, 30);
        field(year, tag + 93, 4);
        field(comment, tag + 97, 30);
    } else {
        const char* hyphen = strchr(name, '-');
        size_t cut = hyphen ? (size_t)(hyphen - name) : strlen(name);
        snprintf(artist, sizeof artist, "%.*s", (int)cut, name);
        snprintf(song, sizeof song, "%s", hyphen ? hyphen + 1 : name);
        for (char* p = artist; *p; ++p)
            if (*p == '_')
                *p = ' ';
        for (char* p = song; *p; ++p)
            if (*p == '_')
                *p = ' ';
    }
    ++rows;
    if (!insert) {
        printf("%s\t%s\t%s\t%s\t%s\t%s\t%s\n", disk, path, artist, song, album, year, comment);
        return;
    }
    const char* values[] = {
        disk, path, artist, song, album[0] ? album : " ", year[0] ? year : " ", comment[0] ? comment : " "};
    for (int c = 0; c < 7; ++c)
        sqlite3_bind_text(insert, c + 1, values[c], -1, SQLITE_TRANSIENT);
    sqlite3_step(insert);
    sqlite3_reset(insert);
}

static void walk(const char* folder) {
    DIR* dir = opendir(folder);
    if (!dir)
        return;
    struct dirent* entry;
    char path[4096];
    while ((entry = readdir(dir)) != NULL) {
        if (entry->d_name[0] == '.')
            continue;
        snprintf(path, sizeof path, "%s/%s", folder, entry->d_name);
        size_t n = strlen(entry->d_name);
        if (entry->d_type == DT_DIR) {
            walk(path);
        } else if (entry->d_type == DT_REG && n >= 4 && strcasecmp(entry->d_name + n - 4, ".mp3") == 0) {
            int fd = open(path, O_RDONLY);
            if (fd < 0)
                continue;
            row(path, entry->d_name, fd);
            close(fd);
        }
    }
    closedir(dir);
}

int main(int argc, char** argv) {
    if (argc < 3 || argc > 5 || (argc == 5 && strcmp(argv[4], "index") != 0)) {
        fprintf(stderr, "usage: %s FOLDER DISK [CATALOGUE [index]]\n", argv[0]);
        return 2;
    }
    disk = argv[2];
    if (argc >= 4) {
        if (sqlite3_open(argv[3], &db) != SQLITE_OK || sqlite3_exec(db, "BEGIN", 0, 0, 0) != SQLITE_OK ||
            sqlite3_prepare_v2(db, "INSERT INTO MP3 (" COLUMNS ") VALUES (?, ?, ?, ?, ?, ?, ?)", -1, &insert,
                               NULL) != SQLITE_OK) {
            fprintf(stderr, "%s: %s\n", argv[3], sqlite3_errmsg(db));
            return 3;
        }
    }
    walk(argv[1]);
    if (insert) {
        sqlite3_finalize(insert);
        if (argc == 5 &&
            sqlite3_exec(db,
                         "INSERT INTO MP3Search(MP3Search, rowid, " COLUMNS
                         ") SELECT 'delete', changed, " COLUMNS
                         " FROM MP3SearchChanges WHERE indexed; INSERT INTO MP3Search(rowid, " COLUMNS
                         ") SELECT rowid, " COLUMNS " FROM MP3 WHERE rowid IN (SELECT changed FROM "
                         "MP3SearchChanges); DELETE FROM MP3SearchChanges",
                         0, 0, 0) != SQLITE_OK) {
            fprintf(stderr, "%s: %s\n", argv[3], sqlite3_errmsg(db));
            return 3;
        }
        sqlite3_exec(db, "COMMIT", 0, 0, 0);
        sqlite3_close(db);
        printf("%ld rows added\n", rows);
    }
    return rows > 0 ? 0 : 1;
}
