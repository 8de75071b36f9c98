#pragma once

#include <QSqlDatabase>
#include <QString>

/// One named connection to the catalogue file, open for the lifetime of the
/// object (a window's "own connection"). Opening never creates a file: a
/// missing or unreadable catalogue throws EngineError.
class CatalogueDb {
public:
    /// Opens a connection to the catalogue in the program folder.
    explicit CatalogueDb(const QString& purpose);
    /// Opens a connection to the given catalogue file.
    CatalogueDb(const QString& purpose, const QString& filePath);
    ~CatalogueDb();
    CatalogueDb(const CatalogueDb&) = delete;
    CatalogueDb& operator=(const CatalogueDb&) = delete;

    QSqlDatabase database() const;
    QString connectionName() const { return m_name; }
    QString filePath() const { return m_path; }

    /// How long a statement waits for another program's lock on the catalogue
    /// before it fails: CANTABOX_BUSY_TIMEOUT in milliseconds, else five seconds.
    static int busyTimeoutMs();

    /// The catalogue file of the program folder: an existing file whose name
    /// is "Cantabox.mdb" in any letter case, else "Cantabox.mdb".
    static QString catalogueFile();
    /// The empty template shipped beside the program.
    static QString templateFile();
    /// Makes a catalogue file from the template, written whole under a
    /// temporary name and then put in place; false (with a reason) when the
    /// template cannot be read or the file not written.
    static bool createFromTemplate(const QString& target, QString* reason = nullptr);

    /// The two long-lived connections of the reports ("SelectData" and
    /// "DataEnvironment1"), opened at start and around a restore.
    static void openReportConnections();
    static void closeReportConnections();
    /// The report connection's name; empty when it could not be opened.
    static QString reportConnection(const QString& dataEnvironment);

private:
    QString m_name;
    QString m_path;
};
