#pragma once

#include <QString>

/// Hands a catalogued song to the player the desktop associates with its file
/// type. The song's disk is looked for among the mounted volumes (by the
/// identity the catalogue recorded for the disk name, else by label, else as
/// the volume that holds the path), and the file is opened under the disk's
/// current mount point. A disk that is not mounted is asked for, with Retry
/// and Cancel. The volume holding the path warns first when it is another
/// disk than the catalogue names; the warning does not stop the hand-off.
/// When the built-in player is chosen (registry value MP3player "0"), or the
/// path is empty, the user is told to install and choose a player of the
/// system instead, and nothing is opened.
void SpillMusikk(const QString& path, const QString& diskName);

/// The Missing Player message: four lines separated by a carriage return.
QString missingPlayerText();
