#include "Markdown/MarkdownLines.h"

#include <gtest/gtest.h>

using namespace cindral;
using Line = MarkdownLines::Line;

TEST(MarkdownLines, RecordsKeepEveryTerminatorAndReassembleByteForByte)
{
    struct Case { QString text; QList<Line> lines; };
    const Case cases[] = {
        {QString(), {{QString(), QString()}}},
        {QStringLiteral("a\r\nb"), {{QStringLiteral("a"), QStringLiteral("\r\n")}, {QStringLiteral("b"), QString()}}},
        {QStringLiteral("a\n"), {{QStringLiteral("a"), QStringLiteral("\n")}, {QString(), QString()}}},
        {QStringLiteral("a\r\rb\u2028c\u000B"),
         {{QStringLiteral("a"), QStringLiteral("\r")}, {QString(), QStringLiteral("\r")},
          {QStringLiteral("b"), QStringLiteral("\u2028")}, {QStringLiteral("c"), QStringLiteral("\u000B")},
          {QString(), QString()}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MarkdownLines::keepingTerminators(c.text), c.lines) << c.text.toStdString();
        EXPECT_EQ(MarkdownLines::reassemble(MarkdownLines::keepingTerminators(c.text)), c.text);
    }
    EXPECT_EQ(MarkdownLines::split(QStringLiteral("\n\n")), QStringList({QString(), QString(), QString()}));
    EXPECT_EQ(MarkdownLines::reassemble({}), QString());
}

TEST(MarkdownLines, DominantEndingAndConversion)
{
    EXPECT_EQ(MarkdownLines::dominantEnding(QStringLiteral("a\r\nb\nc")), QStringLiteral("\r\n"));
    EXPECT_EQ(MarkdownLines::dominantEnding(QStringLiteral("a\rb\rc\nd\n")), QStringLiteral("\n"));
    EXPECT_EQ(MarkdownLines::dominantEnding(QStringLiteral("a\rb\rc\n")), QStringLiteral("\r"));
    EXPECT_EQ(MarkdownLines::dominantEnding(QStringLiteral("abc")), QStringLiteral("\n"));
    EXPECT_EQ(MarkdownLines::convertingLineEndings(QStringLiteral("a\rb\r\nc\u2028d"), QStringLiteral("\n")),
              QStringLiteral("a\nb\nc\nd"));
}
