#pragma once

#include <QByteArrayView>
#include <cstdint>

struct sqlite3;

/// The order in which a person expects artists and songs: letter case and
/// accents do not count ("a-ha" and "Édith Piaf" stand among the other A and
/// E names, "Æ" reads "AE", "ß" "ss"), and texts equal in that sense are
/// ordered by their bytes, so the order is total and stable. Texts are
/// UTF-8; a byte that is not UTF-8 sorts after every letter.
namespace HumanOrder {

/// <0, 0 or >0 as a comes before, with, or after b, bytes breaking ties
/// (0 only for equal bytes).
int compare(QByteArrayView a, QByteArrayView b);

/// The same without the tie-break: 0 for texts that differ only in case or accents.
int compareIgnoringCaseAndAccents(QByteArrayView a, QByteArrayView b);

/// The first eight bytes of a text's sort key as a big-endian number: a
/// smaller prefix always means an earlier text; equal prefixes need compare().
std::uint64_t prefix(QByteArrayView text);

/// Makes the order known to SQL on a connection as the collation "human"
/// ("ORDER BY fldArtist COLLATE human"). Only statements name it: nothing in
/// the catalogue file depends on it, so other programs read the file as ever.
void registerCollation(sqlite3* handle);

} // namespace HumanOrder
