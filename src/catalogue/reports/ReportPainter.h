#pragma once

#include "catalogue/reports/ReportDocument.h"

#include <QFont>
#include <QList>
#include <QPageLayout>
#include <QPageSize>

class QPagedPaintDevice;
class QPainter;

/// The font of a report item: Arial, or the metric-compatible face the system
/// has in its place, sized in twips (the painter draws in twips).
QFont reportFont(const ReportFont& font);

/// The page a report is printed on: the given paper, portrait, with the
/// report's margins.
QPageLayout reportPageLayout(const ReportLayout& layout, const QPageSize& paper);
/// The paper of the user's region: Letter where it is usual, else A4.
QPageSize defaultReportPaper();
/// The height in twips between the top and bottom margins of a page.
int printableHeightTwips(const QPageLayout& page);

/// Draws one page's items; the painter's units are twips, its origin the
/// top-left corner of the printable area.
void paintReportPage(QPainter& painter, const QList<PlacedItem>& items);

/// Paints the pages firstPage..lastPage (1-based; 0 for the last page) of the
/// document onto the device, whose page layout the document was laid out for.
/// Returns false with a reason when the device cannot be painted on.
bool paintReport(const ReportDocument& document, QPagedPaintDevice& device, QString* error, int firstPage = 1,
                 int lastPage = 0);
