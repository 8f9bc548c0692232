#include "MarkdownTools/MarkdownLint.h"
#include "QStringPrinter.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace cindral;
using MarkdownLint::Issue;

namespace {

// "rule@line" for each issue, in order.
QStringList summary(const QList<Issue>& issues)
{
    QStringList out;
    for (const Issue& issue : issues)
        out.append(issue.rule + QLatin1Char('@') + QString::number(issue.lineNumber));
    return out;
}

QStringList lintSummary(const char* text, const QSet<QString>& keys = {})
{
    return summary(MarkdownLint::lint(QString::fromUtf8(text), keys));
}

} // namespace

TEST(MarkdownLint, HeadingChecks)
{
    struct Case { const char* text; QStringList expected; };
    const Case cases[] = {
        {"", {}},
        {"# A\n### B", {"heading-skip@2"}},
        {"### First\n# A\n## B", {}},
        {"# A\n# B\n# C", {"multiple-h1@2", "multiple-h1@3"}},
        {"##\n## ##\n#\tTab\n####### Seven\n#word", {"empty-heading@1", "empty-heading@2"}},
        {"# A\n\n#### \n", {"empty-heading@3", "heading-skip@3"}},
        {"# A\n## B https://example.com", {}},
        {"---\ntitle: x\n---\n# A\n# B", {"multiple-h1@5"}},
        {"---\n# A\n# B\n![](x.png)", {}},
        {"# A\n```\n# B\n![](x.png)\n```\n# C", {"multiple-h1@6"}},
        {"````\n# A\n```\n# B\n# C", {"multiple-h1@5"}},
        {"~~~\n```\n# A\n~~~\n# B", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lintSummary(c.text), c.expected) << c.text;
}

TEST(MarkdownLint, MessagesAreExact)
{
    const QList<Issue> issues = MarkdownLint::lint(
        QStringLiteral("## A\n#### B\n# C\n# D\n#\n![ ](a.png)\n[x]()\nhttps://x.org\n[[Gone]]"), {QStringLiteral("kept")});
    QStringList messages;
    for (const Issue& issue : issues) {
        messages.append(issue.message);
        EXPECT_EQ(issue.severity, MarkdownLint::Severity::warning);
        EXPECT_EQ(issue.id, messages.size() - 1);
    }
    EXPECT_EQ(messages, (QStringList{
                            QStringLiteral("Heading jumps from H2 to H4 \u2014 avoid skipping levels."),
                            QStringLiteral("Multiple top-level (#) headings \u2014 a note usually has one H1."),
                            QStringLiteral("Empty heading."),
                            QStringLiteral("Multiple top-level (#) headings \u2014 a note usually has one H1."),
                            QStringLiteral("Image is missing alt text (for accessibility)."),
                            QStringLiteral("Empty link \u2014 add a destination (and link text)."),
                            QStringLiteral("Bare URL \u2014 consider a [labeled](link)."),
                            QStringLiteral("[[Gone]] doesn't match any note."),
                        }));
}

TEST(MarkdownLint, LinkChecks)
{
    struct Case { const char* text; QStringList expected; };
    const Case cases[] = {
        {"![](a.png) and ![ ](b.png)", {"missing-alt@1"}},
        {"![ok](a.png) ![](b.png)", {"missing-alt@1"}},
        {"![](picture.png)", {"missing-alt@1"}},
        {"[text]() and [](target)", {"empty-link@1"}},
        {"[](target)", {"empty-link@1"}},
        {"[text](  )", {"empty-link@1"}},
        {"[text](target)", {}},
        {"See https://example.com now", {"bare-url@1"}},
        {"<https://example.com> [x](https://example.com) `https://example.com`", {}},
        {"path/https://x.org mail@https://x.org a_https://x.org", {}},
        {"xhttps://x.org", {}},
        {"(https://x.org)", {"bare-url@1"}},
        {"![](a.png) [](b) http://x.org", {"missing-alt@1", "empty-link@1", "bare-url@1"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lintSummary(c.text), c.expected) << c.text;
}

TEST(MarkdownLint, BrokenWikiLinks)
{
    const QSet<QString> keys{QStringLiteral("alpha"), QStringLiteral("project atlas")};
    const QString text = QStringLiteral("[[Alpha]] [[Beta]] [[pic.PNG]] [[folder/Alpha#h|x]] [[Project-Atlas]]\n"
                                        "[[_TOC_]]\n"
                                        "```\n[[Inside code]]\n```\n"
                                        "[[ Gamma ]]");
    const QList<Issue> issues = MarkdownLint::lint(text, keys);
    ASSERT_EQ(summary(issues), (QStringList{QStringLiteral("broken-link@1"), QStringLiteral("broken-link@6")}));
    EXPECT_EQ(issues[0].message, QStringLiteral("[[Beta]] doesn't match any note."));
    EXPECT_TRUE(issues[1].message.contains(QLatin1String("Gamma")));
    EXPECT_TRUE(MarkdownLint::lint(text, {}).isEmpty());
}

TEST(MarkdownLint, IssuesMarkTheWholeLineInUtf16Units)
{
    const QString text = QStringLiteral("a\r\nb\n![](p.png)\r\n\u00e9\u2028https://x.org");
    const QList<Issue> issues = MarkdownLint::lint(text, {});
    ASSERT_EQ(issues.size(), 2);
    EXPECT_EQ(issues[0], (Issue{0, QStringLiteral("missing-alt"), QStringLiteral("Image is missing alt text (for accessibility)."),
                                MarkdownLint::Severity::warning, 3, 5, 10}));
    EXPECT_EQ(issues[1].lineNumber, 5);
    EXPECT_EQ(issues[1].utf16Location, 19);
    EXPECT_EQ(issues[1].utf16Length, 13);
}

TEST(MarkdownLint, SeverityStrings)
{
    for (MarkdownLint::Severity severity : {MarkdownLint::Severity::warning, MarkdownLint::Severity::error})
        EXPECT_EQ(MarkdownLint::severityFromString(MarkdownLint::toString(severity)), severity);
    EXPECT_EQ(MarkdownLint::toString(MarkdownLint::Severity::error), QStringLiteral("error"));
    EXPECT_FALSE(MarkdownLint::severityFromString(QStringLiteral("Warning")).has_value());
}
