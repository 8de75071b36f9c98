#pragma once

class WindowRegistry;

/// Registers the preview windows of the three reports under their names
/// ("rptListing", "rptFullListe", "ArtistSong"), which the main window shows.
void registerReportWindows(WindowRegistry& registry);
