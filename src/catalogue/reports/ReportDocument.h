#pragma once

#include "catalogue/reports/ReportData.h"
#include "catalogue/reports/ReportLayout.h"

#include <QDate>
#include <QList>
#include <QLocale>
#include <QRect>
#include <QString>

/// An item as it stands on a page: its box in twips from the top-left corner
/// of the printable area, and its text with the field codes replaced.
struct PlacedItem {
    ReportItem::Kind kind = ReportItem::Kind::Label;
    BandKind band = BandKind::Detail;
    QRect rect;
    QString text;
    ReportFont font;
    /// How wide the text may run from the box's left edge: a field keeps to
    /// its box, so columns never run into each other; a label may use the
    /// free room up to the next item on its line.
    int room = 0;
};

/// What the field codes of a label stand for on one page.
struct FieldCodeValues {
    QString date;
    QString title;
    int page = 1;
    int pages = 1;
};

/// Replaces "%D" (date), "%i" (title), "%p" (page), "%P" (page count) and
/// "%%" (a percent sign); any other "%" stays as it is.
QString expandFieldCodes(const QString& text, const FieldCodeValues& values);

/// The date as "%D" prints it: the locale's long form without the weekday
/// ("18 December 2026", "December 18, 2026"), which fits the designs' date
/// boxes of about one inch.
QString reportDate(const QDate& date, const QLocale& locale);

/// A report laid out into pages for a given printable height. The layout runs
/// first, over all rows, so the page count is known before any page is drawn.
/// Page 1 opens with the report header above the page header; every page ends
/// with the page footer at the bottom of the printable area; the report footer
/// follows the last row. A band that does not fit below what a page already
/// holds starts the next page, and a group header moves on together with its
/// first detail.
class ReportDocument {
public:
    /// A band as placed: which band, for which row, at which height.
    struct PlacedBand {
        BandKind kind;
        int row; ///< The data row it prints (a group band: the group's first row), or -1.
        int top;
    };

    ReportDocument(ReportLayout layout, ReportData data, const QDate& date, int printableHeight);

    const ReportLayout& layout() const { return m_layout; }
    const ReportData& data() const { return m_data; }
    int pageCount() const { return static_cast<int>(m_pages.size()); }
    /// The bands of a page (0-based), the page footer last.
    QList<PlacedBand> pageBands(int page) const;
    /// Everything that stands on a page (0-based), in drawing order.
    QList<PlacedItem> pageItems(int page) const;

private:
    void paginate();
    void startPage();
    void place(BandKind kind, int row);
    void keepRoomFor(int height);
    int roomOf(const ReportBand& band, const ReportItem& item) const;

    ReportLayout m_layout;
    ReportData m_data;
    QString m_dateText;
    int m_printableHeight;
    QList<QList<PlacedBand>> m_pages;
    int m_top = 0;
    int m_contentTop = 0;
};
