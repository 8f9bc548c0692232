#include "Platform/IcuRegex.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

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

// Matchers are kept between searches; a search must see nothing of the one
// before it (its text, position or groups). A pattern compiled afresh for
// every search is the reference.
TEST(IcuRegex, ReusedMatchersSearchLikeFreshOnes)
{
    const QString source = QStringLiteral("(?<!!)\\[([^\\]]*)\\]\\(([^)]*)\\)|(\\d+)");
    const auto shared = IcuRegex::compile(source);
    ASSERT_TRUE(shared);
    const QStringList texts = {
        QStringLiteral("a [b](c) 12 ![x](y) [](z) 345"), QString(), QStringLiteral("7"),
        QStringLiteral("[long link text](https://example.com/path) and more 🙂 [日本](語) 99"),
        QStringLiteral("no match here"), QStringLiteral("[a](b)").repeated(50),
    };
    auto check = [&] {
        for (const QString& text : texts) {
            const auto fresh = IcuRegex::compile(source);
            QList<QList<cindral::RegexMatch::Range>> expected, actual;
            for (const cindral::RegexMatch& m : fresh->allMatches(text))
                expected.append(m.groups);
            for (const cindral::RegexMatch& m : shared->allMatches(text))
                actual.append(m.groups);
            if (actual != expected)
                return false;
            for (qsizetype from : {qsizetype(0), qsizetype(3), text.size()}) {
                const auto a = shared->firstMatch(text, from), b = fresh->firstMatch(text, from);
                if (a.has_value() != b.has_value() || (a && a->groups != b->groups))
                    return false;
            }
            if (shared->contains(text) != fresh->contains(text) || shared->matchesEntirely(text) != fresh->matchesEntirely(text)
                || shared->replaceAll(text, QStringLiteral("<$1|$3>")) != fresh->replaceAll(text, QStringLiteral("<$1|$3>"))
                || shared->replaceFirst(text, QStringLiteral("#")) != fresh->replaceFirst(text, QStringLiteral("#")))
                return false;
        }
        return true;
    };
    EXPECT_TRUE(check());
    EXPECT_TRUE(check());
    std::vector<std::thread> threads;
    std::vector<char> agreed(6, 0);
    for (std::size_t t = 0; t < agreed.size(); ++t)
        threads.emplace_back([&, t] { agreed[t] = check() && check(); });
    for (std::thread& thread : threads)
        thread.join();
    for (char ok : agreed)
        EXPECT_TRUE(ok);
}
