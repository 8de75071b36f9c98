#pragma once

#include "catalogue/reports/ReportLayout.h"

/// Places a report's bands on pages as its rows come, so that a report of
/// any length is laid out without holding it. Page 1 opens with the report
/// header above the page header; every page ends with the page footer at the
/// bottom of the printable area; the report footer follows the last row. A
/// band that does not fit below what a page already holds starts the next
/// page, and a group header moves on together with its first detail.
///
/// The layout depends only on the bands' heights and on how the rows fall
/// into groups, never on their texts: a pass over the group sizes alone
/// counts the pages.
class ReportPager {
public:
    /// Told of each page and band as they are placed.
    class Output {
    public:
        virtual ~Output() = default;
        virtual void pageStarted() = 0;
        /// A band of the current page, `top` twips below the printable area's top.
        virtual void bandPlaced(BandKind kind, int top) = 0;
        /// The current page holds everything it will (its page footer last).
        virtual void pageFinished() = 0;
    };

    /// Starts the first page.
    ReportPager(const ReportLayout& layout, int printableHeight, Output& output);

    /// A group header, for a group whose first row is next.
    void startGroup();
    void detail();
    /// A group footer, after the group's last row.
    void endGroup();
    /// The report footer after the last row; finishes the last page.
    void finish();

    int pageCount() const { return m_pages; }

private:
    void startPage();
    void finishPage();
    void place(BandKind kind);
    void keepRoomFor(int height);

    const ReportLayout& m_layout;
    int m_printableHeight;
    Output& m_output;
    int m_pages = 0;
    int m_top = 0;
    int m_contentTop = 0;
};
