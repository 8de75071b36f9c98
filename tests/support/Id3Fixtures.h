#pragma once

#include <QByteArray>
#include <QString>

/// Test fixtures for files that carry an ID3v1 trailer. The record is laid
/// out here byte by byte, independently of the tag module under test.
namespace id3fixtures {

struct Record {
    QByteArray title{}, artist{}, album{}, year{}, comment{};
    /// 0..255 makes an ID3v1.1 record: byte 125 is NUL, byte 126 the track.
    int track = -1;
    quint8 genre = 255;
    /// Padding of the text fields: NUL as most taggers write, or a space.
    char padding = '\0';
    /// The marker; lower-case variants test the case-blind search.
    QByteArray marker = "TAG";
};

/// The 128 bytes of the record.
QByteArray record(const Record& fields);

/// Audio-like filler of the given size that never contains the letters "tag".
QByteArray filler(qsizetype size);

/// Writes bytes to root/relativePath, creating the folders on the way.
/// Returns the full path.
QString writeFile(const QString& root, const QString& relativePath, const QByteArray& bytes);

/// A file of `audioSize` filler bytes followed by the record.
QString writeTaggedFile(const QString& root, const QString& relativePath, const Record& fields,
                        qsizetype audioSize = 1000);

/// A file of filler bytes only.
QString writeUntaggedFile(const QString& root, const QString& relativePath, qsizetype size = 1000);

} // namespace id3fixtures
