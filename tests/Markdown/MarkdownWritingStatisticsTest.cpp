#include "Markdown/MarkdownWritingStatistics.h"

#include <gtest/gtest.h>

#include "Markdown/MarkdownNesting.h"
#include "Platform/IcuRegex.h"
#include "Platform/UnicodeText.h"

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

namespace {

// Notes of every shape the counting fast paths treat differently: shallow
// and emphasis-heavy (parked deep-stack helper), pathological nesting (a
// thread of its own, blanking), CJK, emoji, combining marks and CRLF lines.
QList<QString> variedNotes()
{
    const QStringList pieces = {
        QStringLiteral("word"), QStringLiteral("**bold**"), QStringLiteral("*em*"), QStringLiteral("_under_"),
        QStringLiteral("snake_case"), QStringLiteral("[[Note|alias]]"), QStringLiteral("![[img.png]]"),
        QStringLiteral("$x^2$"), QStringLiteral("==mark=="), QStringLiteral("[^1]"), QStringLiteral("`code [[a]]`"),
        QStringLiteral("日本語"), QStringLiteral("한국어"), QStringLiteral("🙂"), QStringLiteral("👩\u200D💻"),
        QStringLiteral("cafe\u0301"), QStringLiteral("🇫🇷"), QStringLiteral("[link](https://x.org)"),
        QStringLiteral("<https://a.b>"), QStringLiteral("don’t"), QStringLiteral("3.14"), QStringLiteral("~~gone~~"),
    };
    const QStringList lineStarts = {QString(), QStringLiteral("- "), QStringLiteral("> "), QStringLiteral("## "),
                                    QStringLiteral("1. "), QStringLiteral("    "), QStringLiteral("> [!NOTE] ")};
    std::mt19937 random(2026);
    QList<QString> notes;
    for (int n = 0; n < 60; ++n) {
        QString note = n % 3 == 0 ? QStringLiteral("---\ntitle: t\n---\n") : QString();
        const QString ending = n % 4 == 1 ? QStringLiteral("\r\n") : QStringLiteral("\n");
        const int lines = 1 + int(random() % 40);
        for (int l = 0; l < lines; ++l) {
            if (random() % 11 == 0) {
                note += QStringLiteral("```") + ending + pieces[random() % pieces.size()] + ending + QStringLiteral("```") + ending;
                continue;
            }
            note += lineStarts[random() % lineStarts.size()];
            for (int w = int(random() % 12); w >= 0; --w)
                note += pieces[random() % pieces.size()] + QLatin1Char(' ');
            note += ending;
        }
        notes.append(note);
    }
    notes.append(QString());
    notes.append(QStringLiteral("**bold** ").repeated(40) + QStringLiteral("\r\n日本語 🙂"));
    notes.append(QStringLiteral("*a ").repeated(150) + QStringLiteral("end"));
    notes.append(QString(2000, QLatin1Char('>')) + QStringLiteral(" deep 日本 words"));
    notes.append(QString(100000, QLatin1Char('>')) + QStringLiteral(" deep words"));
    notes.append(QString(401, QLatin1Char(' ')) + QStringLiteral("- item\n") + QString(400, QLatin1Char(' ')) + QStringLiteral("- item"));
    notes.append(QStringLiteral("*a ").repeated(40000) + QStringLiteral("end"));
    notes.append(QStringLiteral("> ").repeated(300) + QStringLiteral("[[a|b]] ==c== $d$"));
    notes.append(QStringLiteral("- ").repeated(120) + QStringLiteral("x\r\n").repeated(3));
    return notes;
}

} // namespace

// Counts must not depend on where the parse ran or on what earlier counts
// left behind on a thread: compare against counts made on a fresh thread
// with every parse on its own stack.
TEST(MarkdownWritingStatistics, FastPathsCountLikeThePlainPath)
{
    const QList<QString> notes = variedNotes();
    QList<qsizetype> plain;
    QList<QString> plainPreviews;
    std::thread([&] {
        MarkdownNesting::Testing::simulateThreadCreationFailure(true);
        Stats::Testing::alwaysParseForLiteralRanges(true);
        for (const QString& note : notes) {
            plain.append(Stats::wordCount(note));
            plainPreviews.append(Stats::plainWritingText(Stats::rewritingExtendedSyntax(note), false, true).value_or(QString()));
        }
        MarkdownNesting::Testing::simulateThreadCreationFailure(false);
        Stats::Testing::alwaysParseForLiteralRanges(false);
    }).join();
    ASSERT_EQ(plain.size(), notes.size());
    for (int round = 0; round < 2; ++round) {
        for (qsizetype i = 0; i < notes.size(); ++i) {
            EXPECT_EQ(Stats::wordCount(notes[i]), plain[i]) << "note " << i << " round " << round;
            EXPECT_EQ(Stats::plainWritingText(Stats::rewritingExtendedSyntax(notes[i]), false, true).value_or(QString()),
                      plainPreviews[i])
                << "note " << i;
        }
    }
    // A few fixed counts so that both paths cannot drift together.
    EXPECT_EQ(plain[notes.size() - 9], 0);
    EXPECT_EQ(plain[notes.size() - 8], 40 + 3 + 0);
    // The blanked quote markers leave indented code behind.
    EXPECT_EQ(plain[notes.size() - 6], 0);
}

