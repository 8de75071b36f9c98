/* The statements that make the catalogue's search index, shared by the
 * program (which builds the index in a catalogue that lacks it) and the tool
 * that makes the empty catalogue, so that a new catalogue starts with it.
 * The engine keeps each statement's text: an index made by other statements
 * is not this version's and is made anew. Plain C, for the tool. */
#ifndef CANTABOX_SEARCH_INDEX_SCHEMA_H
#define CANTABOX_SEARCH_INDEX_SCHEMA_H

#define CANTABOX_INDEX_COLUMNS "fldVolum, fldPath, fldArtist, fldSong, fldAlbum, fldYear, fldComment"
#define CANTABOX_INDEX_OLD_VALUES                                                                            \
    "old.fldVolum, old.fldPath, old.fldArtist, old.fldSong, old.fldAlbum, old.fldYear, old.fldComment"
/* A row's first change since the index was last brought up to date: a row
 * the index holds keeps the values it was indexed with (indexed = 1), a new
 * row only its rowid. */
#define CANTABOX_NOTE_NEW_ROW                                                                                \
    "INSERT INTO MP3SearchChanges(changed, indexed) SELECT new.rowid, 0 WHERE NOT EXISTS "                   \
    "(SELECT 1 FROM MP3SearchChanges WHERE changed = new.rowid);"
#define CANTABOX_NOTE_OLD_ROW                                                                                \
    "INSERT INTO MP3SearchChanges(changed, indexed, " CANTABOX_INDEX_COLUMNS                                 \
    ") SELECT old.rowid, 1, " CANTABOX_INDEX_OLD_VALUES                                                      \
    " WHERE NOT EXISTS (SELECT 1 FROM MP3SearchChanges WHERE changed = old.rowid);"

/* The row an insert or a rowid change is about to replace, when there is one
 * (INSERT OR REPLACE with a rowid removes it without running the triggers
 * of a delete). */
#define CANTABOX_NOTE_REPLACED_ROW                                                                           \
    "INSERT INTO MP3SearchChanges(changed, indexed, " CANTABOX_INDEX_COLUMNS                                 \
    ") SELECT rowid, 1, " CANTABOX_INDEX_COLUMNS                                                             \
    " FROM MP3 WHERE rowid = new.rowid AND NOT EXISTS (SELECT 1 FROM "                                       \
    "MP3SearchChanges WHERE changed = new.rowid);"

/* The rows holding the OR search's empty-field marker (U+00A4) anywhere. */
#define CANTABOX_MARKED_ROWS                                                                                 \
    "instr(fldVolum, '\xC2\xA4') > 0 OR instr(fldPath, '\xC2\xA4') > 0 OR instr(fldArtist, '\xC2\xA4') > 0 " \
    "OR instr(fldSong, '\xC2\xA4') > 0 OR instr(fldAlbum, '\xC2\xA4') > 0 OR instr(fldYear, '\xC2\xA4') > "  \
    "0 "                                                                                                     \
    "OR instr(fldComment, '\xC2\xA4') > 0"

enum { kSearchIndexObjects = 8 };

/* Name, kind ("table", "trigger" or "index") and statement of each object,
 * the tables first. The full-text table reads its text from MP3 itself and
 * keeps neither positions nor sizes: it only names the rows that may match.
 * The triggers touch plain tables only, so that every program can write
 * table MP3 (an engine without full-text tables, one that trusts no virtual
 * table in a trigger); the rows they note are searched by pattern until
 * Cantabox brings the full-text table up to date. */
static const char* const kSearchIndexSchema[kSearchIndexObjects][3] = {
    {"MP3Search", "table",
     "CREATE VIRTUAL TABLE MP3Search USING fts5(" CANTABOX_INDEX_COLUMNS ", content='MP3', "
     "content_rowid='rowid', tokenize='trigram', detail='column', columnsize=0)"},
    {"MP3SearchChanges", "table",
     "CREATE TABLE MP3SearchChanges(changed INTEGER PRIMARY KEY, indexed INTEGER NOT "
     "NULL, " CANTABOX_INDEX_COLUMNS ")"},
    {"MP3SearchReplaceByInsert", "trigger",
     "CREATE TRIGGER MP3SearchReplaceByInsert BEFORE INSERT ON MP3 BEGIN " CANTABOX_NOTE_REPLACED_ROW " END"},
    {"MP3SearchReplaceByUpdate", "trigger",
     "CREATE TRIGGER MP3SearchReplaceByUpdate BEFORE UPDATE ON MP3 WHEN new.rowid <> old.rowid "
     "BEGIN " CANTABOX_NOTE_REPLACED_ROW " END"},
    {"MP3SearchInsert", "trigger",
     "CREATE TRIGGER MP3SearchInsert AFTER INSERT ON MP3 BEGIN " CANTABOX_NOTE_NEW_ROW " END"},
    {"MP3SearchDelete", "trigger",
     "CREATE TRIGGER MP3SearchDelete AFTER DELETE ON MP3 BEGIN " CANTABOX_NOTE_OLD_ROW " END"},
    {"MP3SearchUpdate", "trigger",
     "CREATE TRIGGER MP3SearchUpdate AFTER UPDATE ON MP3 BEGIN " CANTABOX_NOTE_OLD_ROW
     " " CANTABOX_NOTE_NEW_ROW " END"},
    {"MP3SearchMarked", "index", "CREATE INDEX MP3SearchMarked ON MP3(fldVolum) WHERE " CANTABOX_MARKED_ROWS},
};

#endif
