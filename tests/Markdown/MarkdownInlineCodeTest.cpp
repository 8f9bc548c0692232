#include "Markdown/MarkdownInlineCode.h"

#include <gtest/gtest.h>

using namespace cindral;

namespace {
QList<TextRange> R(std::initializer_list<TextRange> r) { return QList<TextRange>(r); }
}

TEST(MarkdownInlineCode, ParagraphSpansPairRunsOfEqualLength)
{
    struct Case { QString text; QList<TextRange> spans; };
    const Case cases[] = {
        {QStringLiteral("``a`b``"), R({{0, 7}})},
        // The escaped opening run is literal; the last run has no partner.
        {QStringLiteral("\\`x` y `z`"), R({{3, 5}})},
        {QStringLiteral("a ``b` c"), R({})},
        {QStringLiteral("``x`` then `y`"), R({{0, 5}, {11, 3}})},
        // Two backslashes escape each other, so the run can open.
        {QStringLiteral("\\\\`x`"), R({{2, 3}})},
        // A backslash inside a span does not escape the closing run.
        {QStringLiteral("`a\\`"), R({{0, 4}})},
        {QStringLiteral("`é` and `🙂`"), R({{0, 3}, {8, 4}})},
        // A backtick carrying a combining mark is a different character.
        {QStringLiteral("`a`\u0301 b`"), R({{0, 7}})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MarkdownInlineCode::ranges(c.text), c.spans) << c.text.toStdString();
}

TEST(MarkdownInlineCode, NoteSpansSkipCodeBlocksAndStopAtBlankLines)
{
    struct Case { QString text; QList<TextRange> spans; };
    const Case cases[] = {
        {QStringLiteral("one `a\nb` two"), R({{4, 5}})},
        {QStringLiteral("one `a\n\nb` two"), R({})},
        {QStringLiteral("```\n`x`\n```\nthen `y`"), R({{17, 3}})},
        // A closing run followed by text does not close the fence.
        {QStringLiteral("~~~~\n~~~~ x\n`y`\n~~~~\n`z`"), R({{21, 3}})},
        {QStringLiteral("```\n`never` closed"), R({})},
        {QStringLiteral("    `indented`\n\t`tab`\n`real`"), R({{22, 6}})},
        {QStringLiteral("a\r\n`b`"), R({{3, 3}})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MarkdownInlineCode::paragraphRanges(c.text), c.spans) << c.text.toStdString();
}

TEST(MarkdownInlineCode, ManyUnpairedRunsStayLinear)
{
    // Runs of every length from 1 to 2000, none paired: a forward search per
    // run would be quadratic; the answer is simply no span.
    QString text;
    for (int n = 1; n <= 2000; ++n)
        text += QString(n, QLatin1Char('`')) + QLatin1Char('x');
    EXPECT_TRUE(MarkdownInlineCode::ranges(text).isEmpty());
}
