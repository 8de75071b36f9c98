#pragma once

#include "scan/core/ModernTags.h"

#include <functional>
#include <optional>

/// Quick readers for the two tag formats that make up most collections: the
/// text frames of an ID3v2 tag and the Vorbis comments of FLAC and Ogg files.
/// A scan meets thousands of them, and a general reader costs several times
/// the scan of an ID3v1 tag per file. Each reader reads only the bytes it
/// needs and gives up (Unhandled) on anything it does not know for certain
/// (unsynchronisation, compressed or encrypted frames, an extended header, a
/// damaged block), so that the caller hands the file to TagLib.
namespace commontags {

/// Positioned reads of the file: up to `length` bytes from `offset`.
using ReadAt = std::function<QByteArray(qint64 offset, qint64 length)>;

enum class Result { Read, Unhandled };

struct Outcome {
    Result result = Result::Unhandled;
    /// The fields when read; nullopt for a tag without any of them.
    std::optional<moderntags::ModernTag> tag;
};

/// The ID3v2 tag at the start of a file of `size` bytes.
Outcome readId3v2(const ReadAt& read, qint64 size);

/// The Vorbis comment block of a FLAC stream ("fLaC" at offset 0).
Outcome readFlac(const ReadAt& read, qint64 size);

/// The comment packet of an Ogg Vorbis or Opus stream ("OggS" at offset 0).
Outcome readOgg(const ReadAt& read, qint64 size);

} // namespace commontags
