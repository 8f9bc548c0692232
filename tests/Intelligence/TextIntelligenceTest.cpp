#include "Intelligence/TextIntelligence.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace cindral;
namespace TI = cindral::TextIntelligence;

TEST(TextIntelligence, StopWords)
{
    EXPECT_EQ(TI::stopWords().size(), 151);
    for (const char* word : {"about", "tarvel", "followup", "answers", "things", "over"})
        EXPECT_TRUE(TI::stopWords().contains(QString::fromLatin1(word))) << word;
}

TEST(TextIntelligence, ConceptKey)
{
    const QList<std::pair<QString, QString>> cases{
        {QStringLiteral("Project Atlas!"), QStringLiteral("project atlas")},
        {QStringLiteral("  Q3 / Roadmap  "), QStringLiteral("q3 roadmap")},
        {QStringLiteral("Café"), QStringLiteral("caf")},
        {QStringLiteral(" Hello, World! "), QStringLiteral("hello world")},
        {QStringLiteral("---"), QString()},
        {QStringLiteral("日本語"), QString()},
        {QStringLiteral("ÅSA-Über_2"), QStringLiteral("sa ber 2")},
    };
    for (const auto& [text, key] : cases)
        EXPECT_EQ(TI::conceptKey(text), key) << text.toStdString();
}

