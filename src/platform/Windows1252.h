#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

/// The single-byte code page of old tags, playlists and file names from
/// Windows machines: Latin-1 with typographic signs in 0x80..0x9F.
namespace windows1252 {

/// Bytes to text, one character per byte. NUL bytes stay as U+0000; the five
/// bytes that the code page leaves undefined map to the C1 control of the
/// same number, so decoding and encoding round-trip every byte.
QString decode(QByteArrayView bytes);

/// The byte of one character; false when the code page lacks it.
bool encodeChar(QChar c, char& byte);

/// Text to bytes; a character the code page lacks becomes '?'.
QByteArray encode(const QString& text);

} // namespace windows1252
