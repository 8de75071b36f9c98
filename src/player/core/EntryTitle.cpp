#include "player/core/EntryTitle.h"

#include "player/core/modCommon.h"
#include "scan/core/Id3v1Tag.h"
#include "scan/core/ModernTags.h"

namespace EntryTitle {

QString fromTags(const QString& path) {
    if (modCommon::IsPicture(path) || !modCommon::FileExists(path))
        return {};
    // The player's own reader decides whether there is an ID3v1 tag.
    if (const std::optional<id3v1::TagWindow> window = id3v1::readTagWindow(path)) {
        id3v1::TrackTag tag;
        if (window->fileSize >= id3v1::kPlayerMinimumSize && id3v1::readTrackTag(window->bytes, tag))
            return {};
    }
    const std::optional<moderntags::ModernTag> tag = moderntags::readModernTag(path);
    const QString title = tag ? tag->title.trimmed() : QString();
    if (title.isEmpty())
        return {};
    const QString artist = tag->artist.trimmed();
    return artist.isEmpty() ? title : artist + QStringLiteral(" - ") + title;
}

QString forFile(const QString& path, const QString& name, int friendlyNames) {
    if (friendlyNames <= 0)
        return name;
    const QString tagged = fromTags(path);
    return tagged.isEmpty() ? name : tagged;
}

} // namespace EntryTitle
