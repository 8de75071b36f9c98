// The skin control file reader: fields, element table, ranges, skips and the
// outline, on texts built in the test.
#include "player/skin/core/SkinReader.h"

#include <gtest/gtest.h>

namespace {

struct Read {
    bool header = false;
    SkinElements elements;
};

// A complete file: header, description, sizes, bitmaps, options, then body.
Read readSkin(const QString& body, bool picturesExist = true) {
    const QString text = QStringLiteral("Rondel Skin\nA test skin, with commas\n300,200,150,100,100,50\n"
                                        "main.bmp,res.bmp\n0,0,0,0,0,0,0,0\n") +
                         body;
    SkinReader reader(text.toUtf8());
    Read out;
    out.header = reader.readHeader();
    EXPECT_TRUE(reader.readLayout());
    EXPECT_TRUE(reader.readOptions());
    out.elements = reader.readElements([picturesExist](const QString&) { return picturesExist; });
    return out;
}

QStringList tokens(const SkinElements& read) {
    QStringList list;
    for (const SkinElement& e : read.elements)
        list.append(QString(e.letter) + QString::number(e.index));
    return list;
}

} // namespace

TEST(SkinReader, HeaderLayoutAndOptions) {
    SkinReader reader(QByteArray("Rondel Skin\n  Blue face, by us  \n300, 200 ,150,100,100,50\n"
                                 "\"main face.bmp\",res.bmp\n2,5,0,0,0,0,0,0\nE\n"));
    ASSERT_TRUE(reader.readHeader());
    const auto layout = reader.readLayout();
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->info, QStringLiteral("  Blue face, by us  "));
    EXPECT_EQ(layout->sizes[0], QSize(300, 200));
    EXPECT_EQ(layout->sizes[2], QSize(100, 50));
    EXPECT_EQ(layout->main, QStringLiteral("main face.bmp"));
    EXPECT_FALSE(layout->importMode);
    const auto options = reader.readOptions();
    ASSERT_TRUE(options);
    EXPECT_EQ(options->coolFlag, 2);
    EXPECT_EQ(options->placement, 5);

    for (const char* wrong : {"rondel skin\n", "Rondel Skin2\n", "\"Rondel\",Skin\n", ""})
        EXPECT_FALSE(SkinReader(QByteArray(wrong)).readHeader()) << wrong;
}

TEST(SkinReader, ImportModeReadsFilterAndDefaultFile) {
    SkinReader reader(QByteArray("Rondel Skin\nImported\n1,1,1,1,1,1\n*,/skins/other\n"
                                 "\"Bitmaps (*.bmp)|*.bmp\",main.bmp\n0,0,0,0,0,0,0,0\n"));
    ASSERT_TRUE(reader.readHeader());
    const auto layout = reader.readLayout();
    ASSERT_TRUE(layout);
    EXPECT_TRUE(layout->importMode);
    EXPECT_EQ(layout->resource, QStringLiteral("/skins/other"));
    EXPECT_EQ(layout->importFilter, QStringLiteral("Bitmaps (*.bmp)|*.bmp"));
    EXPECT_EQ(layout->importFile, QStringLiteral("main.bmp"));
}

TEST(SkinReader, ElementTable) {
    struct Case {
        const char* name;
        const char* body;
        QStringList applied;
        QString missing;
    };
    const Case cases[] = {
        {"lower-case letter is no button: token and fields skipped one by one",
         "b1,10,20,30,40,0,0,k,Tip\nB2,1,1,5,5,0,0,k,tip\nE",
         {"B2"},
         ""},
        {"index 0 consumes its fields and changes nothing",
         "B0,1,2,3,4,0,0,a,Bt\nL0,1,2,3,4,0,0,0,8,Arial,Lt\nB1,1,1,5,5,0,0,k,tip\n",
         {"B1"},
         ""},
        {"out of range: listed in order, C2 not",
         "B51,1,1,5,5,0,0,k,t\nL21,1,1,5,5,0,0,0,8,Arial,t\nD7,1,1,0,0,5,5,2,0,0,4,t\nS5,1,1,10,0,0,0,5,5,t\n"
         "I17,1,1,5,5,0,0,0,0,t\nX2,1,1,5,5,0,0,0,0,0,0,8,Arial,t\nR3,x.bmp\nW2,1,1\nZ2,1,1,1,1,1,1\n"
         "C2,1,1,5,5,t\nE",
         {},
         " B51 L21 D7 S5 I17 X2 R3 W2 Z2"},
        {"zero size: L25 silently ignored, D7 still named, B51 named",
         "L25,1,1,0,5,0,0,0,8,Arial,t\nD7,1,1,0,0,0,0,0,0,0,0,t\nB51,1,1,0,0,0,0,k,t\nI30,1,1,5,0,0,0,0,0,"
         "t\n",
         {},
         " D7 B51"},
        {"button 49 of zero width still consumes its link",
         "B49,1,1,0,5,0,0,k,tip,Error.skin\nB2,1,1,5,5,0,0,k,tip\n",
         {"B2"},
         ""},
        {"button 50 keeps its link as the last text", "B50,1,1,5,5,0,0,k,tip,other.skin\n", {"B50"}, ""},
        {"a file without E is read to its end", "B3,1,1,5,5,0,0,k,tip", {"B3"}, ""},
        {"nothing after E is read", "B3,1,1,5,5,0,0,k,tip\nE\nB4,1,1,5,5,0,0,k,tip\n", {"B3"}, ""},
        {"unknown tokens and comments",
         "Q9\n; a comment, with a comma, B9,1\nB5,1,1,5,5,0,0,k,tip\n",
         {"B5"},
         ""},
        {"skipped text field beginning with E ends the skin",
         "b1,1,1,5,5,0,0,k,Eject\nB5,1,1,5,5,0,0,k,tip\n",
         {},
         ""},
    };
    for (const Case& c : cases) {
        const Read read = readSkin(QString::fromUtf8(c.body));
        EXPECT_EQ(tokens(read.elements), c.applied) << c.name;
        EXPECT_EQ(read.elements.missing, c.missing) << c.name;
        EXPECT_FALSE(read.elements.abandoned) << c.name;
    }
}

