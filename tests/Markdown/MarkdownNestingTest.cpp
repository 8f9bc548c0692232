#include "Markdown/CMarkDocument.h"
#include "Markdown/MarkdownNesting.h"

#include <QList>

#include <gtest/gtest.h>

#include <pthread.h>

#include <stdexcept>
#include <thread>

using namespace cindral;
namespace Nesting = cindral::MarkdownNesting;

namespace {

std::size_t currentStackSize()
{
    pthread_attr_t attributes;
    pthread_getattr_np(pthread_self(), &attributes);
    std::size_t size = 0;
    pthread_attr_getstacksize(&attributes, &size);
    pthread_attr_destroy(&attributes);
    return size;
}

// Parses and walks the text the way analyses do, counting nodes and the
// deepest nesting seen.
struct ParseSummary {
    qsizetype nodes = 0;
    qsizetype depth = 0;
};

ParseSummary parseAndWalk(const QString& text)
{
    return Nesting::withParseStack(text, [](const QString& guarded) {
        const CMarkDocument document = CMarkDocument::parse(guarded);
        ParseSummary summary;
        qsizetype depth = 0;
        CMarkDocument::walk(
            document.root(),
            [&](CMarkNode) {
                ++summary.nodes;
                summary.depth = std::max(summary.depth, ++depth);
                return CMarkDocument::Visit::Children;
            },
            [&](CMarkNode) { --depth; });
        return summary;
    });
}

} // namespace

TEST(MarkdownNesting, MeasuresBlockAndInlineDepth)
{
    struct Case { const char* name; QString text; qsizetype block; qsizetype inlineDepth; bool quotes; bool list; };
    const Case cases[] = {
        {"empty", QString(), 0, 0, false, false},
        {"twenty quote pairs", QString(QStringLiteral("> ")).repeated(20) + QStringLiteral("x"), 30, 0, false, false},
        {"2000 quotes", QString(2000, QLatin1Char('>')) + QStringLiteral(" text"), 1024, 0, true, false},
        {"bold words", QStringLiteral("**bold** ").repeated(40), 0, 80, false, false},
        {"snake case", QStringLiteral("snake_case_name"), 0, 0, false, false},
        {"underscore letter underscore", QStringLiteral("_a_"), 0, 1, false, false},
        {"image bang", QStringLiteral("![a](b) ! [c]"), 0, 0, false, false},
        {"list at 401", QString(401, QLatin1Char(' ')) + QStringLiteral("- item"), 100, 0, false, true},
        {"list at 400", QString(400, QLatin1Char(' ')) + QStringLiteral("- item"), 100, 0, false, false},
        {"nested list markers", QStringLiteral("- - 1. * x"), 4 / 2 + 4, 0, false, false},
        {"tabs", QStringLiteral("\t\t- x"), 5, 0, false, false},
        {"ten digits are no marker", QStringLiteral("1234567890. x"), 0, 0, false, false},
        {"fenced delimiters", QStringLiteral("```\n****\n```\n**"), 0, 1, false, false},
        {"tilde fence not closed by backticks", QStringLiteral("~~~\n```\n****\n"), 0, 0, false, false},
        {"unclosed fence", QStringLiteral("a*\n```\n** ** **"), 0, 0, false, false},
    };
    for (const Case& c : cases) {
        const Nesting::Estimate e = Nesting::measure(c.text);
        EXPECT_EQ(e.blockDepth, c.block) << c.name;
        EXPECT_EQ(e.inlineDepth, c.inlineDepth) << c.name;
        EXPECT_EQ(e.quoteLimitExceeded, c.quotes) << c.name;
        EXPECT_EQ(e.listColumnExceeded, c.list) << c.name;
    }
}

