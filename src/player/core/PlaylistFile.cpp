#include "player/core/PlaylistFile.h"

#include "platform/Windows1252.h"
#include "player/core/modCommon.h"

#include <QHash>
#include <optional>

namespace PlaylistFile {

namespace {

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
                path, !title.isEmpty()};
    if (modCommon::IsPicture(path))
        entry.name += QStringLiteral(" (picture)");
    return entry;
}

// The title of "#EXTINF:seconds,title"; std::nullopt for any other directive.
std::optional<QString> extinfTitle(const QString& directive) {
    if (!directive.startsWith(QLatin1String("#EXTINF:"), Qt::CaseInsensitive))
        return std::nullopt;
    const qsizetype comma = directive.indexOf(QLatin1Char(','));
    return comma < 0 ? QString() : directive.mid(comma + 1).trimmed();
}

// The N of a PLS key "FileN" or "TitleN" (letters of any case); 0 without one.
int entryNumber(const QString& key, qsizetype prefixLength) {
    bool ok = false;
    const int number = key.mid(prefixLength).trimmed().toInt(&ok);
    return ok && number > 0 ? number : 0;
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
    return forceUtf8 ? QString::fromUtf8(body) : windows1252::decodeUtf8OrWindows1252(body);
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
        // A link to another machine names no file here: it stays a link.
        // The path is decoded byte by byte, so that every name a file can
        // have (a line break, a character QUrl refuses) comes back whole.
        const QString rest = entryPath.mid(7);
        const qsizetype slash = rest.indexOf(QLatin1Char('/'));
        const QString host = slash < 0 ? rest : rest.left(slash);
        if (slash >= 0 &&
            (host.isEmpty() || host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0))
            return QString::fromUtf8(QByteArray::fromPercentEncoding(rest.mid(slash).toUtf8()));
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
        if (trimmed.isEmpty())
            continue;
        if (trimmed.startsWith(QLatin1Char('#'))) {
            // Other directives (#EXTVLCOPT, #EXTGRP, ...) may stand between a
            // title and its entry.
            if (const std::optional<QString> title = extinfTitle(trimmed))
                pendingTitle = *title;
            continue;
        }
        entries.append(makeEntry(resolve(trimmed, listFolder), pendingTitle, friendlyNames));
        pendingTitle.clear();
    }
    return entries;
}

QList<Entry> parsePLS(const QString& text, const QString& listFolder, int friendlyNames) {
    QList<Entry> entries;
    QList<int> numbers;
    QHash<int, QString> titles;
    for (const QString& line : lines(text)) {
        const QString trimmed = line.trimmed();
        const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        const QString key = trimmed.left(equals).trimmed();
        const QString value = trimmed.mid(equals + 1);
        if (key.startsWith(QLatin1String("File"), Qt::CaseInsensitive)) {
            if (value.isEmpty())
                continue;
            entries.append(makeEntry(resolve(value, listFolder), QString(), friendlyNames));
            numbers.append(entryNumber(key, 4));
        } else if (key.startsWith(QLatin1String("Title"), Qt::CaseInsensitive)) {
            const int number = entryNumber(key, 5);
            if (number > 0)
                titles.insert(number, value.trimmed());
        }
    }
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString title = titles.value(numbers[i]);
        if (numbers[i] > 0 && !title.isEmpty())
            entries[i] = makeEntry(entries[i].path, title, friendlyNames);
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

namespace {

// The path that a line of an M3U file reads back as, "" when it is no entry;
// the first line of a file loses a byte order mark to the reader.
QString readBack(const QString& line, const QString& listFolder, bool firstLine) {
    const QByteArray bytes = (firstLine ? QByteArray() : QByteArray("-\r\n")) + line.toUtf8() + "\r\n";
    const QList<Entry> entries = parseM3U(decode(bytes, false), listFolder, 0);
    if (entries.isEmpty() || (!firstLine && entries.size() < 2))
        return {};
    return entries.back().path;
}

// The line to write for a path: relative to the playlist's folder when that
// reads back as the same path, else the path itself, else (for a name the
// line syntax cannot hold: a backslash, a drive-like or URL-like start, a
// leading blank or "#", a line break) a file link, which holds any local path.
QString lineFor(const QString& path, const QString& listFolder, bool firstLine) {
    QStringList candidates;
    if (!listFolder.isEmpty() && path.startsWith(listFolder) && path.size() > listFolder.size())
        candidates.append(path.mid(listFolder.size()));
    candidates.append(path);
    if (path.startsWith(QLatin1Char('/')))
        candidates.append(QStringLiteral("file://") + QString::fromLatin1(path.toUtf8().toPercentEncoding("/")));
    for (const QString& candidate : candidates) {
        if (readBack(candidate, listFolder, firstLine) == path)
            return candidate;
    }
    return path;
}

} // namespace

QByteArray writeM3U(const QStringList& paths, const QString& listFolder) {
    QByteArray out;
    for (const QString& path : paths) {
        if (path.isEmpty() || path.contains(QLatin1String("**")))
            continue;
        out += lineFor(path, listFolder, out.isEmpty()).toUtf8();
        out += "\r\n";
    }
    return out;
}

} // namespace PlaylistFile
