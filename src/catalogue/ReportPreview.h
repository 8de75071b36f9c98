#pragma once

#include "catalogue/reports/ReportData.h"
#include "catalogue/reports/ReportLayouts.h"

#include <QPrinter>
#include <QWidget>

class QAction;
class QLabel;
class QPrintPreviewWidget;
class QToolBar;

/// The preview window of one printed report: the pages as they will print,
/// from which the user prints or saves a PDF file. The rows are read from the
/// catalogue when the window opens and again on Refresh.
class ReportPreview : public QWidget {
    Q_OBJECT

public:
    /// Reads the report's rows and builds its window. When the catalogue
    /// cannot be read, shows the engine's description and returns nullptr.
    static ReportPreview* open(ReportKind kind);

    ReportKind kind() const { return m_kind; }
    const ReportData& data() const { return m_data; }
    int pageCount() const;
    int currentPage() const;
    QPrintPreviewWidget* preview() const { return m_preview; }
    QPrinter* printer() { return &m_printer; }

public slots:
    /// Reads the catalogue again and redraws the pages; on failure shows the
    /// engine's description and keeps the pages shown.
    bool refresh();
    /// Opens the print dialog; the report prints when it is accepted.
    void printReport();
    /// Asks for a file name and writes the pages shown as a PDF file.
    void savePdf();

private:
    ReportPreview(ReportKind kind, ReportData data);
    void buildToolBar();
    void buildPageButtons();
    QAction* addAction(const QString& name, const QString& text, const QKeySequence& key, const QIcon& icon,
                       bool iconOnly = false);
    void paintPages(QPrinter* printer);
    void showPage(int page);
    void updatePageLabel();
    void showError(const QString& text) const;

    ReportKind m_kind;
    ReportLayout m_layout;
    ReportData m_data;
    QPrinter m_printer;
    QToolBar* m_toolBar = nullptr;
    QPrintPreviewWidget* m_preview = nullptr;
    QLabel* lblPage = nullptr;
};
