#include "Markdown/MarkdownTableOfContents.h"

#include <gtest/gtest.h>

using namespace cindral;

namespace {
QList<TextRange> R(std::initializer_list<TextRange> r) { return QList<TextRange>(r); }
}

TEST(MarkdownTableOfContents, FindsMarkerLines)
{
    struct Case { const char* name; QString text; QList<TextRange> ranges; };
    const Case cases[] = {
        {"exact", QStringLiteral("[[_TOC_]]"), R({{0, 9}})},
        {"crlf second line", QStringLiteral("abc\r\n[[_TOC_]]\r\n"), R({{5, 9}})},
        {"indent and trailing", QStringLiteral("x\n   [[_TOC_]]  \n"), R({{2, 14}})},
        {"four spaces", QStringLiteral("x\n\n    [[_TOC_]]"), R({})},
        {"tab", QStringLiteral("\t[[_TOC_]]"), R({})},
        {"other text", QStringLiteral("[[_TOC_]] x\n[[_TOC_]][[_TOC_]]"), R({})},
        {"fence", QStringLiteral("```\n[[_TOC_]]\n```\n[[_TOC_]]"), R({{18, 9}})},
        {"fence closed by longer run only", QStringLiteral("~~~~\n~~~\n~~~~ x\n[[_TOC_]]\n~~~~~\n[[_TOC_]]"), R({{32, 9}})},
        {"frontmatter", QStringLiteral("---\n[[_TOC_]]\n...\n[[_TOC_]]"), R({{18, 9}})},
        {"unclosed frontmatter", QStringLiteral("---\na: b\n[[_TOC_]]"), R({})},
        {"comment", QStringLiteral("<!-- a\n[[_TOC_]]\n-->\n[[_TOC_]]"), R({{21, 9}})},
        {"one-line comment", QStringLiteral("<!-- a -->\n[[_TOC_]]"), R({{11, 9}})},
        {"list continuation", QStringLiteral("- item\n  [[_TOC_]]"), R({})},
        {"leaves list", QStringLiteral("- item\n[[_TOC_]]"), R({{7, 9}})},
        {"blank keeps list", QStringLiteral("1. item\n\n   [[_TOC_]]\n\n[[_TOC_]]"), R({{23, 9}})},
        {"utf16 offsets", QStringLiteral("🙂é\n[[_TOC_]]"), R({{4, 9}})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MarkdownTableOfContents::ranges(c.text), c.ranges) << c.name;
    EXPECT_EQ(MarkdownTableOfContents::marker, QLatin1String("[[_TOC_]]"));
}