TEST(TextIntelligence, Terms)
{
    using List = QStringList;
    const QList<std::pair<QString, List>> cases{
        {QStringLiteral("The Quick brown foxes jumped over 2024 things"),
         List{QStringLiteral("quick"), QStringLiteral("brown"), QStringLiteral("foxes"), QStringLiteral("jumped")}},
        {QStringLiteral("https://example.org/deploy/pipeline?x=1"), List{}},
        {QStringLiteral("see www.example.org/alpha)beta"), List{QStringLiteral("beta")}},
        {QStringLiteral("`inline code here`"), List{}},
        {QStringLiteral("```\nfenced source words\n```"), List{}},
        {QStringLiteral("~~~\ntilde fenced words\n~~~"), List{QStringLiteral("tilde"), QStringLiteral("fenced"), QStringLiteral("words")}},
        {QStringLiteral("| alpha | gamma |\n  | beta1 | delta |"), List{}},
        {QStringLiteral("---\ntitle: hidden words\n---\nshown words"), List{QStringLiteral("shown"), QStringLiteral("words")}},
        {QStringLiteral("intro\n---\nsecond block\n---"), List{QStringLiteral("intro"), QStringLiteral("second"), QStringLiteral("block")}},
        {QStringLiteral("don't café rock-solid"), List{QStringLiteral("café"), QStringLiteral("rock"), QStringLiteral("solid")}},
        {QStringLiteral("loop loops alpha alpha abc3def"), List{QStringLiteral("alpha"), QStringLiteral("alpha")}},
        // Any Unicode decimal digit disqualifies; letters of other scripts count.
        {QStringLiteral("abc\u0663d Ελληνικά"), List{QStringLiteral("ελληνικά")}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(TI::terms(text), expected) << text.toStdString();
}

TEST(TextIntelligence, WikiLinkTargets)
{
    using List = QStringList;
    const QList<std::pair<QString, List>> cases{
        {QStringLiteral("[[Alpha|x]] [[folder/Beta#h]] [[Alpha]]"),
         List{QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Alpha")}},
        {QStringLiteral("![[Alpha]] ![[photo.png]] [[doc.PDF|x]]"), List{QStringLiteral("Alpha")}},
        {QStringLiteral("[[  Spaced Name  ]] [[ ]] [[#heading]]"), List{QStringLiteral("Spaced Name")}},
        {QStringLiteral("[[Unclosed until end"), List{QStringLiteral("Unclosed until end")}},
        {QStringLiteral("[[a/b/ ]]"), List{QStringLiteral("b")}},
        {QStringLiteral("[[_TOC_]]\n[[Real]]"), List{QStringLiteral("Real")}},
        // The marker characters inside another line are an ordinary link.
        {QStringLiteral("see [[_TOC_]] here"), List{QStringLiteral("_TOC_")}},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(TI::wikiLinkTargets(text), expected) << text.toStdString();
}

TEST(TextIntelligence, MeetingTranscriptDoesNotCount)
{
    const QString note = QStringLiteral(
        "---\nmeeting_transcript: embedded\n---\n"
        "Planning with [[Dana]] about budgets\n"
        "<!-- tarvel:meeting-derived:start -->\n[[Derived]] summary paragraph\n<!-- tarvel:meeting-derived:end -->\n"
        "## Transcript\nSpeaker: [[Spoken]] transcript chatter\n");
    EXPECT_EQ(TI::wikiLinkTargets(note), QStringList{QStringLiteral("Dana")});
    EXPECT_EQ(TI::terms(note), (QStringList{QStringLiteral("planning"), QStringLiteral("dana"), QStringLiteral("budgets")}));
    EXPECT_EQ(TI::conceptKeys(note), (QSet<QString>{QStringLiteral("dana"), QStringLiteral("planning"), QStringLiteral("budgets")}));
}

TEST(TextIntelligence, NoiseAndDisplayQuality)
{
    const QList<std::pair<QString, bool>> noise{
        {QStringLiteral("ai"), true},          {QStringLiteral("data"), true},
        {QStringLiteral("open loops"), true},  {QStringLiteral("abc"), true},
        {QStringLiteral("   "), true},         {QStringLiteral("open source ai"), false},
        {QStringLiteral("q3 roadmap"), false}, {QStringLiteral("atlas"), false},
    };
    for (const auto& [key, isNoise] : noise)
        EXPECT_EQ(TI::isNoiseConcept(key), isNoise) << key.toStdString();

    EXPECT_EQ(TI::displayQuality(QStringLiteral("Project Atlas")), 7);
    EXPECT_EQ(TI::displayQuality(QStringLiteral("project atlas")), 5);
    EXPECT_EQ(TI::displayQuality(QStringLiteral("Atlas")), 2);
    EXPECT_EQ(TI::displayQuality(QStringLiteral("A very long concept display name")), 8);
}

TEST(TextIntelligence, TopConcepts)
{
    // A linked concept ranks from one entry; terms need two entries.
    EXPECT_EQ(TI::topConcepts({QStringLiteral("roadmap and [[Atlas Project]] planning"), QStringLiteral("roadmap again")}, 10),
              (QStringList{QStringLiteral("Atlas Project"), QStringLiteral("Roadmap")}));

    // A link and the same word as a term count once, as a link.
    EXPECT_EQ(TI::topConcepts({QStringLiteral("[[Budget]] budget budget")}, 5), QStringList{QStringLiteral("Budget")});
    EXPECT_EQ(TI::topConcepts({QStringLiteral("[[Budget]] budget"), QStringLiteral("budget")}, 5),
              QStringList{QStringLiteral("Budget")});

    // Equal scores come out in key order whatever the entry order.
    const QStringList a{QStringLiteral("zebra mango"), QStringLiteral("mango zebra")};
    const QStringList b{QStringLiteral("mango zebra"), QStringLiteral("zebra mango")};
    EXPECT_EQ(TI::topConcepts(a, 5), (QStringList{QStringLiteral("Mango"), QStringLiteral("Zebra")}));
    EXPECT_EQ(TI::topConcepts(b, 5), (QStringList{QStringLiteral("Mango"), QStringLiteral("Zebra")}));

    // The better display name wins; the earlier one keeps ties. (These
    // names give no terms: "q3" has a digit and "map" is too short.)
    EXPECT_EQ(TI::topConcepts({QStringLiteral("[[q3 map]]"), QStringLiteral("[[Q3 Map]]")}, 5),
              QStringList{QStringLiteral("Q3 Map")});
    EXPECT_EQ(TI::topConcepts({QStringLiteral("[[Q3-Map]]"), QStringLiteral("[[Q3 Map]]")}, 5),
              QStringList{QStringLiteral("Q3 Map")});
    EXPECT_EQ(TI::topConcepts({QStringLiteral("[[Q3 Map]]"), QStringLiteral("[[Q3 MAP]]")}, 5),
              QStringList{QStringLiteral("Q3 Map")});

    // Noise links are remembered as linked but never scored.
    EXPECT_TRUE(TI::topConcepts({QStringLiteral("[[Data]] [[AI]]")}, 5).isEmpty());
    EXPECT_TRUE(TI::topConcepts({QStringLiteral("[[Alpha]]")}, 0).isEmpty());
    EXPECT_EQ(TI::topConcepts({QStringLiteral("[[Alpha]] [[Bravo]] [[Charlie]]")}, 2),
              (QStringList{QStringLiteral("Alpha"), QStringLiteral("Bravo")}));
}

namespace {

// The shape of a dated entry record, for the generic overloads.
struct Entry {
    QString text;
    QList<EntryTag> tags;
};

} // namespace

TEST(TextIntelligence, TopTerms)
{
    const QList<Entry> entries{
        {QStringLiteral("budget budget planning"), {EntryTag::FollowUp, EntryTag::FollowUp}},
        {QStringLiteral("budget review of zebra"), {EntryTag::Idea}},
        {QStringLiteral("zebra apple"), {}},
    };
    // follow-up 4, budget 3, idea 2, zebra 2, apple 1, planning 1.
    EXPECT_EQ(TI::topTerms(entries, 10),
              (QStringList{QStringLiteral("follow-up"), QStringLiteral("budget"), QStringLiteral("idea"),
                           QStringLiteral("zebra"), QStringLiteral("apple"), QStringLiteral("planning")}));
    EXPECT_EQ(TI::topTerms(entries, 2), (QStringList{QStringLiteral("follow-up"), QStringLiteral("budget")}));
    EXPECT_TRUE(TI::topTerms(entries, 0).isEmpty());

    // Ties compare composed forms by code point: "e\u0301" composes to U+00E9, after "z".
    const QList<Entry> accented{{QStringLiteral("zzzz e\u0301tude"), {}}};
    EXPECT_EQ(TI::topTerms(accented, 5), (QStringList{QStringLiteral("zzzz"), QStringLiteral("e\u0301tude")}));
}

TEST(TextIntelligence, TopTermsRetagsMeetingNotesFromTheirOwnText)
{
    const QString note = QStringLiteral(
        "---\nmeeting_transcript: embedded\n---\n"
        "We decided to hire\n"
        "## Transcript\nwhat if we follow up tomorrow about hiring hiring\n");
    // The given tags are dropped; the own text says "decided to" only.
    const QList<Entry> entries{{note, {EntryTag::Idea, EntryTag::Stress}}};
    EXPECT_EQ(TI::topTerms(entries, 5), (QStringList{QStringLiteral("decision"), QStringLiteral("decided"), QStringLiteral("hire")}));

    // A meeting note without block or transcript keeps its own tags.
    const QList<Entry> plain{{QStringLiteral("---\nmeeting_transcript: embedded\n---\nplain words"), {EntryTag::Stress}}};
    EXPECT_EQ(TI::topTerms(plain, 5), (QStringList{QStringLiteral("stress"), QStringLiteral("plain"), QStringLiteral("words")}));
}

TEST(TextIntelligence, EntryOverloadsReadTheText)
{
    const Entry entry{QStringLiteral("[[Alpha Beta]] gamma"), {}};
    // Link text is read as terms too.
    EXPECT_EQ(TI::entryConceptKeys(entry), (QSet<QString>{QStringLiteral("alpha beta"), QStringLiteral("alpha"),
                                                          QStringLiteral("beta"), QStringLiteral("gamma")}));
    EXPECT_EQ(TI::topConcepts(QList<Entry>{entry}, 3), QStringList{QStringLiteral("Alpha Beta")});
}
