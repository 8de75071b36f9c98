#include "reference_walk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <stdio.h>
#include <string.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

static int ends_with_mp3(const char* name)
{
    size_t n = strlen(name);
    return n >= 4 && strcasecmp(name + n - 4, ".mp3") == 0;
}

long reference_walk(const char* folder)
{
    long count = 0;
    DIR* dir = opendir(folder);
    if (!dir)
        return 0;
    struct dirent* entry;
    char path[4096];
    char window[256];
    while ((entry = readdir(dir)) != NULL) {
        if (entry->d_name[0] == '.')
            continue;
        snprintf(path, sizeof path, "%s/%s", folder, entry->d_name);
        if (entry->d_type == DT_DIR) {
            count += reference_walk(path);
        } else if (entry->d_type == DT_REG && ends_with_mp3(entry->d_name)) {
            int fd = open(path, O_RDONLY);
            if (fd < 0)
                continue;
            off_t size = lseek(fd, 0, SEEK_END);
            if (size >= 257 && pread(fd, window, sizeof window, size - 256) == 256)
                ++count;
            close(fd);
        }
    }
    closedir(dir);
    return count;
}

int reference_insert(const char* database, long rows)
{
    sqlite3* db = NULL;
    sqlite3_stmt* insert = NULL;
    if (sqlite3_open(database, &db) != SQLITE_OK)
        return 1;
    int failed = sqlite3_exec(db, "BEGIN", NULL, NULL, NULL) != SQLITE_OK;
    failed = failed || sqlite3_prepare_v2(db,
                                          "INSERT INTO MP3 (fldVolum, fldPath, fldArtist, fldSong, fldAlbum, "
                                          "fldYear, fldComment) VALUES (?, ?, ?, ?, ?, ?, ?)",
                                          -1, &insert, NULL) != SQLITE_OK;
    char path[64];
    for (long r = 0; r < rows && !failed; ++r) {
        snprintf(path, sizeof path, "/media/cd/Folder %ld/Song %ld.mp3", r / 100, r);
        sqlite3_bind_text(insert, 1, "MUSIC", -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 2, path, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, "Artist", -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 4, "Song title", -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 5, "Album", -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 6, "1999", -1, SQLITE_STATIC);
        sqlite3_bind_text(insert, 7, " ", -1, SQLITE_STATIC);
        failed = sqlite3_step(insert) != SQLITE_DONE;
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    failed = failed || sqlite3_exec(db, "COMMIT", NULL, NULL, NULL) != SQLITE_OK;
    sqlite3_close(db);
    return failed;
}
