#include "Platform/UnicodeText.h"

#include <gtest/gtest.h>

using namespace cindral;

TEST(UnicodeText, TrimsSpaceSeparatorsButNotNewlinesUnlessAsked)
{
    const QString text = QStringLiteral("\u00A0\t a b\u3000\n");
    EXPECT_EQ(UnicodeText::trimmedWhitespace(text), QStringLiteral("a b\u3000\n"));
    EXPECT_EQ(UnicodeText::trimmedWhitespaceAndNewlines(text), QStringLiteral("a b"));
    EXPECT_EQ(UnicodeText::trimmedWhitespace(QStringLiteral(" \t ")), QString());
}

TEST(UnicodeText, CountsGraphemeClusters)
{
    struct Case { QString text; qsizetype count; };
    const Case cases[] = {
        {QString(), 0},
        {QStringLiteral("abc"), 3},
        {QStringLiteral("a\r\nb"), 3},
        {QStringLiteral("e\u0301"), 1},
        {QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467"), 1},
        {QStringLiteral("\U0001F1E9\U0001F1EA!"), 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UnicodeText::graphemeCount(c.text), c.count) << c.text.toStdString();
    EXPECT_EQ(UnicodeText::prefixGraphemes(QStringLiteral("e\u0301xy"), 2), QStringLiteral("e\u0301x"));
}

TEST(UnicodeText, ComparesUnderCanonicalEquivalence)
{
    EXPECT_TRUE(UnicodeText::canonicallyEqual(QStringLiteral("\u00E9"), QStringLiteral("e\u0301")));
    EXPECT_FALSE(UnicodeText::canonicallyEqual(QStringLiteral("e"), QStringLiteral("\u00E9")));
    EXPECT_EQ(UnicodeText::lowercased(QStringLiteral("ÀB\u0130")), QStringLiteral("àbi\u0307"));
}
