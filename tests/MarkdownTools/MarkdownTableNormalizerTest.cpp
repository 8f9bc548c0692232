#include "MarkdownTools/MarkdownTableNormalizer.h"

#include "QStringPrinter.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace cindral;

namespace {

QString lf(std::initializer_list<const char*> lines)
{
    QStringList out;
    for (const char* line : lines)
        out.append(QString::fromUtf8(line));
    return out.join(QLatin1Char('\n'));
}

} // namespace

TEST(MarkdownTableNormalizer, RewritesTables)
{
    struct Case { QString input; QString expected; };
    const Case cases[] = {
        {lf({"| Item | Qty | Price |", "| --- | ---: | :---: |", "| Widget | 3 | $4.00 |", "| Gadget | 12 | $1.25 |"}),
         lf({"| Item   | Qty | Price |", "| ------ | --: | :---: |", "| Widget | 3   | $4.00 |", "| Gadget | 12  | $1.25 |"})},
        // Short rows are filled, long rows widen the table.
        {lf({"a | b", ":-- | --", "| 1", "1 | 2 | 3"}),
         lf({"| a   | b   |     |", "| :-- | --- | --- |", "| 1   |     |     |", "| 1   | 2   | 3   |"})},
        {lf({"a \\| b | c", "--- | ---"}), lf({"| a \\| b | c   |", "| ------ | --- |"})},
        {lf({"| `x|y` | z |", "|---|---|---|", "| 1 | 2 | 3 |"}),
         lf({"| `x  | y`  | z   |", "| --- | --- | --- |", "| 1   | 2   | 3   |"})},
        // The table ends at a blank line, a quote, a fence or a line without a pipe.
        {lf({"a|b", "-|-", "1|2", "", "3|4"}), lf({"| a   | b   |", "| --- | --- |", "| 1   | 2   |", "", "3|4"})},
        {lf({"a|b", "-|-", "> 1|2"}), lf({"| a   | b   |", "| --- | --- |", "> 1|2"})},
        {lf({"a|b", "-|-", "text"}), lf({"| a   | b   |", "| --- | --- |", "text"})},
        {lf({"| 名前 | b |", "|:-:|-|", "| é | x |"}), lf({"| 名前  | b   |", "| :-: | --- |", "| é   | x   |"})},
        {lf({"|a|||", "|-|-|-|"}), lf({"| a   |     |     |", "| --- | --- | --- |"})},
    };
    for (const Case& c : cases) {
        const QString once = MarkdownTableNormalizer::normalize(c.input);
        EXPECT_EQ(once, c.expected) << c.input.toStdString();
        EXPECT_EQ(MarkdownTableNormalizer::normalize(once), once) << "not idempotent: " << c.input.toStdString();
        EXPECT_TRUE(MarkdownTableNormalizer::containsTable(c.input));
    }
}

TEST(MarkdownTableNormalizer, KeepsEachLineEnd)
{
    EXPECT_EQ(MarkdownTableNormalizer::normalize(QStringLiteral("x\r\na|b\r\n-|-\n1|2")),
              QStringLiteral("x\r\n| a   | b   |\r\n| --- | --- |\n| 1   | 2   |"));
    EXPECT_EQ(MarkdownTableNormalizer::normalize(QStringLiteral("a|b\u2028-|-\r\n")),
              QStringLiteral("| a   | b   |\u2028| --- | --- |\r\n"));
}

TEST(MarkdownTableNormalizer, LeavesNonTablesAndLiteralBlocksAlone)
{
    const QString unchanged[] = {
        QString(),
        lf({"a | b", "no alignment row"}),
        lf({"a | b", "---"}),                          // a setext underline, not a one-cell alignment row
        lf({"> a | b", "> --- | ---"}),
        lf({"| a | b |"}),
        lf({"```", "a|b", "-|-", "```"}),
        lf({"  ~~~ md", "a|b", "-|-", "~~~"}),
        lf({"````", "a|b", "```", "-|-"}),             // a shorter run still closes, and what follows is no table
        lf({"Text", "", "    a|b", "    -|-", "    1|2"}), // indented code
        lf({"\ta|b", "\t-|-"}),
        lf({"---", "title: a|b", "x: -|-", "---", "Body"}),
        lf({"<div>", "a|b", "-|-", "</div>"}),
        lf({"<table>", "a|b", "-|-"}),
        lf({"<!-- draft", "", "a|b", "-|-", "-->"}),
        lf({"<pre>", "a|b", "", "-|-", "</pre>"}),
        lf({"", "<custom-note>", "a|b", "-|-"}),
        lf({"- item", "", "      a|b", "      -|-"}), // indented code inside a list item
        lf({"Para", "    a|b", "    -|-"}),           // a delimiter row indented like code continues the paragraph
        lf({"a|b", "    -|-"}),
        lf({"a|b", "- | -"}),                          // a list item, not a delimiter row
        lf({"# a | b", "--- | ---"}),                  // a heading, not a header row
        lf({"- a | b", "--- | ---"}),                  // the delimiter row has left the list item
        lf({"- item", "  a|b", "-|-"}),
        lf({"* * *", "    a|b", "    -|-"}),            // indented code may follow a thematic break
        lf({"# Title", "    a|b", "    -|-"}),
        lf({"> quoted", "a|b", "-|-"}),                // lazy lines of the quote's paragraph
        lf({"- item", "a|b", "  -|-", "  c|d"}),       // a lazily continued header is passed over
    };
    for (const QString& text : unchanged) {
        EXPECT_EQ(MarkdownTableNormalizer::normalize(text), text) << text.toStdString();
        EXPECT_FALSE(MarkdownTableNormalizer::containsTable(text)) << text.toStdString();
    }
}

