#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

/// File and path helpers of the player. Paths are plain text; both "/" and
/// "\" count as separators, so that playlists and skins written on Windows
/// still split correctly, and "/" is what the helpers append.
namespace modCommon {

/// The text up to and including the last separator; "" when there is none.
QString FolderOf(const QString& path);
/// The text after the last separator; the whole text when there is none.
QString FileNameOf(const QString& path);
/// The text after the last dot (anywhere, even in a folder name); the whole
/// text when there is no dot.
QString ExtOf(const QString& path);
/// The text before the last dot; a name without a dot is returned unchanged.
QString StripExt(const QString& name);
/// The path with "/" appended when it does not end in a separator; "" stays "".
QString AddSlash(const QString& path);

/// True when the path is not empty and names at least one normal file:
/// "*" and "?" act as wildcards in the file name, folders and hidden files do
/// not count, and every error gives false.
bool FileExists(const QString& path);
/// True when the last four characters are ".GIF", ".BMP" or ".JPG" in any
/// letter case.
bool IsPicture(const QString& path);
/// The base (blanks trimmed) completed with ".BMP", ".GIF" or ".JPG",
/// whichever exists, the later one winning; "" when none exists. The
/// extension and the name match in any letter case, as they did on the file
/// systems the covers were named for; the file's real name is returned.
QString FindPicture(const QString& base);

/// The folder chosen in the folder browser (through services().dialogs) as a
/// folder path ending in a separator; "" when cancelled.
QString BrowseFolder(const QString& prompt);

/// Walks the folder tree breadth-first and appends every normal file whose
/// upper-cased extension occurs in the upper-cased extension list (a
/// substring test, so "MP3 WAV" accepts ".MP") to the two lists: the display
/// name FriendlyName(StripExt(file)) to names, the full path to paths. Pending
/// events are served once per directory entry.
void AddFolderFiles(const QString& folder, QStringList& names, QStringList& paths, const QString& extensions,
                    int friendlyNames);
/// The same with the player's FriendlyNames setting.
void AddFolderFiles(const QString& folder, QStringList& names, QStringList& paths, const QString& extensions);

/// A display title for a file name or path. With friendlyNames > 0 "_" become
/// blanks, a dot among the last five characters ends the title (the last
/// such dot), other dots become blanks, and a leading track number followed
/// by "-" or " -" is dropped; the title starts after the last separator and is
/// trimmed.
QString FriendlyName(const QString& text, int friendlyNames);
/// The same with the player's FriendlyNames setting.
QString FriendlyName(const QString& text);

/// The field of a fixed-width table selected by bits lo..hi of a byte:
/// index = those bits shifted down, field = width characters at
/// width * index, trimmed ("" past the table's end).
QString GetBits(std::uint8_t value, int lo, int hi, int width, const QString& table);

} // namespace modCommon
