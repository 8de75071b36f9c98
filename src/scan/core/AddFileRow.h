#pragma once

#include "scan/core/ScanRow.h"

#include <QString>
#include <optional>

/// Derives the grid row of one found file: disk name, path, then artist and
/// song from the file name split at its first hyphen, overridden (with album,
/// year and comment) by the file's ID3v1 tag. Texts are cleaned for the
/// catalogue (NUL to two spaces, apostrophe to hyphen) but never trimmed.
///
/// The path keeps its apostrophes: it must still name the file, so that the
/// song can be played from the catalogue.
///
/// No row (nullopt) when the upper-cased last three characters of the file
/// name differ from `customExt` (compared with case), or when the file cannot
/// be opened for its tag.
std::optional<ScanRow> AddFileRow(const QString& curFilePath, const QString& volumeName,
                                  const QString& customExt);
