#pragma once

#include <QList>
#include <QString>
#include <optional>
#include <utility>

/// A small INI file of text values in named sections. Section and key names
/// compare without regard to letter case; the case first written is kept in
/// the file. Every call reads the file afresh and every change is written at
/// once (atomically), so several stores on one file stay in step. A section
/// or key written twice in the file is read and written through its first
/// appearance (a later duplicate section's other keys join it). Failures are
/// reported through the return values only.
class IniStore {
public:
    explicit IniStore(QString filePath);

    /// The value, or std::nullopt when the section, the key or the file is missing.
    std::optional<QString> value(const QString& section, const QString& key) const;
    /// Writes the value; false when the file could not be written.
    bool setValue(const QString& section, const QString& key, const QString& value);

    using KeyValues = QList<std::pair<QString, QString>>;
    /// Every key of a section with its value, in file order (empty when the
    /// section or the file is missing).
    KeyValues values(const QString& section) const;
    /// Writes several values of one section with one rewrite of the file.
    bool setValues(const QString& section, const KeyValues& values);

    QString filePath() const { return m_path; }

private:
    struct Entry {
        QString key;
        QString value;
    };
    struct Section {
        QString name;
        QList<Entry> entries;
    };

    static qsizetype findSection(const QList<Section>& sections, const QString& name);
    static qsizetype findEntry(const QList<Entry>& entries, const QString& key);
    QList<Section> load() const;
    bool save(const QList<Section>& sections) const;

    QString m_path;
};
