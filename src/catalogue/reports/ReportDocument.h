#pragma once

#include "catalogue/reports/ReportData.h"
#include "catalogue/reports/ReportLayout.h"

#include <QDate>
#include <QList>
#include <QLocale>
#include <QRect>
#include <QString>
#include <array>
#include <span>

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

/// Turns the bands placed on a page into the items that stand there.
class BandItems {
public:
    /// For a layout whose fields take their texts from rows of these columns.
    BandItems(const ReportLayout& layout, const QStringList& columns);

    /// Appends the items of a band placed `top` twips below the printable
    /// area's top. Fields print the row's `values` (in the order of the
    /// columns); a band that prints no row gets none, and its fields are empty.
    void append(QList<PlacedItem>& items, BandKind kind, int top, const FieldCodeValues& codes,
                std::span<const QString> values) const;

private:
    int roomOf(const ReportBand& band, const ReportItem& item) const;

    ReportLayout m_layout;
    /// Per band, per item: its room, and the column of a field (-1 for none).
    std::array<QList<int>, kBandKinds> m_rooms;
    std::array<QList<int>, kBandKinds> m_columns;
};

/// A report laid out into pages for a given printable height, as ReportPager
/// places it, over rows already read: the preview's pages. The layout runs
/// first, over all rows, so the page count is known before any page is drawn.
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

    ReportLayout m_layout;
    ReportData m_data;
    QString m_dateText;
    int m_printableHeight;
    QList<QList<PlacedBand>> m_pages;
    BandItems m_items;
};
