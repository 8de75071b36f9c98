#include "scan/core/FileTypes.h"

namespace FileTypes {

bool isAllMusic(const QString& type) {
    return type.compare(kAllMusic, Qt::CaseInsensitive) == 0 ||
           type.compare(QLatin1String("all"), Qt::CaseInsensitive) == 0;
}

const QStringList& allMusicExtensions() {
    static const QStringList extensions = {"MP3", "MP2", "MP1", "WAV",  "FLAC", "OGG", "OGA", "OPUS", "M4A",
                                           "AAC", "WMA", "ASF", "MID",  "MIDI", "RMI", "MOD", "XM",   "S3M",
                                           "IT",  "MTM", "AIF", "AIFF", "APE",  "MPC", "WV"};
    return extensions;
}

bool extensionMatches(const QString& fileName, const QString& type) {
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QStringView extension = dot < 0 ? QStringView() : QStringView(fileName).mid(dot + 1);
    if (isAllMusic(type))
        return !extension.isEmpty() && allMusicExtensions().contains(extension, Qt::CaseInsensitive);
    return extension.compare(type, Qt::CaseInsensitive) == 0;
}

QString searchPattern(const QString& type) {
    return isAllMusic(type) ? QStringLiteral("*.*") : QStringLiteral("*.") + type;
}

} // namespace FileTypes
