#pragma once

#include <QString>

class QImage;

/// The default printer, used as a line printer: each call prints below the
/// previous one; the pages come out when the document is ended.
class Printer {
public:
    enum class Orientation { Portrait, Landscape };

    virtual ~Printer() = default;
    virtual void setOrientation(Orientation orientation) = 0;
    /// Prints text (possibly of several lines) as one print statement.
    virtual void printText(const QString& text) = 0;
    virtual void printImage(const QImage& image) = 0;
    virtual void endDocument() = 0;
};
