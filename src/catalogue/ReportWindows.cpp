#include "catalogue/ReportWindows.h"

#include "catalogue/ReportPreview.h"
#include "platform/gui/WindowRegistry.h"

void registerReportWindows(WindowRegistry& registry) {
    for (const ReportKind kind : {ReportKind::Listing, ReportKind::FullListe, ReportKind::ArtistSong})
        registry.registerWindow(reportName(kind), [kind] { return ReportPreview::open(kind); });
}
