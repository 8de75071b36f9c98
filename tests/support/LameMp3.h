#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

/// Real MP3 files for tests, made at test time by the lame encoder from a
/// short generated tone, so that no binary fixture is kept in the tree.
namespace lamemp3 {

/// A 16-bit PCM WAV file's bytes: a tone with a little noise (so that a
/// variable rate has something to vary on), 44.1 kHz, stereo.
QByteArray toneWav(int milliseconds);

/// Encodes a tone of the given length with lame and its options (for
/// example {"-b", "128", "-m", "j"}) into folder/name and returns the path;
/// "" after a test failure when lame is missing or refuses.
QString encode(const QString& folder, const QString& name, const QStringList& options,
               int milliseconds = 400);

} // namespace lamemp3
