#pragma once

#include "platform/Printer.h"

#include <QFont>
#include <memory>

class QPainter;
class QPrinter;

/// The default printer as a line printer. The document starts with the first
/// print call and ends with endDocument(). With CANTABOX_PRINT_PDF set, the
/// pages go to that PDF file instead (for checking printouts by hand).
class QtPrinter : public Printer {
public:
    QtPrinter();
    ~QtPrinter() override;

    void setOrientation(Orientation orientation) override;
    void printText(const QString& text) override;
    void printImage(const QImage& image) override;
    void endDocument() override;

private:
    bool begin();
    void newPageIfNeeded(int height);

    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QPainter> m_painter;
    Orientation m_orientation = Orientation::Portrait;
    QFont m_font;
    int m_y = 0;
};
