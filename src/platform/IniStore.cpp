#include "platform/IniStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <optional>

namespace {

QString escape(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\\'))
            out += QLatin1String("\\\\");
        else if (c == QLatin1Char('\n'))
            out += QLatin1String("\\n");
        else if (c == QLatin1Char('\r'))
            out += QLatin1String("\\r");
        else
            out += c;
    }
    return out;
}

QString unescape(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\\') && i + 1 < text.size()) {
            const QChar n = text[++i];
            out += n == QLatin1Char('n')   ? QChar(QLatin1Char('\n'))
                   : n == QLatin1Char('r') ? QChar(QLatin1Char('\r'))
                                           : n;
        } else {
            out += c;
        }
    }
    return out;
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

qsizetype IniStore::findSection(const QList<Section>& sections, const QString& name) {
    for (qsizetype i = 0; i < sections.size(); ++i) {
        if (sameName(sections[i].name, name))
            return i;
    }
    return -1;
}

qsizetype IniStore::findEntry(const QList<Entry>& entries, const QString& key) {
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (sameName(entries[i].key, key))
            return i;
    }
    return -1;
}

IniStore::IniStore(QString filePath) : m_path(std::move(filePath)) {}

QList<IniStore::Section> IniStore::load() const {
    QList<Section> sections;
    qsizetype current = -1;
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return sections;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (QString raw : lines) {
        if (raw.endsWith(QLatin1Char('\r')))
            raw.chop(1);
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            // A section written twice (by hand, or by another program) is one
            // section: its later lines join the first, which every read and
            // write goes through.
            const QString name = line.mid(1, line.size() - 2);
            current = findSection(sections, name);
            if (current < 0) {
                sections.append(Section{name, {}});
                current = sections.size() - 1;
            }
            continue;
        }
        const qsizetype eq = raw.indexOf(QLatin1Char('='));
        if (eq < 0 || current < 0)
            continue;
        // Keys are trimmed; values keep their blanks, which some settings
        // carry. A key written twice keeps its first value.
        const QString key = raw.left(eq).trimmed();
        QList<Entry>& entries = sections[current].entries;
        if (findEntry(entries, key) < 0)
            entries.append(Entry{key, unescape(raw.mid(eq + 1))});
    }
    return sections;
}

bool IniStore::save(const QList<Section>& sections) const {
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QByteArray out;
    for (const Section& section : sections) {
        out += '[' + section.name.toUtf8() + "]\n";
        for (const Entry& entry : section.entries)
            out += entry.key.toUtf8() + '=' + escape(entry.value).toUtf8() + '\n';
        out += '\n';
    }
    file.write(out);
    return file.commit();
}

std::optional<QString> IniStore::value(const QString& section, const QString& key) const {
    const QList<Section> sections = load();
    const qsizetype s = findSection(sections, section);
    if (s < 0)
        return std::nullopt;
    const qsizetype e = findEntry(sections[s].entries, key);
    if (e < 0)
        return std::nullopt;
    return sections[s].entries[e].value;
}

bool IniStore::setValue(const QString& section, const QString& key, const QString& value) {
    return setValues(section, {{key, value}});
}

IniStore::KeyValues IniStore::values(const QString& section) const {
    KeyValues result;
    const QList<Section> sections = load();
    const qsizetype s = findSection(sections, section);
    if (s < 0)
        return result;
    for (const Entry& e : sections[s].entries)
        result.append({e.key, e.value});
    return result;
}

bool IniStore::setValues(const QString& section, const KeyValues& values) {
    QList<Section> sections = load();
    qsizetype s = findSection(sections, section);
    if (s < 0) {
        sections.append(Section{section, {}});
        s = sections.size() - 1;
    }
    QList<Entry>& entries = sections[s].entries;
    for (const auto& keyValue : values) {
        const qsizetype e = findEntry(entries, keyValue.first);
        if (e < 0)
            entries.append(Entry{keyValue.first, keyValue.second});
        else
            entries[e].value = keyValue.second;
    }
    return save(sections);
}
