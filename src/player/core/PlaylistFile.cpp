#include "player/core/PlaylistFile.h"

#include "player/core/modCommon.h"

#include <QStringDecoder>
#include <QUrl>

namespace PlaylistFile {

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; the five unassigned
// bytes there map to the C1 controls, as Windows itself does.
constexpr char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString decodeCp1252(const QByteArray& bytes) {
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        text.append(b >= 0x80 && b < 0xA0 ? QChar(kCp1252High[b - 0x80]) : QChar(b));
    }
    return text;
}

bool isUrl(const QString& path) {
    const qsizetype colon = path.indexOf(QLatin1String("://"));
    if (colon < 2)
        return false;
    for (qsizetype i = 0; i < colon; ++i) {
        if (!path[i].isLetterOrNumber() && path[i] != QLatin1Char('+') && path[i] != QLatin1Char('-'))
            return false;
    }
    return true;
}

bool isWindowsDrivePath(const QString& path) {
    return path.size() >= 2 && path[1] == QLatin1Char(':') && path[0].isLetter();
}

Entry makeEntry(const QString& path, const QString& title, int friendlyNames) {
    Entry entry{title.isEmpty() ? modCommon::FriendlyName(modCommon::FileNameOf(path), friendlyNames) : title,
                path};
    if (modCommon::IsPicture(path))
        entry.name += QStringLiteral(" (picture)");
    return entry;
}

// The title of "#EXTINF:seconds,title"; "" for any other directive.
QString extinfTitle(const QString& directive) {
    if (!directive.startsWith(QLatin1String("#EXTINF:"), Qt::CaseInsensitive))
        return {};
    const qsizetype comma = directive.indexOf(QLatin1Char(','));
    return comma < 0 ? QString() : directive.mid(comma + 1).trimmed();
}

} // namespace

Format formatOf(const QString& path) {
    const QString ext = modCommon::ExtOf(path).toUpper();
    if (ext == QLatin1String("M3U") || ext == QLatin1String("M3U8"))
        return Format::M3U;
    if (ext == QLatin1String("PLS"))
        return Format::PLS;
    return Format::None;
}

QString decode(const QByteArray& bytes, bool forceUtf8) {
    QByteArray body = bytes;
    if (body.startsWith("\xEF\xBB\xBF"))
        body.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(body);
    if (forceUtf8 || !utf8.hasError())
        return text;
    return decodeCp1252(body);
}

QStringList lines(const QString& text) {
    QStringList result;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        result.append(text.mid(start, i - start));
        if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < n)
        result.append(text.mid(start));
    return result;
}

QString resolve(const QString& entryPath, const QString& listFolder) {
    if (entryPath.startsWith(QLatin1String("file://"), Qt::CaseInsensitive)) {
        const QUrl url(entryPath);
        if (url.isLocalFile())
            return url.toLocalFile();
    }
    if (isUrl(entryPath))
        return entryPath;
    QString path = entryPath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (path.startsWith(QLatin1Char('/')) || isWindowsDrivePath(path))
        return path;
    return listFolder + path;
}

QList<Entry> parseM3U(const QString& text, const QString& listFolder, int friendlyNames) {
    QList<Entry> entries;
    QString pendingTitle;
    for (const QString& line : lines(text)) {
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1Char('#'))) {
            pendingTitle = extinfTitle(trimmed);
            continue;
        }
        // An empty line is an entry, but the title waits for a real one.
        if (trimmed.isEmpty()) {
            entries.append(Entry{QString(), listFolder});
            continue;
        }
        entries.append(makeEntry(resolve(trimmed, listFolder), pendingTitle, friendlyNames));
        pendingTitle.clear();
    }
    return entries;
}

QList<Entry> parsePLS(const QString& text, const QString& listFolder, int friendlyNames) {
    QList<Entry> entries;
    for (const QString& line : lines(text)) {
        const QString trimmed = line.trimmed();
        const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
        if (!trimmed.startsWith(QLatin1String("File")) || equals < 0)
            continue;
        const QString path = trimmed.mid(equals + 1).trimmed();
        entries.append(makeEntry(resolve(path, listFolder), QString(), friendlyNames));
    }
    return entries;
}

QList<Entry> parse(const QByteArray& bytes, const QString& path, int friendlyNames) {
    const Format format = formatOf(path);
    if (format == Format::None)
        return {};
    const bool utf8 = modCommon::ExtOf(path).toUpper() == QLatin1String("M3U8");
    const QString text = decode(bytes, utf8);
    const QString folder = modCommon::FolderOf(path);
    return format == Format::M3U ? parseM3U(text, folder, friendlyNames)
                                 : parsePLS(text, folder, friendlyNames);
}

QByteArray writeM3U(const QStringList& paths, const QString& listFolder) {
    QByteArray out;
    for (const QString& path : paths) {
        if (path.isEmpty() || path.contains(QLatin1String("**")))
            continue;
        QString line = path;
        if (!listFolder.isEmpty() && path.startsWith(listFolder)) {
            const QString relative = path.mid(listFolder.size());
            // A relative name that would read back as a directive, or lose a
            // leading blank to trimming, is written in full instead.
            if (!relative.startsWith(QLatin1Char('#')) && !relative.startsWith(QLatin1Char(' ')))
                line = relative;
        }
        out += line.toUtf8();
        out += "\r\n";
    }
    return out;
}

} // namespace PlaylistFile
