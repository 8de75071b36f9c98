#include "FaceFile.h"

#include <QFile>
#include <QRegularExpression>

namespace {

QStringList splitLine(const QString& line) {
    static const QRegularExpression field(QStringLiteral("\"([^\"]*)\"|(\\S+)"));
    QStringList fields;
    for (auto it = field.globalMatch(line); it.hasNext();) {
        const auto match = it.next();
        fields.append(match.hasCaptured(1) ? match.captured(1) : match.captured(2));
    }
    return fields;
}

QColor colourAt(const QStringList& f, int i) {
    return QColor(f.value(i).toInt(), f.value(i + 1).toInt(), f.value(i + 2).toInt());
}
QRect rectAt(const QStringList& f, int i) {
    return QRect(f.value(i).toInt(), f.value(i + 1).toInt(), f.value(i + 2).toInt(), f.value(i + 3).toInt());
}

} // namespace

bool FaceFile::read(const QString& path, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = QStringLiteral("cannot open ") + path;
        return false;
    }
    int number = 0;
    while (!file.atEnd()) {
        ++number;
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QStringList f = splitLine(line);
        const QString kind = f.first();
        if (kind == QLatin1String("body") && f.size() >= 8) {
            bodyTop = colourAt(f, 1);
            bodyBottom = colourAt(f, 4);
            radius = f[7].toInt();
        } else if (kind == QLatin1String("panel") && f.size() >= 8) {
            panels.append({rectAt(f, 1), colourAt(f, 5)});
        } else if (kind == QLatin1String("groove") && f.size() >= 5) {
            grooves.append(rectAt(f, 1));
        } else if (kind == QLatin1String("text") && f.size() >= 8) {
            texts.append({QPoint(f[1].toInt(), f[2].toInt()), f[3].toInt(), colourAt(f, 4), f[7],
                          f.contains(QStringLiteral("bold")), f.contains(QStringLiteral("right"))});
        } else if (kind == QLatin1String("label") && f.size() >= 3) {
            labels.insert(f[1].toInt(), f[2]);
        } else if (kind == QLatin1String("lcd") && f.size() >= 7) {
            lcdBack = colourAt(f, 1);
            lcdLit = colourAt(f, 4);
        } else if (kind == QLatin1String("button") && f.size() >= 7) {
            buttonTop = colourAt(f, 1);
            buttonBottom = colourAt(f, 4);
        } else if (kind == QLatin1String("accent") && f.size() >= 4) {
            accent = colourAt(f, 1);
        } else {
            *error = QStringLiteral("%1:%2: cannot read \"%3\"").arg(path).arg(number).arg(line);
            return false;
        }
    }
    return true;
}
