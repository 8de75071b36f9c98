#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

/// Reading and writing of playlist files, from bytes to values and back. The
/// file I/O and the playlist itself sit around these functions.
namespace PlaylistFile {

/// The most entries a playlist holds; reading stops adding at this count.
constexpr int kMaxEntries = 32766;

enum class Format { None, M3U, PLS };

struct Entry {
    /// Display name (a friendly name, or the title of an "#EXTINF" line).
    QString name;
    /// Full path, resolved against the playlist's folder.
    QString path;
    /// True when the name is the playlist's own title for the entry.
    bool titled = false;
};

/// The format named by the path's extension: M3U (also ".m3u8"), PLS, or None.
Format formatOf(const QString& path);

/// Text of a playlist file: UTF-8 when the bytes are valid UTF-8 (always for
/// ".m3u8", with invalid bytes replaced), else Windows-1252. A byte order
/// mark is dropped.
QString decode(const QByteArray& bytes, bool forceUtf8);
/// The lines of a text; CR LF, LF and CR all end a line, and a final line end
/// does not start another line.
QStringList lines(const QString& text);

/// The path stored for an entry path read from a playlist in listFolder
/// (which ends in a separator): backslashes become "/", an absolute path
/// (or a Windows drive path, or a URL) is kept as read, anything else is
/// taken relative to the playlist's folder. "file://" links to this machine
/// (no host, or "localhost") become local paths; links to another host stay
/// links.
QString resolve(const QString& entryPath, const QString& listFolder);

/// The entries of an M3U text. Lines starting with "#" (after blanks) are
/// directives: the title of "#EXTINF:seconds,title" names the next entry,
/// whatever other directives stand between them. Blank lines are no
/// entries; every other line, trimmed, is one.
QList<Entry> parseM3U(const QString& text, const QString& listFolder, int friendlyNames);
/// The entries of a PLS text: trimmed lines whose key (the text before the
/// first "=") starts with "File" in any letter case, the path being the text
/// after the "=" as it stands; "TitleN=" names entry "FileN".
QList<Entry> parsePLS(const QString& text, const QString& listFolder, int friendlyNames);
/// Reads the bytes of a playlist file at path in the format of its extension.
QList<Entry> parse(const QByteArray& bytes, const QString& path, int friendlyNames);

/// The M3U text for the paths, as UTF-8 with CR LF line ends: empty paths and
/// paths holding "**" are left out; a path inside listFolder (exact
/// comparison) is written relative to it. Every line reads back as the path
/// it was written for: a path that the plain line cannot hold (a backslash
/// in a name, a name that would read as a drive, a link or a directive, a
/// leading blank, a byte order mark on the first line) is written in full,
/// or as a "file://" link.
QByteArray writeM3U(const QStringList& paths, const QString& listFolder);

} // namespace PlaylistFile
