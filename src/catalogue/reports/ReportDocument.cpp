#include "catalogue/reports/ReportDocument.h"

#include <QRegularExpression>

QString expandFieldCodes(const QString& text, const FieldCodeValues& values) {
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('%') || i + 1 == text.size()) {
            result.append(c);
            continue;
        }
        switch (text.at(i + 1).unicode()) {
        case 'D':
            result.append(values.date);
            break;
        case 'i':
            result.append(values.title);
            break;
        case 'p':
            result.append(QString::number(values.page));
            break;
        case 'P':
            result.append(QString::number(values.pages));
            break;
        case '%':
            result.append(QLatin1Char('%'));
            break;
        default:
            result.append(c);
            continue;
        }
        ++i;
    }
    return result;
}

QString reportDate(const QDate& date, const QLocale& locale) {
    QString format = locale.dateFormat(QLocale::LongFormat);
    static const QRegularExpression weekday(QStringLiteral("(?<!d)dddd?(?!d)[,.]?"));
    format.remove(weekday);
    static const QRegularExpression edges(QStringLiteral("^[\\s,]+|[\\s,]+$"));
    format.remove(edges);
    return locale.toString(date, format.isEmpty() ? locale.dateFormat(QLocale::LongFormat) : format);
}

ReportDocument::ReportDocument(ReportLayout layout, ReportData data, const QDate& date, int printableHeight)
    : m_layout(std::move(layout)), m_data(std::move(data)), m_dateText(reportDate(date, QLocale())),
      m_printableHeight(printableHeight) {
    paginate();
}

void ReportDocument::paginate() {
    startPage();
    const ReportBand& groupHeader = m_layout.band(BandKind::GroupHeader);
    const ReportBand& detail = m_layout.band(BandKind::Detail);
    const ReportBand& groupFooter = m_layout.band(BandKind::GroupFooter);
    for (const ReportData::Group& group : m_data.groups) {
        if (groupHeader.present()) {
            keepRoomFor(groupHeader.height + (group.rowCount > 0 ? detail.height : 0));
            place(BandKind::GroupHeader, group.firstRow);
        }
        for (int row = group.firstRow; row < group.firstRow + group.rowCount; ++row) {
            keepRoomFor(detail.height);
            place(BandKind::Detail, row);
        }
        if (groupFooter.present()) {
            keepRoomFor(groupFooter.height);
            place(BandKind::GroupFooter, group.firstRow + group.rowCount - 1);
        }
    }
    keepRoomFor(m_layout.band(BandKind::ReportFooter).height);
    place(BandKind::ReportFooter, -1);
}

void ReportDocument::startPage() {
    m_pages.emplaceBack();
    m_top = 0;
    if (m_pages.size() == 1)
        place(BandKind::ReportHeader, -1);
    place(BandKind::PageHeader, -1);
    m_contentTop = m_top;
}

void ReportDocument::place(BandKind kind, int row) {
    const ReportBand& band = m_layout.band(kind);
    if (!band.present())
        return;
    m_pages.last().append({kind, row, m_top});
    m_top += band.height;
}

void ReportDocument::keepRoomFor(int height) {
    const int bottom = m_printableHeight - m_layout.band(BandKind::PageFooter).height;
    // A band taller than a whole page goes on the page it starts (cut off at
    // the footer) rather than opening empty pages forever.
    if (m_top + height > bottom && m_top > m_contentTop)
        startPage();
}

QList<ReportDocument::PlacedBand> ReportDocument::pageBands(int page) const {
    QList<PlacedBand> bands = m_pages.value(page);
    const ReportBand& footer = m_layout.band(BandKind::PageFooter);
    if (footer.present() && page >= 0 && page < pageCount())
        bands.append({BandKind::PageFooter, -1, m_printableHeight - footer.height});
    return bands;
}

QList<PlacedItem> ReportDocument::pageItems(int page) const {
    const FieldCodeValues codes{m_dateText, m_layout.title, page + 1, pageCount()};
    QList<PlacedItem> items;
    for (const PlacedBand& placed : pageBands(page)) {
        for (const ReportItem& item : m_layout.band(placed.kind).items) {
            const ReportBand& band = m_layout.band(placed.kind);
            PlacedItem out{
                item.kind, placed.kind, QRect(item.left, placed.top + item.top, item.width, item.height),
                {},        item.font,   roomOf(band, item)};
            if (item.kind == ReportItem::Kind::Label)
                out.text = expandFieldCodes(item.text, codes);
            else if (item.kind == ReportItem::Kind::Field)
                out.text = m_data.value(placed.row, m_data.columnIndex(item.text));
            items.append(out);
        }
    }
    return items;
}

int ReportDocument::roomOf(const ReportBand& band, const ReportItem& item) const {
    if (item.kind != ReportItem::Kind::Label)
        return item.width;
    int right = m_layout.width;
    for (const ReportBand& other : m_layout.bands) {
        for (const ReportItem& anyItem : other.items)
            right = qMax(right, anyItem.left + anyItem.width);
    }
    for (const ReportItem& next : band.items) {
        const bool sameLine = next.top < item.top + item.height && item.top < next.top + qMax(next.height, 1);
        if (&next != &item && sameLine && next.left > item.left)
            right = qMin(right, next.left);
    }
    return qMax(item.width, right - item.left);
}
