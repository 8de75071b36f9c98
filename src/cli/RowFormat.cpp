#include "cli/RowFormat.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace RowFormat {

namespace {

/// A backslash, tab, CR or LF inside a value as its two-character escape.
QString tsvField(const QString& value) {
    QString escaped;
    escaped.reserve(value.size());
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '\\':
            escaped += QLatin1String("\\\\");
            break;
        case '\t':
            escaped += QLatin1String("\\t");
            break;
        case '\r':
            escaped += QLatin1String("\\r");
            break;
        case '\n':
            escaped += QLatin1String("\\n");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

QString csvField(const QString& value) {
    if (!value.contains(QLatin1Char(',')) && !value.contains(QLatin1Char('"')) &&
        !value.contains(QLatin1Char('\n')) && !value.contains(QLatin1Char('\r')))
        return value;
    QString quoted = value;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

std::optional<Kind> parse(const QString& name) {
    if (name == QLatin1String("tsv"))
        return Kind::Tsv;
    if (name == QLatin1String("csv"))
        return Kind::Csv;
    if (name == QLatin1String("json"))
        return Kind::Json;
    return std::nullopt;
}

QByteArray tsvLine(const QStringList& values) {
    QStringList fields;
    fields.reserve(values.size());
    for (const QString& value : values)
        fields.append(tsvField(value));
    return fields.join(QLatin1Char('\t')).toUtf8() + '\n';
}

QByteArray format(Kind kind, const QStringList& columns, const QList<QStringList>& rows) {
    QByteArray out;
    switch (kind) {
    case Kind::Tsv:
        out += tsvLine(columns);
        for (const QStringList& row : rows)
            out += tsvLine(row);
        break;
    case Kind::Csv: {
        auto line = [](const QStringList& values) {
            QStringList fields;
            for (const QString& value : values)
                fields.append(csvField(value));
            return fields.join(QLatin1Char(',')).toUtf8() + "\r\n";
        };
        out += line(columns);
        for (const QStringList& row : rows)
            out += line(row);
        break;
    }
    case Kind::Json: {
        QJsonArray array;
        for (const QStringList& row : rows) {
            QJsonObject object;
            for (qsizetype c = 0; c < columns.size(); ++c) {
                const QString value = c < row.size() ? row[c] : QString();
                object.insert(columns[c], value.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(value));
            }
            array.append(object);
        }
        out = QJsonDocument(array).toJson(QJsonDocument::Indented);
        break;
    }
    }
    return out;
}

} // namespace RowFormat
