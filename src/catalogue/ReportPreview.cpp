#include "catalogue/ReportPreview.h"

#include "catalogue/core/CatalogueDb.h"
#include "catalogue/reports/ReportPainter.h"
#include "catalogue/reports/ReportRender.h"
#include "platform/Services.h"
#include "platform/gui/WaitCursor.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QStandardPaths>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

std::optional<ReportData> readCatalogue(ReportKind kind, QString* error) {
    const WaitCursor wait;
    return readReportData(kind, CatalogueDb::reportConnection(reportDataEnvironment(kind)), error);
}

} // namespace

ReportPreview* ReportPreview::open(ReportKind kind) {
    QString error;
    std::optional<ReportData> data = readCatalogue(kind, &error);
    if (!data) {
        services().dialogs->message(error, reportLayout(kind).caption, Dialogs::Icon::Critical);
        return nullptr;
    }
    return new ReportPreview(kind, std::move(*data));
}

ReportPreview::ReportPreview(ReportKind kind, ReportData data)
    : m_kind(kind), m_layout(reportLayout(kind)), m_data(std::move(data)),
      m_printer(QPrinter::HighResolution) {
    setObjectName(m_layout.name);
    setWindowTitle(m_layout.caption);
    m_printer.setDocName(m_layout.name);
    m_printer.setPageLayout(reportPageLayout(m_layout, m_printer.pageLayout().pageSize()));

    m_preview = new QPrintPreviewWidget(&m_printer, this);
    m_preview->setObjectName(QStringLiteral("preview"));
    connect(m_preview, &QPrintPreviewWidget::paintRequested, this, &ReportPreview::paintPages);
    connect(m_preview, &QPrintPreviewWidget::previewChanged, this, &ReportPreview::updatePageLabel);
    buildToolBar();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_preview, 1);
    resize(860, 960);
    m_preview->updatePreview();
    m_preview->fitToWidth();
}

QAction* ReportPreview::addAction(const QString& name, const QString& text, const QKeySequence& key,
                                  const QIcon& icon, bool iconOnly) {
    QAction* action = m_toolBar->addAction(icon, text);
    action->setObjectName(name);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    action->setToolTip(QString(text).remove(QLatin1Char('&')).remove(QStringLiteral("...")));
    auto* button = qobject_cast<QToolButton*>(m_toolBar->widgetForAction(action));
    button->setObjectName(name);
    if (iconOnly && !icon.isNull())
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    return action;
}

void ReportPreview::buildToolBar() {
    m_toolBar = new QToolBar(this);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QStyle* look = style();
    connect(addAction(QStringLiteral("cmdPrint"), tr("&Print..."), QKeySequence::Print,
                      QIcon::fromTheme(QStringLiteral("document-print"))),
            &QAction::triggered, this, &ReportPreview::printReport);
    connect(addAction(QStringLiteral("cmdSavePdf"), tr("Save as P&DF..."), QKeySequence::Save,
                      look->standardIcon(QStyle::SP_DialogSaveButton)),
            &QAction::triggered, this, &ReportPreview::savePdf);
    connect(addAction(QStringLiteral("cmdRefresh"), tr("&Refresh"), QKeySequence::Refresh,
                      look->standardIcon(QStyle::SP_BrowserReload)),
            &QAction::triggered, this, &ReportPreview::refresh);
    m_toolBar->addSeparator();
    connect(addAction(QStringLiteral("cmdZoomIn"), tr("Zoom &In"), QKeySequence::ZoomIn, {}),
            &QAction::triggered, m_preview, [this] { m_preview->zoomIn(); });
    connect(addAction(QStringLiteral("cmdZoomOut"), tr("Zoom &Out"), QKeySequence::ZoomOut, {}),
            &QAction::triggered, m_preview, [this] { m_preview->zoomOut(); });
    connect(addAction(QStringLiteral("cmdFitWidth"), tr("Fit &Width"), {}, {}), &QAction::triggered,
            m_preview, &QPrintPreviewWidget::fitToWidth);
    connect(addAction(QStringLiteral("cmdFitPage"), tr("Whole P&age"), {}, {}), &QAction::triggered,
            m_preview, &QPrintPreviewWidget::fitInView);
    m_toolBar->addSeparator();
    buildPageButtons();
    m_toolBar->addSeparator();
    connect(addAction(QStringLiteral("cmdClose"), tr("&Close"), QKeySequence(Qt::Key_Escape), {}),
            &QAction::triggered, this, &QWidget::close);
}

