#include "Foundation/MarkdownAttributedText.h"

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using namespace cindral;
namespace MAT = cindral::MarkdownAttributedText;
using Line = MAT::Line;

namespace {

AttributedRun run(const char* text, int intent = InlineNone, std::optional<QUrl> link = std::nullopt,
                  std::optional<PresentationIntent> block = std::nullopt)
{
    return AttributedRun{QString::fromUtf8(text), intent, link, block};
}

} // namespace

TEST(MarkdownAttributedTextTest, ClassifiesLines)
{
    const QList<Line> lines = MAT::classifiedLines(
        "---\ntitle: x\n---\n## Title ##\n#hashtag\n  - [x] buy **milk**\n> 1. quoted\n~~~~\n~~~\ncode\n~~~~~\n* * *\n___\n--\n");
    const QList<Line> expected = {
        Line::content("", 2, "Title"),
        Line::content("", std::nullopt, "#hashtag"),
        Line::content("  - [x] ", std::nullopt, "buy **milk**"),
        Line::content("> 1. ", std::nullopt, "quoted"),
        Line::fence("~~~~"),
        Line::fence("~~~"),
        Line::fence("code"),
        Line::fence("~~~~~"),
        Line::literal("* * *"),
        Line::literal("___"),
        Line::content("", std::nullopt, "--"),
        Line::content("", std::nullopt, ""),
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(MAT::classifiedLines("#\n###### six #\n####### seven"),
              (QList<Line>{Line::content("", 1, ""), Line::content("", 6, "six"),
                           Line::content("", std::nullopt, "####### seven")}));
}

TEST(MarkdownAttributedTextTest, BuildsRunsWithInlineStylesAndHeadingIntents)
{
    const AttributedText text = MAT::attributedString("---\na: 1\n---\n## Title ##\n  - [x] buy **milk**\n~~x~~ `c` [l](https://e.com/p) *e*");
    const AttributedText expected{{
        run("Title", InlineNone, std::nullopt, PresentationIntent::header(2, 1)),
        run("\n  - [x] buy "),
        run("milk", InlineStronglyEmphasized),
        run("\n"),
        run("x", InlineStrikethrough),
        run(" "),
        run("c", InlineCode),
        run(" "),
        run("l", InlineNone, QUrl("https://e.com/p")),
        run(" "),
        run("e", InlineEmphasized),
    }};
    EXPECT_EQ(text, expected);
}

TEST(MarkdownAttributedTextTest, BodiesStayInlineAndKeepTheirBlanks)
{
    struct Case { const char* markdown; const char* text; };
    const Case cases[] = {
        {"> 1) not a list", "> 1) not a list"},
        {"- <div>html</div>", "- <div>html</div>"},
        {"text  ", "text  "},
        {"    indented code", "    indented code"},
        {"[ref]: https://e", "[ref]: https://e"},
        {"```\n**raw**\n```", "```\n**raw**\n```"},
        {"a\r\nb", "a\nb"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MAT::attributedString(QString::fromUtf8(c.markdown)).string(), QString::fromUtf8(c.text)) << c.markdown;
    const AttributedText fenced = MAT::attributedString("```\n**raw**\n```");
    ASSERT_EQ(fenced.runs.size(), 1);
    EXPECT_EQ(fenced.runs[0].inlineIntent, InlineNone);
}

TEST(MarkdownAttributedTextTest, WritesStylesOnlyWhereTheyChange)
{
    struct Case { AttributedText text; const char* markdown; };
    const Case cases[] = {
        {{{run("a", InlineStronglyEmphasized), run("b", InlineStronglyEmphasized | InlineEmphasized)}}, "**a_b_**"},
        {{{run("x", InlineNone, QUrl("https://e.com")), run("y", InlineStronglyEmphasized, QUrl("https://e.com"))}},
         "[x**y**](https://e.com)"},
        {{{run("T", InlineNone, std::nullopt, PresentationIntent::header(3, 1)), run("\nbody")}}, "### T\nbody"},
        {{{run("x ", InlineCode), run("H", InlineNone, std::nullopt, PresentationIntent::header(1, 2))}}, "`x `H"},
        {{{run("a", InlineEmphasized), run("\n"), run("H", InlineEmphasized, std::nullopt, PresentationIntent::header(2, 3))}},
         "_a_\n## _H_"},
        {{{run("2*3 and snake_case")}}, "2*3 and snake_case"},
        {{{run("gone", InlineStrikethrough | InlineCode)}}, "~~`gone`~~"},
        {{{run(""), run("plain")}}, "plain"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MAT::markdown(c.text), QString::fromUtf8(c.markdown)) << c.markdown;
}

TEST(MarkdownAttributedTextTest, RoundTripsSimpleNotes)
{
    const QString note = QStringLiteral("# Plan\n- **bold** and _em_ with `code`\n[link](https://e.com/x)");
    EXPECT_EQ(MAT::markdown(MAT::attributedString(note)), note);
}

TEST(MarkdownAttributedTextTest, ReducesToPlainText)
{
    struct Case { const char* markdown; const char* text; };
    const Case cases[] = {
        {"---\ntitle: x\n---\n## Title ##\n  - [x] buy **milk**", "Title\n  buy milk"},
        {"intro\n```js\nlet a = 1;\n```\nend", "intro\nlet a = 1;\nend"},
        {"a\n* * *\nb", "a\n\nb"},
        {"\n\n> quoted [[Note|alias]]\n\n", "quoted alias"},
        {"  \tindented", "  \tindented"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MAT::plainText(QString::fromUtf8(c.markdown)), QString::fromUtf8(c.text)) << c.markdown;
}
