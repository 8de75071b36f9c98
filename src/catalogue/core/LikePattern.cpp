#include "catalogue/core/LikePattern.h"

#include <QChar>
#include <array>
#include <cstring>
#include <string_view>

namespace {

constexpr std::array<unsigned char, 128> asciiFoldTable() {
    std::array<unsigned char, 128> table{};
    for (int c = 0; c < 128; ++c)
        table[size_t(c)] =
            (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + 32) : static_cast<unsigned char>(c);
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

char* encodeUtf8(char32_t c, char* out) {
    if (c < 0x80) {
        *out++ = char(c);
    } else if (c < 0x800) {
        *out++ = char(0xC0 | (c >> 6));
        *out++ = char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = char(0xE0 | (c >> 12));
        *out++ = char(0x80 | ((c >> 6) & 0x3F));
        *out++ = char(0x80 | (c & 0x3F));
    } else {
        *out++ = char(0xF0 | (c >> 18));
        *out++ = char(0x80 | ((c >> 12) & 0x3F));
        *out++ = char(0x80 | ((c >> 6) & 0x3F));
        *out++ = char(0x80 | (c & 0x3F));
    }
    return out;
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

bool isAsciiText(const std::string& text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

} // namespace

void LikePattern::fold(const char* text, size_t length, std::string& out) {
    // A folded character takes at most one and a half times its bytes.
    const size_t start = out.size();
    out.resize(start + length * 2 + 4);
    char* write = out.data() + start;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    size_t i = 0;
    while (i < length) {
        const unsigned char c = bytes[i];
        if (c < 0x80) {
            *write++ = char(kAsciiFold[c]);
            ++i;
            continue;
        }
        char32_t codePoint = 0;
        const size_t size = decodeUtf8(bytes + i, length - i, codePoint);
        if (size == 0) {
            *write++ = char(c);
            ++i;
            continue;
        }
        write = encodeUtf8(QChar::toCaseFolded(codePoint), write);
        i += size;
    }
    out.resize(size_t(write - out.data()));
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
    m_asciiPattern = isAsciiText(folded);
    m_foldsFromBeyondAscii = folded.find_first_of("ks") != std::string::npos;
}

std::vector<std::string> LikePattern::literalRuns() const {
    std::vector<std::string> runs;
    for (const Piece& piece : m_pieces) {
        for (const std::string& literal : piece.literals) {
            if (!literal.empty())
                runs.push_back(literal);
        }
    }
    return runs;
}

namespace {

/// Byte comparison of a text against a folded literal: exact on folded text,
/// or folding ASCII on the fly when the text was left as it is.
template <bool AsciiCaseless> bool sameByte(char text, char literal) {
    if constexpr (AsciiCaseless)
        return kAsciiFold[static_cast<unsigned char>(text) & 0x7F] == static_cast<unsigned char>(literal) &&
               static_cast<unsigned char>(text) < 0x80;
    else
        return text == literal;
}

template <bool AsciiCaseless> bool sameBytes(const char* text, const std::string& literal) {
    if constexpr (!AsciiCaseless)
        return std::memcmp(text, literal.data(), literal.size()) == 0;
    for (size_t i = 0; i < literal.size(); ++i) {
        if (!sameByte<true>(text[i], literal[i]))
            return false;
    }
    return true;
}

template <bool AsciiCaseless>
size_t findLiteral(const char* text, size_t length, size_t from, const std::string& literal) {
    if constexpr (!AsciiCaseless) {
        return std::string_view(text, length).find(literal, from);
    } else {
        if (literal.size() > length)
            return std::string_view::npos;
        const char first = literal.front();
        for (size_t at = from; at + literal.size() <= length; ++at) {
            if (sameByte<true>(text[at], first) && sameBytes<true>(text + at, literal))
                return at;
        }
        return std::string_view::npos;
    }
}

bool isAscii(const char* text, size_t length) {
    for (size_t i = 0; i < length; ++i) {
        if (static_cast<unsigned char>(text[i]) >= 0x80)
            return false;
    }
    return true;
}

} // namespace

template <bool AsciiCaseless>
bool LikePattern::matchPieceAt(const Piece& piece, const char* text, size_t length, size_t at,
                               size_t& end) const {
    for (size_t i = 0; i < piece.literals.size(); ++i) {
        const std::string& literal = piece.literals[i];
        if (literal.size() > length - at || !sameBytes<AsciiCaseless>(text + at, literal))
            return false;
        at += literal.size();
        if (!skipCharacters(text, length, at, piece.holes[i]))
            return false;
    }
    end = at;
    return true;
}

template <bool AsciiCaseless>
bool LikePattern::findPiece(const Piece& piece, const char* text, size_t length, size_t from, size_t& start,
                            size_t& end) const {
    const std::string& head = piece.literals.front();
    size_t at = from;
    while (at <= length) {
        if (!head.empty()) {
            at = findLiteral<AsciiCaseless>(text, length, at, head);
            if (at == std::string_view::npos)
                return false;
        }
        if (matchPieceAt<AsciiCaseless>(piece, text, length, at, end)) {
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
    // An ASCII pattern is matched on the text as it stands, folding ASCII
    // letters while comparing; only the two signs that fold to "k" and "s"
    // (Kelvin, long s) need the text folded first.
    if (m_asciiPattern && (!m_foldsFromBeyondAscii || isAscii(text, length)))
        return matchText<true>(text, length);
    thread_local std::string folded;
    folded.clear();
    fold(text, length, folded);
    return matchText<false>(folded.data(), folded.size());
}

template <bool AsciiCaseless> bool LikePattern::matchText(const char* t, size_t n) const {
    if (m_pieces.empty())
        return n == 0;

    size_t at = 0;
    size_t first = 0;
    size_t last = m_pieces.size();
    if (m_anchoredStart) {
        size_t end = 0;
        if (!matchPieceAt<AsciiCaseless>(m_pieces.front(), t, n, 0, end))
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
        if (!findPiece<AsciiCaseless>(m_pieces[i], t, n, at, start, end))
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
        if (matchPieceAt<AsciiCaseless>(tail, t, n, start, end) && end == n)
            return true;
    }
    return false;
}
