#pragma once

#include <QString>

/// Hands a catalogued song to the player the desktop associates with its file
/// type. Warns first when the disk in the song's drive carries another label
/// than the catalogued disk name (letter case counts); the warning does not
/// stop the hand-off. When the built-in player is chosen (registry value
/// MP3player "0"), or the drive cannot be found or is not ready, the user is
/// told to install and choose a player of the system instead, and nothing is
/// opened.
void SpillMusikk(const QString& path, const QString& diskName);

/// The Missing Player message: four lines separated by a carriage return.
QString missingPlayerText();
