#include "MarkdownTools/MarkdownRoundTripCorpus.h"
#include "MarkdownTools/MarkdownTableNormalizer.h"
#include "MarkdownTools/MermaidMarkdownNormalizer.h"
#include "QStringPrinter.h"

#include <gtest/gtest.h>

using namespace cindral;
using MarkdownRoundTripCorpus::Transformation;

TEST(MarkdownRoundTripCorpus, HoldsElevenDocumentsWithoutFinalLineEnds)
{
    const QStringList& docs = MarkdownRoundTripCorpus::documents();
    ASSERT_EQ(docs.size(), 11);
    for (const QString& doc : docs) {
        EXPECT_FALSE(doc.endsWith(QLatin1Char('\n')));
        EXPECT_FALSE(doc.contains(QLatin1String(" \n"))) << "trailing space in " << doc.toStdString();
    }
    EXPECT_TRUE(docs[1].startsWith(QLatin1String("| Item | Qty | Price |\n| --- | ---: | :---: |")));
    EXPECT_TRUE(docs[5].contains(QLatin1String("tags: [a, b, c]")));
}

TEST(MarkdownRoundTripCorpus, HarmlessTransformationsPass)
{
    const Transformation passing[] = {
        [](const QString& t) { return t; },
        [](const QString& t) { return t + QLatin1Char('\n'); },
        [](const QString& t) { return t + QStringLiteral("\n\n  \n"); },
        [](const QString& t) { return QString(t).replace(QLatin1Char('\n'), QLatin1String("\r\n")); },
        [](const QString& t) { return QString(t).replace(QLatin1String(" \n"), QLatin1String("\n")); },
        // The Mermaid repair must not touch ordinary notes.
        [](const QString& t) { return MermaidMarkdownNormalizer::normalizeGeneratedMarkdown(t); },
    };
    for (const Transformation& transform : passing) {
        EXPECT_TRUE(MarkdownRoundTripCorpus::assertIdentity(transform).has_value());
        EXPECT_TRUE(MarkdownRoundTripCorpus::assertNonDestructive(transform).has_value());
    }
}

TEST(MarkdownRoundTripCorpus, ReportsTheFirstAlteredDocument)
{
    struct Case { Transformation transform; qsizetype index; };
    const Case cases[] = {
        {[](const QString& t) { return QString(t).replace(QLatin1String("*italic*"), QLatin1String("_italic_")); }, 0},
        {[](const QString& t) { return QString(t).replace(QLatin1Char('|'), QLatin1String("\\|")); }, 1},
        {[](const QString& t) { return t.startsWith(QLatin1String("---\n")) ? t.mid(t.indexOf(QLatin1String("\n---\n")) + 5) : t; }, 5},
        {[](const QString& t) { return QStringLiteral("  ") + t; }, 0},
        // Tidying changes the corpus table's layout, and nothing else.
        {[](const QString& t) { return MarkdownTableNormalizer::normalize(t); }, 1},
    };
    for (const Case& c : cases) {
        const auto result = MarkdownRoundTripCorpus::assertIdentity(c.transform);
        ASSERT_FALSE(result.has_value());
        EXPECT_EQ(result.error().index, c.index);
        EXPECT_EQ(result.error().original, MarkdownRoundTripCorpus::documents()[c.index]);
        EXPECT_EQ(result.error().produced, c.transform(result.error().original));
    }
}

TEST(MarkdownRoundTripCorpus, StopsCallingAfterAMismatchAndDescribesIt)
{
    int calls = 0;
    const auto result = MarkdownRoundTripCorpus::assertNonDestructive([&](const QString& t) {
        ++calls;
        return calls == 3 ? QStringLiteral("changed") : t;
    });
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(result.error().description(),
              QStringLiteral("Round-trip corpus document #2 was altered.\n--- expected ---\n")
                  + MarkdownRoundTripCorpus::documents()[2] + QStringLiteral("\n--- got ---\nchanged"));
}
