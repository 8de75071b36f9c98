#include "catalogue/reports/ReportPager.h"

ReportPager::ReportPager(const ReportLayout& layout, int printableHeight, Output& output)
    : m_layout(layout), m_printableHeight(printableHeight), m_output(output) {
    startPage();
}

void ReportPager::startGroup() {
    const ReportBand& groupHeader = m_layout.band(BandKind::GroupHeader);
    if (!groupHeader.present())
        return;
    keepRoomFor(groupHeader.height + m_layout.band(BandKind::Detail).height);
    place(BandKind::GroupHeader);
}

void ReportPager::detail() {
    keepRoomFor(m_layout.band(BandKind::Detail).height);
    place(BandKind::Detail);
}

void ReportPager::endGroup() {
    const ReportBand& groupFooter = m_layout.band(BandKind::GroupFooter);
    if (!groupFooter.present())
        return;
    keepRoomFor(groupFooter.height);
    place(BandKind::GroupFooter);
}

void ReportPager::finish() {
    keepRoomFor(m_layout.band(BandKind::ReportFooter).height);
    place(BandKind::ReportFooter);
    finishPage();
}

void ReportPager::startPage() {
    ++m_pages;
    m_top = 0;
    m_output.pageStarted();
    if (m_pages == 1)
        place(BandKind::ReportHeader);
    place(BandKind::PageHeader);
    m_contentTop = m_top;
}

void ReportPager::finishPage() {
    const ReportBand& footer = m_layout.band(BandKind::PageFooter);
    if (footer.present())
        m_output.bandPlaced(BandKind::PageFooter, m_printableHeight - footer.height);
    m_output.pageFinished();
}

void ReportPager::place(BandKind kind) {
    const ReportBand& band = m_layout.band(kind);
    if (!band.present())
        return;
    m_output.bandPlaced(kind, m_top);
    m_top += band.height;
}

void ReportPager::keepRoomFor(int height) {
    const int bottom = m_printableHeight - m_layout.band(BandKind::PageFooter).height;
    // A band taller than a whole page goes on the page it starts (cut off at
    // the footer) rather than opening empty pages forever.
    if (m_top + height > bottom && m_top > m_contentTop) {
        finishPage();
        startPage();
    }
}
