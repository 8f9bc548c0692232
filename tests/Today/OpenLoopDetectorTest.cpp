#include "Today/OpenLoopDetector.h"

#include <gtest/gtest.h>

using namespace cindral;

namespace {

std::optional<OpenLoopMatch> onlyMatch(const QString& line)
{
    const QList<OpenLoopMatch> found = OpenLoopDetector::matches(line);
    if (found.size() != 1)
        return std::nullopt;
    return found.first();
}

} // namespace

TEST(OpenLoopDetector, FindsTriggersAndCleansTitles)
{
    struct Case {
        QString line;
        QString title;
        QString trigger;
    };
    const QList<Case> cases{
        {QStringLiteral("TODO: call the printer"), QStringLiteral("TODO: call the printer"), QStringLiteral("todo:")},
        {QStringLiteral("- [ ] renew the passport"), QStringLiteral("renew the passport"), QStringLiteral("- [ ]")},
        {QStringLiteral("* [ ] need to renew"), QStringLiteral("need to renew"), QStringLiteral("need to")},
        {QStringLiteral("- [x] follow up with Ann"), QStringLiteral("[x] follow up with Ann"), QStringLiteral("follow up")},
        {QStringLiteral("> - [ ] ship it"), QStringLiteral("[ ] ship it"), QStringLiteral("- [ ]")},
        {QStringLiteral("  - [ ] ship it"), QStringLiteral("- [ ] ship it"), QStringLiteral("- [ ]")},
        {QStringLiteral("Need to <!-- private --> check **the** `logs`"), QStringLiteral("Need to check the logs"),
         QStringLiteral("need to")},
        {QStringLiteral("## Waiting On   the\tquote"), QStringLiteral("Waiting On the quote"), QStringLiteral("waiting on")},
        {QStringLiteral("due tomorrow"), QStringLiteral("due tomorrow"), QStringLiteral("due")},
        {QStringLiteral("It is unblocked now"), QStringLiteral("It is unblocked now"), QStringLiteral("blocked")},
        // Table order decides, not position: "need to" comes before "blocked".
        {QStringLiteral("blocked, need to wait"), QStringLiteral("blocked, need to wait"), QStringLiteral("need to")},
    };
    for (const Case& c : cases) {
        const std::optional<OpenLoopMatch> match = onlyMatch(c.line);
        ASSERT_TRUE(match.has_value()) << c.line.toStdString();
        EXPECT_EQ(match->title, c.title) << c.line.toStdString();
        EXPECT_EQ(match->trigger, c.trigger) << c.line.toStdString();
        EXPECT_EQ(match->lineNumber, 1);
    }
}

// Triggers are found in the lower-cased line: case folding of non-ASCII text
// can make ASCII letters, and no-break spaces or typographic hyphens are not
// the plain ones the triggers hold.
TEST(OpenLoopDetector, TriggersInLowerCasedText)
{
    struct Case {
        QString line;
        QString trigger; // empty: no match
    };
    const QList<Case> cases{
        {QStringLiteral("NEED TO renew"), QStringLiteral("need to")},
        {QStringLiteral("Remember To pay the café"), QStringLiteral("remember to")},
        {QStringLiteral("TODO: ship 日本"), QStringLiteral("todo:")},
        {QStringLiteral("bloc\u212Aed by review"), QStringLiteral("blocked")}, // KELVIN SIGN
        {QStringLiteral("\u0130 need to go"), QStringLiteral("need to")},       // lower-cases to two units
        {QStringLiteral("Café: FOLLOW-UP"), QStringLiteral("follow-up")},
        {QStringLiteral("Waiting on Ann, todo: call"), QStringLiteral("todo:")}, // table order
        {QStringLiteral("due\u00A0friday"), QString()},
        {QStringLiteral("follow\u2010up on it"), QString()},
        {QStringLiteral("-  [ ] spaced box"), QString()},
        {QStringLiteral("nee"), QString()},
    };
    for (const Case& c : cases) {
        const QList<OpenLoopMatch> found = OpenLoopDetector::matches(c.line);
        if (c.trigger.isEmpty()) {
            EXPECT_TRUE(found.isEmpty()) << c.line.toStdString();
            continue;
        }
        ASSERT_EQ(found.size(), 1) << c.line.toStdString();
        EXPECT_EQ(found.first().trigger, c.trigger) << c.line.toStdString();
    }
}

