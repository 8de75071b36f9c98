#pragma once

#include <QByteArray>
#include <QString>

/// The text the text viewer shows for a file's bytes: a rich-text file with
/// its formatting dropped, or a plain-text file decoded as UTF-8 when it is
/// valid UTF-8 and as Windows-1252 otherwise.
namespace ViewerText {

bool isRtf(const QByteArray& bytes);

/// The readable text of an RTF document: paragraphs and line breaks become
/// line feeds, tabs stay, "\'hh" bytes are Windows-1252, "\uN" characters are
/// taken with their fallback skipped, and the font, colour and style tables,
/// pictures and ignorable groups are left out.
QString rtfToPlainText(const QByteArray& rtf);

QString decodePlainText(const QByteArray& bytes);

/// rtfToPlainText or decodePlainText, as the bytes call for.
QString fromBytes(const QByteArray& bytes);

} // namespace ViewerText
