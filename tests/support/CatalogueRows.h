#pragma once

#include <QList>
#include <QString>
#include <QStringList>

/// The rows of table MP3 of a catalogue file in stored (rowid) order, each
/// with its seven columns in insert order: disk, path, artist, song, album,
/// year, comment. Fails the test when the file cannot be read.
QList<QStringList> catalogueRows(const QString& catalogueFile);
