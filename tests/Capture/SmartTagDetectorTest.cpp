#include "Capture/SmartTagDetector.h"

#include <gtest/gtest.h>

using namespace cindral;
using T = EntryTag;

TEST(SmartTagDetector, Cues)
{
    struct Case { const char* text; QList<EntryTag> tags; };
    const Case cases[] = {
        {"", {}},
        {"  \n\t", {}},
        {"Idea: a better inbox", {T::Idea}},
        {"the idea came late", {}},
        {"i had an idea", {}},
        {"another idea", {T::Idea}},
        {"follow up with Sam", {T::Task, T::FollowUp}},
        {"Is this right?  \n\n", {T::Question}},
        {"Is this right? Yes.", {}},
        {"REMIND ME", {T::Task}},
        {"read on page 12", {T::Task}},
        {"call in 10 minutes", {T::Task}},
        {"ship in 3d", {T::Task}},
        {"my todo: milk", {T::Task}},
        {"my-todo: milk", {}},
        {"stressed and anxious, stressful", {T::Stress}},
        {"what if we decided to go? I wonder. ping Ana, so stressed", {T::Idea, T::Task, T::FollowUp, T::Stress, T::Decision, T::Question}},
        {"Question:\nwhy is it", {T::Question}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SmartTagDetector::tags(QString::fromUtf8(c.text)), c.tags) << c.text;
}

TEST(SmartTagDetector, IgnoresAnEmbeddedTranscript)
{
    const QString minutes = QStringLiteral("---\nmeeting_transcript: embedded\n---\n# Sync\nWe are going with plan B.\n\n"
                                           "## Transcript\nSpeaker 1: remind me, what if we ping Sam?\n");
    EXPECT_EQ(SmartTagDetector::tags(minutes), QList<EntryTag>{T::Decision});
    QString plain = minutes;
    plain.replace(QStringLiteral("embedded"), QStringLiteral("sync.md"));
    EXPECT_EQ(SmartTagDetector::tags(plain),
              (QList<EntryTag>{T::Idea, T::Task, T::FollowUp, T::Decision, T::Question}));
}

TEST(EntryTag, RawValuesAndNames)
{
    EXPECT_EQ(EntryTags::allCases().size(), 6);
    EXPECT_EQ(EntryTags::fromRawValue(QStringLiteral("follow-up")), T::FollowUp);
    for (const char* no : {"followUp", "Idea", "#idea", ""})
        EXPECT_EQ(EntryTags::fromRawValue(QString::fromUtf8(no)), std::nullopt) << no;
    EXPECT_EQ(EntryTags::markdownTag(T::FollowUp), QStringLiteral("#follow-up"));
    EXPECT_EQ(EntryTags::title(T::FollowUp), QStringLiteral("Follow-up"));
    EXPECT_EQ(EntryTags::caseName(T::FollowUp), QStringLiteral("followUp"));
    for (EntryTag tag : EntryTags::allCases())
        EXPECT_EQ(EntryTags::fromRawValue(EntryTags::rawValue(tag)), tag);
}
