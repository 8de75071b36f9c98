#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

/// The single-byte code page of old tags, playlists, skins and file names
/// from Windows machines: Latin-1 with typographic signs in 0x80..0x9F. The
/// mapping is Qt's own (QStringDecoder "windows-1252"), read once into a
/// table of 256 characters.
namespace windows1252 {

/// The character of one byte. The five bytes that the code page leaves
/// undefined map to the C1 control of the same number, so decoding and
/// encoding round-trip every byte.
QChar toChar(unsigned char byte);

/// Bytes to text, one character per byte; NUL bytes stay as U+0000.
QString decode(QByteArrayView bytes);

/// Text files of uncertain origin (playlists, skins, plain-text documents):
/// valid UTF-8 as UTF-8, anything else as Windows-1252.
QString decodeUtf8OrWindows1252(QByteArrayView bytes);

/// The byte of one character; false when the code page lacks it.
bool encodeChar(QChar c, char& byte);

/// Text to bytes; a character the code page lacks becomes '?'.
QByteArray encode(const QString& text);

} // namespace windows1252
