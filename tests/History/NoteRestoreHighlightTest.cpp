#include "History/NoteRestoreHighlight.h"

#include <QMap>
#include <gtest/gtest.h>

using namespace cindral;
using namespace cindral::NoteRestoreHighlight;

namespace {

QString numbered(int count, const QMap<int, QString>& replaced = {})
{
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << replaced.value(i, QStringLiteral("line %1").arg(i));
    return lines.join('\n') + QLatin1Char('\n');
}

} // namespace

TEST(NoteRestoreHighlight, MarksChangedBlocksInUtf16Units)
{
    const QString previous = numbered(10);
    EXPECT_TRUE(plan(previous, previous, 48).isEmpty());
    EXPECT_EQ(plan(previous, previous, 48).detail(), QString());

    const Plan one = plan(previous, numbered(10, {{3, QStringLiteral("changed")}}), 48);
    EXPECT_EQ(one.ranges, (QList<Range>{{21, 7}})); // three lines of "line N\n" before it
    EXPECT_EQ(one.detail(), QStringLiteral("1 block"));

    const Plan two = plan(previous, numbered(10, {{3, QStringLiteral("x")}, {5, QStringLiteral("y")}}), 48);
    EXPECT_EQ(two.ranges.size(), 2);
    EXPECT_EQ(two.detail(), QStringLiteral("2 blocks"));

    // An emoji before the change moves the range by two units.
    const QString withEmoji = numbered(10, {{0, QStringLiteral("\U0001F600")}});
    const Plan shifted = plan(withEmoji, numbered(10, {{0, QStringLiteral("\U0001F600")}, {1, QStringLiteral("z")}}), 48);
    EXPECT_EQ(shifted.ranges, (QList<Range>{{3, 1}}));

    // A removal marks the line that follows it.
    const Plan removal = plan(previous, QStringList{QStringLiteral("line 0"), QStringLiteral("line 2")}.join('\n'), 48);
    EXPECT_FALSE(removal.isEmpty());
}

TEST(NoteRestoreHighlight, WholeNotesEmptyTextsAndTheCap)
{
    EXPECT_TRUE(plan(QStringLiteral("a\nb\n"), QStringLiteral("\n"), 48).isEmpty());
    const Plan whole = plan(QStringLiteral("a\nb\nc\nd\n"), QStringLiteral("w\nx\ny\nz\n"), 48);
    EXPECT_TRUE(whole.isWholeNote);
    EXPECT_TRUE(whole.ranges.isEmpty());
    EXPECT_EQ(whole.detail(), QStringLiteral("whole note"));
    EXPECT_FALSE(plan(QStringLiteral("a\nb\nc\n"), QStringLiteral("x\ny\nz\n"), 48).isWholeNote);

    QMap<int, QString> every;
    for (int i = 0; i < 200; i += 2)
        every[i] = QStringLiteral("changed %1").arg(i);
    const Plan capped = plan(numbered(200), numbered(200, every), 48);
    EXPECT_EQ(capped.ranges.size(), 48);
    EXPECT_EQ(capped.changedBlockCount, 100);
}
