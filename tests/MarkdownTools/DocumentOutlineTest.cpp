#include "MarkdownTools/DocumentOutline.h"
#include "MarkdownTools/DocumentOutlineTree.h"
#include "QStringPrinter.h"

#include <gtest/gtest.h>

using namespace cindral;
using Heading = DocumentOutline::Heading;

namespace {

QStringList titles(const QList<Heading>& headings)
{
    QStringList out;
    for (const Heading& h : headings)
        out.append(QString::number(h.level) + QLatin1Char(':') + h.title);
    return out;
}

QList<Heading> levels(std::initializer_list<int> values)
{
    QList<Heading> out;
    for (int level : values)
        out.append(Heading{out.size(), level, QStringLiteral("H%1").arg(out.size()), out.size() + 1, 0, 0});
    return out;
}

} // namespace

TEST(DocumentOutline, RecognisesHeadingsAndSkipsEverythingElse)
{
    struct Case { const char* text; QStringList expected; };
    const Case cases[] = {
        {"", {}},
        {"---\ntitle: A\n---\n# Real", {"1:Real"}},
        {"---\ntitle: A\n...\nBody", {}},
        {"Para\n---", {"2:Para"}},
        {"Para\n\n---", {}},
        {"```\n# no\n~~~\n# still code\n```\n# yes", {"1:yes"}},
        {"````\n# no\n```c\n# yes", {"1:yes"}},
        {"#tag\n####### seven\n    # four spaces", {}},
        {"#\tTab\n   # Three", {"1:Tab", "1:Three"}},
        {"## Title ##\n# C#", {"2:Title", "1:C"}},
        {"# [[Target|Shown]]\n# [Docs](http://x)\n# `name`\n# **Bold** ~~x~~\n# [[Plain]]",
         {"1:Shown", "1:Docs", "1:name", "1:Bold x", "1:Plain"}},
        {"#\n---", {}},
        {"#   \n===", {}},
        {"Intro\n===", {"1:Intro"}},
        {"- item\n---\n1. item\n---\n> quote\n---\n| a |\n---\n2) x\n===", {}},
        {"Title\n--\nNext\n=", {"2:Title", "1:Next"}},
        {"\u0661. Arabic-Indic digit\n---\n12 apples\n---", {"2:12 apples"}},
        {"**\n===", {}},
        {"---\n# hidden because the frontmatter never closes", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(titles(DocumentOutline::headings(QString::fromUtf8(c.text))), c.expected) << c.text;
}

TEST(DocumentOutline, RangesAreThoseOfTheHeadingTextLine)
{
    const QString text = QStringLiteral("x\r\nIntro\r\n===\r\n\u00e9\u2028## B ##\n");
    const QList<Heading> headings = DocumentOutline::headings(text);
    ASSERT_EQ(headings.size(), 2);
    EXPECT_EQ(headings[0], (Heading{0, 1, QStringLiteral("Intro"), 2, 3, 5}));
    EXPECT_EQ(headings[1], (Heading{1, 2, QStringLiteral("B"), 5, 17, 7}));
    EXPECT_EQ(text.mid(headings[1].utf16Location, headings[1].utf16Length), QStringLiteral("## B ##"));
}

TEST(DocumentOutline, EmptyTitleCountsAsHeadingButGetsNoId)
{
    const QList<Heading> headings = DocumentOutline::headings(QStringLiteral("# A\n# **\n## B"));
    ASSERT_EQ(headings.size(), 2);
    EXPECT_EQ(headings[1].id, 1);
    EXPECT_EQ(headings[1].lineNumber, 3);
}

TEST(DocumentOutlineTree, KeysAndCollapsibleKeys)
{
    EXPECT_EQ(DocumentOutlineTree::key(Heading{7, 2, QStringLiteral("Results"), 9, 0, 0}), QStringLiteral("2|Results"));
    const QList<Heading> headings = levels({1, 2, 3, 2});
    EXPECT_EQ(DocumentOutlineTree::collapsibleKeys(headings),
              (QSet<QString>{QStringLiteral("1|H0"), QStringLiteral("2|H1")}));
    EXPECT_TRUE(DocumentOutlineTree::collapsibleKeys({}).isEmpty());
}

TEST(DocumentOutlineTree, VisibleNodesHideTheChildrenOfCollapsedHeadings)
{
    struct Case { std::initializer_list<int> levels; QSet<QString> collapsed; QList<qint64> visibleIds; QList<qint64> collapsedIds; };
    const Case cases[] = {
        {{1, 2, 3, 2, 1}, {}, {0, 1, 2, 3, 4}, {}},
        {{1, 2, 3, 2, 1}, {QStringLiteral("2|H1")}, {0, 1, 3, 4}, {1}},
        {{1, 2, 3, 2, 1, 2}, {QStringLiteral("1|H0")}, {0, 4, 5}, {0}},
        // A collapsed heading without children hides nothing.
        {{1, 2, 2}, {QStringLiteral("2|H1")}, {0, 1, 2}, {1}},
        // A hidden heading's key does not count.
        {{1, 2, 3, 1}, {QStringLiteral("1|H0"), QStringLiteral("2|H1")}, {0, 3}, {0}},
        {{2, 3, 4}, {QStringLiteral("2|H0")}, {0}, {0}},
    };
    for (const Case& c : cases) {
        const QList<Heading> headings = levels(c.levels);
        QList<qint64> visible;
        QList<qint64> collapsed;
        for (const DocumentOutlineTree::Node& node : DocumentOutlineTree::visibleNodes(headings, c.collapsed)) {
            visible.append(node.heading.id);
            if (node.isCollapsed)
                collapsed.append(node.heading.id);
            const qsizetype next = node.heading.id + 1;
            EXPECT_EQ(node.hasChildren, next < headings.size() && headings[next].level > node.heading.level);
        }
        EXPECT_EQ(visible, c.visibleIds);
        EXPECT_EQ(collapsed, c.collapsedIds);
    }
}
