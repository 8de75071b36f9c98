#pragma once

#include <QString>
#include <functional>

// The folder walk of a scan. Folders are listed the way the catalogue's disks
// were: hidden entries (names starting with a dot, "." and ".." among them)
// are never listed, a folder never counts as a file whatever its name, and
// names match the pattern without regard to letter case. A symbolic link to a
// folder is not followed (it could lead round in a circle); a link to a file
// counts as that file.

/// Whether a file name matches a wildcard pattern ("*" any run, "?" any one
/// character), letter case ignored.
bool matchesPattern(const QString& name, const QString& pattern);

/// A search string split at its last separator: the folder up to and
/// including it, and the pattern after it.
struct SearchString {
    QString folder;
    QString pattern;
};
SearchString splitSearchString(const QString& searchString);

/// folder + name with exactly one separator between them.
QString joinPath(const QString& folder, const QString& name);

/// Calls `found` with the full path of every normal file of the folder whose
/// name matches the pattern, in the order the file system lists them. An
/// unreadable folder lists nothing.
void listFolderFiles(const QString& folder, const QString& pattern,
                     const std::function<void(const QString&)>& found);

/// What the recursive walk reports.
class FolderWalkListener {
public:
    virtual ~FolderWalkListener() = default;
    /// A folder is about to be listed (with its trailing separator). Returning
    /// false stops the whole walk at once.
    virtual bool enterFolder(const QString& folder) = 0;
    /// A matching file, with its full path.
    virtual void fileFound(const QString& path) = 0;
};

/// Searches the folder and its sub-folders, depth-first in pre-order: a
/// folder's own files first, then each sub-folder's tree in listing order.
/// Appends a separator to `folder` when it has none (the caller sees it).
/// Returns false when the listener stopped the walk.
bool FilesSearch(QString& folder, const QString& pattern, FolderWalkListener& listener);
