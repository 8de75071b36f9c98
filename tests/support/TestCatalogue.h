#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

class TestHome;

/// The two engines a catalogue test runs on: the SQLite file and the test
/// run's PostgreSQL server (TestServer).
enum class Engine { File, Server };
inline const auto kBothEngines = ::testing::Values(Engine::File, Engine::Server);
std::string engineName(const ::testing::TestParamInfo<Engine>& info);
inline void PrintTo(Engine engine, std::ostream* out) {
    *out << (engine == Engine::File ? "File" : "Server");
}

/// A fresh, empty catalogue for one test, where the program looks for it: the
/// template copied into the test's program folder as Cantabox.mdb, or a new
/// schema of the test server named by the setting "Catalogue". Returns its
/// location (the file path or the connection text).
QString makeCatalogue(const TestHome& home, Engine engine);

/// Runs one statement of the test's own on a catalogue of either engine and
/// returns the rows it gives, each value as text ("<null>" for none). Fails
/// the test when the engine refuses it.
QList<QStringList> catalogueQuery(const QString& location, const QString& statement);

/// A trigger that makes the engine refuse every new row of table MP3 whose
/// path is `path`, with the message "refused".
void refuseInsertsOfPath(const QString& location, const QString& path);
