#include "History/NoteIntegrity.h"

#include <gtest/gtest.h>

using namespace cindral;
using namespace cindral::NoteIntegrity;

namespace {

const QDateTime now = QDateTime(QDate(2026, 6, 1), QTime(12, 0), Qt::UTC);

Note note(const QString& id, const QString& title, const QString& text, qint64 ageDays = 0)
{
    return Note::make(id, title, text, now.addDays(-ageDays));
}

} // namespace

TEST(NoteIntegrity, TitleKeysAndDateTests)
{
    EXPECT_EQ(titleKey(QStringLiteral("Project: Alpha, part 2")), QStringLiteral("project alpha part 2"));
    EXPECT_EQ(titleKey(QStringLiteral("Café")), QStringLiteral("caf"));
    EXPECT_EQ(titleKey(QStringLiteral("Привет")), QString());
    struct Case { const char* text; bool expected; };
    const Case cases[] = {{"Budget review", true}, {"launched it", true}, {"meet on 3/14", true}, {"costs € 5", true},
                          {"back in 1999", true}, {"nothing here", false}, {"room 12345", false}};
    for (const Case& c : cases)
        EXPECT_EQ(hasDatesOrDecisions(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(NoteIntegrity, BrokenLinksResolveByTitleOrAliasAndSuggest)
{
    const QList<Note> vault = {
        note(QStringLiteral("/v/a.md"), QStringLiteral("Source"),
             QStringLiteral("See [[Projects/Alpha Plan]] and [[Alpha Pla]] and [[Gone]] and [[Other Name]]")),
        note(QStringLiteral("/v/b.md"), QStringLiteral("Alpha Plan"), QStringLiteral("plan")),
        note(QStringLiteral("/v/c.md"), QStringLiteral("Gamma"), QStringLiteral("---\naliases: [Other Name]\n---\nbody")),
    };
    const QList<Issue> found = brokenWikiLinkIssues(vault[0], vault);
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found[0].referencedName, QStringLiteral("Alpha Pla"));
    EXPECT_EQ(found[0].suggestedReplacementTitle, QStringLiteral("Alpha Plan"));
    EXPECT_EQ(found[0].title, QStringLiteral("Broken link to \u201CAlpha Pla\u201D"));
    EXPECT_TRUE(found[0].detail.contains(QStringLiteral("\u201CAlpha Plan\u201D does. Did you mean that one?")));
    EXPECT_EQ(found[0].evidenceLine, vault[0].text);
    EXPECT_EQ(found[1].fingerprint, QStringLiteral("brokenWikiLink|/v/a.md|gone"));
    EXPECT_FALSE(found[1].suggestedReplacementTitle.has_value());
    EXPECT_FALSE(suggestedTitle(QStringLiteral("Alp"), {{QStringLiteral("alpha"), QStringLiteral("Alpha")}}).has_value());
    EXPECT_TRUE(brokenWikiLinkIssues(vault[1], vault).isEmpty());
}

TEST(NoteIntegrity, StaleNotesAndColdLoops)
{
    const Note stale = note(QStringLiteral("s"), QStringLiteral("Plan"), QStringLiteral("The BUDGET is set"), 182);
    const auto issue = staleNoteIssue(stale, now, defaultStaleInterval);
    ASSERT_TRUE(issue.has_value());
    EXPECT_TRUE(issue->detail.contains(QStringLiteral("about 6 months")));
    EXPECT_EQ(issue->fingerprint, QStringLiteral("staleNote|s|") + stale.modifiedAt.date().toString(Qt::ISODate));
    // A note modified in the future is never stale.
    EXPECT_FALSE(staleNoteIssue(note(QStringLiteral("f"), QStringLiteral("F"), QStringLiteral("budget"), -3), now, 0).has_value());
    EXPECT_FALSE(staleNoteIssue(note(QStringLiteral("n"), QStringLiteral("N"), QStringLiteral("plain words"), 400), now,
                                defaultStaleInterval).has_value());

    const Note cold = note(QStringLiteral("c"), QStringLiteral("Loop"), QStringLiteral("intro\n\n- [ ] call the bank\n- [ ] second"), 40);
    const auto loop = coldOpenLoopIssue(cold, now, defaultColdLoopInterval);
    ASSERT_TRUE(loop.has_value());
    EXPECT_EQ(loop->fingerprint, QStringLiteral("coldOpenLoop|c|3"));
    EXPECT_EQ(loop->evidenceLine, QStringLiteral("- [ ] call the bank"));
    EXPECT_TRUE(loop->detail.endsWith(QStringLiteral("hasn't been touched in 40 days.")));
    EXPECT_FALSE(coldOpenLoopIssue(note(QStringLiteral("c"), QStringLiteral("L"), cold.text, -1), now, 0).has_value());
}

TEST(NoteIntegrity, NearDuplicatesByShingles)
{
    EXPECT_EQ(shingles(QStringLiteral("The plan: ship 2 in May.")),
              (QSet<QString>{QStringLiteral("the plan ship"), QStringLiteral("plan ship 2"), QStringLiteral("ship 2 in"),
                             QStringLiteral("2 in may")}));
    EXPECT_EQ(shingles(QStringLiteral("Buy milk")), (QSet<QString>{QStringLiteral("buy"), QStringLiteral("milk")}));
    EXPECT_DOUBLE_EQ(jaccardSimilarity(shingles(QStringLiteral("Buy milk")), shingles(QStringLiteral("buy MILK"))), 1.0);

    const QString body = QStringLiteral("one two three four five six seven eight nine ten");
    const QList<Note> vault = {
        note(QStringLiteral("a"), QStringLiteral("Notes A"), body),
        note(QStringLiteral("b"), QStringLiteral("Notes B"), body + QStringLiteral("!")),
        note(QStringLiteral("c"), QStringLiteral("Weekly Plan"), QStringLiteral("alpha beta gamma delta")),
        note(QStringLiteral("d"), QStringLiteral("weekly-plan"), QStringLiteral("alpha beta gamma zeta eta")),
    };
    const auto withoutContext = nearDuplicateIssues(vault[0], vault);
    ASSERT_EQ(withoutContext.size(), 1);
    EXPECT_EQ(withoutContext[0].relatedNoteID, QStringLiteral("b"));
    EXPECT_TRUE(withoutContext[0].detail.contains(QStringLiteral("about 100% of their content")));
    // Same title key: a quarter in common is enough.
    const auto titled = nearDuplicateIssues(vault[2], vault);
    ASSERT_EQ(titled.size(), 1);
    EXPECT_EQ(titled[0].relatedNoteID, QStringLiteral("d"));

    // The whole-vault scan reports each mirrored pair once and counts progress.
    QList<int> progress;
    const auto all = scanVault(vault, now, defaultStaleInterval, defaultColdLoopInterval,
                               [&](int done, int total) { progress.append(done * 10 + total); });
    int duplicates = 0;
    for (const Issue& i : all)
        duplicates += i.kind == IssueKind::nearDuplicate;
    EXPECT_EQ(duplicates, 2);
    EXPECT_EQ(progress, (QList<int>{14, 24, 34, 44}));
    EXPECT_TRUE(scanVault(vault, now, 0, 0, {}, [] { return true; }).isEmpty());
    EXPECT_TRUE(scanVault({}, now, 0, 0).isEmpty());
}
