#pragma once

#include <string>

namespace bench {

/// Writes a catalogue file of `rows` generated rows that look like a real
/// collection: twenty thousand artists (and Queen now and then), titles and
/// albums of made-up syllables with a few accented letters, a disk per 400
/// songs, one file in ten a .wav, one row in fifty without an album. The same
/// rows every time.
void generateCatalogue(const std::string& file, int rows);

/// Writes an empty catalogue of table MP3 alone.
void createPlainCatalogue(const std::string& file);

/// Writes a catalogue of the first `rows` rows of another.
void copyFirstRows(const std::string& from, const std::string& to, int rows);

} // namespace bench
