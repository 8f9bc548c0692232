#include "Vault/NoteLinkReferences.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace cindral;
using namespace cindral::NoteLinkReferences;

namespace {

NoteInput note(const QString& path, const QString& title, const QString& content,
               VaultIndexEntryKind kind = VaultIndexEntryKind::note)
{
    return NoteInput{path, title, content, kind};
}

QStringList idsOf(const QList<Reference>& refs)
{
    QStringList ids;
    for (const Reference& r : refs)
        ids.append(r.id);
    return ids;
}

} // namespace

TEST(NoteLinkReferences, BacklinksByTitleOrFileNameThroughConceptKeys)
{
    const NoteInput target = note("/V/target-file.md", "Target Note", "[[Other]] [[Target Note]] [[Missing]]");
    const QList<NoteInput> corpus{
        target,
        note("/V/a.md", "A", "[[Target Note|alias]] and [[folder/target-note#Heading]]"),
        note("/V/b.md", "B", "![[Target_Note]]"),
        note("/V/c.md", "C", "```\n[[target file]]\n```"),
        note("/V/d.md", "D", "[Target Note](target-file.md)"),
        note("/V/e.md", "E", "[[diagram.png]] [[_TOC_]]"),
        note("/V/Other.md", "Other", "plain"),
        note("/V/board.canvas", "Board", "[[Target Note]]", VaultIndexEntryKind::canvas),
    };
    const Result r = compute(target, corpus);
    EXPECT_EQ(idsOf(r.backlinks), QStringList({"/V/a.md", "/V/b.md", "/V/board.canvas", "/V/c.md"}));
    EXPECT_EQ(r.backlinks[2].kind, VaultIndexEntryKind::canvas);
    EXPECT_EQ(idsOf(r.outgoing), QStringList({"/V/Other.md"}));
    EXPECT_EQ(idsOf(r.unlinkedMentions), QStringList({"/V/d.md"}));
    EXPECT_EQ(r.unlinkedMentions[0].lineNumber, 1);

    // Nothing links to a canvas.
    EXPECT_TRUE(compute(corpus.last(), corpus).backlinks.isEmpty());
    EXPECT_EQ(compute(target, {}), Result{});
}

TEST(NoteLinkReferences, OutgoingLinksResolveToTheFirstNoteOfAName)
{
    const NoteInput target = note("/V/t.md", "Plan", "[[Plan]] [[Twin]] [[twin]] [[Gone]]");
    const QList<NoteInput> corpus{
        note("/V/twin1.md", "Twin", ""),
        note("/V/twin2.md", "Twin", ""),
        note("/V/plan-old.md", "Plan", ""),
        target,
    };
    const Result r = compute(target, corpus);
    EXPECT_EQ(idsOf(r.outgoing), QStringList({"/V/plan-old.md", "/V/twin1.md"}));
}

TEST(NoteLinkReferences, UnlinkedMentionsAreWholeWordsOutsideLinks)
{
    const NoteInput target = note("/V/plan.md", "Plan", "");
    const QString longLine = QString(200, QLatin1Char('x')) + QStringLiteral(" plan ") + QString(100, QLatin1Char('y'));
    const QList<NoteInput> corpus{
        note("/V/1.md", "gamma", "planning ahead\n[[Plan-B]]\n\nThe PLAN."),
        note("/V/2.md", "Beta", longLine),
        note("/V/3.md", "alpha", "[[Plan]] and the plan"),
        note("/V/4.md", "delta", "nothing"),
    };
    const Result r = compute(target, corpus);
    EXPECT_EQ(idsOf(r.unlinkedMentions), QStringList({"/V/2.md", "/V/1.md"}));
    EXPECT_EQ(r.unlinkedMentions[1].lineNumber, 4);
    EXPECT_EQ(r.unlinkedMentions[1].snippet, QStringLiteral("The PLAN."));
    EXPECT_EQ(r.unlinkedMentions[0].snippet.size(), 160);
    EXPECT_EQ(idsOf(r.backlinks), QStringList({"/V/3.md"}));

    EXPECT_TRUE(compute(note("/V/ai.md", " AI ", ""), {note("/V/x.md", "x", "AI everywhere")}).unlinkedMentions.isEmpty());
}

TEST(NoteLinkReferences, ListsSortByTitleIgnoringCase)
{
    const NoteInput target = note("/V/t.md", "Target", "");
    const QList<NoteInput> corpus{
        note("/V/g.md", "gamma", "[[Target]]"),
        note("/V/b.md", "Beta", "[[Target]]"),
        note("/V/a.md", "alpha", "[[Target]]"),
    };
    QStringList titles;
    for (const Reference& r : compute(target, corpus).backlinks)
        titles.append(r.title);
    EXPECT_EQ(titles, QStringList({"alpha", "Beta", "gamma"}));
}
