#pragma once

#ifdef __cplusplus
extern "C" {
#endif

/* The references the benchmark measures against: plain C with no framework. */

/* Walks the tree below `folder`; for every regular file whose name ends in
 * ".mp3" (any letter case) reads the last 256 bytes. Returns the number of
 * files read. */
long reference_walk(const char* folder);

/* Inserts `rows` rows of seven text values into table MP3 of the SQLite file
 * in one transaction with one prepared statement. Returns 0 on success. */
int reference_insert(const char* database, long rows);

#ifdef __cplusplus
}
#endif
