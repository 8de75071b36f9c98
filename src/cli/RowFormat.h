#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

/// Writes catalogue rows as tab-separated, comma-separated or JSON text.
namespace RowFormat {

enum class Kind { Tsv, Csv, Json };

/// "tsv", "csv" or "json"; std::nullopt for anything else.
std::optional<Kind> parse(const QString& name);

/// The rows with a header line (tsv, csv) or as an array of objects (json).
/// Null values (SQL NULL) are empty in tsv/csv and null in json.
QByteArray format(Kind kind, const QStringList& columns, const QList<QStringList>& rows);

/// One tsv line: a tab, CR, LF or backslash inside a value is written as
/// "\t", "\r", "\n" or "\\", so that every row stays one line of exactly
/// one field per column and two different values never print alike.
QByteArray tsvLine(const QStringList& values);

} // namespace RowFormat