TEST(MarkdownNesting, BlanksOnlyMarkersBeyondTheLimits)
{
    const QString quotes = QString(2000, QLatin1Char('>')) + QStringLiteral(" text");
    const QString blankedQuotes = Nesting::blanked(quotes, Nesting::measure(quotes));
    EXPECT_EQ(blankedQuotes, QString(1024, QLatin1Char('>')) + QString(976, QLatin1Char(' ')) + QStringLiteral(" text"));

    const QString deepList = QString(401, QLatin1Char(' ')) + QStringLiteral("- item\n") + QString(401, QLatin1Char(' '))
        + QStringLiteral("12) x\n- ok");
    EXPECT_EQ(Nesting::blanked(deepList, Nesting::measure(deepList)),
              QString(401, QLatin1Char(' ')) + QStringLiteral("  item\n") + QString(401, QLatin1Char(' '))
                  + QStringLiteral("12  x\n- ok"));

    const QString stars = QString(40000, QLatin1Char('*')) + QStringLiteral(" ~a_b_ _c_ ![i](j) `x`\n🙂");
    const Nesting::Estimate estimate = Nesting::measure(stars);
    EXPECT_TRUE(estimate.inlineLimitExceeded());
    EXPECT_EQ(estimate.depth(), estimate.blockDepth);
    const QString blankedStars = Nesting::blanked(stars, estimate);
    EXPECT_EQ(blankedStars, QString(40000, QLatin1Char(' ')) + QStringLiteral("  a_b   c   [i](j) `x`\n🙂"));

    const QString ordinary = QStringLiteral("**bold** ").repeated(40);
    EXPECT_EQ(Nesting::blanked(ordinary, Nesting::measure(ordinary)), ordinary);
}

