// skingen: draws a shipped skin's bitmaps from its control file and face
// description, or the empty cover picture.
//
//   skingen skin <file.skin> <face.txt> <main.bmp> <resource.bmp>
//   skingen nocover <nocover.bmp>
#include "FaceFile.h"
#include "SkinPainter.h"
#include "player/skin/core/SkinReader.h"

#include <QFile>
#include <QGuiApplication>
#include <cstdio>

namespace {

int fail(const QString& why) {
    std::fprintf(stderr, "skingen: %s\n", qPrintable(why));
    return 1;
}

int drawSkin(const QStringList& args) {
    QFile file(args[2]);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot open ") + args[2]);
    SkinReader reader(file.readAll());
    if (!reader.readHeader())
        return fail(args[2] + QStringLiteral(" is no skin control file"));
    const auto layout = reader.readLayout();
    const auto options = layout ? reader.readOptions() : std::nullopt;
    if (!options)
        return fail(args[2] + QStringLiteral(": broken layout rows"));
    const SkinElements elements = reader.readElements([](const QString&) { return false; });
    if (elements.abandoned || !elements.missing.isEmpty())
        return fail(args[2] + QStringLiteral(": broken elements") + elements.missing);
    FaceFile face;
    QString error;
    if (!face.read(args[3], &error))
        return fail(error);
    const SkinPainter painter(*layout, elements, face);
    if (!painter.mainBitmap().save(args[4], "BMP") || !painter.resourceBitmap().save(args[5], "BMP"))
        return fail(QStringLiteral("cannot write ") + args[4]);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() == 6 && args[1] == QLatin1String("skin"))
        return drawSkin(args);
    if (args.size() == 3 && args[1] == QLatin1String("nocover"))
        return SkinPainter::noCover(QSize(200, 200)).save(args[2], "BMP")
                   ? 0
                   : fail(QStringLiteral("cannot write ") + args[2]);
    return fail(QStringLiteral(
        "usage: skingen skin <file.skin> <face.txt> <main.bmp> <resource.bmp> | nocover <file.bmp>"));
}
