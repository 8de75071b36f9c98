#pragma once

#include <QString>
#include <QStringList>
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

/// Why the walk left a folder or a file out.
enum class SkipReason {
    Unreadable, ///< a folder that could not be listed
    TooLong,    ///< a path longer than the system allows
};

/// The count of what a walk left out, by reason, with the first few names,
/// for the one line each that tells the user.
class WalkSkips {
public:
    static constexpr int kNamesShown = 3;

    void add(const QString& path, SkipReason reason);
    bool isEmpty() const { return m_unreadable.count == 0 && m_tooLong.count == 0; }
    int count(SkipReason reason) const { return of(reason).count; }
    /// "2 folders could not be read and were skipped: /a/, /b/" and
    /// "1 path longer than the system allows was skipped: ...", one line for
    /// each reason that occurred.
    QStringList lines() const;

private:
    struct Kind {
        int count = 0;
        QStringList first;
    };
    const Kind& of(SkipReason reason) const {
        return reason == SkipReason::TooLong ? m_tooLong : m_unreadable;
    }
    Kind m_unreadable;
    Kind m_tooLong;
};

/// Calls `found` with the full path of every normal file of the folder whose
/// name matches the pattern, in the order the file system lists them. An
/// unreadable folder lists nothing and is counted in `skips`, as is a file
/// whose path is longer than the system allows.
void listFolderFiles(const QString& folder, const QString& pattern,
                     const std::function<void(const QString&)>& found, WalkSkips& skips);

/// What the recursive walk reports.
class FolderWalkListener {
public:
    virtual ~FolderWalkListener() = default;
    /// A folder is about to be listed (with its trailing separator). Returning
    /// false stops the whole walk at once.
    virtual bool enterFolder(const QString& folder) = 0;
    /// A matching file, with its full path. Returning false stops the whole
    /// walk at once, also in the middle of a folder.
    virtual bool fileFound(const QString& path) = 0;
    /// A folder that could not be listed, or a folder or file whose path is
    /// longer than the system allows; the walk goes on without it.
    virtual void skipped(const QString& path, SkipReason reason) = 0;
};

/// Searches the folder and its sub-folders, depth-first in pre-order: a
/// folder's own files first, then each sub-folder's tree in listing order.
/// Appends a separator to `folder` when it has none (the caller sees it).
/// Returns false when the listener stopped the walk.
bool FilesSearch(QString& folder, const QString& pattern, FolderWalkListener& listener);