// The rewrite skips its parse when a scan shows the parser can find no code,
// HTML, link or image; random Markdown must rewrite the same either way.
TEST(MarkdownWritingStatistics, SkippedLiteralParseRewritesLikeTheParse)
{
    const QStringList pieces = {
        QStringLiteral("a"), QStringLiteral("Wo"), QStringLiteral("7"), QStringLiteral(" "), QStringLiteral("  "),
        QStringLiteral("   "), QStringLiteral("\n"), QStringLiteral("\r\n"), QStringLiteral("["), QStringLiteral("]"),
        QStringLiteral("("), QStringLiteral(")"), QStringLiteral("[["), QStringLiteral("]]"), QStringLiteral("=="),
        QStringLiteral("$"), QStringLiteral("[^"), QStringLiteral("\\("), QStringLiteral("\\)"), QStringLiteral("\\["),
        QStringLiteral("\\]"), QStringLiteral("|"), QStringLiteral("#"), QStringLiteral("- "), QStringLiteral("1. "),
        QStringLiteral(">"), QStringLiteral("*"), QStringLiteral("_"), QStringLiteral("!"), QStringLiteral("~"),
        QStringLiteral(":"), QStringLiteral("."), QStringLiteral("&lt;"), QStringLiteral("&#96;"), QStringLiteral("\\"),
        QStringLiteral("www"), QStringLiteral("http"), QStringLiteral("/"), QStringLiteral("日"), QStringLiteral("🙂"),
        QStringLiteral("`"), QStringLiteral("<"), QStringLiteral("@"), QStringLiteral("\t"), QStringLiteral("---"),
    };
    std::mt19937 random(3101);
    QList<QString> texts;
    for (int round = 0; round < 6000; ++round) {
        QString text;
        for (int i = 1 + int(random() % 40); i > 0; --i)
            text += pieces[random() % pieces.size()];
        texts.append(text);
    }
    QList<QString> parsed;
    Stats::Testing::alwaysParseForLiteralRanges(true);
    for (const QString& text : texts)
        parsed.append(Stats::rewritingExtendedSyntax(text));
    Stats::Testing::alwaysParseForLiteralRanges(false);
    for (qsizetype i = 0; i < texts.size(); ++i)
        ASSERT_EQ(Stats::rewritingExtendedSyntax(texts[i]), parsed[i]) << texts[i].toStdString();
}

// Lines whose scalars all break alone skip the segmenter; counts must equal
// those of a CJK pass over ICU's grapheme clusters.
TEST(MarkdownWritingStatistics, CJKPassAgreesWithGraphemeClusters)
{
    const QStringList pieces = {
        QStringLiteral("a"), QStringLiteral("Z9"), QStringLiteral(" "), QStringLiteral("日"), QStringLiteral("の"),
        QStringLiteral("\u3099"), QStringLiteral("한"), QStringLiteral("\u1100"), QStringLiteral("\u1161"),
        QStringLiteral("\u11A8"), QStringLiteral("\u0301"), QStringLiteral("🙂"), QStringLiteral("📅"),
        QStringLiteral("\u200D"), QStringLiteral("\uFE0F"), QStringLiteral("🇫"), QStringLiteral("🇷"),
        QStringLiteral("\U0001F3FB"), QStringLiteral("\u0915\u094D"), QStringLiteral("\u0E33"), QStringLiteral("ｶ"),
        QStringLiteral("\U00020000"), QStringLiteral("'"), QStringLiteral("-"), QStringLiteral("\u3005"),
    };
    auto reference = [](const QString& text) {
        const QList<qsizetype> bounds = UnicodeText::graphemeBoundaries(text);
        QString spaced;
        qsizetype cjk = 0;
        for (qsizetype k = 0; k + 1 < bounds.size(); ++k) {
            const QString cluster = text.mid(bounds[k], bounds[k + 1] - bounds[k]);
            bool isCJK = false;
            for (char32_t c : cluster.toUcs4())
                isCJK = isCJK || Stats::isCJKScalar(c);
            if (isCJK) {
                ++cjk;
                spaced += QLatin1Char(' ');
            } else {
                spaced += cluster;
            }
        }
        return Stats::wordPatternMatchCount(spaced) + cjk;
    };
    std::mt19937 random(77);
    for (int round = 0; round < 5000; ++round) {
        QString text = QStringLiteral("x");
        for (int i = int(random() % 16); i > 0; --i)
            text += pieces[random() % pieces.size()];
        text += QStringLiteral("x");
        ASSERT_EQ(Stats::wordCount(text), reference(text)) << text.toStdString();
    }
}