TEST(MarkdownNesting, StackSizeFollowsDepthWithinBounds)
{
    EXPECT_EQ(Nesting::stackSize(1024), 33554432u);
    EXPECT_EQ(Nesting::stackSize(3000), 3000u * 12288u + 8388608u);
    EXPECT_EQ(Nesting::stackSize(1'000'000'000), 268435456u);
}

TEST(MarkdownNesting, ShallowTextRunsOnTheCallingThread)
{
    const auto caller = std::this_thread::get_id();
    for (const QString& text : {QString(), QStringLiteral("plain *text*")}) {
        const auto where = Nesting::withParseStack(text, [&](const QString& given) {
            EXPECT_EQ(given, text);
            return std::this_thread::get_id();
        });
        EXPECT_EQ(where, caller);
    }
}

TEST(MarkdownNesting, DeepTextRunsOnALargerStackAndNestsInline)
{
    const QString deep = QString(2000, QLatin1Char('>')) + QStringLiteral(" text");
    const auto caller = std::this_thread::get_id();
    int calls = 0;
    const auto [stack, innerSameThread, blanked] = Nesting::withParseStack(deep, [&](const QString& given) {
        ++calls;
        EXPECT_TRUE(Nesting::isOnDeepStack());
        EXPECT_NE(std::this_thread::get_id(), caller);
        const auto outer = std::this_thread::get_id();
        const bool same = Nesting::withParseStack(deep, [&](const QString&) { return std::this_thread::get_id() == outer; });
        return std::make_tuple(currentStackSize(), same, given.count(QLatin1Char('>')));
    });
    EXPECT_EQ(calls, 1);
    EXPECT_GE(stack, 33554432u);
    EXPECT_TRUE(innerSameThread);
    EXPECT_EQ(blanked, 1024);
    EXPECT_FALSE(Nesting::isOnDeepStack());

    // Forty bold words nest past the caller's allowance without any blanking.
    const QString bold = QStringLiteral("**bold** ").repeated(40);
    EXPECT_TRUE(Nesting::withParseStack(bold, [&](const QString& given) { return given == bold && Nesting::isOnDeepStack(); }));
}

TEST(MarkdownNesting, FailureInTheBodyReachesTheCaller)
{
    const QString deep = QString(100, QLatin1Char('>'));
    EXPECT_THROW(Nesting::withParseStack(deep, [](const QString&) -> int { throw std::runtime_error("parse failed"); }),
                 std::runtime_error);
    int ran = 0;
    Nesting::withParseStack(deep, [&](const QString&) { ++ran; });
    EXPECT_EQ(ran, 1);
}

TEST(MarkdownNesting, WithoutADeepStackThreadTheGuardedParseRunsHere)
{
    Nesting::Testing::simulateThreadCreationFailure(true);
    const QString deep = QString(5000, QLatin1Char('>')) + QStringLiteral(" text");
    const auto caller = std::this_thread::get_id();
    const auto [where, quotes] = Nesting::withParseStack(
        deep, [&](const QString& given) { return std::make_pair(std::this_thread::get_id(), given.count(QLatin1Char('>'))); });
    Nesting::Testing::simulateThreadCreationFailure(false);
    EXPECT_EQ(where, caller);
    EXPECT_EQ(quotes, 1024);
}

TEST(MarkdownNesting, PathologicalNotesParseWithoutCrashing)
{
    struct Case { const char* name; QString text; };
    QString nestedList;
    for (int i = 0; i < 3000; ++i)
        nestedList += QString(i * 2, QLatin1Char(' ')) + QStringLiteral("- item\n");
    const Case cases[] = {
        {"quotes", QString(100000, QLatin1Char('>')) + QStringLiteral(" deep")},
        {"brackets", QString(100000, QLatin1Char('['))},
        {"links", QStringLiteral("[a](").repeated(30000)},
        {"emphasis", QString(100000, QLatin1Char('*')) + QStringLiteral("x") + QString(100000, QLatin1Char('*'))},
        {"nested list", nestedList},
        {"list markers on one line", QStringLiteral("- ").repeated(50000) + QStringLiteral("x")},
        {"quote and list", QStringLiteral("> - ").repeated(30000) + QStringLiteral("x")},
    };
    for (const Case& c : cases) {
        const ParseSummary summary = parseAndWalk(c.text);
        EXPECT_GT(summary.nodes, 0) << c.name;
    }
}

TEST(CMarkDocument, ExposesKindsPositionsAndExtensions)
{
    const CMarkDocument document = CMarkDocument::parse(QStringLiteral(
        "# Title\n\n> quote with `code`\n\n| a | b |\n|---|---|\n| 1 | ~~2~~ |\n\n- [x] done\n\nhttps://example.com\n\n"
        "```mermaid\ngraph\n```\n"));
    ASSERT_TRUE(document.isValid());
    QList<CMarkNodeKind> kinds;
    CMarkDocument::walk(
        document.root(),
        [&](CMarkNode node) {
            kinds.append(node.kind());
            return CMarkDocument::Visit::Children;
        },
        [](CMarkNode) {});
    for (CMarkNodeKind kind : {CMarkNodeKind::Heading, CMarkNodeKind::BlockQuote, CMarkNodeKind::Code, CMarkNodeKind::Table,
                               CMarkNodeKind::TableRow, CMarkNodeKind::TableCell, CMarkNodeKind::Strikethrough,
                               CMarkNodeKind::Link, CMarkNodeKind::CodeBlock})
        EXPECT_TRUE(kinds.contains(kind)) << static_cast<int>(kind);

    const CMarkNode heading = document.root().firstChild();
    EXPECT_EQ(heading.kind(), CMarkNodeKind::Heading);
    EXPECT_EQ(heading.headingLevel(), 1);
    EXPECT_EQ(heading.sourceRange(), (CMarkSourceRange{1, 1, 1, 7}));
    EXPECT_EQ(heading.firstChild().literal(), QStringLiteral("Title"));
    EXPECT_EQ(heading.firstChild().parent(), heading);

    const CMarkNode quote = heading.next();
    const CMarkNode code = quote.firstChild().lastChild();
    EXPECT_EQ(code.kind(), CMarkNodeKind::Code);
    EXPECT_EQ(code.literal(), QStringLiteral("code"));
    EXPECT_EQ(code.sourceRange(), (CMarkSourceRange{3, 14, 3, 19}));

    const CMarkNode table = quote.next();
    EXPECT_TRUE(table.firstChild().isTableHeaderRow());
    EXPECT_FALSE(table.lastChild().isTableHeaderRow());

    bool checked = false;
    const CMarkNode item = table.next().firstChild();
    EXPECT_TRUE(item.isTaskItem(&checked));
    EXPECT_TRUE(checked);

    const CMarkNode link = table.next().next().lastChild();
    EXPECT_EQ(link.kind(), CMarkNodeKind::Link);
    EXPECT_EQ(link.url(), QStringLiteral("https://example.com"));

    const CMarkNode block = document.root().lastChild();
    EXPECT_TRUE(block.isFenced());
    EXPECT_EQ(block.fenceInfo(), QStringLiteral("mermaid"));
    EXPECT_EQ(block.literal(), QStringLiteral("graph\n"));

    // Smart punctuation stays off.
    const CMarkDocument quotes = CMarkDocument::parse(QStringLiteral("\"a\" -- b..."));
    EXPECT_EQ(quotes.root().firstChild().firstChild().literal(), QStringLiteral("\"a\" -- b..."));
}

TEST(CMarkDocument, InlineCodeSpansItsBacktickRuns)
{
    struct Case { QString text; CMarkSourceRange range; };
    const Case cases[] = {
        {QStringLiteral("é`x`"), {1, 3, 1, 5}},
        {QStringLiteral("`` `x` ``"), {1, 1, 1, 9}},
        {QStringLiteral("a `b\nc` d"), {1, 3, 2, 2}},
        {QStringLiteral("\\``x`"), {1, 3, 1, 5}},
        {QStringLiteral("> q\r\n> r `y`"), {2, 5, 2, 7}},
    };
    for (const Case& c : cases) {
        const CMarkDocument document = CMarkDocument::parse(c.text);
        CMarkSourceRange found;
        CMarkDocument::walk(
            document.root(),
            [&](CMarkNode node) {
                if (node.kind() == CMarkNodeKind::Code)
                    found = node.sourceRange();
                return CMarkDocument::Visit::Children;
            },
            [](CMarkNode) {});
        EXPECT_EQ(found, c.range) << c.text.toStdString();
    }
}

// Moderately deep texts reuse one parked helper per calling thread; callers
// on different threads never share one, and deeper texts still get a
// thread of their own with the stack their depth needs.
TEST(MarkdownNesting, ModerateDepthsReuseOneHelperPerCallingThread)
{
    const QString moderate = QStringLiteral("**bold** ").repeated(40);
    auto helperOf = [&] {
        return Nesting::withParseStack(moderate, [](const QString&) {
            return std::make_tuple(std::this_thread::get_id(), Nesting::isOnDeepStack(), currentStackSize());
        });
    };
    const auto first = helperOf();
    const auto second = helperOf();
    EXPECT_NE(std::get<0>(first), std::this_thread::get_id());
    EXPECT_EQ(std::get<0>(first), std::get<0>(second));
    EXPECT_TRUE(std::get<1>(second));
    EXPECT_GE(std::get<2>(second), 33554432u);

    std::thread::id elsewhere;
    std::thread([&] { elsewhere = std::get<0>(helperOf()); }).join();
    EXPECT_NE(elsewhere, std::get<0>(first));

    const QString deeper = QString(3000, QLatin1Char('>')) + QStringLiteral(" x");
    const auto [where, stack] = Nesting::withParseStack(
        deeper, [](const QString&) { return std::make_pair(std::this_thread::get_id(), currentStackSize()); });
    EXPECT_NE(where, std::get<0>(first));
    EXPECT_GE(stack, Nesting::stackSize(1024 + 100));
}
