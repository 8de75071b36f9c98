#include "platform/gui/QtPrinter.h"

#include "platform/Services.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

QtPrinter::QtPrinter() : m_font(QStringLiteral("Arial"), 10) {}

QtPrinter::~QtPrinter() {
    endDocument();
}

void QtPrinter::setOrientation(Orientation orientation) {
    m_orientation = orientation;
}

bool QtPrinter::begin() {
    if (m_painter)
        return true;
    const QString pdf = qEnvironmentVariable("CANTABOX_PRINT_PDF");
    if (pdf.isEmpty() && QPrinterInfo::defaultPrinter().isNull()) {
        services().dialogs->message(
            QStringLiteral("No printer is set up on this computer, so nothing was printed."),
            QStringLiteral("Cantabox"), Dialogs::Icon::Warning);
        return false;
    }
    m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!pdf.isEmpty()) {
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setOutputFileName(pdf);
    }
    m_printer->setPageOrientation(m_orientation == Orientation::Landscape ? QPageLayout::Landscape
                                                                          : QPageLayout::Portrait);
    m_painter = std::make_unique<QPainter>();
    if (!m_painter->begin(m_printer.get())) {
        m_painter.reset();
        m_printer.reset();
        services().dialogs->message(
            QStringLiteral("The printer could not be started, so nothing was printed."),
            QStringLiteral("Cantabox"), Dialogs::Icon::Warning);
        return false;
    }
    m_painter->setFont(m_font);
    m_y = 0;
    return true;
}

void QtPrinter::newPageIfNeeded(int height) {
    const int pageHeight = m_printer->pageLayout().paintRectPixels(m_printer->resolution()).height();
    if (m_y > 0 && m_y + height > pageHeight) {
        m_printer->newPage();
        m_y = 0;
    }
}

void QtPrinter::printText(const QString& text) {
    if (!begin())
        return;
    const QFontMetrics metrics(m_painter->font(), m_printer.get());
    QString normalized = text;
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString& line : normalized.split(QLatin1Char('\n'))) {
        newPageIfNeeded(metrics.height());
        m_painter->drawText(0, m_y + metrics.ascent(), line);
        m_y += metrics.height();
    }
}

void QtPrinter::printImage(const QImage& image) {
    if (image.isNull() || !begin())
        return;
    const QRect page = m_printer->pageLayout().paintRectPixels(m_printer->resolution());
    // Keep the picture's size on paper close to its size on the screen.
    const double scale =
        std::min(double(m_printer->resolution()) / 96.0, double(page.width()) / image.width());
    const QSize size(int(image.width() * scale), int(image.height() * scale));
    newPageIfNeeded(size.height());
    m_painter->drawImage(QRect(QPoint(0, m_y), size), image);
    m_y += size.height();
}

void QtPrinter::endDocument() {
    if (!m_painter)
        return;
    m_painter->end();
    m_painter.reset();
    m_printer.reset();
}
