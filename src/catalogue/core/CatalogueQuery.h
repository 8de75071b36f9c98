#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

/// The columns of table MP3, in the table's order.
inline const QStringList kCatalogueColumns = {QStringLiteral("fldVolum"),  QStringLiteral("fldPath"),
                                              QStringLiteral("fldArtist"), QStringLiteral("fldSong"),
                                              QStringLiteral("fldAlbum"),  QStringLiteral("fldYear"),
                                              QStringLiteral("fldComment")};

/// What the catalogue stores for a blank value: one space.
inline const QString kBlankValue = QStringLiteral(" ");

/// A query over one table in parts, so that the recordset can read it in
/// rowid order with the row key beside it and order it itself. The
/// condition holds "?" placeholders only; every value the user typed is in
/// `bindings`, never in the text.
struct CatalogueQuery {
    QString table = QStringLiteral("MP3");
    QStringList columns;
    QString condition;
    QVariantList bindings;
    /// One column to order by, ascending, in the order a person expects
    /// (HumanOrder: letter case and accents ignored, bytes breaking ties, no
    /// value first, ties in table order); empty for the table's own order.
    QString orderBy;

    /// The statement as one text, as the engine would be given it.
    QString text() const {
        QString sql = QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QStringLiteral(", ")), table);
        if (!condition.isEmpty())
            sql += QStringLiteral(" WHERE ") + condition;
        if (!orderBy.isEmpty())
            sql += QStringLiteral(" ORDER BY ") + orderBy + QStringLiteral(" COLLATE human");
        return sql;
    }
};
