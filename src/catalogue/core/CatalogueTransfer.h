#pragma once

#include <QSqlDatabase>
#include <QString>
#include <functional>

/// Rows moved from one catalogue to another through the engine seam: from a
/// file to a server, from a server to a file, or between two of a kind.
namespace CatalogueTransfer {

/// What becomes of the rows the target already holds.
enum class Mode {
    /// The target must hold no song: a copy never doubles a catalogue by mistake.
    IntoEmpty,
    /// The copied rows join the target's.
    Add,
    /// The target's rows (songs and disk records) are replaced.
    Replace
};

/// Told the rows done and the total now and then.
using Progress = std::function<void(qint64 done, qint64 total)>;

/// The number of songs (rows of table MP3) of a catalogue.
qint64 songCount(const QSqlDatabase& db);

/// Makes the tables of a server catalogue that has none yet; does nothing to
/// one that has them. True when it made them.
bool ensureCatalogue(const QSqlDatabase& db);

/// Copies every row of table MP3 (every value as stored, a missing one as
/// missing) and every disk record into the target, in one transaction of the
/// target: all of it or nothing. Returns the rows copied; throws EngineError
/// with the engine's description (the target then is as it was).
qint64 copyRows(const QSqlDatabase& from, const QSqlDatabase& to, Mode mode, const Progress& progress = {});

} // namespace CatalogueTransfer
