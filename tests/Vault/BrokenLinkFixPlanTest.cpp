#include "Vault/BrokenLinkFixPlan.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace cindral;
using BrokenLinkFixPlan::Note;

namespace {

QStringList idsOf(const EditPlan& plan)
{
    QStringList ids;
    for (const FileEdit& f : plan.files)
        ids.append(f.id);
    return ids;
}

const auto absolute = [](const QString& relative) { return QStringLiteral("/V/") + relative; };

} // namespace

TEST(BrokenLinkFixPlan, ProposesOneHeadingNotePerMissingName)
{
    const QList<Note> notes{
        {"Alpha.md", "Alpha", ""},
        {"b.md", "beta", ""},
        {"Work/Plan.md", "Plan", "[[Alpha]] [[BETA#Intro]] [[Gamma]] [[gamma|g]] ![[pic.png]] [[Projects/New Idea]]"},
        {"Other/y.md", "Y", "[[Gamma]] [[Time: 10:30]]"},
    };
    const EditPlan plan = BrokenLinkFixPlan::build(notes, absolute);
    EXPECT_EQ(plan.title, QStringLiteral("Fix broken links"));
    EXPECT_EQ(idsOf(plan), QStringList({"/V/Work/Gamma.md", "/V/Work/Projects-New Idea.md", "/V/Other/Time- 10-30.md"}));
    ASSERT_EQ(plan.files.size(), 3);
    EXPECT_EQ(plan.files[0].title, QStringLiteral("Gamma"));
    EXPECT_TRUE(plan.files[0].originalText.isEmpty());
    EXPECT_EQ(plan.files[0].applying({plan.files[0].hunks[0].id}), QStringLiteral("# Gamma\n"));
}

TEST(BrokenLinkFixPlan, MatchesTitlesByAsciiKeysOnly)
{
    struct Case { const char* title; const char* link; bool broken; };
    const Case cases[] = {
        {"project plan", "[[Project-Plan!]]", false},
        {"Cafe", "[[Caf\u00E9]]", true},
        {"Old Idea", "[[Archive/Old Idea]]", false},
        {"X", "[[\u65E5\u672C\u8A9E]]", false},
        {"Other", "[[Archive/Old Idea]]", true},
    };
    for (const Case& c : cases) {
        const QList<Note> notes{{"t.md", QString::fromUtf8(c.title), ""}, {"l.md", "L", QString::fromUtf8(c.link)}};
        EXPECT_EQ(BrokenLinkFixPlan::build(notes, absolute).files.size(), c.broken ? 1 : 0) << c.link;
    }
    EXPECT_EQ(BrokenLinkFixPlan::normalizedKey(QStringLiteral("  Caf\u00E9 \t Au-Lait ")), QStringLiteral("caf au lait"));
}

TEST(BrokenLinkFixPlan, FirstLinkingNoteWinsAndGeneratedNotesDoNotCount)
{
    const QList<Note> notes{
        {"A/x.md", "X", "[[beta]] [[Alpha]]"},
        {"B/y.md", "Y", "[[Beta]]"},
        {"Atlas Pages/Alpha.md", "Alpha", "[[Zeta]]"},
    };
    const EditPlan plan = BrokenLinkFixPlan::build(notes, absolute);
    EXPECT_EQ(idsOf(plan), QStringList({"/V/A/Alpha.md", "/V/A/beta.md"}));
    EXPECT_TRUE(BrokenLinkFixPlan::build({}, absolute).files.isEmpty());
}
