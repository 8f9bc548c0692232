#include "History/NoteMerge.h"

#include <gtest/gtest.h>

using namespace cindral;

namespace {

QString lines(std::initializer_list<const char*> items, bool finalBreak = true)
{
    QStringList list;
    for (const char* item : items)
        list << QString::fromUtf8(item);
    return list.join('\n') + (finalBreak ? QStringLiteral("\n") : QString());
}

} // namespace

TEST(NoteMerge, WithoutABaseEverythingConflictsAndOursStays)
{
    const QString ours = lines({"a", "b", "c", "d", "e", "f", "g"});
    EXPECT_TRUE(NoteMerge::classify(std::nullopt, ours, ours).isTrivial());
    const QString theirs = lines({"a", "B", "c", "d", "e", "F", "g"});
    const auto c = NoteMerge::classify(std::nullopt, ours, theirs);
    ASSERT_EQ(c.hunks.size(), 2);
    EXPECT_EQ(c.conflictHunkIDs, (QSet<QString>{QStringLiteral("h0"), QStringLiteral("h1")}));
    EXPECT_TRUE(c.safeHunkIDs.isEmpty());
    EXPECT_EQ(c.autoMergedText, ours);
}

TEST(NoteMerge, ClassifiesRegionsAgainstTheBase)
{
    const QString base = lines({"1", "2", "3", "4", "5", "6", "7"});
    struct Case {
        const char* name;
        QString ours;
        QString theirs;
        QStringList ids;
        QString merged;
    };
    const Case cases[] = {
        {"only theirs changed", lines({"1", "two", "3", "4", "5", "6", "7"}), lines({"1", "2", "3", "4", "FIVE", "6", "7"}),
         {QStringLiteral("theirs-1")}, lines({"1", "two", "3", "4", "FIVE", "6", "7"})},
        {"only ours changed", lines({"1", "2", "x", "4", "5", "6", "7"}), base, {}, lines({"1", "2", "x", "4", "5", "6", "7"})},
        {"same change on both sides", lines({"1", "2", "x", "4", "5", "6", "7"}), lines({"1", "2", "x", "4", "5", "6", "7"}), {},
         lines({"1", "2", "x", "4", "5", "6", "7"})},
        {"neighbouring lines conflict", lines({"1", "2", "ours3", "4", "5", "6", "7"}),
         lines({"1", "2", "3", "theirs4", "5", "6", "7"}), {QStringLiteral("conflict-1")},
         lines({"1", "2", "ours3", "4", "5", "6", "7"})},
        {"shared numbering", lines({"ours1", "2", "3", "4", "5", "6", "7"}),
         lines({"theirs1", "2", "3", "4", "5", "6", "seven"}), {QStringLiteral("conflict-1"), QStringLiteral("theirs-2")},
         lines({"ours1", "2", "3", "4", "5", "6", "seven"})},
    };
    for (const Case& c : cases) {
        const auto result = NoteMerge::classify(base, c.ours, c.theirs);
        QStringList ids;
        for (const auto& h : result.hunks)
            ids << h.id;
        EXPECT_EQ(ids, c.ids) << c.name;
        EXPECT_EQ(result.autoMergedText, c.merged) << c.name;
    }

    const auto touching = NoteMerge::classify(base, lines({"1", "2", "ours3", "4", "5", "6", "7"}),
                                              lines({"1", "2", "3", "theirs4", "5", "6", "7"}));
    ASSERT_EQ(touching.hunks.size(), 1);
    EXPECT_EQ(touching.hunks[0].removed, (QStringList{QStringLiteral("ours3"), QStringLiteral("4")}));
    EXPECT_EQ(touching.hunks[0].added, (QStringList{QStringLiteral("3"), QStringLiteral("theirs4")}));
    EXPECT_FALSE(touching.mergesCleanly());
    EXPECT_EQ(NoteMerge::apply(lines({"1", "2", "ours3", "4", "5", "6", "7"}), QString(), touching.hunks,
                               {QStringLiteral("conflict-1")}),
              lines({"1", "2", "3", "theirs4", "5", "6", "7"}));
}

TEST(NoteMerge, KeepsTheFinalLineBreakOfTheVersions)
{
    const QString base = lines({"a", "b"}, false);
    const QString theirs = lines({"a", "b", "c"}, false);
    const auto noBreak = NoteMerge::classify(base, base, theirs);
    EXPECT_EQ(noBreak.autoMergedText, theirs);

    const QString oursWithBreak = lines({"a", "b"}, true);
    const auto withBreak = NoteMerge::classify(base, oursWithBreak, theirs);
    EXPECT_TRUE(withBreak.autoMergedText.endsWith('\n'));
    EXPECT_EQ(NoteMerge::apply(oursWithBreak, theirs, withBreak.hunks, {}), oursWithBreak);
}
