#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QUrl>

/// File names as the file system holds them (bytes) and as Cantabox shows
/// and stores them (text).
///
/// A name that is valid UTF-8 is read as UTF-8. A name that is not (Latin-1
/// names from old sticks and CDs) is read as Windows-1252, so that it stays
/// legible, and every byte of it maps to one character and back. Opening a
/// path looks for each part of it as UTF-8 first and, when no such name
/// exists there, as its Windows-1252 bytes, so the stored text names the
/// original file again. (Only a folder holding both spellings of one name
/// makes the second one unreachable by its text.)
namespace FileNames {

/// The text of one name or path as the file system gives it.
QString decode(QByteArrayView nativeName);

/// The program's arguments, each read as a file name is, so that a name
/// typed in its Latin-1 bytes is the same text a scan stores for it.
QStringList arguments(int argc, char* argv[]);

/// The bytes that name the file or folder at `path` on this machine: the
/// path's UTF-8 form, or, part by part, the Windows-1252 form of the parts
/// whose UTF-8 form does not exist. A path that names nothing either way is
/// returned in its UTF-8 form.
QByteArray native(const QString& path);

/// Opens a file with POSIX open() by its text path (see native()); -1 and
/// errno as open() leaves them when it cannot be opened.
int open(const QString& path, int flags);

/// Whether the text path names a regular file (after following links).
bool isFile(const QString& path);

/// Whether the text path names anything (after following links).
bool exists(const QString& path);

/// A file URL for the desktop's opener that names the file's real bytes.
QUrl url(const QString& path);

/// The path with every link and "." or ".." resolved, as text; empty when
/// it names nothing.
QString canonical(const QString& path);

/// What entries() lists.
enum class Entries {
    Files,       ///< regular files, and links to them
    Folders,     ///< folders, and links to them
    HiddenFiles, ///< files as above, also those whose names start with a dot
};

/// The names in the folder (given by its text, see native()), decoded as
/// decode() does, so that each joined to the folder's text opens again:
/// what QDir::entryList() gives, also for names that are not UTF-8. Names
/// starting with a dot are left out unless asked for; "." and ".." always
/// are. Sorted by name, letter case ignored. Empty when the folder cannot
/// be read.
QStringList entries(const QString& folder, Entries which);

} // namespace FileNames
