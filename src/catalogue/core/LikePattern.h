#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <string>
#include <vector>

/// A pattern of the catalogue's LIKE matches, compiled once and matched
/// against many UTF-8 texts. Letter case is ignored beyond ASCII too (simple
/// Unicode case folding); one wildcard stands for any run of characters and
/// an optional other one for exactly one character.
class LikePattern {
public:
    /// `anyRun` lists the characters that match any run ("%", or "*%" for the
    /// recordset's own criteria); `oneChar` matches one character (0: none).
    LikePattern(QByteArrayView utf8Pattern, QByteArrayView anyRun, char oneChar);

    bool matches(const char* text, size_t length) const;
    bool matches(QByteArrayView text) const { return matches(text.data(), size_t(text.size())); }

    /// The case-folded runs of literal text between the wildcards: a text
    /// the pattern matches holds each of them, folded, as a run of bytes.
    std::vector<std::string> literalRuns() const;

    /// Appends the case-folded form of a UTF-8 text (invalid bytes are kept).
    static void fold(const char* text, size_t length, std::string& out);

private:
    /// A stretch between two any-run wildcards: literal bytes with "one
    /// character" holes, kept as a list of (literal run, holes after it).
    struct Piece {
        std::vector<std::string> literals; // literals[i] is followed by holes[i] single characters
        std::vector<int> holes;
        size_t minimumBytes = 0;
    };
    template <bool AsciiCaseless>
    bool matchPieceAt(const Piece& piece, const char* text, size_t length, size_t at, size_t& end) const;
    template <bool AsciiCaseless>
    bool findPiece(const Piece& piece, const char* text, size_t length, size_t from, size_t& start,
                   size_t& end) const;
    template <bool AsciiCaseless> bool matchText(const char* text, size_t length) const;

    std::vector<Piece> m_pieces;
    bool m_anchoredStart = true;
    bool m_anchoredEnd = true;
    bool m_matchesEverything = false;
    bool m_asciiPattern = false;
    bool m_foldsFromBeyondAscii = false;
};
