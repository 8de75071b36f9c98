#pragma once

#include <QString>
#include <optional>

/// Whole-file work on catalogue files through the engine itself.
namespace CatalogueCopy {

/// What keeps a file from being a catalogue (no SQLite file, no table MP3,
/// a column of it missing), in words for the user; std::nullopt for a
/// catalogue. The file is only read.
std::optional<QString> problemOf(const QString& path);

/// Copies a catalogue through the engine's online backup: the copy holds the
/// committed rows as they stand, even while another program writes to the
/// file or after a crash left a journal beside it, and is a plain catalogue
/// file. It is written beside `to` and put in place in one step; false (with
/// a reason) leaves `to` as it was. `notSqlite` is set when `from` is no
/// SQLite file at all, so the caller may copy its bytes instead.
bool backup(const QString& from, const QString& to, QString* reason, bool* notSqlite = nullptr);

} // namespace CatalogueCopy
