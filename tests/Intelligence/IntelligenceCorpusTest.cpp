#include "Intelligence/IntelligenceCorpus.h"

#include "Markdown/MarkdownLines.h"
#include "Meetings/MeetingTranscriptCorpus.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace cindral;
namespace IC = cindral::IntelligenceCorpus;

namespace {

QString spaces(const QString& line)
{
    return QString(line.size(), QLatin1Char(' '));
}

// Builds a note from lines and the expected result, where a line marked
// blanked must come back as spaces of its UTF-16 length.
struct Line {
    QString text;
    bool blanked = false;
};

void expectBlanking(const QList<Line>& lines, const QString& nl = QStringLiteral("\n"))
{
    QStringList input;
    QStringList expected;
    for (const Line& line : lines) {
        input.append(line.text);
        expected.append(line.blanked ? spaces(line.text) : line.text);
    }
    const QString text = input.join(nl);
    const QString result = IC::blankingTarvelManagedSections(text);
    EXPECT_EQ(result.size(), text.size());
    const QStringList got = MarkdownLines::split(result);
    ASSERT_EQ(got.size(), expected.size());
    for (qsizetype i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i], expected[i]) << "line " << i << ": " << input[i].toStdString();
    EXPECT_EQ(result.count(nl), text.count(nl));
}

} // namespace

TEST(IntelligenceCorpus, ManagedSectionIsBlankedUpToTheNextHeading)
{
    for (const QString& nl : {QStringLiteral("\n"), QStringLiteral("\r\n")}) {
        expectBlanking(
            {
                {QStringLiteral("# Daily")},
                {QStringLiteral("## Tarvel Today"), true},
                {QStringLiteral("- [ ] a task inside"), true},
                {QString()},
                {QStringLiteral("### Sub"), true},
                {QStringLiteral("```"), true}, // fences are not tracked inside
                {QStringLiteral("## Today Brief"), true},
                {QStringLiteral("rocket 🚀"), true},
                {QStringLiteral("## Notes")},
                {QStringLiteral("- ★ Focus: mine")},
            },
            nl);
    }
}

TEST(IntelligenceCorpus, TodaySectionBlanksOnlyLedgerLines)
{
    expectBlanking({
        {QStringLiteral("## Today")},
        {QStringLiteral("- ★ Focus: ship it"), true},
        {QStringLiteral("* Later (until Friday): report"), true},
        {QStringLiteral("+ Dropped: old idea"), true},
        {QStringLiteral("- Budget · [[Plan]]"), true},
        {QStringLiteral("- [ ] Call Sam · [[Sam]]")},
        {QStringLiteral("12. [x] Done thing · [[Sam]]")},
        {QStringLiteral("- Later: report")},
        {QStringLiteral("A plain paragraph")},
        {QStringLiteral("```")},
        {QStringLiteral("- Dropped: inside a fence")},
        {QStringLiteral("```")},
        {QStringLiteral("### Closed 12 May"), true},
        {QStringLiteral("- Done: 3 tasks"), true},
        {QStringLiteral("- Reflection: calm day"), true},
        {QStringLiteral("A remark")},
        {QStringLiteral("#### Closed")},
        {QStringLiteral("- Tomorrow: still closed"), true},
        {QStringLiteral("### Notes")},
        {QStringLiteral("- Done: x")},
        {QStringLiteral("- Dropped: y"), true},
        {QStringLiteral("## Today Brief"), true},
        {QStringLiteral("brief text"), true},
        {QStringLiteral("## Journal")},
        {QStringLiteral("- Dropped: outside")},
        {QStringLiteral("### Closed")},
    });
}

TEST(IntelligenceCorpus, HeadingForms)
{
    expectBlanking({
        {QStringLiteral("## Today ##")},
        {QStringLiteral("- Dropped: a"), true},
        {QStringLiteral("   ### Closed"), true},
        {QStringLiteral("- Done: b"), true},
        {QStringLiteral("##Tarvel Today")}, // no space: no heading
        {QStringLiteral("- Done: c"), true},
        {QStringLiteral("    ## Tarvel Today")}, // indented code, no heading
        {QStringLiteral("#\tTarvel Today"), true},
        {QStringLiteral("x"), true},
        {QStringLiteral("## Today")},
        {QStringLiteral("- Done: d")},
    });
}

TEST(IntelligenceCorpus, FrontmatterIsNeverBlanked)
{
    expectBlanking({
        {QStringLiteral("---")},
        {QStringLiteral("## Tarvel Today")},
        {QStringLiteral("---")},
        {QStringLiteral("## Tarvel Today"), true},
        {QStringLiteral("x"), true},
    });
    // A "---" later in the text opens nothing.
    expectBlanking({
        {QStringLiteral("intro")},
        {QStringLiteral("---")},
        {QStringLiteral("## Tarvel Today"), true},
    });
}

TEST(IntelligenceCorpus, UnchangedTextIsReturnedAsIs)
{
    const QString text = QStringLiteral("## Today\n- [ ] task\nparagraph\n");
    EXPECT_EQ(IC::blankingTarvelManagedSections(text), text);
    EXPECT_EQ(IC::lineStable(text), text);
    EXPECT_EQ(IC::blankingTarvelManagedSections(QString()), QString());
}

TEST(IntelligenceCorpus, LineStableCombinesMeetingAndTodayBlanking)
{
    const QString plain = QStringLiteral("# Note\n## Tarvel Today\nx\n");
    // Without the plain "## Today" or "## Tarvel Today" text nothing more is done.
    const QString noToday = QStringLiteral("#  Tarvel Today\n- Dropped: a\n");
    EXPECT_EQ(IC::lineStable(noToday), noToday);
    EXPECT_EQ(IC::lineStable(plain), QStringLiteral("# Note\n               \n \n"));

    const QString meeting = QStringLiteral(
        "---\nmeeting_transcript: embedded\n---\n"
        "## Tarvel Today\nmanaged\n## Notes\n"
        "## Transcript\nSpeaker: hi\n");
    const QString stable = IC::lineStable(meeting);
    EXPECT_EQ(stable, QStringLiteral("---\nmeeting_transcript: embedded\n---\n"
                                     "               \n       \n## Notes\n"
                                     "             \n           \n"));
    EXPECT_EQ(IC::lineStable(QStringLiteral("plain")), QStringLiteral("plain"));
}

TEST(IntelligenceCorpus, LegacyTodayBriefRange)
{
    const QString head = QStringLiteral("---\ntitle: x\n---\nintro\n");
    const QString brief = QStringLiteral("## Today Brief\n### Details\n## Tarvel Today\nmanaged\n");
    const QString text = head + brief + QStringLiteral("## Journal\nentry\n");
    EXPECT_EQ(IC::legacyTodayBriefRange(text), (TextRange{head.size(), brief.size()}));

    const QString toEnd = head + brief;
    EXPECT_EQ(IC::legacyTodayBriefRange(toEnd), (TextRange{head.size(), brief.size()}));

    const QStringList absent{
        QStringLiteral("### Today Brief\n## Journal\n"),
        QStringLiteral("```\n## Today Brief\n```\n"),
        QStringLiteral("---\n## Today Brief\n---\n"),
        QStringLiteral("no brief at all"),
        QStringLiteral("## Today Briefing\n"),
    };
    for (const QString& t : absent)
        EXPECT_FALSE(IC::legacyTodayBriefRange(t).has_value()) << t.toStdString();
}
