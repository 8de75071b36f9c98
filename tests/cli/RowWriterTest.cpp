#include "cli/RowFormat.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>
#include <random>

namespace {

/// What a row of stored bytes reads as: the texts Qt decodes from them
/// (a null text for no value or no bytes).
QStringList textsOf(const std::vector<std::optional<QByteArray>>& row) {
    QStringList texts;
    for (const std::optional<QByteArray>& bytes : row)
        texts << (bytes && !bytes->isEmpty() ? QString::fromUtf8(*bytes) : QString());
    return texts;
}

/// The formats written the plain way, through Qt's texts and its JSON
/// writer, as the writer must match byte for byte.
QByteArray plainTsv(const QStringList& texts) {
    QStringList fields;
    for (QString text : texts)
        fields << text.replace('\\', "\\\\").replace('\t', "\\t").replace('\r', "\\r").replace('\n', "\\n");
    return fields.join('\t').toUtf8() + '\n';
}

QByteArray plainCsv(const QStringList& texts) {
    QStringList fields;
    for (QString text : texts) {
        if (text.contains(',') || text.contains('"') || text.contains('\n') || text.contains('\r'))
            text = '"' + text.replace('"', "\"\"") + '"';
        fields << text;
    }
    return fields.join(',').toUtf8() + "\r\n";
}

QByteArray plainJson(const QStringList& columns, const QStringList& texts) {
    QJsonObject object;
    for (qsizetype c = 0; c < columns.size(); ++c)
        object.insert(columns[c], texts[c].isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(texts[c]));
    return QJsonDocument(QJsonArray{object}).toJson(QJsonDocument::Indented);
}

QByteArray written(RowFormat::Kind kind, const QStringList& columns,
                   const std::vector<std::optional<QByteArray>>& row) {
    QByteArray out;
    RowFormat::Writer writer(kind, columns, [&](QByteArrayView piece) { out.append(piece); });
    std::vector<std::optional<QByteArrayView>> values;
    for (const std::optional<QByteArray>& bytes : row)
        values.push_back(bytes ? std::optional<QByteArrayView>(*bytes) : std::nullopt);
    writer.addRow(values);
    writer.finish();
    return out;
}

} // namespace

// Stored texts of every kind: plain ASCII of every length around the
// eight-byte steps, what each format escapes or quotes, letters of two to four
// bytes, byte-order marks and bytes that are no UTF-8.
TEST(RowWriterTest, StoredBytesComeOutAsQtWouldWriteTheirTexts) {
    const std::vector<QByteArray> pieces = {"a",
                                            "Queen",
                                            " ",
                                            "\t",
                                            "\n",
                                            "\r",
                                            "\\",
                                            "\"",
                                            ",",
                                            "\x01",
                                            "\x1f",
                                            "\x7f",
                                            "\xc3\xa9",
                                            "\xe2\x80\x94",
                                            "\xf0\x9f\x8e\xb5",
                                            "\xef\xbb\xbf",
                                            "\xef\xbf\xbe",
                                            "\xff",
                                            "\xc0\xaf",
                                            "\xed\xa0\x80",
                                            "\xf4\x90\x80\x80",
                                            "\xe2\x80",
                                            "0123456789abcdef"};
    const QStringList columns = {"fldArtist", "fldPath", "fldSong"};
    std::mt19937 random(17);
    for (int round = 0; round < 3000; ++round) {
        std::vector<std::optional<QByteArray>> row;
        for (int c = 0; c < 3; ++c) {
            if (random() % 10 == 0) {
                row.push_back(std::nullopt);
                continue;
            }
            QByteArray text;
            const int count = int(random() % 9);
            for (int p = 0; p < count; ++p)
                text += pieces[random() % pieces.size()];
            row.push_back(text);
        }
        const QStringList texts = textsOf(row);
        const QByteArray header = columns.join('\t').toUtf8() + '\n';
        ASSERT_EQ(written(RowFormat::Kind::Tsv, columns, row), header + plainTsv(texts)) << round;
        ASSERT_EQ(written(RowFormat::Kind::Csv, columns, row),
                  columns.join(',').toUtf8() + "\r\n" + plainCsv(texts))
            << round;
        ASSERT_EQ(written(RowFormat::Kind::Json, columns, row), plainJson(columns, texts)) << round;
    }
}

TEST(RowWriterTest, RowsGoOutAsTheyComeInLargePieces) {
    QList<QByteArray> pieces;
    RowFormat::Writer writer(RowFormat::Kind::Tsv, {"fldPath"},
                             [&](QByteArrayView piece) { pieces << piece.toByteArray(); });
    const QByteArray path(100, 'p');
    const std::vector<std::optional<QByteArrayView>> row = {QByteArrayView(path)};
    writer.addRow(row);
    ASSERT_EQ(pieces.size(), 1); // the header and the first row at once
    EXPECT_EQ(pieces[0], "fldPath\n" + path + '\n');
    for (int i = 0; i < 2000; ++i)
        writer.addRow(row);
    writer.finish();
    EXPECT_GE(pieces.size(), 3);
    qsizetype total = 0;
    for (const QByteArray& piece : pieces) {
        EXPECT_LE(piece.size(), 80 * 1024);
        total += piece.size();
    }
    EXPECT_EQ(total, 8 + 2001 * 101);
    EXPECT_EQ(writer.rowCount(), 2001);
}

// The dry-run's lines, written straight from the texts: as the texts' own
// UTF-8 (a lone surrogate as '?') with the four characters escaped.
TEST(RowWriterTest, TextsComeOutAsTheirUtf8WithTsvEscapes) {
    const QList<QString> pieces = {"a",
                                   "Queen",
                                   "\t",
                                   "\n",
                                   "\r",
                                   "\\",
                                   "\u00e9",
                                   "\u20ac",
                                   "\U0001F3B5",
                                   QString(QChar(0xD83C)),
                                   QString(QChar(0xDFB5)),
                                   QString(QChar(0)),
                                   QString(QChar(0xFEFF)),
                                   "\u7a7a"};
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        QStringList row;
        for (int c = 0; c < 7; ++c) {
            QString text;
            const int count = int(random() % 7);
            for (int p = 0; p < count; ++p)
                text += pieces[random() % pieces.size()];
            row << text;
        }
        ASSERT_EQ(RowFormat::tsvLine(row), plainTsv(row)) << round;
    }
}
