#pragma once

#include "FaceFile.h"
#include "player/skin/core/SkinReader.h"
#include "player/skin/core/SkinRecords.h"

#include <QImage>

/// Paints a skin's main and resource bitmaps from its control file's
/// elements and its face description: the face with its buttons, panels and
/// idle displays; the resource bitmap with the pressed buttons at their
/// pressed-image places, the display fonts and the slider knobs.
class SkinPainter {
public:
    SkinPainter(const SkinLayout& layout, const SkinElements& elements, const FaceFile& face);

    QImage mainBitmap() const;
    QImage resourceBitmap() const;

    /// The picture shown when a track has no cover.
    static QImage noCover(QSize size);

private:
    void paintFace(QImage& image) const;
    void paintButton(QPainter& painter, const SkinElement& button, QRect at, bool pressed) const;
    void paintIcon(QPainter& painter, int command, QRectF box, const QColor& colour) const;
    void paintDigitFont(QPainter& painter, const DigitDef& def) const;
    void paintGridFont(QPainter& painter, const DigitDef& def) const;
    void paintSegments(QPainter& painter, QRectF cell, int digit) const;
    void paintKnob(QPainter& painter, QRect at) const;
    void paintIdleDisplay(QPainter& painter, const SkinElement& display) const;
    QSize resourceSize() const;

    SkinLayout m_layout;
    SkinElements m_elements;
    FaceFile m_face;
};
