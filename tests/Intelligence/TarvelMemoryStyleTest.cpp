#include "Intelligence/TarvelMemoryStyle.h"

#include <gtest/gtest.h>

using namespace cindral;

namespace {

using Style = TarvelMemoryStyle;
using Tag = EntryTag;

struct Case {
    const char* name;
    QStringList texts;
    QList<EntryTag> tags;
    std::optional<TarvelMemoryStyle> expected;
};

const QString kFiller = QStringLiteral("one two three four five six seven");

} // namespace

TEST(TarvelMemoryStyleTest, InfersTheStyleOfTheTextsAndTags)
{
    const QList<Case> cases{
        {"nothing", {}, {}, std::nullopt},
        {"seven words with a keyword", {QStringLiteral("the lecture notes for tomorrow are here")}, {},
         std::nullopt},
        {"eight words, no keyword", {kFiller + QStringLiteral(" eight")}, {}, std::nullopt},
        {"meeting alone is below three", {kFiller + QStringLiteral(" meeting")}, {}, std::nullopt},
        {"meeting and deadline", {kFiller + QStringLiteral(" meeting deadline")}, {}, Style::Work},
        {"one lecture", {kFiller + QStringLiteral(" lecture")}, {}, Style::Study},
        {"upper case scores", {kFiller + QStringLiteral(" LECTURE")}, {}, Style::Study},
        {"words counted over joined texts", {QStringLiteral("one two three four"), QStringLiteral("five six seven lecture")},
         {}, Style::Study},
        {"newlines and tabs separate words", {QStringLiteral("a\nb\tc\u2028d e f g lecture")}, {}, Style::Study},
        {"three task tags, two words", {QStringLiteral("two words")}, {Tag::Task, Tag::Task, Tag::Task}, Style::Work},
        {"one question tag", {}, {Tag::Question}, std::nullopt},
        {"tag vote tops up a weight-two keyword", {QStringLiteral("meeting")}, {Tag::Decision}, Style::Work},
        {"repeated keyword counts once", {kFiller + QStringLiteral(" meeting meeting meeting")}, {}, std::nullopt},
        {"keyword inside a longer word", {kFiller + QStringLiteral(" relationship deadline")}, {}, Style::Work},
        {"follow up needs exactly one space", {kFiller + QStringLiteral(" follow  up meeting")}, {}, std::nullopt},
        {"follow up with one space", {kFiller + QStringLiteral(" follow up meeting")}, {}, Style::Work},
        {"homework beats home", {kFiller + QStringLiteral(" homework")}, {}, Style::Study},
        {"resource holds source", {kFiller + QStringLiteral(" resource")}, {}, Style::Research},
        {"stress tags and a personal word", {QStringLiteral("family")}, {Tag::Stress}, Style::Personal},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TarvelMemoryStyles::inferred(c.texts, c.tags), c.expected) << c.name;
    }
}

TEST(TarvelMemoryStyleTest, HomeworkAlsoScoresPersonalButStudyWins)
{
    // homework: study 3, personal 2 (home); adding "kid" lifts personal to 4.
    EXPECT_EQ(TarvelMemoryStyles::inferred({kFiller + QStringLiteral(" homework")}, {}), Style::Study);
    EXPECT_EQ(TarvelMemoryStyles::inferred({kFiller + QStringLiteral(" homework kid")}, {}), Style::Personal);
}

TEST(TarvelMemoryStyleTest, AutomaticIsNeverInferredAndTiesAreStable)
{
    for (const Case& c : QList<Case>{{"every list", {kFiller + QStringLiteral(
                                          " client task deadline class paper draft video kid home")},
                                      {}, std::nullopt},
                                     {"tie", {kFiller + QStringLiteral(" lecture paper")}, {}, std::nullopt}}) {
        const auto first = TarvelMemoryStyles::inferred(c.texts, c.tags);
        ASSERT_TRUE(first.has_value()) << c.name;
        EXPECT_NE(*first, Style::Automatic) << c.name;
        EXPECT_EQ(TarvelMemoryStyles::inferred(c.texts, c.tags), first) << c.name;
    }
}

TEST(TarvelMemoryStyleTest, RawValuesRoundTrip)
{
    const QStringList raws{QStringLiteral("automatic"), QStringLiteral("work"),    QStringLiteral("study"),
                           QStringLiteral("research"),  QStringLiteral("writing"), QStringLiteral("creator"),
                           QStringLiteral("client"),    QStringLiteral("personal")};
    ASSERT_EQ(TarvelMemoryStyles::allCases().size(), raws.size());
    for (qsizetype i = 0; i < raws.size(); ++i) {
        EXPECT_EQ(TarvelMemoryStyles::rawValue(TarvelMemoryStyles::allCases()[i]), raws[i]);
        EXPECT_EQ(TarvelMemoryStyles::fromRawValue(raws[i]), TarvelMemoryStyles::allCases()[i]);
    }
    EXPECT_FALSE(TarvelMemoryStyles::fromRawValue(QStringLiteral("Work")).has_value());
    EXPECT_FALSE(TarvelMemoryStyles::fromRawValue(QString()).has_value());
}
