#include "cli/CliCriteria.h"

namespace {
QCommandLineOption textOption(const char* name) {
    return {QString::fromLatin1(name), {}, QStringLiteral("T")};
}
} // namespace

CliCriteria::CliCriteria()
    : m_artist(textOption("artist")), m_song(textOption("song")), m_album(textOption("album")),
      m_year(textOption("year")), m_comment(textOption("comment")), m_disk(textOption("disk")),
      m_path(textOption("path")), m_anyOf(QStringLiteral("or")),
      m_type(QStringLiteral("type"), {}, QStringLiteral("EXT"), QStringLiteral("MP3")) {}

void CliCriteria::addTo(QCommandLineParser& parser) const {
    parser.addOptions({m_artist, m_song, m_album, m_year, m_comment, m_disk, m_path, m_anyOf, m_type});
}

SearchCriteria CliCriteria::criteria(const QCommandLineParser& parser) const {
    SearchCriteria criteria;
    criteria.artist = parser.value(m_artist);
    criteria.song = parser.value(m_song);
    criteria.album = parser.value(m_album);
    criteria.year = parser.value(m_year);
    criteria.comment = parser.value(m_comment);
    criteria.volum = parser.value(m_disk);
    criteria.path = parser.value(m_path);
    criteria.useAnd = !parser.isSet(m_anyOf);
    criteria.customExt = parser.value(m_type);
    if (criteria.customExt.startsWith(QLatin1Char('.'))) // the pattern adds the dot itself
        criteria.customExt.remove(0, 1);
    return criteria;
}
