#pragma once

#include <QString>
#include <QtGlobal>
#include <array>

/// One row of the result grid, one future catalogue row. The column order is
/// also the order of table MP3's columns in the insert.
enum ScanColumn {
    DiskNameColumn,
    PathColumn,
    ArtistColumn,
    SongColumn,
    AlbumColumn,
    YearColumn,
    CommentColumn
};
inline constexpr int kScanColumnCount = 7;
using ScanRow = std::array<QString, kScanColumnCount>;
// Tens of thousands of rows are collected in a list: it may move them in memory
// as it grows rather than copy each of their texts.
Q_DECLARE_TYPEINFO(ScanRow, Q_RELOCATABLE_TYPE);
