#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

/// Writes catalogue rows as tab-separated, comma-separated or JSON text.
/// Null values (SQL NULL) are empty in tsv/csv and null in json. In tsv a
/// tab, CR, LF or backslash inside a value is written as "\t", "\r", "\n" or
/// "\\", so that every row stays one line of exactly one field per column and
/// two different values never print alike; csv quotes such values.
namespace RowFormat {

enum class Kind { Tsv, Csv, Json };

/// "tsv", "csv" or "json"; std::nullopt for anything else.
std::optional<Kind> parse(const QString& name);

/// Writes rows as they come, so that a result of any size goes out in
/// constant memory: the header line (tsv, csv) or the opening bracket (json)
/// at once, then each row, handed to the sink in pieces of about 64 KiB.
class Writer {
public:
    using Sink = std::function<void(QByteArrayView)>;

    Writer(Kind kind, const QStringList& columns, Sink sink);

    /// A row as the catalogue stores it: each value's UTF-8 text, std::nullopt
    /// for no value, read the way a text value of the catalogue is read (a
    /// leading byte-order mark dropped, bytes that are no UTF-8 replaced).
    void addRow(std::span<const std::optional<QByteArrayView>> stored);
    /// A row of texts (a null text is no value).
    void addRow(std::span<const QString> values);
    /// Writes the rest (json: the closing bracket) and hands everything over.
    void finish();

    qint64 rowCount() const { return m_rows; }

private:
    /// A value's valid UTF-8 text and what it holds to escape.
    struct Value {
        QByteArrayView text;
        unsigned traits;
    };

    void startRow();
    void appendValue(int column, const std::optional<Value>& value);
    void endRow();
    void flush();

    Kind m_kind;
    std::vector<QByteArray> m_names;
    /// json: the columns in the order of the object's keys (sorted).
    std::vector<int> m_keyOrder;
    /// json: the row's values, written in key order once the row is complete.
    std::vector<std::optional<Value>> m_values;
    std::vector<QByteArray> m_texts;
    Sink m_sink;
    std::string m_buffer;
    qint64 m_rows = 0;
};

/// All rows at once, as the writer writes them.
QByteArray format(Kind kind, const QStringList& columns, const QList<QStringList>& rows);

/// One tsv line.
QByteArray tsvLine(const QStringList& values);
/// The same, appended to `out`, in one pass over the texts (what tsvLine
/// gives, without the texts' own UTF-8 copies).
void appendTsvLine(std::string& out, std::span<const QString> values);

} // namespace RowFormat