void ReportPreview::buildPageButtons() {
    QStyle* look = style();
    connect(addAction(QStringLiteral("cmdFirstPage"), tr("First Page"), QKeySequence(Qt::CTRL | Qt::Key_Home),
                      look->standardIcon(QStyle::SP_MediaSkipBackward), true),
            &QAction::triggered, this, [this] { showPage(1); });
    connect(addAction(QStringLiteral("cmdPreviousPage"), tr("Previous Page"), QKeySequence(Qt::Key_PageUp),
                      look->standardIcon(QStyle::SP_ArrowLeft), true),
            &QAction::triggered, this, [this] { showPage(currentPage() - 1); });
    lblPage = new QLabel(this);
    lblPage->setObjectName(QStringLiteral("lblPage"));
    lblPage->setContentsMargins(8, 0, 8, 0);
    m_toolBar->addWidget(lblPage);
    connect(addAction(QStringLiteral("cmdNextPage"), tr("Next Page"), QKeySequence(Qt::Key_PageDown),
                      look->standardIcon(QStyle::SP_ArrowRight), true),
            &QAction::triggered, this, [this] { showPage(currentPage() + 1); });
    connect(addAction(QStringLiteral("cmdLastPage"), tr("Last Page"), QKeySequence(Qt::CTRL | Qt::Key_End),
                      look->standardIcon(QStyle::SP_MediaSkipForward), true),
            &QAction::triggered, this, [this] { showPage(pageCount()); });
}

int ReportPreview::pageCount() const {
    return m_preview->pageCount();
}

int ReportPreview::currentPage() const {
    return m_preview->currentPage();
}

void ReportPreview::showPage(int page) {
    m_preview->setCurrentPage(qBound(1, page, pageCount()));
    updatePageLabel();
}

void ReportPreview::updatePageLabel() {
    lblPage->setText(tr("Page %1 of %2").arg(currentPage()).arg(pageCount()));
}

void ReportPreview::paintPages(QPrinter* printer) {
    // Another printer chosen in the print dialog may bring its own paper and
    // margins: the designs keep their margins, and the rows are laid out
    // again for the paper.
    printer->setPageLayout(reportPageLayout(m_layout, printer->pageLayout().pageSize()));
    const ReportDocument document = layOutReport(m_kind, m_data, printer->pageLayout());
    const bool range = printer->printRange() == QPrinter::PageRange;
    QString error;
    if (!paintReport(document, *printer, &error, range ? printer->fromPage() : 1,
                     range ? printer->toPage() : 0))
        showError(error);
}

bool ReportPreview::refresh() {
    QString error;
    std::optional<ReportData> data = readCatalogue(m_kind, &error);
    if (!data) {
        showError(error);
        return false;
    }
    m_data = std::move(*data);
    m_preview->updatePreview();
    showPage(currentPage());
    return true;
}

void ReportPreview::printReport() {
    auto* dialog = new QPrintDialog(&m_printer, this);
    dialog->setObjectName(QStringLiteral("printDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setMinMax(1, pageCount());
    connect(dialog, &QDialog::accepted, this, [this] {
        m_preview->print();
        // The range chosen for this print must not thin out the preview.
        m_printer.setPrintRange(QPrinter::AllPages);
    });
    dialog->open();
}

void ReportPreview::savePdf() {
    Dialogs::FileRequest request;
    request.title = tr("Save Report as PDF");
    request.initialFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    request.fileName = m_layout.name + QStringLiteral(".pdf");
    request.filter = QStringLiteral("PDF files (*.pdf)|*.pdf");
    const std::optional<Dialogs::FileChoice> choice = services().dialogs->saveFile(request);
    if (!choice || choice->path.isEmpty())
        return;
    QString path = choice->path;
    if (QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    QString error;
    const WaitCursor wait;
    if (!writeReportPdf(m_kind, m_data, path, m_printer.pageLayout().pageSize(), &error))
        showError(error);
}

void ReportPreview::showError(const QString& text) const {
    services().dialogs->message(text, m_layout.caption, Dialogs::Icon::Critical);
}
