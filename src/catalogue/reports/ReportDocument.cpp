#include "catalogue/reports/ReportDocument.h"

#include "catalogue/reports/ReportPager.h"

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

BandItems::BandItems(const ReportLayout& layout, const QStringList& columns) : m_layout(layout) {
    for (int kind = 0; kind < kBandKinds; ++kind) {
        const ReportBand& band = layout.bands[kind];
        for (const ReportItem& item : band.items) {
            m_rooms[kind].append(roomOf(band, item));
            m_columns[kind].append(item.kind == ReportItem::Kind::Field ? int(columns.indexOf(item.text))
                                                                        : -1);
        }
    }
}

void BandItems::append(QList<PlacedItem>& items, BandKind kind, int top, const FieldCodeValues& codes,
                       std::span<const QString> values) const {
    const int k = static_cast<int>(kind);
    const ReportBand& band = m_layout.bands[k];
    for (qsizetype i = 0; i < band.items.size(); ++i) {
        const ReportItem& item = band.items[i];
        PlacedItem out{item.kind, kind,      QRect(item.left, top + item.top, item.width, item.height),
                       {},        item.font, m_rooms[k][i]};
        if (item.kind == ReportItem::Kind::Label) {
            out.text = expandFieldCodes(item.text, codes);
        } else if (item.kind == ReportItem::Kind::Field) {
            const int column = m_columns[k][i];
            if (column >= 0 && size_t(column) < values.size())
                out.text = values[size_t(column)];
        }
        items.append(out);
    }
}

int BandItems::roomOf(const ReportBand& band, const ReportItem& item) const {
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

namespace {

/// Keeps the bands of each page with the row each prints.
class BandRecorder : public ReportPager::Output {
public:
    explicit BandRecorder(QList<QList<ReportDocument::PlacedBand>>& pages) : m_pages(pages) {}

    /// The row that the group and detail bands placed next print.
    int row = -1;

    void pageStarted() override { m_pages.emplaceBack(); }
    void bandPlaced(BandKind kind, int top) override {
        const bool ofARow =
            kind == BandKind::GroupHeader || kind == BandKind::Detail || kind == BandKind::GroupFooter;
        m_pages.last().append({kind, ofARow ? row : -1, top});
    }
    void pageFinished() override {}

private:
    QList<QList<ReportDocument::PlacedBand>>& m_pages;
};

} // namespace

ReportDocument::ReportDocument(ReportLayout layout, ReportData data, const QDate& date, int printableHeight)
    : m_layout(std::move(layout)), m_data(std::move(data)), m_dateText(reportDate(date, QLocale())),
      m_printableHeight(printableHeight), m_items(m_layout, m_data.columns) {
    paginate();
}

void ReportDocument::paginate() {
    BandRecorder recorder(m_pages);
    ReportPager pager(m_layout, m_printableHeight, recorder);
    for (const ReportData::Group& group : m_data.groups) {
        recorder.row = group.firstRow;
        pager.startGroup();
        for (int row = group.firstRow; row < group.firstRow + group.rowCount; ++row) {
            recorder.row = row;
            pager.detail();
        }
        recorder.row = group.firstRow + group.rowCount - 1;
        pager.endGroup();
    }
    recorder.row = -1;
    pager.finish();
}

QList<ReportDocument::PlacedBand> ReportDocument::pageBands(int page) const {
    return m_pages.value(page);
}

QList<PlacedItem> ReportDocument::pageItems(int page) const {
    const FieldCodeValues codes{m_dateText, m_layout.title, page + 1, pageCount()};
    const qsizetype width = m_data.columns.size();
    QList<PlacedItem> items;
    for (const PlacedBand& placed : pageBands(page)) {
        std::span<const QString> values;
        if (placed.row >= 0 && placed.row < m_data.rowCount())
            values = std::span<const QString>(m_data.values.constData() + placed.row * width, size_t(width));
        m_items.append(items, placed.kind, placed.top, codes, values);
    }
    return items;
}
