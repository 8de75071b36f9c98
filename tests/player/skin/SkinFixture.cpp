#include "SkinFixture.h"

#include <QDir>
#include <QFile>

SkinFolder::SkinFolder(const QString& dir) : m_dir(dir) {
    QDir().mkpath(dir);
}

QRgb SkinFolder::positionColour(int x, int y) {
    return qRgb(x & 0xFF, y & 0xFF, ((x >> 8) & 0x0F) | ((y >> 8) << 4));
}

void SkinFolder::writeBitmaps(const QString& main, const QString& resource, QSize mainSize,
                              QSize resourceSize) const {
    QImage face(mainSize, QImage::Format_RGB32);
    face.fill(mainColour());
    face.save(path(main), "BMP");
    QImage res(resourceSize, QImage::Format_RGB32);
    for (int y = 0; y < res.height(); ++y)
        for (int x = 0; x < res.width(); ++x)
            res.setPixel(x, y, positionColour(x, y));
    res.save(path(resource), "BMP");
}

QString SkinFolder::writeSkin(const QString& name, const QString& body, const QString& sizes,
                              const QString& bitmaps, const QString& options) const {
    QString text = body;
    if (!body.startsWith(QLatin1String("Rondel Skin")))
        text = QStringLiteral("Rondel Skin\nTest skin\n") + sizes + QLatin1Char('\n') + bitmaps +
               QLatin1Char('\n') + options + QLatin1Char('\n') + body;
    QFile file(path(name));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(text.toUtf8());
    return path(name);
}
