#include "Platform/UnicodeText.h"

#include <gtest/gtest.h>

#include <thread>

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

// ASCII text takes a shortcut past ICU; both paths must map like the root locale.
TEST(UnicodeText, CaseMappingMatchesTheRootLocaleOnBothPaths)
{
    const struct {
        QString text, lower, upper;
    } cases[] = {
        {QStringLiteral("Hello, World 42 [@`{~]"), QStringLiteral("hello, world 42 [@`{~]"),
         QStringLiteral("HELLO, WORLD 42 [@`{~]")},
        {QString(), QString(), QString()},
        {QStringLiteral("Straße K"), QStringLiteral("straße k"), QStringLiteral("STRASSE K")},
        {QStringLiteral("TODO İ"), QStringLiteral("todo i̇"), QStringLiteral("TODO İ")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UnicodeText::lowercased(c.text), c.lower) << c.text.toStdString();
        EXPECT_EQ(UnicodeText::uppercased(c.text), c.upper) << c.text.toStdString();
    }
}

// The segmenter is kept per thread; each text is segmented on its own.
TEST(UnicodeText, GraphemeBoundariesDoNotDependOnEarlierTexts)
{
    const QStringList texts = {
        QStringLiteral("👩\u200D💻 team"), QStringLiteral("e\u0301\r\n"), QStringLiteral("🇫🇷🇩🇪x"), QString(),
        QStringLiteral("日本語のテキスト"), QStringLiteral("\u1100\u1161\u11A8 한"), QStringLiteral("a"),
    };
    const QList<QList<qsizetype>> expected = {
        {0, 5, 6, 7, 8, 9, 10}, {0, 2, 4}, {0, 4, 8, 9}, {0}, {0, 1, 2, 3, 4, 5, 6, 7, 8}, {0, 3, 4, 5}, {0, 1},
    };
    auto check = [&] {
        bool same = true;
        for (int round = 0; round < 2; ++round) {
            for (qsizetype i = 0; i < texts.size(); ++i)
                same = same && UnicodeText::graphemeBoundaries(texts[i]) == expected[i];
        }
        return same;
    };
    EXPECT_TRUE(check());
    bool onOtherThread = false;
    std::thread([&] { onOtherThread = check(); }).join();
    EXPECT_TRUE(onOtherThread);
}
