#pragma once

#include <QString>
#include <QStringList>

/// The file types a scan looks for: one extension, or every kind of music
/// the player plays.
namespace FileTypes {

/// The type-list entry (and the command line's "--type all") for every music file.
inline const QString kAllMusic = QStringLiteral("All music");

/// Whether the type text means every music file ("All music", or "all").
bool isAllMusic(const QString& type);

/// The extensions of "All music", upper case: the player's list and the
/// other audio files it plays.
const QStringList& allMusicExtensions();

/// Whether the file name's whole extension (after its last dot) is the type,
/// letter case ignored; for "All music", whether it is any of its extensions.
bool extensionMatches(const QString& fileName, const QString& type);

/// The wildcard part of a search string for the type: "*." and the extension,
/// or "*.*" for every music file.
QString searchPattern(const QString& type);

} // namespace FileTypes
