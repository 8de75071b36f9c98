#pragma once

#include "scan/core/ScanRow.h"

#include <QString>
#include <optional>

/// Where a row's artist, song, album, year and comment may come from.
enum class TagReading {
    Id3v1Only, ///< the ID3v1 record, else the file name
    Modern     ///< also ID3v2, Vorbis, MP4 and other tags when there is no ID3v1 record
};

/// The choice kept in the settings (registry value `ModernTags`: "0" reads
/// ID3v1 only; missing or any other value reads modern tags too).
TagReading storedTagReading();

/// Derives the grid row of one found file: disk name, path, then artist and
/// song from the file name split at its first hyphen, overridden (with album,
/// year and comment) by the file's ID3v1 tag. Without an ID3v1 tag, and with
/// modern tags asked for, the fields a modern tag holds override the name's
/// instead. Texts are cleaned for the catalogue (NUL to two spaces,
/// apostrophe to hyphen) but never trimmed.
///
/// The path keeps its apostrophes: it must still name the file, so that the
/// song can be played from the catalogue.
///
/// No row (nullopt) when the file name's extension is not the type
/// `customExt` (FileTypes::extensionMatches), or when the file cannot be
/// opened for its tag.
std::optional<ScanRow> AddFileRow(const QString& curFilePath, const QString& volumeName,
                                  const QString& customExt, TagReading tags);
