// The yardstick of cantabox report: a plain Qt drawing loop that reads the
// rows with the SQLite C API in the report's order and draws each page's
// texts with the same fonts, at the same places, on the same A4 pages into a
// PDF file. It knows its page count from a count of the rows beforehand.
//
//   reference_report listing|full|artists CATALOGUE PDF
#include <QDate>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <cstdio>
#include <cstring>
#include <sqlite3.h>

namespace {

constexpr int kTwipsPerInch = 1440;
constexpr int kPageHeight = 16838 - 2 * kTwipsPerInch; // A4 less the margins

QFont font(double points, bool bold = false, bool italic = false, bool underline = false) {
    QFont result;
    result.setFamilies({"Arial", "Liberation Sans", "Arimo", "Helvetica"});
    result.setPixelSize(qRound(points * 20));
    result.setBold(bold);
    result.setItalic(italic);
    result.setUnderline(underline);
    return result;
}

struct Report {
    const char* sql;
    int rowHeight;
    int headerHeight; // page header (and, on page 1, the report header)
    int footerHeight;
};

int count(sqlite3* db) {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM MP3", -1, &statement, nullptr);
    sqlite3_step(statement);
    const int rows = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    return rows;
}

QString text(sqlite3_stmt* statement, int column) {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)),
                             sqlite3_column_bytes(statement, column));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s listing|full|artists CATALOGUE PDF\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const bool listing = std::strcmp(argv[1], "listing") == 0;
    const bool full = std::strcmp(argv[1], "full") == 0;
    const Report report =
        listing ? Report{"SELECT fldArtist, fldSong, fldVolum, fldPath FROM MP3 ORDER BY fldVolum, fldPath, "
                         "rowid",
                         240, 1425, 810}
        : full  ? Report{"SELECT fldVolum, fldArtist, fldSong, fldAlbum, fldYear, fldPath FROM MP3 "
                         "ORDER BY fldVolum, fldPath, rowid",
                        570 + 945, 1410, 810}
                : Report{"SELECT fldArtist, fldSong FROM MP3 ORDER BY fldArtist, rowid", 240, 300, 510};

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(argv[2], &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return 3;
    const int rowsPerPage = (kPageHeight - report.headerHeight - report.footerHeight) / report.rowHeight;
    const int pages = qMax(1, (count(db) + rowsPerPage - 1) / rowsPerPage);
    sqlite3_stmt* rows = nullptr;
    sqlite3_prepare_v2(db, report.sql, -1, &rows, nullptr);

    QPdfWriter writer(QString::fromLocal8Bit(argv[3]));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(1, 1, 1, 1),
                                     QPageLayout::Inch));
    QPainter painter(&writer);
    painter.scale(writer.logicalDpiX() / double(kTwipsPerInch), writer.logicalDpiY() / double(kTwipsPerInch));
    const QFont plain = font(8.25);
    const QFont bold = font(8.25, true);
    const QFont title = font(26.25, true, true);
    const QFont heading = font(11.25, true);
    const int ascent = QFontMetrics(plain, &writer).ascent();
    const QString date = QLocale().toString(QDate::currentDate(), QLocale::LongFormat);
    const auto draw = [&](const QFont& f, int x, int y, const QString& s) {
        painter.setFont(f);
        painter.drawText(x, y + ascent, s);
    };

    bool more = sqlite3_step(rows) == SQLITE_ROW;
    for (int page = 1; page <= pages; ++page) {
        if (page > 1)
            writer.newPage();
        if (listing || full) {
            draw(title, 0, 0, "Content of Cantabox");
            painter.drawLine(0, listing ? 1380 : 1134, 8505, listing ? 1380 : 1134);
        } else {
            draw(heading, 0, 0, "Artist:");
            draw(heading, 3402, 0, "Song name");
            painter.drawLine(0, 300, 6645, 300);
        }
        if (listing) {
            draw(bold, 0, 1134, "Artist:");
            draw(bold, 2268, 1134, "Song:");
            draw(bold, 4535, 1134, "Disk Name:");
            draw(bold, 5669, 1134, "Full path:");
        }
        int y = report.headerHeight;
        for (int r = 0; r < rowsPerPage && more; ++r, y += report.rowHeight) {
            if (listing) {
                draw(plain, 0, y, text(rows, 0));
                draw(plain, 1701, y, text(rows, 1));
                draw(plain, 3969, y, text(rows, 2));
                draw(plain, 5102, y, text(rows, 3));
            } else if (full) {
                draw(bold, 0, y, "Disk VolumName:");
                draw(plain, 1701, y, text(rows, 0));
                draw(bold, 0, y + 330, "Artist:");
                draw(bold, 2265, y + 330, "Song:");
                draw(bold, 4530, y + 330, "Album:");
                draw(bold, 6810, y + 330, "Year");
                draw(plain, 0, y + 570, text(rows, 1));
                draw(plain, 2268, y + 570, text(rows, 2));
                draw(plain, 4536, y + 570, text(rows, 3));
                draw(plain, 6803, y + 570, text(rows, 4));
                draw(plain, 0, y + 810, "Full path:");
                draw(plain, 750, y + 810, text(rows, 5));
            } else {
                draw(plain, 0, y, text(rows, 0));
                draw(plain, 3405, y, text(rows, 1));
            }
            more = sqlite3_step(rows) == SQLITE_ROW;
        }
        const int footer = kPageHeight - report.footerHeight;
        draw(plain, 0, footer + 567, date);
        if (listing || full) {
            draw(plain, 6236, footer + 567, QString::number(page));
            draw(plain, 6803, footer + 567, "Of");
            draw(plain, 7370, footer + 567, QString::number(pages));
        }
    }
    painter.end();
    sqlite3_finalize(rows);
    sqlite3_close(db);
    return 0;
}
