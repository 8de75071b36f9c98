#include "shell/ViewerText.h"

#include <gtest/gtest.h>

TEST(ViewerText, RichTextLosesItsFormattingAndKeepsItsText) {
    const struct {
        const char* name;
        QByteArray rtf;
        QString text;
    } cases[] = {
        {"paragraphs and bold", "{\\rtf1\\ansi\\deff0 Hello \\b world\\b0 .\\par Next}",
         "Hello world.\nNext"},
        {"tables of fonts, colours and styles are left out",
         "{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}{\\f1 Courier;}}{\\colortbl;\\red255\\green0\\blue0;}"
         "{\\stylesheet{\\s0 Normal;}}\\f0\\cf1 Text}",
         "Text"},
        {"ignorable groups are left out", "{\\rtf1{\\*\\generator Writer;}{\\*\\unknown {nested} data}Body}",
         "Body"},
        {"escaped bytes are Windows-1252", "{\\rtf1 caf\\'e9 \\'80 5}",
         QString::fromUtf8("caf\xc3\xa9 \xe2\x82\xac 5")},
        {"unicode characters skip their fallback", "{\\rtf1\\uc1 a\\u8364?b\\uc2\\u-10179\\'3f?\\u-8704 ??c}",
         QString::fromUtf8("a\xe2\x82\xac") + "b" + QChar(0xD83D) + QChar(0xDE00) + "c"},
        {"escaped symbols", "{\\rtf1 a\\{b\\}c\\\\d\\~e\\tab f\\line g}",
         QString("a{b}c\\d") + QChar(0x00A0) + "e\tf\ng"},
        {"line breaks of the file are not text", "{\\rtf1 one\r\ntwo\\\r\nthree}", "onetwo\nthree"},
        {"pictures are skipped", "{\\rtf1 see {\\pict\\pngblip 89504e47}here}", "see here"},
        {"unbalanced braces do not stop the reader", "{\\rtf1 a}}}b{", "ab"},
        {"truncated escape", "{\\rtf1 a\\'4", "a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(ViewerText::isRtf(c.rtf));
        EXPECT_EQ(ViewerText::fromBytes(c.rtf), c.text);
    }
}

TEST(ViewerText, PlainTextIsUtf8WhenValidElseWindows1252) {
    const struct {
        QByteArray bytes;
        QString text;
    } cases[] = {
        {"plain\nlines\n", "plain\nlines\n"},
        {"Bj\xc3\xb6rk", QString::fromUtf8("Bj\xc3\xb6rk")},
        {"Bj\xf6rk \x93quoted\x94", QString::fromUtf8("Bj\xc3\xb6rk \xe2\x80\x9cquoted\xe2\x80\x9d")},
        {"\xef\xbb\xbfwith mark", "with mark"},
        {"not {\\rtf at the start", "not {\\rtf at the start"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.toStdString());
        EXPECT_FALSE(ViewerText::isRtf(c.bytes));
        EXPECT_EQ(ViewerText::fromBytes(c.bytes), c.text);
    }
}
