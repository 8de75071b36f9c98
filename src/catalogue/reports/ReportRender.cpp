#include "catalogue/reports/ReportRender.h"

#include "catalogue/core/CatalogueDb.h"
#include "catalogue/core/EngineError.h"
#include "catalogue/reports/ReportPager.h"
#include "catalogue/reports/ReportPainter.h"
#include "platform/Services.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSqlDatabase>
#include <QSqlError>

namespace {

void setError(QString* error, const QString& text) {
    if (error)
        *error = text;
}

/// The open connection of that name; std::nullopt with the reason when there
/// is none.
std::optional<QSqlDatabase> openConnection(ReportKind kind, const QString& connectionName, QString* error) {
    if (connectionName.isEmpty() || !QSqlDatabase::contains(connectionName)) {
        setError(error, QStringLiteral("The catalogue connection %1 is not open.")
                            .arg(connectionName.isEmpty() ? reportDataEnvironment(kind) : connectionName));
        return std::nullopt;
    }
    QSqlDatabase connection = QSqlDatabase::database(connectionName, false);
    if (!connection.isOpen()) {
        // The catalogue was missing or locked when the connection was made;
        // it may be there now.
        if (connection.databaseName().isEmpty()) {
            setError(error, QStringLiteral("Could not find file '%1'.")
                                .arg(QDir::toNativeSeparators(CatalogueDb::catalogueFile())));
            return std::nullopt;
        }
        if (!connection.open()) {
            setError(error, connection.lastError().text());
            return std::nullopt;
        }
    }
    return connection;
}

QDate today() {
    return services().clock->now().date();
}

/// Counts pages: the layout needs only the groups' sizes.
class PageCounter : public ReportPager::Output {
public:
    void pageStarted() override {}
    void bandPlaced(BandKind, int) override {}
    void pageFinished() override {}
};

template <class Groups> int countPages(const ReportLayout& layout, int printableHeight, Groups forEachGroup) {
    PageCounter counter;
    ReportPager pager(layout, printableHeight, counter);
    forEachGroup(std::function<void(qint64)>([&](qint64 rows) {
        pager.startGroup();
        for (qint64 row = 0; row < rows; ++row)
            pager.detail();
        pager.endGroup();
    }));
    pager.finish();
    return pager.pageCount();
}

/// Paints each page onto the device as soon as everything on it is placed.
class PagePainter : public ReportPager::Output {
public:
    PagePainter(const ReportLayout& layout, const QStringList& columns, const FieldCodeValues& codes,
                QPagedPaintDevice& device, QPainter& painter)
        : m_items(layout, columns), m_codes(codes), m_device(device), m_painter(painter) {}

    /// The row that group headers and details print, and the one before it,
    /// whose group a group footer ends.
    std::span<const QString> current;
    std::span<const QString> previous;
    /// Why a page could not be started, once one could not.
    QString failure;

    void pageStarted() override {
        ++m_codes.page;
        m_page.clear();
    }
    void bandPlaced(BandKind kind, int top) override {
        std::span<const QString> values;
        if (kind == BandKind::GroupHeader || kind == BandKind::Detail)
            values = current;
        else if (kind == BandKind::GroupFooter)
            values = previous;
        m_items.append(m_page, kind, top, m_codes, values);
    }
    void pageFinished() override {
        if (m_codes.page > 1 && !m_device.newPage()) {
            if (failure.isEmpty())
                failure = QStringLiteral("Page %1 of the report could not be started.").arg(m_codes.page);
            return;
        }
        m_painter.save();
        m_painter.scale(m_device.logicalDpiX() / double(kTwipsPerInch),
                        m_device.logicalDpiY() / double(kTwipsPerInch));
        paintReportPage(m_painter, m_page);
        m_painter.restore();
    }

private:
    BandItems m_items;
    FieldCodeValues m_codes;
    QPagedPaintDevice& m_device;
    QPainter& m_painter;
    QList<PlacedItem> m_page;
};

std::span<const QString> spanOf(const QStringList& values) {
    return {values.constData(), size_t(values.size())};
}

/// Places the rows, as `rows` gives them, page after page.
template <class Rows> void placeRows(Rows& rows, ReportPager& pager, PagePainter& pages) {
    QStringList previous;
    bool any = false;
    while (rows.next()) {
        const QStringList values = rows.values();
        if (rows.startsGroup()) {
            if (any) {
                pages.previous = spanOf(previous);
                pager.endGroup();
            }
            pages.current = spanOf(values);
            pager.startGroup();
        }
        pages.current = spanOf(values);
        pager.detail();
        previous = values;
        any = true;
    }
    if (any) {
        pages.previous = spanOf(previous);
        pager.endGroup();
    }
    pager.finish();
}

/// Rows already read, one after the other.
class StoredRows {
public:
    explicit StoredRows(const ReportData& data) : m_data(data) {}
    bool next() {
        if (m_row + 1 >= m_data.rowCount())
            return false;
        ++m_row;
        m_startsGroup = m_group < m_data.groups.size() && m_data.groups[m_group].firstRow == m_row;
        if (m_startsGroup)
            ++m_group;
        return true;
    }
    bool startsGroup() const { return m_startsGroup; }
    QStringList values() const {
        return m_data.values.mid(qsizetype(m_row) * m_data.columns.size(), m_data.columns.size());
    }

private:
    const ReportData& m_data;
    int m_row = -1;
    qsizetype m_group = 0;
    bool m_startsGroup = false;
};

bool canDraw(QString* error) {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return true;
    setError(error, QStringLiteral("Reports need the graphical application object for their fonts."));
    return false;
}

/// Opens the PDF file, lays the rows out and paints them page by page, then
/// puts the file in place.
template <class Rows>
bool writePdf(const ReportLayout& layout, const QPageLayout& page, int pages, const QStringList& columns,
              Rows& rows, const QString& pdfPath, QString* error) {
    const QString shownPath = QDir::toNativeSeparators(pdfPath);
    QSaveFile file(pdfPath);
    if (!file.open(QIODevice::WriteOnly)) {
        setError(error, QStringLiteral("Could not write %1: %2").arg(shownPath, file.errorString()));
        return false;
    }
    {
        QPdfWriter writer(&file);
        writer.setCreator(QStringLiteral("Cantabox"));
        writer.setTitle(layout.caption);
        writer.setPageLayout(page);
        QPainter painter;
        if (!painter.begin(&writer)) {
            setError(error, QStringLiteral("The report could not be drawn on the page."));
            return false;
        }
        const FieldCodeValues codes{reportDate(today(), QLocale()), layout.title, 0, pages};
        PagePainter painted(layout, columns, codes, writer, painter);
        ReportPager pager(layout, printableHeightTwips(page), painted);
        placeRows(rows, pager, painted);
        if (!painted.failure.isEmpty()) {
            setError(error, painted.failure);
            return false;
        }
        if (!painter.end()) {
            setError(error, QStringLiteral("The report could not be finished."));
            return false;
        }
    }
    if (!file.commit()) {
        setError(error, QStringLiteral("Could not write %1: %2").arg(shownPath, file.errorString()));
        return false;
    }
    return true;
}

} // namespace

