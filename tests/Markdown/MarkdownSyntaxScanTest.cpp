#include "Markdown/MarkdownSyntaxScan.h"
#include "Platform/IcuRegex.h"

#include <gtest/gtest.h>

#include <random>

using namespace cindral;
using Match = MarkdownSyntaxScan::Match;

namespace {

QList<Match> regexMatches(const QString& pattern, const QString& text)
{
    QList<Match> matches;
    for (const RegexMatch& m : IcuRegex::compile(pattern)->allMatches(text))
        matches.append(Match{{m.location(), m.length()}, {m.location(1), m.length(1)}});
    return matches;
}

} // namespace

// The scanners must find exactly what the ICU patterns find.
TEST(MarkdownSyntaxScan, AgreesWithTheRegularExpressions)
{
    struct Scanner { const char* pattern; QList<Match> (*scan)(const QString&); };
    const Scanner scanners[] = {
        {R"(!?\[\[([^\]\n]+)\]\])", &MarkdownSyntaxScan::wikiLinks},
        {R"(\[\^([^\]\s]+)\])", &MarkdownSyntaxScan::footnoteReferences},
        {R"(\\\[([\s\S]*?)\\\])", &MarkdownSyntaxScan::bracketMath},
        {R"(\\\(([^\n]*?)\\\))", &MarkdownSyntaxScan::parenthesisMath},
    };
    const QString alphabet = QStringLiteral("[[]]!^\\\\()\n\r a\t\u00A0\u2028\u000B\u0085\u3000🙂");
    std::mt19937 random(20261217);
    std::uniform_int_distribution<qsizetype> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(0, 40);
    for (int round = 0; round < 20000; ++round) {
        QString text;
        for (int i = length(random); i > 0; --i) {
            const QChar c = alphabet[pick(random)];
            if (c.isSurrogate())
                text += QStringLiteral("🙂");
            else
                text += c;
        }
        for (const Scanner& scanner : scanners)
            ASSERT_EQ(scanner.scan(text), regexMatches(QString::fromUtf8(scanner.pattern), text))
                << scanner.pattern << " on " << text.toStdString();
    }
}

TEST(MarkdownSyntaxScan, LongRunsOfOpenersStayLinear)
{
    const QString brackets = QString(200000, QLatin1Char('['));
    EXPECT_TRUE(MarkdownSyntaxScan::wikiLinks(brackets + QStringLiteral("x]")).isEmpty());
    EXPECT_EQ(MarkdownSyntaxScan::wikiLinks(brackets + QStringLiteral("x]]")).size(), 1);
    EXPECT_TRUE(MarkdownSyntaxScan::footnoteReferences(QStringLiteral("[^").repeated(100000)).isEmpty());
    EXPECT_TRUE(MarkdownSyntaxScan::bracketMath(QStringLiteral("\\[").repeated(100000)).isEmpty());
    EXPECT_TRUE(MarkdownSyntaxScan::parenthesisMath(QStringLiteral("\\(").repeated(100000) + QStringLiteral("\n\\)")).isEmpty());
}
