#include "MarkdownTools/MarkdownNotePreview.h"
#include "QStringPrinter.h"

#include <gtest/gtest.h>

using namespace cindral;

TEST(MarkdownNotePreview, ExcerptIsOneLineOfReadableText)
{
    struct Case { QString markdown; qsizetype max; std::optional<QString> expected; };
    const Case cases[] = {
        {QStringLiteral("Anything"), 0, std::nullopt},
        {QStringLiteral("Anything"), -3, std::nullopt},
        {QString(), 10, std::nullopt},
        {QStringLiteral("---\ntitle: A\n---\n# Heading\n\n## Another\n"), 100, std::nullopt},
        {QStringLiteral("---\r\ntitle: A\r\n---\r\n# Title\r\n\r\nFirst  **para**\r\ngraph.\r\n\r\n- one\r\n- [two](https://x.org)\r\n\r\n"
                        "```\ncode   line\n```\n\n| a | b |\n|---|---|\n| c | d |"),
         200, QStringLiteral("First para graph. one two code line a b c d")},
        {QStringLiteral("Short note."), 100, QStringLiteral("Short note.")},
        {QStringLiteral("Hello wonderful world"), 9, QStringLiteral("Hello won")},
        {QStringLiteral("e\u0301e\u0301e\u0301 \U0001F469\u200D\U0001F4BB!"), 5, QStringLiteral("e\u0301e\u0301e\u0301 \U0001F469\u200D\U0001F4BB")},
        {QStringLiteral("See [[Target|shown words]] and ==marked== text."), 100, QStringLiteral("See shown words and marked text.")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MarkdownNotePreview::text(c.markdown, c.max), c.expected) << c.markdown.toStdString();
}

TEST(MarkdownNotePreview, ReadsOnlyTheFirstCharactersOfLongNotes)
{
    // An unclosed frontmatter line is shown only when the whole note was read.
    const QString opening = QStringLiteral("---\n");
    const QString exact = opening + QString(MarkdownNotePreview::sourceCharacterLimit - opening.size(), QLatin1Char('a'));
    ASSERT_EQ(exact.size(), MarkdownNotePreview::sourceCharacterLimit);
    const std::optional<QString> whole = MarkdownNotePreview::text(exact, 5);
    ASSERT_TRUE(whole.has_value());
    EXPECT_EQ(*whole, QStringLiteral("aaaaa"));
    EXPECT_FALSE(MarkdownNotePreview::text(exact + QLatin1Char('a'), 5).has_value());

    // A block closing only past the limit counts as cut off.
    const QString late = QStringLiteral("---\ntitle: x\n") + QString(20000, QLatin1Char('b')) + QStringLiteral("\n---\nBody");
    EXPECT_FALSE(MarkdownNotePreview::text(late, 50).has_value());

    // Clusters, not code units, are counted: combining marks do not shorten the source.
    const QString accented = QString(MarkdownNotePreview::sourceCharacterLimit, QLatin1Char('x')).replace(QLatin1Char('x'), QStringLiteral("e\u0301"));
    const std::optional<QString> all = MarkdownNotePreview::text(accented + QStringLiteral(" tail"), 1 << 20);
    ASSERT_TRUE(all.has_value());
    EXPECT_EQ(all->size(), 2 * MarkdownNotePreview::sourceCharacterLimit);

    const QString closedEarly = QStringLiteral("---\ntitle: x\n---\n") + QString(30000, QLatin1Char('c'));
    const std::optional<QString> body = MarkdownNotePreview::text(closedEarly, 10);
    ASSERT_TRUE(body.has_value());
    EXPECT_EQ(*body, QString(10, QLatin1Char('c')));
}

TEST(MarkdownNotePreview, DeeplyNestedNotesStillGiveAnExcerpt)
{
    const QString nested = QString(3000, QLatin1Char('>')) + QStringLiteral(" deep words");
    const std::optional<QString> excerpt = MarkdownNotePreview::text(nested, 40);
    ASSERT_TRUE(excerpt.has_value());
    EXPECT_LE(excerpt->size(), 40);
}
