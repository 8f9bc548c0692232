#include "Intelligence/NoteSignalScanner.h"

#include <QList>

#include <gtest/gtest.h>

#include "Platform/UnicodeText.h"

using namespace cindral;

namespace {

NoteSignals counts(int decisions, int questions, int openLoops, int openTasks, int doneTasks, int words)
{
    return NoteSignals{decisions, questions, openLoops, openTasks, doneTasks, words};
}

} // namespace

TEST(NoteSignalScanner, EmptyTextIsZero)
{
    EXPECT_EQ(NoteSignalScanner::scan(QString()), NoteSignals::zero());
}

TEST(NoteSignalScanner, DecisionsAndQuestionsCountLines)
{
    const NoteSignals s = NoteSignalScanner::scan(QStringLiteral(
        "Decision: ship on Friday?\n"
        "Decisions and indecision\n"
        "See https://example.org/?q=1\n"
        "Why? Why not??\n"
        "DECISION made\n"
        "deciſion with a long s\n"));
    EXPECT_EQ(s.decisions, 3);
    EXPECT_EQ(s.questions, 3);
}

TEST(NoteSignalScanner, FencesHideLinesFromDecisionsAndQuestions)
{
    struct Case {
        const char* name;
        QString text;
        int decisions;
        int questions;
    };
    const QList<Case> cases{
        {"backtick fence", QStringLiteral("```\ndecision?\n```\ndecision?"), 1, 1},
        {"tildes do not close a backtick fence", QStringLiteral("```\n~~~\ndecision?\n````js\ndecision?"), 1, 1},
        {"indented fence line opens", QStringLiteral("    ```\ndecision?\n```\n"), 0, 0},
        {"unclosed fence hides the rest", QStringLiteral("decision\n~~~\ndecision?\nwhy?"), 1, 0},
        {"two backticks are no fence", QStringLiteral("``\ndecision?"), 1, 1},
        {"fence line itself is not counted", QStringLiteral("```decision?\n```"), 0, 0},
    };
    for (const Case& c : cases) {
        const NoteSignals s = NoteSignalScanner::scan(c.text);
        EXPECT_EQ(s.decisions, c.decisions) << c.name;
        EXPECT_EQ(s.questions, c.questions) << c.name;
    }
}

TEST(NoteSignalScanner, TasksLoopsAndWords)
{
    const NoteSignals s = NoteSignalScanner::scan(QStringLiteral(
        "- [ ] write report\n"
        "- [x] send invoice\n"
        "- [ ] call bank\n"
        "- [-] cancelled one\n"));
    // Open checkboxes are open loops too; the cancelled line has no trigger.
    EXPECT_EQ(s, counts(0, 0, 2, 2, 1, s.words));
    EXPECT_GT(s.words, 0);
}

TEST(NoteSignalScanner, MinutesCountOnlyTheirOwnText)
{
    const QString own = QStringLiteral("---\nmeeting_transcript: embedded\n---\nDecision made?\n- [ ] follow up\n");
    const QString note = own + QStringLiteral("## Transcript\nSpeaker: decision? need to check\n- [x] spoken task\n");
    EXPECT_EQ(NoteSignalScanner::scan(note), NoteSignalScanner::scan(own));
    const NoteSignals s = NoteSignalScanner::scan(note);
    EXPECT_EQ(s.decisions, 1);
    EXPECT_EQ(s.questions, 1);
    EXPECT_EQ(s.openTasks, 1);
    EXPECT_EQ(s.doneTasks, 0);
}

// All-ASCII lines are matched without a lower-cased copy; every line must
// count exactly as its lower-cased text containing "decision" says.
TEST(NoteSignalScanner, DecisionLinesMatchTheLowerCasedRule)
{
    const QStringList lines = {
        QStringLiteral("DECISION"), QStringLiteral("a DeCiSiOn b"), QStringLiteral("decisio n"), QStringLiteral("decisioN?"),
        QStringLiteral("dEcIsIoNs"), QStringLiteral("decis\u0130on"), QStringLiteral("deci\u017Fion"), QStringLiteral("Décision"),
        QStringLiteral("decision 日本"), QStringLiteral("\u00C9 decision"), QStringLiteral("de@ision"), QStringLiteral("DECISIO"),
        QStringLiteral("indecision"), QStringLiteral("d\u0301ecision"), QStringLiteral("dec1sion"), QStringLiteral("DEC\u0130SION"),
    };
    for (const QString& line : lines) {
        const int expected = UnicodeText::lowercased(line).contains(QLatin1String("decision")) ? 1 : 0;
        EXPECT_EQ(NoteSignalScanner::scan(line).decisions, expected) << line.toStdString();
    }
}