std::optional<ReportData> readReportData(ReportKind kind, const QString& connectionName, QString* error) {
    const std::optional<QSqlDatabase> connection = openConnection(kind, connectionName, error);
    if (!connection)
        return std::nullopt;
    try {
        return loadReportData(reportSource(kind), *connection);
    } catch (const EngineError& failure) {
        setError(error, failure.description());
        return std::nullopt;
    }
}

ReportDocument layOutReport(ReportKind kind, ReportData data, const QPageLayout& page) {
    return ReportDocument(reportLayout(kind), std::move(data), today(), printableHeightTwips(page));
}

bool writeReportPdf(ReportKind kind, ReportData data, const QString& pdfPath, QString* error) {
    return writeReportPdf(kind, std::move(data), pdfPath, defaultReportPaper(), error);
}

bool writeReportPdf(ReportKind kind, ReportData data, const QString& pdfPath, const QPageSize& paper,
                    QString* error) {
    if (!canDraw(error))
        return false;
    const ReportLayout layout = reportLayout(kind);
    const QPageLayout page = reportPageLayout(layout, paper);
    const int pages = countPages(layout, printableHeightTwips(page), [&](const auto& group) {
        for (const ReportData::Group& g : data.groups)
            group(g.rowCount);
    });
    StoredRows rows(data);
    return writePdf(layout, page, pages, data.columns, rows, pdfPath, error);
}

bool writeCatalogueReportPdf(ReportKind kind, const QSqlDatabase& connection, const QString& pdfPath,
                             QString* error) {
    return writeCatalogueReportPdf(kind, connection, pdfPath, defaultReportPaper(), error);
}

bool writeCatalogueReportPdf(ReportKind kind, const QSqlDatabase& connection, const QString& pdfPath,
                             const QPageSize& paper, QString* error) {
    if (!canDraw(error))
        return false;
    const ReportSource source = reportSource(kind);
    const ReportLayout layout = reportLayout(kind);
    const QPageLayout page = reportPageLayout(layout, paper);
    // The pages are counted before the rows are read to draw: from the groups
    // where group bands make them matter, else from the number of rows.
    const int pages = countPages(layout, printableHeightTwips(page), [&](const auto& group) {
        if (layout.hasGroupBands())
            forEachReportGroup(source, connection, group);
        else if (const qint64 rows = countReportRows(connection); rows > 0)
            group(rows);
    });
    ReportRowReader rows(source, connection);
    return writePdf(layout, page, pages, rows.columns(), rows, pdfPath, error);
}

bool renderReportToPdf(ReportKind kind, const QString& connectionName, const QString& pdfPath,
                       QString* error) {
    const std::optional<QSqlDatabase> connection = openConnection(kind, connectionName, error);
    if (!connection)
        return false;
    try {
        return writeCatalogueReportPdf(kind, *connection, pdfPath, error);
    } catch (const EngineError& failure) {
        setError(error, failure.description());
        return false;
    }
}
