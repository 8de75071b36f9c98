#pragma once

#include <QList>
#include <QString>
#include <array>

/// Positions and sizes of a report are in twips (1/1440 inch), measured from
/// the left margin and from the top of the band.
constexpr int kTwipsPerInch = 1440;
constexpr int kTwipsPerPoint = 20;

struct ReportFont {
    double pointSize = 8.25;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

/// One positioned item of a band: a fixed text (which may hold the field
/// codes "%D", "%i", "%p", "%P"), the value of a data column, or a line.
struct ReportItem {
    enum class Kind { Label, Field, Line };

    Kind kind = Kind::Label;
    /// The label's text, or the column name of a field.
    QString text;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 240;
    ReportFont font;
};

enum class BandKind { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, ReportFooter };
constexpr int kBandKinds = 7;

/// A band of height 0 is absent.
struct ReportBand {
    int height = 0;
    QList<ReportItem> items;

    bool present() const { return height > 0; }
};

/// A report design: its bands and page properties.
struct ReportLayout {
    /// The report's name ("rptListing"): the window's object name.
    QString name;
    QString caption;
    /// What "%i" prints.
    QString title;
    /// The printable width the design needs; 0 lets the page decide.
    int width = 0;
    int marginLeft = kTwipsPerInch;
    int marginTop = kTwipsPerInch;
    int marginRight = kTwipsPerInch;
    int marginBottom = kTwipsPerInch;
    std::array<ReportBand, kBandKinds> bands;

    ReportBand& band(BandKind kind) { return bands[static_cast<int>(kind)]; }
    const ReportBand& band(BandKind kind) const { return bands[static_cast<int>(kind)]; }
    /// Whether how the rows fall into groups shows on the pages.
    bool hasGroupBands() const {
        return band(BandKind::GroupHeader).present() || band(BandKind::GroupFooter).present();
    }
};