TEST(OpenLoopDetector, IndentedFencesHideLines)
{
    const QString text = QStringLiteral("\u00A0```\ntodo: hidden\n\t```\ntodo: shown\n");
    const QList<OpenLoopMatch> found = OpenLoopDetector::matches(text);
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found.first().lineNumber, 4);
}

TEST(OpenLoopDetector, SkipsNonLoops)
{
    const QStringList lines{
        QStringLiteral("* [ ] renew"),                      // only "- [ ]" is a trigger
        QStringLiteral("## Open loops"),                    // bare label
        QStringLiteral("**Follow up:**"),                   // bare label
        QStringLiteral("No open loops here."),              // negation
        QStringLiteral("Nothing pending, need to rest"),    // negation anywhere cancels
        QStringLiteral("overdue"),                          // "due " needs a space
        QStringLiteral("it is due"),
        QStringLiteral("<!-- todo: hidden -->"),            // empty title
        QString(),
    };
    for (const QString& line : lines)
        EXPECT_TRUE(OpenLoopDetector::matches(line).isEmpty()) << line.toStdString();
}

TEST(OpenLoopDetector, FencesRepeatsAndLineNumbers)
{
    const QString text = QStringLiteral(
        "Intro\n"
        "```\n"
        "todo: inside backticks\n"
        "```\n"
        "~~~\n"
        "todo: inside tildes counts\n"
        "~~~\n"
        "Need to call Bob\r\n"
        "need to call bob!\n"
        "waiting on legal");
    const QList<OpenLoopMatch> found = OpenLoopDetector::matches(text);
    ASSERT_EQ(found.size(), 3);
    EXPECT_EQ(found[0], (OpenLoopMatch{QStringLiteral("todo: inside tildes counts"), 6, QStringLiteral("todo:")}));
    EXPECT_EQ(found[1], (OpenLoopMatch{QStringLiteral("Need to call Bob"), 8, QStringLiteral("need to")}));
    EXPECT_EQ(found[2], (OpenLoopMatch{QStringLiteral("waiting on legal"), 10, QStringLiteral("waiting on")}));
    EXPECT_EQ(OpenLoopDetector::count(text), 3);
    EXPECT_EQ(OpenLoopDetector::count(QString()), 0);
}

TEST(OpenLoopDetector, LongTitlesAreCutAt180Characters)
{
    const QString exact = QStringLiteral("todo: ") + QString(174, QLatin1Char('a'));
    ASSERT_EQ(exact.size(), 180);
    EXPECT_EQ(onlyMatch(exact)->title, exact);

    const QString longLine = QStringLiteral("todo: ") + QString(294, QLatin1Char('b'));
    const QString title = onlyMatch(longLine)->title;
    EXPECT_EQ(title, longLine.left(179) + QChar(0x2026));

    // A cut that ends on a space drops it before the ellipsis.
    const QString spaced = QStringLiteral("todo: ") + QString(172, QLatin1Char('c')) + QStringLiteral(" ")
        + QString(100, QLatin1Char('d'));
    EXPECT_EQ(onlyMatch(spaced)->title, spaced.left(178) + QChar(0x2026));

    // Characters are user-perceived: an emoji flag counts once.
    const QString flags = QStringLiteral("todo: ") + QString(QStringLiteral("🇫🇷")).repeated(200);
    const QString flagTitle = onlyMatch(flags)->title;
    EXPECT_TRUE(flagTitle.endsWith(QChar(0x2026)));
    EXPECT_EQ(flagTitle.size(), 6 + 173 * 4 + 1);
}

TEST(OpenLoopDetector, WordKey)
{
    EXPECT_EQ(OpenLoopDetector::wordKey(QStringLiteral("Follow-up: call Bob!")), QStringLiteral("follow up call bob"));
    EXPECT_EQ(OpenLoopDetector::wordKey(QStringLiteral("  Café—crème ")), QStringLiteral("café crème"));
    EXPECT_EQ(OpenLoopDetector::wordKey(QStringLiteral("!!!")), QString());
}
