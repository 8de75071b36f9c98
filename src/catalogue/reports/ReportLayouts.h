#pragma once

#include "catalogue/reports/ReportLayout.h"

#include <optional>

/// The catalogue's three printed reports.
enum class ReportKind {
    /// `rptListing`: one line per song with disk and path.
    Listing,
    /// `rptFullListe`: one block per song with album and year.
    FullListe,
    /// `ArtistSong`: artists and song titles.
    ArtistSong,
};

/// The data a report is bound to.
enum class ReportSource {
    /// `FullListe_Grouping` of `DataEnvironment1`: rows grouped by disk and path.
    FullListeGrouping,
    /// `SelectAllSortOnArtist` of `SelectData`: artist and song by artist.
    SelectAllSortOnArtist,
};

/// The line our reports carry in their report footers.
extern const char* const kMakersNotice;

ReportLayout reportLayout(ReportKind kind);
ReportSource reportSource(ReportKind kind);
/// The data environment whose connection serves the report.
QString reportDataEnvironment(ReportKind kind);

/// The report's name as the windows know it ("rptListing", "rptFullListe",
/// "ArtistSong"), and back.
QString reportName(ReportKind kind);
std::optional<ReportKind> reportKindFromName(const QString& name);
/// The command-line word of a report ("listing", "full", "artists"), and back.
QString reportCommandWord(ReportKind kind);
std::optional<ReportKind> reportKindFromCommandWord(const QString& word);
