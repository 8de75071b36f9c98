#pragma once

#include <QString>
#include <optional>

/// Whole-file operations on the catalogue: the first-run copy of the
/// template, backup and restore. Every copy is written to a temporary file
/// beside its destination and then put in place in one step, so that a failed
/// or interrupted copy never leaves a half-written file under the real name.
namespace CatalogueFiles {

/// Copies the file; false (with a reason) when it could not be read or the
/// destination could not be written. The destination is untouched then.
bool copyInOneStep(const QString& from, const QString& to, QString* reason = nullptr);

/// Whether the program folder holds the catalogue, by a name in any letter case.
bool catalogueExists();

/// Where a restore keeps the catalogue it replaces; the copies before it are
/// this name followed by ".1" to ".4", the oldest last.
QString previousCatalogueFile();

/// A copy of the catalogue under the chosen name, replacing any file there,
/// made through the engine: it holds exactly the committed rows, even while
/// another program writes to the catalogue or after a crash, and is a plain
/// catalogue file.
bool backupCatalogue(const QString& destination, QString* reason = nullptr);

/// Why the file cannot be restored from: the message for the user, which
/// names the file and what is wrong (not an SQLite file, no table MP3, a
/// column missing); std::nullopt for a catalogue file.
std::optional<QString> restoreProblem(const QString& source);

/// Whether a window other than the reports has the catalogue open.
bool catalogueInUse();

/// Replaces the catalogue with a byte copy of the chosen file, which must be
/// a catalogue. The catalogue in place is kept as "Cantabox.mdb.bak" first,
/// the copies kept before moving down to ".bak.1" and on (five at most); the
/// report connections are closed around the replacement and opened again on
/// whatever is then in place. On failure the catalogue stays as it was; a
/// restore is refused while a window other than the reports has the
/// catalogue open.
bool restoreCatalogue(const QString& source, QString* reason = nullptr);

} // namespace CatalogueFiles
