#include "Ask/EditDiff.h"
#include "Ask/EditPlan.h"

#include <gtest/gtest.h>

using namespace cindral;

namespace {

QSet<QString> allIDs(const QList<EditHunk>& hunks)
{
    QSet<QString> ids;
    for (const auto& h : hunks)
        ids.insert(h.id);
    return ids;
}

} // namespace

TEST(EditDiff, ApplyingEveryHunkGivesTheProposedText)
{
    struct Case { QString original; QString proposed; };
    const Case cases[] = {
        {QString(), QStringLiteral("one")},
        {QStringLiteral("a"), QStringLiteral("a\nb")},
        {QStringLiteral("a\nb"), QStringLiteral("a")},
        {QStringLiteral("a\nb\nc\nd\n"), QStringLiteral("a\nB\nc\nD\ne\n")},
        {QStringLiteral("x\ny\nz"), QStringLiteral("y\nz\nw")},
    };
    for (const Case& c : cases) {
        const auto hunks = EditDiff::hunks(c.original, c.proposed, 2);
        EXPECT_EQ(EditDiff::apply(c.original, hunks, allIDs(hunks)), c.proposed) << c.original.toStdString();
        EXPECT_EQ(EditDiff::apply(c.original, hunks, {}), c.original);
    }
}

TEST(EditDiff, HunkShapesAndLineEndings)
{
    EXPECT_TRUE(EditDiff::hunks(QStringLiteral("a\r\nb"), QStringLiteral("a\nb"), 2).isEmpty());

    const auto empty = EditDiff::hunks(QString(), QStringLiteral("new"), 2);
    ASSERT_EQ(empty.size(), 1);
    EXPECT_EQ(empty[0].id, QStringLiteral("h0"));
    EXPECT_EQ(empty[0].removed, QStringList{QString()});

    const auto insertion = EditDiff::hunks(QStringLiteral("a"), QStringLiteral("a\nb"), 2);
    ASSERT_EQ(insertion.size(), 1);
    EXPECT_EQ(insertion[0].oldStart, 1);

    // Two runs with one equal line between them stay two hunks.
    const auto two = EditDiff::hunks(QStringLiteral("1\n2\n3\n4\n5"), QStringLiteral("1\nX\n3\nY\n5"), 1);
    ASSERT_EQ(two.size(), 2);
    EXPECT_EQ(two[1].id, QStringLiteral("h1"));
    EXPECT_EQ(two[0].contextBefore, QStringList{QStringLiteral("1")});
    EXPECT_EQ(two[0].contextAfter, QStringList{QStringLiteral("3")});

    // Added lines take the text's CR LF, except a final line that had no break.
    const QString crlf = QStringLiteral("a\r\nb\r\n");
    const auto h = EditDiff::hunks(crlf, QStringLiteral("a\nc\nd"), 0);
    EXPECT_EQ(EditDiff::apply(crlf, h, allIDs(h)), QStringLiteral("a\r\nc\r\nd"));

    // Only approved hunks change the text.
    const QString original = QStringLiteral("1\n2\n3\n4\n5\n");
    const auto hs = EditDiff::hunks(original, QStringLiteral("1\nX\n3\nY\n5\n"), 0);
    EXPECT_EQ(EditDiff::apply(original, hs, {hs[1].id}), QStringLiteral("1\n2\n3\nY\n5\n"));
}

TEST(EditDiff, HugeMiddlesAreReplacedWhole)
{
    QStringList a;
    QStringList b;
    for (int i = 0; i < 2001; ++i)
        a << QStringLiteral("a%1").arg(i % 7);
    for (int i = 0; i < 2000; ++i)
        b << QStringLiteral("a%1").arg((i + 3) % 7);
    const auto hunks = EditDiff::hunks(a.join('\n'), b.join('\n'), 0);
    ASSERT_EQ(hunks.size(), 1);
    EXPECT_EQ(hunks[0].removed.size(), 2001);
    EXPECT_EQ(hunks[0].added.size(), 2000);
}

TEST(EditPlan, KeepsOnlyFilesWithHunks)
{
    const auto same = FileEdit::make(QStringLiteral("a.md"), QStringLiteral("a"), QStringLiteral("x"), QStringLiteral("x"));
    EXPECT_FALSE(same.has_value());
    const auto changed = FileEdit::make(QStringLiteral("b.md"), QStringLiteral("b"), QStringLiteral("x\ny"), QStringLiteral("x\nz"));
    ASSERT_TRUE(changed.has_value());
    const EditPlan plan = EditPlan::make(QStringLiteral("Fix"), {*changed});
    EXPECT_EQ(plan.hunkCount(), 1);
    EXPECT_FALSE(plan.isEmpty());
    EXPECT_EQ(changed->applying({QStringLiteral("h0")}), QStringLiteral("x\nz"));
}
