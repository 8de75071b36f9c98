#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

/// The on/off list file "autolist.txt": one entry per line, CR LF endings.
namespace AutoListFile {

/// The entries of the file's bytes: every line that is not blank, as it
/// stands (leading blanks kept, line ending removed).
QStringList parse(const QByteArray& bytes);
QByteArray format(const QStringList& entries);

/// Reads the file; a missing or unreadable file gives an empty list.
QStringList read(const QString& path);
/// Creates or overwrites the file; false when it could not be written.
bool write(const QString& path, const QStringList& entries);

} // namespace AutoListFile
