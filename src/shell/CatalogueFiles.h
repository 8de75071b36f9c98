#pragma once

#include <QString>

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

/// Where a restore keeps the catalogue it replaces.
QString previousCatalogueFile();

/// A byte copy of the catalogue under the chosen name, replacing any file there.
bool backupCatalogue(const QString& destination, QString* reason = nullptr);

/// Whether a window other than the reports has the catalogue open.
bool catalogueInUse();

/// Replaces the catalogue with a byte copy of the chosen file. The catalogue
/// in place is kept as "Cantabox.mdb.bak" first; the report connections are
/// closed around the replacement and opened again on whatever is then in
/// place. On failure the catalogue stays as it was; a restore is refused
/// while a window other than the reports has the catalogue open.
bool restoreCatalogue(const QString& source, QString* reason = nullptr);

} // namespace CatalogueFiles
