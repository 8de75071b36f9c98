#include "platform/Windows1252.h"

#include <gtest/gtest.h>

TEST(Windows1252, TypographicSignsAboveAsciiAndLatin1Elsewhere) {
    const std::pair<unsigned char, char16_t> cases[] = {
        {0x00, 0x0000},
        {'A', u'A'},
        {0x7F, 0x007F},
        {0x80, 0x20AC},
        {0x85, 0x2026},
        {0x8A, 0x0160},
        {0x96, 0x2013},
        {0x99, 0x2122},
        {0x9F, 0x0178},
        {0xA0, 0x00A0},
        {0xE9, 0x00E9},
        {0xFF, 0x00FF},
        // The five bytes the code page leaves out keep their C1 control.
        {0x81, 0x0081},
        {0x8D, 0x008D},
        {0x8F, 0x008F},
        {0x90, 0x0090},
        {0x9D, 0x009D},
    };
    for (const auto& [byte, code] : cases)
        EXPECT_EQ(windows1252::toChar(byte).unicode(), code) << int(byte);
}

TEST(Windows1252, EveryByteComesBackAndMissingCharactersBecomeQuestionMarks) {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = windows1252::decode(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(windows1252::encode(text), all);
    EXPECT_EQ(windows1252::encode(QStringLiteral("Caf\u00e9 \u20ac5 \u4e2d\u0100")), QByteArray("Caf\xe9 \x80"
                                                                                                "5 ??"));
    char byte = 0;
    EXPECT_FALSE(windows1252::encodeChar(QChar(0x0100), byte));
}

TEST(Windows1252, TextFilesAreUtf8WhenTheyCanBe) {
    EXPECT_EQ(windows1252::decodeUtf8OrWindows1252("Bj\xc3\xb6rk"), QStringLiteral("Bj\u00f6rk"));
    EXPECT_EQ(windows1252::decodeUtf8OrWindows1252("Bj\xf6rk \x96 live"),
              QStringLiteral("Bj\u00f6rk \u2013 live"));
    EXPECT_EQ(windows1252::decodeUtf8OrWindows1252(""), QString());
}
