#include "catalogue/core/LikePattern.h"

#include <gtest/gtest.h>

namespace {

struct LikeCase {
    const char* pattern;
    const char* text;
    bool matches;
};

class LikePatternTest : public ::testing::TestWithParam<LikeCase> {};

TEST_P(LikePatternTest, MatchesAsTheEnginesLikeIgnoringCase) {
    const LikeCase& c = GetParam();
    const LikePattern pattern(QByteArrayView(c.pattern), "%", '_');
    EXPECT_EQ(pattern.matches(QByteArrayView(c.text)), c.matches) << c.pattern << " / " << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LikePatternTest,
    ::testing::Values(LikeCase{"%queen%", "Queen", true}, LikeCase{"%UEE%", "queen", true},
                      LikeCase{"%een", "Queen", true}, LikeCase{"que%", "Queen", true},
                      LikeCase{"een%", "Queen", false}, LikeCase{"Queen", "queen", true},
                      LikeCase{"Quee", "Queen", false}, LikeCase{"%%", "", true}, LikeCase{"%%", "x", true},
                      LikeCase{"", "", true}, LikeCase{"", "x", false}, LikeCase{"q_een", "Queen", true},
                      LikeCase{"q_en", "Queen", false}, LikeCase{"%e_n%", "Queen", true},
                      LikeCase{"_", "é", true}, LikeCase{"__", "é", false},
                      LikeCase{"%a%b%c%", "xaxbxcx", true}, LikeCase{"%a%b%c%", "xcxbxax", false},
                      LikeCase{"%abc", "abcabc", true}, LikeCase{"a%a", "a", false},
                      LikeCase{"a%a", "aa", true},
                      // Letter case beyond ASCII.
                      LikeCase{"%bjÖrk%", "BJÖRK", true}, LikeCase{"%åse%", "ÅSE Kleveland", true},
                      LikeCase{"%ΣΟΦ%", "σοφία", true}, LikeCase{"%ß%", "Straße", true},
                      LikeCase{"%e%", "é", false}, LikeCase{"%kelvin%", "\u212Aelvin", true},
                      LikeCase{"%s%", "\u017F", true}, LikeCase{"%ÉTÉ%", "l'été", true},
                      // The search's marker matches only itself.
                      LikeCase{"%¤%", "Queen", false}, LikeCase{"%¤%", "a¤b", true},
                      LikeCase{"%.mp3%", "/music/a.MP3", true}, LikeCase{"%.mp3%", "/music/amp3", false},
                      LikeCase{"%O'Connor%", "Sinead O'Connor", true}));

TEST(LikePatternFind, StarIsTheFindCriterionsWildcardAndUnderscoreIsPlain) {
    const LikePattern pattern(QByteArrayView("*a_b*"), "*%", 0);
    EXPECT_TRUE(pattern.matches(QByteArrayView("xxA_Bxx")));
    EXPECT_FALSE(pattern.matches(QByteArrayView("xxAcBxx")));
}

TEST(LikePatternFold, KeepsInvalidBytes) {
    std::string folded;
    LikePattern::fold("A\xff\xc3", 3, folded);
    EXPECT_EQ(folded, std::string("a\xff\xc3"));
}

} // namespace
