#pragma once

#include <map>
#include <optional>
#include <vector>

/// How the engine's trigram tokenizer folds letter case, set against the
/// catalogue's own folding (LikePattern::fold). A text the pattern match finds
/// is found by the index only if every character that folds to one letter
/// here also folds to one letter there. Where the engine tells such
/// characters apart (letters newer than its tables), a search asks the index
/// for each of the engine's spellings of the letter.
class TrigramFolding {
public:
    /// The table for the engine this program runs on, read from it on first
    /// use; nullptr when the engine has no trigram tokenizer.
    static const TrigramFolding* instance();

    /// The characters to ask the index for in place of a folded character:
    /// one per spelling the engine keeps apart, or nullptr when the character
    /// itself stands for all of them. An empty list: the index cannot find
    /// this letter, no trigram holding it may be asked for.
    const std::vector<char32_t>* spellings(char32_t folded) const;

    /// The highest code point whose case folding the table considers; no
    /// character above it changes under folding.
    static constexpr char32_t kLastCasedCodePoint = 0x1FFFF;

private:
    TrigramFolding() = default;
    static std::optional<TrigramFolding> read();

    std::map<char32_t, std::vector<char32_t>> m_spellings;
};
