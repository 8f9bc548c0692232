#include "Markdown/CMarkDocument.h"
#include "Markdown/MarkdownLiteralRanges.h"
#include "Markdown/MarkdownUTF8SourceMap.h"

#include <gtest/gtest.h>

#include <atomic>

using namespace cindral;

namespace {

QList<TextRange> R(std::initializer_list<TextRange> r) { return QList<TextRange>(r); }

// The UTF-16 literal ranges of a text, as the rewriters see them.
QList<TextRange> literals(const QString& text, std::function<bool()> shouldCancel = {})
{
    const MarkdownUTF8SourceMap map(text);
    const CMarkDocument document = CMarkDocument::parse(map.source());
    MarkdownWritingStatistics::LiteralRanges visitor{map, std::move(shouldCancel), {}};
    visitor.visit(document.root());
    return map.utf16Ranges(visitor.ranges);
}

QStringList literalTexts(const QString& text)
{
    QStringList pieces;
    for (const TextRange& range : literals(text))
        pieces.append(text.mid(range.location, range.length));
    return pieces;
}

} // namespace

TEST(MarkdownUTF8SourceMap, LineStartsAndOffsets)
{
    const MarkdownUTF8SourceMap mixed(QStringLiteral("a\r\nb\rc\nd"));
    EXPECT_EQ(mixed.starts(), QList<qsizetype>({0, 3, 5, 7}));
    EXPECT_EQ(mixed.bytes(), 8);
    EXPECT_TRUE(mixed.ascii());

    const MarkdownUTF8SourceMap trailing(QStringLiteral("a\n"));
    EXPECT_EQ(trailing.starts(), QList<qsizetype>({0, 2}));
    EXPECT_EQ(trailing.bytes(), 2);

    const MarkdownUTF8SourceMap empty{QString()};
    EXPECT_EQ(empty.starts(), QList<qsizetype>({0}));
    EXPECT_EQ(empty.bytes(), 0);
    EXPECT_TRUE(empty.ascii());

    struct Case { int line; int column; qsizetype offset; };
    const Case cases[] = {
        {0, 1, 8}, {-3, 1, 8}, {5, 1, 8}, {1, 1, 0}, {2, 2, 4}, {2, 0, 3}, {2, 4, 6}, {4, 50, 8},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mixed.byteOffset(c.line, c.column), c.offset) << c.line << ":" << c.column;
    EXPECT_FALSE(MarkdownUTF8SourceMap(QStringLiteral("é")).ascii());
}

TEST(MarkdownUTF8SourceMap, ByteRangesBecomeSortedMergedUtf16Ranges)
{
    const MarkdownUTF8SourceMap ascii(QStringLiteral("0123456789abc"));
    EXPECT_EQ(ascii.utf16Ranges(R({{2, 3}, {0, 2}, {10, 0}})), R({{0, 5}}));
    EXPECT_EQ(ascii.utf16Ranges(R({{5, 2}, {1, 1}, {6, 4}})), R({{1, 1}, {5, 5}}));

    // é is 2 bytes and 1 unit, 🙂 is 4 bytes and 2 units.
    const MarkdownUTF8SourceMap wide(QStringLiteral("é🙂ab"));
    EXPECT_EQ(wide.utf16Ranges(R({{6, 2}, {0, 2}})), R({{0, 1}, {3, 2}}));
    EXPECT_EQ(wide.utf16Ranges(R({{2, 4}})), R({{1, 2}}));
    // A range ending past the text is dropped.
    EXPECT_EQ(wide.utf16Ranges(R({{6, 9}, {0, 2}})), R({{0, 1}}));
}

TEST(MarkdownLiteralRanges, CodeHtmlImagesAutolinksAndDestinations)
{
    EXPECT_EQ(literals(QStringLiteral("é`x`")), R({{1, 3}}));
    EXPECT_EQ(literals(QStringLiteral("🙂é`x`")), R({{3, 3}}));

    struct Case { const char* name; QString text; QStringList pieces; };
    const Case cases[] = {
        {"link destination and title", QStringLiteral("see [text](http://x.org \"T\") end"),
         {QStringLiteral("](http://x.org \"T\")")}},
        {"empty link text", QStringLiteral("a [](dest) b"), {QStringLiteral("[](dest)")}},
        {"image with alt text", QStringLiteral("a ![alt *b*](i.png) c"), {QStringLiteral("![alt *b*](i.png)")}},
        {"angle autolink", QStringLiteral("a <https://x.org> b"), {QStringLiteral("<https://x.org>")}},
        {"inline html", QStringLiteral("a <span>b</span> c"), {QStringLiteral("<span>"), QStringLiteral("</span>")}},
        {"fenced code", QStringLiteral("a\n\n```\n[[x]]\n```\nb"), {QStringLiteral("```\n[[x]]\n```")}},
        {"html block", QStringLiteral("<div>\n$x$\n</div>\n\nb"), {QStringLiteral("<div>\n$x$\n</div>")}},
        {"bare address completed with a scheme", QStringLiteral("go www.x.com now"), {}},
        {"plain text", QStringLiteral("just *words* [[here]]"), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(literalTexts(c.text), c.pieces) << c.name;
}

TEST(MarkdownLiteralRanges, CancelledWalkCollectsNothing)
{
    EXPECT_TRUE(literals(QStringLiteral("`a` <b> ![c](d)"), [] { return true; }).isEmpty());
    std::atomic<int> asked = 0;
    literals(QStringLiteral("`a` <b>"), [&] { ++asked; return false; });
    EXPECT_GT(asked.load(), 3);
}
