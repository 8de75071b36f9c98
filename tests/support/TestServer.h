#pragma once

#include <QString>
#include <optional>

/// A PostgreSQL server for the tests, started in a temporary folder (as the
/// "postgres" system user when the tests run as root, since the server
/// refuses root) and listening only on a Unix socket in that folder. One
/// server serves a whole test run: the one the test run's set-up started
/// (CANTABOX_TEST_SERVER_STATE names the file that says where), else one this
/// process starts at its first use. A watcher process stops it and removes its
/// folder when the run ends, however it ends (a failed or killed test too).
namespace TestServer {

/// The folder of the running server (its socket is there); std::nullopt with
/// the reason when no server can be had.
std::optional<QString> folder(QString* reason = nullptr);

/// The connection text to the server's own database in a folder.
QString baseConnection(const QString& folder);

/// A connection text to a new, empty schema of the test database: a server
/// catalogue of its own for one test, its tables made as `cantabox init`
/// makes them unless `withTables` is false.
QString freshCatalogue(bool withTables = true);

/// Starts a server for a test run and writes where it runs into the state
/// file; the watcher stops it when the process `ownerPid` ends. The test
/// run's set-up calls it; false (with the reason) when the server cannot start.
bool startForRun(const QString& stateFile, long ownerPid, QString* reason);
/// Stops the server named by the state file and removes its folder.
void stopForRun(const QString& stateFile);

} // namespace TestServer