TEST(MarkdownTableNormalizer, TablesAfterLiteralBlocksAreStillTidied)
{
    struct Case { QString input; QString expected; };
    const Case cases[] = {
        {lf({"```", "x", "```", "a|b", "-|-"}), lf({"```", "x", "```", "| a   | b   |", "| --- | --- |"})},
        {lf({"---", "k: v", "---", "a|b", "-|-"}), lf({"---", "k: v", "---", "| a   | b   |", "| --- | --- |"})},
        {lf({" --- ", "a|b", "-|-", "...", "c|d", "-|-"}), lf({" --- ", "a|b", "-|-", "...", "| c   | d   |", "| --- | --- |"})},
        // Without a closing line the first line is a thematic break, not frontmatter.
        {lf({"---", "a|b", "-|-"}), lf({"---", "| a   | b   |", "| --- | --- |"})},
        {lf({"<div>", "x", "</div>", "", "a|b", "-|-"}), lf({"<div>", "x", "</div>", "", "| a   | b   |", "| --- | --- |"})},
        {lf({"<!-- note -->", "a|b", "-|-"}), lf({"<!-- note -->", "| a   | b   |", "| --- | --- |"})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MarkdownTableNormalizer::normalize(c.input), c.expected) << c.input.toStdString();
}

TEST(MarkdownTableNormalizer, BlocksThatInterruptATableAreNotRows)
{
    const QString header = lf({"| a   | b   |", "| --- | --- |"}) + QLatin1Char('\n');
    const char* interrupting[] = {"- x | y", "* x | y", "1. x | y", "2) x|y", "  - x | y", "# h | z", "###### h|z",
                                  "    code | x", "```x | y", "<div> | x", "<!-- x | y"};
    for (const char* line : interrupting) {
        const QString input = QStringLiteral("a|b\n-|-\n") + QString::fromUtf8(line);
        EXPECT_EQ(MarkdownTableNormalizer::normalize(input), header + QString::fromUtf8(line)) << line;
    }
    const char* rows[] = {"-x | y", "#x | y", "1.x | y", "####### x | y", "<span> | x"};
    for (const char* line : rows) {
        const QString input = QStringLiteral("a|b\n-|-\n") + QString::fromUtf8(line);
        EXPECT_EQ(MarkdownTableNormalizer::normalize(input).count(QLatin1Char('\n')), 2) << line;
        EXPECT_TRUE(MarkdownTableNormalizer::normalize(input).endsWith(QLatin1String(" |"))) << line;
    }
    // Inside a list item, rows are measured from the item's content column,
    // and a row that leaves the item ends the table.
    EXPECT_EQ(MarkdownTableNormalizer::normalize(lf({"- item", "  a|b", "  -|-", "  c|d", "e|f"})),
              lf({"- item", "  | a   | b   |", "  | --- | --- |", "  | c   | d   |", "e|f"}));
}

TEST(MarkdownTableNormalizer, KeepsTheIndentationOfTablesInLists)
{
    const QString input = lf({"- Item", "", "    | a | b |", "    |---|:-|", "    | 1 | 2 |", "  - Nested", "    a|b", "    -|-", "", "1. x", "   a|b", "   -|-"});
    const QString expected = lf({"- Item", "", "    | a   | b   |", "    | --- | :-- |", "    | 1   | 2   |", "  - Nested",
                                 "    | a   | b   |", "    | --- | --- |", "", "1. x", "   | a   | b   |", "   | --- | --- |"});
    EXPECT_EQ(MarkdownTableNormalizer::normalize(input), expected);
    EXPECT_TRUE(MarkdownTableNormalizer::containsTable(input));

    // A header on the list item's own line keeps its marker.
    EXPECT_EQ(MarkdownTableNormalizer::normalize(lf({"- a | b", "  --- | ---", "  1 | 2", "12. x|y", "    -|:-"})),
              lf({"- | a   | b   |", "  | --- | --- |", "  | 1   | 2   |", "12. | x   | y   |", "    | --- | :-- |"}));
}
