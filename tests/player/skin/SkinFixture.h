#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

/// A skin folder built by a test: bitmaps and control files.
class SkinFolder {
public:
    explicit SkinFolder(const QString& dir);

    /// A pixel colour that tells its own position, so a copied block can be
    /// traced back to its source.
    static QRgb positionColour(int x, int y);
    /// Writes a plain main bitmap and a position-coded resource bitmap.
    void writeBitmaps(const QString& main = QStringLiteral("main.bmp"),
                      const QString& resource = QStringLiteral("res.bmp"), QSize mainSize = {300, 200},
                      QSize resourceSize = {400, 300}) const;
    /// Writes a control file; the layout rows come first unless the body
    /// is a complete file (starting with "Rondel Skin"). Returns its path.
    QString writeSkin(const QString& name, const QString& body,
                      const QString& sizes = QStringLiteral("300,200,150,100,100,50"),
                      const QString& bitmaps = QStringLiteral("main.bmp,res.bmp"),
                      const QString& options = QStringLiteral("0,0,0,0,0,0,0,0")) const;
    QString path(const QString& name) const { return m_dir + QLatin1Char('/') + name; }
    QString dir() const { return m_dir; }

    static QColor mainColour() { return QColor(40, 60, 90); }

private:
    QString m_dir;
};
