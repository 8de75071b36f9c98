#include "catalogue/reports/ReportPainter.h"

#include <QHash>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

/// A hairline of about one screen pixel, as the designs' lines are drawn.
constexpr int kLineWidthTwips = 15;

/// Whether a line of QTextLayout draws the text as QPainter::drawText() at a
/// point does: no control characters, no line or paragraph separators, and
/// nothing whose direction or order the two could set apart (right-to-left
/// letters, direction marks, characters beyond the basic plane).
bool laysOutAlike(const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u < 0xA0) || (u >= 0x0590 && u <= 0x08FF) ||
            (u >= 0x200E && u <= 0x200F) || (u >= 0x2028 && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069) ||
            (u >= 0xD800 && u <= 0xDFFF) || (u >= 0xFB1D && u <= 0xFDFF) || (u >= 0xFE70 && u <= 0xFEFF))
            return false;
    }
    return true;
}

} // namespace

QFont reportFont(const ReportFont& font) {
    QFont result;
    // Liberation Sans and Arimo have Arial's metrics, so the designs' widths hold.
    result.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                        QStringLiteral("Helvetica")});
    result.setStyleHint(QFont::SansSerif);
    result.setPixelSize(qRound(font.pointSize * kTwipsPerPoint));
    result.setBold(font.bold);
    result.setItalic(font.italic);
    result.setUnderline(font.underline);
    return result;
}

QPageLayout reportPageLayout(const ReportLayout& layout, const QPageSize& paper) {
    const double inch = kTwipsPerInch;
    const QMarginsF margins(layout.marginLeft / inch, layout.marginTop / inch, layout.marginRight / inch,
                            layout.marginBottom / inch);
    return QPageLayout(paper, QPageLayout::Portrait, margins, QPageLayout::Inch);
}

QPageSize defaultReportPaper() {
    const QLocale::Country country = QLocale().territory();
    const bool letter = country == QLocale::UnitedStates || country == QLocale::Canada ||
                        country == QLocale::Mexico || country == QLocale::Philippines;
    return QPageSize(letter ? QPageSize::Letter : QPageSize::A4);
}

int printableHeightTwips(const QPageLayout& page) {
    return qRound(page.paintRect(QPageLayout::Inch).height() * kTwipsPerInch);
}

void paintReportPage(QPainter& painter, const QList<PlacedItem>& items) {
    painter.setPen(QPen(Qt::black, kLineWidthTwips));
    // A page holds a handful of fonts; building and resolving a QFont per item
    // would cost more than drawing the text.
    QHash<quint32, QFont> fonts;
    QTextOption oneLine;
    oneLine.setWrapMode(QTextOption::NoWrap);
    oneLine.setTextDirection(Qt::LeftToRight);
    // Texts longer than their room are drawn after the others, column by
    // column under one clip each: a clip of its own for every cut text would
    // cost a graphics state and a clip path apiece in the file.
    struct CutText {
        QRect room;
        QFont font;
        QPoint at;                           ///< baseline start, drawn as a plain text
        std::unique_ptr<QTextLayout> shaped; ///< or its line, drawn from its top left
        QPointF origin;
        const QString* text;
    };
    std::vector<CutText> cuts;
    for (const PlacedItem& item : items) {
        if (item.kind == ReportItem::Kind::Line) {
            painter.drawLine(item.rect.left(), item.rect.top(), item.rect.left() + item.rect.width(),
                             item.rect.top());
            continue;
        }
        if (item.text.isEmpty())
            continue;
        const quint32 key = quint32(qRound(item.font.pointSize * 100)) << 3 | quint32(item.font.bold) << 2 |
                            quint32(item.font.italic) << 1 | quint32(item.font.underline);
        auto font = fonts.find(key);
        if (font == fonts.end())
            font = fonts.insert(key, reportFont(item.font));
        painter.setFont(*font);
        // Texts stand on the baseline one ascent below the box's top.
        const int baseline = item.rect.top() + painter.fontMetrics().ascent();
        // A text longer than its room is cut there; a little room below the
        // box keeps descenders of the large headings whole.
        const QRect room(item.rect.left(), item.rect.top(), item.room, item.rect.height() * 2);
        if (!laysOutAlike(item.text)) {
            const QPoint at(item.rect.left(), baseline);
            if (painter.fontMetrics().horizontalAdvance(item.text) <= item.room)
                painter.drawText(at, item.text);
            else
                cuts.push_back({room, *font, at, nullptr, {}, &item.text});
            continue;
        }
        // Shaped once, for its width and for drawing: shaping is most of what
        // a page costs.
        auto layout = std::make_unique<QTextLayout>(item.text, painter.font(), painter.device());
        layout->setTextOption(oneLine);
        layout->setCacheEnabled(true); // else the glyphs are thrown away and drawing shapes again
        layout->beginLayout();
        QTextLine line = layout->createLine();
        layout->endLayout();
        const QPointF origin(item.rect.left(), baseline - line.ascent());
        if (qRound(line.horizontalAdvance()) <= item.room)
            line.draw(&painter, origin);
        else
            cuts.push_back({room, *font, {}, std::move(layout), origin, &item.text});
    }
    // One clip for the cut texts of each column: the rooms they share.
    std::stable_sort(cuts.begin(), cuts.end(), [](const CutText& a, const CutText& b) {
        return std::pair(a.room.left(), a.room.width()) < std::pair(b.room.left(), b.room.width());
    });
    for (auto column = cuts.begin(); column != cuts.end();) {
        auto next = column;
        QRect clip;
        while (next != cuts.end() && next->room.left() == column->room.left() &&
               next->room.width() == column->room.width()) {
            clip = clip.united(next->room);
            ++next;
        }
        painter.save();
        painter.setClipRect(clip);
        for (; column != next; ++column) {
            if (column->shaped) {
                column->shaped->lineAt(0).draw(&painter, column->origin);
            } else {
                painter.setFont(column->font);
                painter.drawText(column->at, *column->text);
            }
        }
        painter.restore();
    }
}

bool paintReport(const ReportDocument& document, QPagedPaintDevice& device, QString* error, int firstPage,
                 int lastPage) {
    const int first = qBound(1, firstPage, qMax(1, document.pageCount())) - 1;
    const int last = lastPage <= 0 ? document.pageCount() - 1 : qMin(lastPage, document.pageCount()) - 1;
    QPainter painter;
    if (!painter.begin(&device)) {
        if (error)
            *error = QStringLiteral("The report could not be drawn on the page.");
        return false;
    }
    const double scaleX = device.logicalDpiX() / double(kTwipsPerInch);
    const double scaleY = device.logicalDpiY() / double(kTwipsPerInch);
    for (int page = first; page <= last; ++page) {
        if (page > first && !device.newPage()) {
            if (error)
                *error = QStringLiteral("Page %1 of the report could not be started.").arg(page + 1);
            return false;
        }
        painter.save();
        painter.scale(scaleX, scaleY);
        paintReportPage(painter, document.pageItems(page));
        painter.restore();
    }
    if (!painter.end()) {
        if (error)
            *error = QStringLiteral("The report could not be finished.");
        return false;
    }
    return true;
}
