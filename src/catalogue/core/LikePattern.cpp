#include "catalogue/core/LikePattern.h"

#include <QChar>

#include <array>
#include <cstring>
#include <string_view>

namespace {

constexpr std::array<unsigned char, 128> asciiFoldTable() {
    std::array<unsigned char, 128> table{};
    for (int c = 0; c < 128; ++c)
        table[size_t(c)] = (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : static_cast<unsigned char>(c);
    return table;
}
constexpr auto kAsciiFold = asciiFoldTable();

/// Length of the UTF-8 sequence starting at `text`, with its code point; 0
/// when the bytes there are not a valid sequence.
size_t decodeUtf8(const unsigned char* text, size_t length, char32_t& codePoint) {
    const unsigned char lead = text[0];
    size_t size = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        size = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        size = 3;
        codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        size = 4;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (size > length)
        return 0;
    for (size_t i = 1; i < size; ++i) {
        if ((text[i] & 0xC0) != 0x80)
            return 0;
        codePoint = (codePoint << 6) | (text[i] & 0x3F);
    }
    return size;
}

void encodeUtf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out.push_back(char(c));
    } else if (c < 0x800) {
        out.push_back(char(0xC0 | (c >> 6)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(char(0xE0 | (c >> 12)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (c >> 18)));
        out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(char(0x80 | (c & 0x3F)));
    }
}

/// Byte length of the character at `at` (1 for a stray byte).
size_t characterSize(const char* text, size_t length, size_t at) {
    char32_t ignored;
    const size_t size = decodeUtf8(reinterpret_cast<const unsigned char*>(text) + at, length - at, ignored);
    return size == 0 ? 1 : size;
}

/// Skips `count` characters from `at`; false when the text ends first.
bool skipCharacters(const char* text, size_t length, size_t& at, int count) {
    for (int i = 0; i < count; ++i) {
        if (at >= length)
            return false;
        at += characterSize(text, length, at);
    }
    return true;
}

} // namespace

void LikePattern::fold(const char* text, size_t length, std::string& out) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    size_t i = 0;
    while (i < length) {
        const unsigned char c = bytes[i];
        if (c < 0x80) {
            out.push_back(char(kAsciiFold[c]));
            ++i;
            continue;
        }
        char32_t codePoint = 0;
        const size_t size = decodeUtf8(bytes + i, length - i, codePoint);
        if (size == 0) {
            out.push_back(char(c));
            ++i;
            continue;
        }
        encodeUtf8(QChar::toCaseFolded(codePoint), out);
        i += size;
    }
}

LikePattern::LikePattern(QByteArrayView utf8Pattern, QByteArrayView anyRun, char oneChar) {
    std::string folded;
    fold(utf8Pattern.data(), size_t(utf8Pattern.size()), folded);
    const auto isAnyRun = [&](char c) { return anyRun.contains(c); };

    m_anchoredStart = folded.empty() || !isAnyRun(folded.front());
    m_anchoredEnd = folded.empty() || !isAnyRun(folded.back());
    Piece piece;
    piece.literals.emplace_back();
    piece.holes.push_back(0);
    const auto closePiece = [&] {
        if (piece.minimumBytes > 0 || piece.literals.size() > 1 || !piece.literals.front().empty())
            m_pieces.push_back(piece);
        piece = Piece();
        piece.literals.emplace_back();
        piece.holes.push_back(0);
    };
    for (const char c : folded) {
        if (isAnyRun(c)) {
            closePiece();
        } else if (oneChar != 0 && c == oneChar) {
            ++piece.holes.back();
            ++piece.minimumBytes;
        } else {
            if (piece.holes.back() > 0) {
                piece.literals.emplace_back();
                piece.holes.push_back(0);
            }
            piece.literals.back().push_back(c);
            ++piece.minimumBytes;
        }
    }
    closePiece();
    m_matchesEverything = m_pieces.empty() && !(m_anchoredStart && m_anchoredEnd);
}

bool LikePattern::matchPieceAt(const Piece& piece, const char* text, size_t length, size_t at,
                               size_t& end) const {
    for (size_t i = 0; i < piece.literals.size(); ++i) {
        const std::string& literal = piece.literals[i];
        if (literal.size() > length - at || std::memcmp(text + at, literal.data(), literal.size()) != 0)
            return false;
        at += literal.size();
        if (!skipCharacters(text, length, at, piece.holes[i]))
            return false;
    }
    end = at;
    return true;
}

bool LikePattern::findPiece(const Piece& piece, const char* text, size_t length, size_t from, size_t& start,
                            size_t& end) const {
    const std::string& head = piece.literals.front();
    const std::string_view haystack(text, length);
    size_t at = from;
    while (at <= length) {
        if (!head.empty()) {
            at = haystack.find(head, at);
            if (at == std::string_view::npos)
                return false;
        }
        if (matchPieceAt(piece, text, length, at, end)) {
            start = at;
            return true;
        }
        if (at >= length)
            return false;
        // Only character starts are candidates when the piece opens with a hole.
        at += head.empty() ? characterSize(text, length, at) : 1;
    }
    return false;
}

bool LikePattern::matches(const char* text, size_t length) const {
    if (m_matchesEverything)
        return true;
    thread_local std::string folded;
    folded.clear();
    fold(text, length, folded);
    const char* t = folded.data();
    const size_t n = folded.size();
    if (m_pieces.empty())
        return n == 0;

    size_t at = 0;
    size_t first = 0;
    size_t last = m_pieces.size();
    if (m_anchoredStart) {
        size_t end = 0;
        if (!matchPieceAt(m_pieces.front(), t, n, 0, end))
            return false;
        if (m_pieces.size() == 1 && m_anchoredEnd)
            return end == n;
        at = end;
        first = 1;
    }
    if (m_anchoredEnd && last > first)
        --last;
    for (size_t i = first; i < last; ++i) {
        size_t start = 0;
        size_t end = 0;
        if (!findPiece(m_pieces[i], t, n, at, start, end))
            return false;
        at = end;
    }
    if (!m_anchoredEnd || last == m_pieces.size())
        return true;
    // The closing piece must end the text: try the places it can start, from
    // the right, that do not overlap what matched before.
    const Piece& tail = m_pieces.back();
    if (tail.minimumBytes > n - at)
        return false;
    for (size_t start = n - tail.minimumBytes + 1; start-- > at;) {
        if ((static_cast<unsigned char>(t[start]) & 0xC0) == 0x80)
            continue; // inside a character
        size_t end = 0;
        if (matchPieceAt(tail, t, n, start, end) && end == n)
            return true;
    }
    return false;
}
