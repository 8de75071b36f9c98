#pragma once

#include "player/skin/core/SkinFieldStream.h"

#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

/// Rows 2 to 4a of a skin control file.
struct SkinLayout {
    QString info;
    /// Normal, alternate and small view, in pixels.
    std::array<QSize, 3> sizes{};
    QString main;
    QString resource;
    /// Import mode (main is "*"): the import dialog's filter and default
    /// file; resource is then the default import folder.
    bool importMode = false;
    QString importFilter;
    QString importFile;
};

/// Row 5.
struct SkinOptions {
    int coolFlag = 0;
    int placement = 0;
};

/// One element that the player applies. Ignored and out-of-range elements
/// never appear: their fields are consumed by the reader.
struct SkinElement {
    QChar letter;
    int index = 0;
    /// The numeric fields in file order (X, Y, W, H, ...).
    QList<int> numbers;
    /// The text fields in file order (Tip; FontName, Tip; Tip, Link; File).
    QStringList texts;
    int number(int i) const { return i < numbers.size() ? numbers[i] : 0; }
    QString text(int i) const { return i < texts.size() ? texts[i] : QString(); }
};

/// The window outline gathered from "N", "M" and "P".
struct SkinOutline {
    int vertexCount = 0;
    int vertexIndex = 0;
    bool multi = false;
    QList<QPoint> Points;
    QList<int> PolyCounts;
    /// The polygons to build the region from, empty when the outline is
    /// absent or its counts do not match.
    QList<QList<QPoint>> polygons() const;
};

/// The elements of row 6.
struct SkinElements {
    QList<SkinElement> elements;
    /// " B51 L21 ..." for the end-of-load message; empty when all exist.
    QString missing;
    SkinOutline outline;
    /// Lines of "/" elements, in order.
    QStringList descriptionLines;
    /// True when the reading stopped on a failure (a number outside the
    /// 16-bit range, a negative control index, the file ending inside an
    /// element); the elements before it stand.
    bool abandoned = false;
};

/// Reads a skin control file in the order the loader applies it. Pure: it
/// touches no window and no file except through the callback it is given.
class SkinReader {
public:
    explicit SkinReader(const QByteArray& bytes) : m_stream(bytes) {}

    /// Row 1: the header must be exactly "Rondel Skin".
    bool readHeader();
    /// Rows 2 to 4a; std::nullopt on a failure.
    std::optional<SkinLayout> readLayout();
    /// Row 5; std::nullopt on a failure.
    std::optional<SkinOptions> readOptions();
    /// Row 6 up to "E" or the end of the file. pictureExists tells whether
    /// the file of an "R" element exists (its load result for "?").
    SkinElements readElements(const std::function<bool(const QString&)>& pictureExists);

private:
    std::optional<int> number();
    std::optional<QString> text();
    bool readNumbers(SkinElement& element, int count);
    bool readElement(QChar letter, int index, const QString& token, SkinElements& out);
    bool readControl(QChar letter, int index, const QString& token, SkinElements& out);
    bool readPicture(QChar letter, int index, const QString& token, SkinElements& out);
    bool readOutline(QChar letter, int index, SkinElements& out);

    SkinFieldStream m_stream;
    QString m_skipLabel;
    int m_loadResult = 0;
    const std::function<bool(const QString&)>* m_pictureExists = nullptr;
};
