#pragma once

#include "TestCatalogue.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <gtest/gtest.h>
#include <string>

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
