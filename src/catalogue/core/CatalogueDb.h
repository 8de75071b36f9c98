#pragma once

#include <QSqlDatabase>
#include <QString>
#include <optional>

/// One named connection to the catalogue, open for the lifetime of the
/// object (a window's "own connection"): an SQLite file, or a PostgreSQL
/// server named by a connection text (a URI "postgresql://host/db" or
/// libpq's "key=value" words such as "service=music"). Opening never creates
/// a file: a missing or unreadable catalogue, or a server that refuses the
/// login, throws EngineError with the engine's message.
class CatalogueDb {
public:
    /// Opens a connection to the configured catalogue (catalogueLocation()).
    explicit CatalogueDb(const QString& purpose);
    /// Opens a connection to the given catalogue file or server.
    CatalogueDb(const QString& purpose, const QString& location);
    ~CatalogueDb();
    CatalogueDb(const CatalogueDb&) = delete;
    CatalogueDb& operator=(const CatalogueDb&) = delete;

    QSqlDatabase database() const;
    QString connectionName() const { return m_name; }
    /// The file path or the connection text the connection was opened with.
    QString filePath() const { return m_path; }
    bool isServer() const { return isServerLocation(m_path); }

    /// Whether a catalogue location names a server (a connection text)
    /// rather than a file.
    static bool isServerLocation(const QString& location);
    /// What libpq makes of a connection text: std::nullopt, with libpq's
    /// reason, when it is no valid one; else whether it holds a password.
    static std::optional<bool> connectionHoldsPassword(const QString& text, QString* reason = nullptr);
    /// The catalogue the program works on: the setting "Catalogue" (a
    /// connection text) when it is set, else the file of the program folder.
    static QString catalogueLocation();
    /// The setting "Catalogue" itself: empty for the file.
    static QString configuredServer();
    static void setConfiguredServer(const QString& connectionText);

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
