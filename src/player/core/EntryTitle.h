#pragma once

#include <QString>

/// The title a playlist entry shows for a media file.
namespace EntryTitle {

/// "Artist - Title" (or the title alone) of the file's ID3v2, Vorbis, MP4 or
/// other modern tag, read by the catalogue's own reader; "" when the file has
/// an ID3v1 tag (whose rules then hold), is a picture, or has no tag title.
QString fromTags(const QString& path);

/// The entry's title: with friendly names on (friendlyNames > 0) the tag
/// title when there is one, else the name given (a friendly file name).
QString forFile(const QString& path, const QString& name, int friendlyNames);

} // namespace EntryTitle
