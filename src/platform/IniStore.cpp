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

IniStore::IniStore(QString filePath) : m_path(std::move(filePath)) {}

QList<IniStore::Section> IniStore::load() const {
    QList<Section> sections;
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
            sections.append(Section{line.mid(1, line.size() - 2), {}});
            continue;
        }
        const qsizetype eq = raw.indexOf(QLatin1Char('='));
        if (eq < 0 || sections.isEmpty())
            continue;
        // Keys are trimmed; values keep their blanks, which some settings carry.
        sections.last().entries.append(Entry{raw.left(eq).trimmed(), unescape(raw.mid(eq + 1))});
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
    for (const Section& s : load()) {
        if (!sameName(s.name, section))
            continue;
        for (const Entry& e : s.entries) {
            if (sameName(e.key, key))
                return e.value;
        }
    }
    return std::nullopt;
}

bool IniStore::setValue(const QString& section, const QString& key, const QString& value) {
    return setValues(section, {{key, value}});
}

IniStore::KeyValues IniStore::values(const QString& section) const {
    KeyValues result;
    for (const Section& s : load()) {
        if (!sameName(s.name, section))
            continue;
        for (const Entry& e : s.entries)
            result.append({e.key, e.value});
    }
    return result;
}

bool IniStore::setValues(const QString& section, const KeyValues& values) {
    QList<Section> sections = load();
    auto s = std::find_if(sections.begin(), sections.end(),
                          [&](const Section& x) { return sameName(x.name, section); });
    if (s == sections.end()) {
        sections.append(Section{section, {}});
        s = sections.end() - 1;
    }
    for (const auto& [key, value] : values) {
        auto e = std::find_if(s->entries.begin(), s->entries.end(),
                              [&](const Entry& x) { return sameName(x.key, key); });
        if (e == s->entries.end())
            s->entries.append(Entry{key, value});
        else
            e->value = value;
    }
    return save(sections);
}
