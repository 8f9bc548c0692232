#include "Platform/IcuRegex.h"

#include <gtest/gtest.h>

using cindral::IcuRegex;

TEST(IcuRegex, ReportsGroupRangesInUtf16Units)
{
    const auto re = IcuRegex::compile(QStringLiteral("(\\w+)(x)?"));
    ASSERT_TRUE(re);
    // An emoji is two UTF-16 units: offsets after it must count both.
    const QString text = QStringLiteral("\U0001F600 héllo");
    const auto match = re->firstMatch(text);
    ASSERT_TRUE(match);
    EXPECT_EQ(match->location(1), 3);
    EXPECT_EQ(match->captured(text, 1), QStringLiteral("héllo"));
    EXPECT_FALSE(match->hasGroup(2));
}

TEST(IcuRegex, ReplacesWithTemplatesAndRejectsBadPatterns)
{
    const auto re = IcuRegex::compile(QStringLiteral("\\[\\[([^\\]|]+)\\|([^\\]]+)\\]\\]"));
    ASSERT_TRUE(re);
    EXPECT_EQ(re->replaceAll(QStringLiteral("see [[a|b]] and [[c|d]]"), QStringLiteral("$2")),
              QStringLiteral("see b and d"));
    EXPECT_EQ(IcuRegex::compile(QStringLiteral("(unclosed")), nullptr);
    const auto literal = IcuRegex::compile(IcuRegex::escapedPattern(QStringLiteral("a.b\\E(c")));
    ASSERT_TRUE(literal);
    EXPECT_TRUE(literal->matchesEntirely(QStringLiteral("a.b\\E(c")));
    EXPECT_FALSE(literal->contains(QStringLiteral("axb\\E(c")));
    EXPECT_EQ(re->replaceAll(QStringLiteral("[[x|y]]"), IcuRegex::escapedTemplate(QStringLiteral("$1\\"))),
              QStringLiteral("$1\\"));
}

TEST(IcuRegex, LookbehindAndAllMatches)
{
    const auto re = IcuRegex::compile(QStringLiteral("(?<![\\w*])\\*(?=\\S)([^*]+?)(?<=\\S)\\*(?![\\w*])"));
    ASSERT_TRUE(re);
    const auto matches = re->allMatches(QStringLiteral("*a* b*c* *d*"));
    ASSERT_EQ(matches.size(), 2);
    EXPECT_EQ(matches[0].location(), 0);
    EXPECT_EQ(matches[1].location(), 9);
}