TEST(SkinReader, FieldsOfAnElement) {
    const Read read = readSkin(QStringLiteral("B12, 5 ,6,20,10,12,30,\"P\",\"Play, or pause\"\n"
                                              "L2,1,2,100,12,255,128,0,9,Liberation Sans,~\nE"));
    ASSERT_EQ(read.elements.elements.size(), 2);
    const SkinElement& button = read.elements.elements[0];
    EXPECT_EQ(button.numbers, (QList<int>{5, 6, 20, 10, 12, 30}));
    EXPECT_EQ(button.texts, (QStringList{"P", "Play, or pause"}));
    const SkinElement& label = read.elements.elements[1];
    EXPECT_EQ(label.numbers, (QList<int>{1, 2, 100, 12, 255, 128, 0, 9}));
    EXPECT_EQ(label.texts, (QStringList{"Liberation Sans", "~"}));
}

TEST(SkinReader, ConditionalSkip) {
    const QString body =
        QStringLiteral("R0,piece.bmp\n?1,skip\nB1,1,1,5,5,0,0,k,tip\n:skip\nB2,1,1,5,5,0,0,k,tip\n");
    EXPECT_EQ(tokens(readSkin(body, true).elements), (QStringList{"R0", "B2"}));
    EXPECT_EQ(tokens(readSkin(body, false).elements), (QStringList{"R0", "B1", "B2"}));
    // Without any "R" the load result is 0.
    EXPECT_EQ(tokens(readSkin(QStringLiteral("?0,on\nB1,1,1,5,5,0,0,k,tip\n:on\n")).elements), QStringList{});
    // A skipped text field that equals the label ends the skip.
    EXPECT_EQ(tokens(readSkin(QStringLiteral("?0,x\nb1,1,1,5,5,0,0,k,:x\nB2,1,1,5,5,0,0,k,t\n")).elements),
              QStringList{"B2"});
}

TEST(SkinReader, DescriptionLines) {
    const Read read = readSkin(QStringLiteral("/Made by us, 2026\n/,second line\n/\nE"));
    EXPECT_EQ(read.elements.descriptionLines, (QStringList{"Made by us, 2026", "second line", ""}));
}

TEST(SkinReader, Outline) {
    struct Case {
        const char* name;
        const char* body;
        QList<QList<QPoint>> polygons;
    };
    const QList<QPoint> square{{0, 0}, {100, 0}, {100, 50}, {0, 50}};
    const Case cases[] = {
        {"N4 with four vertices", "N4,P0,0,P100,0,P100,50,P0,50", {square}},
        {"N4 with three vertices", "N4,P0,0,P100,0,P100,50", {}},
        {"N4 with five vertices: the fifth y is a token", "N4,P0,0,P100,0,P100,50,P0,50,P7,9", {square}},
        {"M8 with two polygons",
         "M8,2,4,4,P0,0,P10,0,P10,10,P0,10,P20,20,P30,20,P30,30,P20,30",
         {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{20, 20}, {30, 20}, {30, 30}, {20, 30}}}},
        // The second list is never filled: its vertices are all (0, 0), which
        // no window region accepts.
        {"two N elements: the index keeps counting", "N3,P0,0,P9,0,P9,9,N3,P1,1,P9,0,P9,9", {{{}, {}, {}}}},
        {"no outline", "B1,1,1,5,5,0,0,k,tip", {}},
    };
    for (const Case& c : cases) {
        const Read read = readSkin(QString::fromUtf8(c.body));
        EXPECT_EQ(read.elements.outline.polygons(), c.polygons) << c.name;
        EXPECT_FALSE(read.elements.abandoned) << c.name;
    }
}

TEST(SkinReader, FailuresAbandonWithEarlierElementsStanding) {
    const char* bodies[] = {
        "B1,1,1,5,5,0,0,k,t\nB2,40000,1,5,5,0,0,k,t\nB3,1,1,5,5,0,0,k,t\n", // a number outside 16 bits
        "B1,1,1,5,5,0,0,k,t\nB-2,1,1,5,5,0,0,k,t\nB3,1,1,5,5,0,0,k,t\n",    // a negative control index
        "B1,1,1,5,5,0,0,k,t\nN4,P0,0,P1,99999\nB3,1,1,5,5,0,0,k,t\n",       // a vertex outside 16 bits
        "B1,1,1,5,5,0,0,k,t\nB2,1,1,5\n",                                   // the file ends inside an element
    };
    for (const char* body : bodies) {
        const Read read = readSkin(QString::fromUtf8(body));
        EXPECT_TRUE(read.elements.abandoned) << body;
        EXPECT_EQ(tokens(read.elements), QStringList{"B1"}) << body;
    }
}

TEST(SkinReader, Windows1252WhenNotUtf8) {
    EXPECT_EQ(SkinFieldStream::decode(QByteArray("Caf\xe9 \x80")), QString::fromUtf8("Café €"));
    EXPECT_EQ(SkinFieldStream::decode(QByteArray("Caf\xc3\xa9")), QString::fromUtf8("Café"));
}
