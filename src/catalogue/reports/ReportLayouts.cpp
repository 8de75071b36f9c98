#include "catalogue/reports/ReportLayouts.h"

const char* const kMakersNotice = "Printed with Cantabox";

namespace {

// Fonts of the designs; every design is set in Arial.
const ReportFont kText{};
const ReportFont kBold{8.25, true};
const ReportFont kTitle{26.25, true, true};
const ReportFont kArtistSongName{14.25, true};
const ReportFont kArtistSongTitle{24, true, false, true};
const ReportFont kArtistSongHeading{11.25, true};

// The designs below read as tables: text or column, left, top, width, then
// height and font where they differ from a line of ordinary text.
ReportItem label(const QString& text, int left, int top, int width, int height = 240,
                 ReportFont font = kText) {
    return {ReportItem::Kind::Label, text, left, top, width, height, font};
}

ReportItem field(const QString& column, int left, int top, int width) {
    return {ReportItem::Kind::Field, column, left, top, width, 240, kText};
}

ReportItem line(int left, int top, int width) {
    return {ReportItem::Kind::Line, {}, left, top, width, 0, kText};
}

/// Report header, page footer and report footer are alike in both listings.
void addListingFrame(ReportLayout& layout) {
    layout.title = QStringLiteral("Cantabox");
    layout.caption = QStringLiteral("DataReport1");
    layout.band(BandKind::ReportHeader) = {360, {label("%D", 0, 0, 1701), label("%i", 1701, 0, 2834)}};
    layout.band(BandKind::PageFooter) = {810,
                                         {label("%D", 0, 567, 1440), label("%p", 6236, 567, 555),
                                          label("Of", 6803, 567, 570), label("%P", 7370, 567, 1140)}};
    layout.band(BandKind::ReportFooter) = {1140, {label(kMakersNotice, 0, 567, 5100, 570)}};
}

ReportLayout listingLayout() {
    ReportLayout layout;
    layout.name = QStringLiteral("rptListing");
    layout.width = 8520;
    addListingFrame(layout);
    layout.band(BandKind::PageHeader) = {
        1425,
        {label("Content of Cantabox", 0, 0, 8505, 570, kTitle), label("Artist:", 0, 1134, 1290, 240, kBold),
         label("Song:", 2268, 1134, 1290, 240, kBold), label("Disk Name:", 4535, 1134, 1140, 240, kBold),
         label("Full path:", 5669, 1134, 1140, 240, kBold), line(0, 1380, 8505)}};
    layout.band(BandKind::Detail) = {240,
                                     {field("fldArtist", 0, 0, 1701), field("fldSong", 1701, 0, 2265),
                                      field("fldVolum", 3969, 0, 1140), field("fldPath", 5102, 0, 3402)}};
    return layout;
}

ReportLayout fullListeLayout() {
    ReportLayout layout;
    layout.name = QStringLiteral("rptFullListe");
    layout.width = 8510;
    addListingFrame(layout);
    layout.band(BandKind::PageHeader) = {
        1410, {label("Content of Cantabox", 0, 0, 8505, 570, kTitle), line(0, 1134, 8505)}};
    layout.band(BandKind::GroupHeader) = {
        570,
        {label("Disk VolumName:", 0, 0, 1701, 240, kBold), field("fldVolum", 1701, 0, 1701),
         label("Artist:", 0, 330, 1290, 240, kBold), label("Song:", 2265, 330, 1290, 240, kBold),
         label("Album:", 4530, 330, 1290, 240, kBold), label("Year", 6810, 330, 1125, 240, kBold)}};
    layout.band(BandKind::Detail) = {945,
                                     {field("fldArtist", 0, 0, 2268), field("fldSong", 2268, 0, 2280),
                                      field("fldAlbum", 4536, 0, 2267), field("fldYear", 6803, 0, 1125),
                                      label("Full path:", 0, 240, 765), field("fldPath", 750, 240, 4920)}};
    return layout;
}

ReportLayout artistSongLayout() {
    ReportLayout layout;
    layout.name = QStringLiteral("ArtistSong");
    layout.caption = QStringLiteral("Report on Artist & Song");
    layout.band(BandKind::ReportHeader) = {
        1320,
        {label("Cantabox", 0, 0, 3402, 567, kArtistSongName),
         label("Comlete MusicListing", 0, 567, 6240, 570, kArtistSongTitle)}};
    layout.band(BandKind::PageHeader) = {300,
                                         {label("Artist:", 0, 0, 3402, 270, kArtistSongHeading),
                                          label("Song name", 3402, 0, 2835, 270, kArtistSongHeading),
                                          line(0, 300, 6645)}};
    layout.band(BandKind::Detail) = {240, {field("fldArtist", 0, 0, 3360), field("fldSong", 3405, 0, 2940)}};
    layout.band(BandKind::PageFooter) = {510, {label("%D", 0, 270, 1695), label("%i", 1695, 270, 2835)}};
    layout.band(BandKind::ReportFooter) = {390, {label(kMakersNotice, 0, 120, 3375, 270)}};
    return layout;
}

struct ReportNames {
    ReportKind kind;
    const char* name;
    const char* commandWord;
};
constexpr ReportNames kNames[] = {
    {ReportKind::Listing, "rptListing", "listing"},
    {ReportKind::FullListe, "rptFullListe", "full"},
    {ReportKind::ArtistSong, "ArtistSong", "artists"},
};

} // namespace

ReportLayout reportLayout(ReportKind kind) {
    switch (kind) {
    case ReportKind::Listing:
        return listingLayout();
    case ReportKind::FullListe:
        return fullListeLayout();
    case ReportKind::ArtistSong:
        break;
    }
    return artistSongLayout();
}

ReportSource reportSource(ReportKind kind) {
    return kind == ReportKind::ArtistSong ? ReportSource::SelectAllSortOnArtist
                                          : ReportSource::FullListeGrouping;
}

QString reportDataEnvironment(ReportKind kind) {
    return kind == ReportKind::ArtistSong ? QStringLiteral("SelectData") : QStringLiteral("DataEnvironment1");
}

QString reportName(ReportKind kind) {
    for (const ReportNames& names : kNames) {
        if (names.kind == kind)
            return QString::fromLatin1(names.name);
    }
    return {};
}

std::optional<ReportKind> reportKindFromName(const QString& name) {
    for (const ReportNames& names : kNames) {
        if (name == QLatin1String(names.name))
            return names.kind;
    }
    return std::nullopt;
}

QString reportCommandWord(ReportKind kind) {
    for (const ReportNames& names : kNames) {
        if (names.kind == kind)
            return QString::fromLatin1(names.commandWord);
    }
    return {};
}

std::optional<ReportKind> reportKindFromCommandWord(const QString& word) {
    for (const ReportNames& names : kNames) {
        if (word == QLatin1String(names.commandWord))
            return names.kind;
    }
    return std::nullopt;
}
