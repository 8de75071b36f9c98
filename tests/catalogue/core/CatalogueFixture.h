#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <gtest/gtest.h>
#include <string>

class TestHome;

/// The two engines a catalogue test runs on: the SQLite file and the test
/// run's PostgreSQL server.
enum class Engine { File, Server };
inline const auto kBothEngines = ::testing::Values(Engine::File, Engine::Server);
std::string engineName(const ::testing::TestParamInfo<Engine>& info);
inline void PrintTo(Engine engine, std::ostream* out) {
    *out << (engine == Engine::File ? "File" : "Server");
}

/// A fresh, empty catalogue for one test, where the program looks for it: the
/// template copied into the test's program folder, or a new schema of the
/// test server named by the setting "Catalogue". Returns its location.
QString makeCatalogue(const TestHome& home, Engine engine);

/// One row of table MP3 for a fixture; a null QVariant is a missing value.
struct FixtureRow {
    QVariant volum, path, artist, song, album, year, comment;
};

/// Appends rows to the catalogue (file or server) with plain SQL, on a connection of its
/// own that is closed again.
void insertRows(const QString& catalogue, const QList<FixtureRow>& rows);
/// Runs statements on the catalogue file (to set up a failure, for example).
void execute(const QString& catalogue, const QStringList& statements);
/// The rows of table MP3 in key order, each column's text ("<null>" for none).
QList<QStringList> tableRows(const QString& catalogue, const QString& columns = QStringLiteral("*"));
