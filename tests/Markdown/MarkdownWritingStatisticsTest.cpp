#include "Markdown/MarkdownWritingStatistics.h"

#include <gtest/gtest.h>

#include "Platform/IcuRegex.h"

#include <atomic>
#include <random>
#include <thread>
#include <vector>

using namespace cindral;
namespace Stats = cindral::MarkdownWritingStatistics;

TEST(MarkdownWritingStatistics, CountsWordsAsAReaderSeesThem)
{
    struct Case { QString text; qsizetype words; };
    const Case cases[] = {
        {QString(), 0},
        {QStringLiteral("---\ntitle: Many words here\n---\n"), 0},
        {QStringLiteral("---\ntitle: x\n---\nbody text"), 2},
        {QStringLiteral("Hello, world!"), 2},
        {QStringLiteral("don't"), 1},
        {QStringLiteral("don’t"), 1},
        {QStringLiteral("state-of-the-art"), 1},
        {QStringLiteral("snake_case"), 1},
        {QStringLiteral("e.g."), 2},
        {QStringLiteral("3.14"), 2},
        {QStringLiteral("cafe\u0301"), 1},
        {QStringLiteral("日本語"), 3},
        {QStringLiteral("日本語 text"), 4},
        {QStringLiteral("한국어"), 3},
        {QStringLiteral("```\nlots of code words\n```\n"), 0},
        {QStringLiteral("`x y`"), 2},
        {QStringLiteral("See [[Note Title]] and [[Other|alias]] then [link text](https://example.com/some/path)"), 8},
        {QStringLiteral("![[image.png]]"), 0},
        {QStringLiteral("![alt text](image.png)"), 0},
        {QStringLiteral("Inline math $E = mc^2$ here"), 3},
        {QStringLiteral("$5 and $6"), 3},
        {QStringLiteral("\\$a b$ c"), 3},
        {QStringLiteral("$$\nx + y\n$$\nafter"), 1},
        {QStringLiteral("A claim.[^1]"), 2},
        {QStringLiteral("==highlighted text=="), 2},
        {QStringLiteral("[[_TOC_]]"), 0},
        {QStringLiteral("intro\n\n[[_TOC_]]\n\n# Heading one"), 3},
        {QStringLiteral("`[[a]]`"), 1},
        {QStringLiteral("<https://example.com>"), 3},
        {QStringLiteral("https://example.com"), 3},
        {QStringLiteral("# A heading\n\nBody."), 3},
        {QStringLiteral("> [!NOTE] Title\n> body text"), 3},
        {QStringLiteral("| a b | c |\n|---|---|\n| d | e f |"), 6},
        {QStringLiteral("line<br>break *and* **more**"), 4},
        {QStringLiteral("[[a|b|c]]"), 2},
        {QStringLiteral("[[Note#Heading]]"), 2},
        {QStringLiteral("[[x|see $m$ here]]"), 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Stats::wordCount(c.text), c.words) << c.text.toStdString();
}

TEST(MarkdownWritingStatistics, RewritesExtendedSyntaxOutsideLiterals)
{
    struct Case { QString text; QString rewritten; };
    const Case cases[] = {
        {QStringLiteral("plain text"), QStringLiteral("plain text")},
        {QStringLiteral("---\na: 1\n---\n[[Note Title]] [[Other|alias]] [[a|b|c]]"), QStringLiteral("Note Title alias b|c")},
        {QStringLiteral("![[pic.png]] x"), QStringLiteral("  x")},
        {QStringLiteral("a $x$ b \\(y\\) c"), QStringLiteral("a   b   c")},
        {QStringLiteral("a $ $ b"), QStringLiteral("a $ $ b")},
        {QStringLiteral("\\[[x]]"), QStringLiteral("\\[[x]]")},
        {QStringLiteral("claim[^note] ==hi there=="), QStringLiteral("claim hi there")},
        {QStringLiteral("`[[a]]` and [[b]]"), QStringLiteral("`[[a]]` and b")},
        {QStringLiteral("[t](http://x/$a$) [[c]]"), QStringLiteral("[t](http://x/$a$) c")},
        {QStringLiteral("x\n[[_TOC_]]\ny"), QStringLiteral("x\n\ny")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Stats::rewritingExtendedSyntax(c.text), c.rewritten) << c.text.toStdString();
}

TEST(MarkdownWritingStatistics, PlainTextOptions)
{
    const QString note = QStringLiteral("# Title\n\nBody\n\n```mermaid\ngraph\n```\n\n```js\ncode()\n```\n");
    const QString preview = *Stats::plainWritingText(note, false, true);
    EXPECT_FALSE(preview.contains(QLatin1String("Title")));
    EXPECT_FALSE(preview.contains(QLatin1String("graph")));
    EXPECT_TRUE(preview.contains(QLatin1String("code()")));
    EXPECT_TRUE(preview.contains(QLatin1String("Body")));

    const QString counted = *Stats::plainWritingText(note, true, false);
    EXPECT_TRUE(counted.contains(QLatin1String("Title")));
    EXPECT_FALSE(counted.contains(QLatin1String("code()")));
}

TEST(MarkdownWritingStatistics, CancellationGivesAbsent)
{
    const QString note = QStringLiteral("Some [[link]] text $x$ and more words.\n\n日本語");
    EXPECT_EQ(Stats::wordCount(note, [] { return true; }), std::nullopt);
    EXPECT_EQ(Stats::wordCount(note, [] { return false; }), Stats::wordCount(note));
    EXPECT_EQ(Stats::plainWritingText(note, true, false, [] { return true; }), std::nullopt);

    // Cancelling part-way through, whichever thread asks, never gives a count.
    for (int after = 1; after < 40; ++after) {
        std::atomic<int> asked = 0;
        const auto result = Stats::wordCount(note, [&] { return ++asked > after; });
        if (asked.load() > after)
            EXPECT_EQ(result, std::nullopt) << after;
        else
            EXPECT_EQ(result, Stats::wordCount(note)) << after;
    }
}

TEST(MarkdownWritingStatistics, DeeplyNestedNotesStillCount)
{
    const QString quotes = QString(1000, QLatin1Char('>')) + QStringLiteral(" deep words");
    EXPECT_EQ(Stats::wordCount(quotes), 2);
    // Past the quote limit the blanked markers leave indented code behind.
    EXPECT_EQ(Stats::wordCount(QString(100000, QLatin1Char('>')) + QStringLiteral(" deep words")), 0);
    EXPECT_EQ(Stats::wordCount(QString(100000, QLatin1Char('[')) + QStringLiteral("x")), 1);
    const QString emphasis = QStringLiteral("*a ").repeated(40000) + QStringLiteral("end");
    EXPECT_EQ(Stats::wordCount(emphasis), 40001);
    std::atomic<int> asked = 0;
    EXPECT_EQ(Stats::wordCount(quotes, [&] { ++asked; return false; }), 2);
    EXPECT_GT(asked.load(), 0);
}

TEST(MarkdownWritingStatistics, LongCJKTextAsksTheCancelPredicateAsItGoes)
{
    const QString text = QString(10000, QChar(0x65E5));
    EXPECT_EQ(Stats::wordCount(text), 10000);
    int asked = 0;
    const int before = [&] {
        int n = 0;
        Stats::plainWritingText(Stats::rewritingExtendedSyntax(text), true, false, [&] { ++n; return false; });
        return n;
    }();
    Stats::wordCount(text, [&] { ++asked; return false; });
    // Entry, after the rewrite, the walk, the 4096th and 8192nd characters, the end.
    EXPECT_EQ(asked, 1 + 1 + before + 2 + 1);
}

// The word scanner must count exactly the matches of the ICU word pattern.
TEST(MarkdownWritingStatistics, WordScannerAgreesWithTheWordPattern)
{
    const auto pattern = IcuRegex::compile(
        QStringLiteral(R"([\p{L}\p{N}][\p{L}\p{M}\p{N}]*(?:['’_-][\p{L}\p{N}][\p{L}\p{M}\p{N}]*)*)"));
    ASSERT_TRUE(pattern);
    const QString alphabet = QStringLiteral("aZ9 '’_-.\u0301\u0663\u2167\u00BD\u3042日\u00A0\n,🙂𝐀");
    QList<QString> pieces;
    for (qsizetype i = 0; i < alphabet.size(); ++i) {
        if (alphabet[i].isHighSurrogate()) {
            pieces.append(alphabet.mid(i, 2));
            ++i;
        } else {
            pieces.append(alphabet.mid(i, 1));
        }
    }
    std::mt19937 random(1217);
    std::uniform_int_distribution<qsizetype> pick(0, pieces.size() - 1);
    std::uniform_int_distribution<int> length(0, 30);
    for (int round = 0; round < 20000; ++round) {
        QString text;
        for (int i = length(random); i > 0; --i)
            text += pieces[pick(random)];
        ASSERT_EQ(Stats::wordPatternMatchCount(text), pattern->allMatches(text).size()) << text.toStdString();
    }
}

TEST(MarkdownWritingStatistics, CountsOnSeveralThreadsAtOnce)
{
    const QString deep = QStringLiteral("**bold** words [[link|alias]] $m$ ").repeated(200) + QString(40, QLatin1Char('>'));
    const qsizetype expected = Stats::wordCount(deep);
    std::vector<std::thread> threads;
    std::atomic<int> mismatches = 0;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 20; ++i) {
                if (Stats::wordCount(deep, [] { return false; }) != expected)
                    ++mismatches;
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(mismatches.load(), 0);
    EXPECT_EQ(expected, 3 * 200);
}
