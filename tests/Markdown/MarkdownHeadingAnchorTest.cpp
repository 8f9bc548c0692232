#include "Markdown/MarkdownHeadingAnchor.h"

#include <gtest/gtest.h>

using namespace cindral;

TEST(MarkdownHeadingAnchor, HeadingText)
{
    struct Case { QString line; std::optional<QString> text; };
    const Case cases[] = {
        {QStringLiteral("#Title"), std::nullopt},
        {QStringLiteral("## Title ##"), QStringLiteral("Title")},
        {QStringLiteral("## C#"), QStringLiteral("C")},
        {QStringLiteral("###"), QString()},
        {QStringLiteral("   # Indented"), QStringLiteral("Indented")},
        {QStringLiteral("    # Code"), std::nullopt},
        {QStringLiteral("####### Seven"), std::nullopt},
        {QStringLiteral("plain"), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MarkdownHeadingAnchor::headingText(c.line), c.text) << c.line.toStdString();
}

TEST(MarkdownHeadingAnchor, OffsetOfFragment)
{
    const QString note = QStringLiteral("# First\r\ntext\n## Second   Part\n## second part\n### Ünïcode Héad\n");
    struct Case { QString fragment; std::optional<qsizetype> offset; };
    const Case cases[] = {
        {QStringLiteral("Note#Second  Part"), 14},
        {QStringLiteral("first"), 0},
        {QStringLiteral("#ÜNÏCODE héad#"), 46},
        {QStringLiteral("Note#^block-id"), std::nullopt},
        {QStringLiteral("##"), std::nullopt},
        {QStringLiteral(""), std::nullopt},
        {QStringLiteral("Missing"), std::nullopt},
        // The last non-empty piece decides.
        {QStringLiteral("Second Part#  #"), 14},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MarkdownHeadingAnchor::offset(c.fragment, note), c.offset) << c.fragment.toStdString();
}
