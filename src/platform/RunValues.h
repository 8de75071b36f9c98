#pragma once

#include <QString>

/// Values shared by several windows for one run of the program.
struct RunValues {
    /// The search string of the last scan (drive, folder, pattern); loaded
    /// from the registry at start, saved when the main window is closed.
    /// Empty when no scan was remembered.
    QString InitDrive;
    /// The folder being scanned, and the label of its disk, read once per scan.
    QString ScanRoot;
    QString VolumeName;
    /// The file the scan found last (the walk hands each file to the row
    /// derivation itself; this only tells how far it got).
    QString CurFilePath;
    /// The media file, folder or playlist the program was started with; the
    /// player adds it to its playlist when its window is created.
    QString CommandLine;
};

RunValues& runValues();
