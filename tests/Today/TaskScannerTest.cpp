#include "Today/TaskScanner.h"

#include <gtest/gtest.h>

using namespace cindral;

namespace {

std::optional<VaultTaskItem> onlyTask(const QString& line)
{
    const QList<VaultTaskItem> items = TaskScanner::tasks(line);
    if (items.size() != 1)
        return std::nullopt;
    return items.first();
}

} // namespace

TEST(TaskScanner, RecognisesTaskLines)
{
    struct Case {
        QString line;
        QString text;
        bool isDone;
    };
    const QList<Case> cases{
        {QStringLiteral("- [ ] call the bank"), QStringLiteral("call the bank"), false},
        {QStringLiteral("  * [X] sent"), QStringLiteral("sent"), true},
        {QStringLiteral("+ [ ]x"), QStringLiteral("x"), false},
        {QStringLiteral("- [x]done"), QStringLiteral("done"), true},
        {QStringLiteral("123456. [ ] a"), QStringLiteral("a"), false},
        {QStringLiteral("7) [x]   spaced  "), QStringLiteral("spaced"), true},
        {QStringLiteral("-   [ ] many spaces after marker"), QStringLiteral("many spaces after marker"), false},
        {QStringLiteral("\t\u00A0- [ ] blank-indented"), QStringLiteral("blank-indented"), false},
        // Ordinals may be any Unicode numbers: Arabic-Indic digits, Roman numerals.
        {QStringLiteral("\u0663. [ ] arabic"), QStringLiteral("arabic"), false},
        {QStringLiteral("\u2163) [ ] roman"), QStringLiteral("roman"), false},
    };
    for (const Case& c : cases) {
        const std::optional<VaultTaskItem> item = onlyTask(c.line);
        ASSERT_TRUE(item.has_value()) << c.line.toStdString();
        EXPECT_EQ(item->text, c.text) << c.line.toStdString();
        EXPECT_EQ(item->isDone, c.isDone) << c.line.toStdString();
        EXPECT_EQ(item->line, 0);
        EXPECT_FALSE(item->due.has_value());
    }
}

TEST(TaskScanner, RejectsLinesOutsideTheGrammar)
{
    const QStringList lines{
        QStringLiteral("-[ ] a"),          QStringLiteral("-\t[ ] a"),     QStringLiteral("- [?] a"),
        QStringLiteral("- [xx] a"),        QStringLiteral("- [] a"),       QStringLiteral("- [  ] a"),
        QStringLiteral("1234567. [ ] a"),  QStringLiteral(". [ ] a"),      QStringLiteral("> - [ ] a"),
        QStringLiteral("- [\t] a"),        QStringLiteral("[ ] no marker"), QStringLiteral("- [ ]"),
        QStringLiteral("12) [-] dropped"), QStringLiteral("3. [>] later"), QStringLiteral("- [ ] 📅 2024-05-01"),
        QStringLiteral("1 [ ] no dot"),
    };
    for (const QString& line : lines)
        EXPECT_TRUE(TaskScanner::tasks(line).isEmpty()) << line.toStdString();
}

TEST(TaskScanner, RemovesTheFirstDueMarkInTableOrder)
{
    struct Case {
        QString line;
        QString text;
        QString due;
    };
    const QList<Case> cases{
        {QStringLiteral("- [ ] Pay rent 📅 2024-05-01 @due(2024-06-01)"), QStringLiteral("Pay rent  @due(2024-06-01)"),
         QStringLiteral("2024-05-01")},
        {QStringLiteral("- [ ] Pay rent @due(2024-06-01) 📅 2024-05-01"), QStringLiteral("Pay rent @due(2024-06-01)"),
         QStringLiteral("2024-05-01")},
        {QStringLiteral("- [ ] Call📅2024-05-01"), QStringLiteral("Call"), QStringLiteral("2024-05-01")},
        {QStringLiteral("- [ ] a [due::2024-13-40]"), QStringLiteral("a"), QStringLiteral("2024-13-40")},
        {QStringLiteral("- [ ] a [due::   2024-01-02] b"), QStringLiteral("a  b"), QStringLiteral("2024-01-02")},
        {QStringLiteral("- [x] file @due(2024-02-31)"), QStringLiteral("file"), QStringLiteral("2024-02-31")},
    };
    for (const Case& c : cases) {
        const std::optional<VaultTaskItem> item = onlyTask(c.line);
        ASSERT_TRUE(item.has_value()) << c.line.toStdString();
        EXPECT_EQ(item->text, c.text) << c.line.toStdString();
        EXPECT_EQ(item->due, std::optional<QString>(c.due)) << c.line.toStdString();
    }
    // Forms that are not due marks stay in the text.
    for (const QString& line : {QStringLiteral("- [ ] a 📅\t2024-05-01"), QStringLiteral("- [ ] a @due( 2024-05-01)"),
                                QStringLiteral("- [ ] a 📅 24-05-01")}) {
        const std::optional<VaultTaskItem> item = onlyTask(line);
        ASSERT_TRUE(item.has_value());
        EXPECT_FALSE(item->due.has_value()) << line.toStdString();
    }
    EXPECT_EQ(TaskScanner::explicitDueDate(QStringLiteral("x @due(2024-06-01) [due:: 2024-07-01]")),
              std::optional<QString>(QStringLiteral("2024-07-01")));
    EXPECT_FALSE(TaskScanner::explicitDueDate(QStringLiteral("no date")).has_value());
}

TEST(TaskScanner, NumbersLinesLikeMarkdownLinesAndSkipsFences)
{
    EXPECT_EQ(TaskScanner::tasks(QStringLiteral("a\r\n- [ ] b")).first().line, 1);
    EXPECT_EQ(TaskScanner::tasks(QStringLiteral("- [ ] b\n")).first().line, 0);
    EXPECT_EQ(TaskScanner::tasks(QStringLiteral("a\u2028b\u000C- [ ] c")).first().line, 2);

    const QString text = QStringLiteral(
        "- [ ] one\n"
        "~~~\n"
        "- [ ] hidden by tilde fence\n"
        "```\n" // either kind closes the other
        "- [x] two\n"
        "   ```swift\n"
        "- [ ] hidden forever\n");
    const QList<VaultTaskItem> items = TaskScanner::tasks(text);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0], (VaultTaskItem{0, QStringLiteral("one"), false, std::nullopt}));
    EXPECT_EQ(items[1], (VaultTaskItem{4, QStringLiteral("two"), true, std::nullopt}));
}
