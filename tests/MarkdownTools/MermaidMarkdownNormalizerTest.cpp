#include "MarkdownTools/MermaidMarkdownNormalizer.h"
#include "QStringPrinter.h"

#include <gtest/gtest.h>

using namespace cindral;

TEST(MermaidMarkdownNormalizer, RepairsDiagramLines)
{
    struct Case { QString input; QString expected; };
    const Case cases[] = {
        {QStringLiteral("A-->|yes|>B"), QStringLiteral("A-->|yes| B")},
        {QStringLiteral("A-->|no|C"), QStringLiteral("A-->|no| C")},
        {QStringLiteral("A==>|go|>   D"), QStringLiteral("A==>|go| D")},
        {QStringLiteral("A---|x|_y"), QStringLiteral("A---|x| _y")},
        {QStringLiteral("A-->|ok| B"), QStringLiteral("A-->|ok| B")},
        {QStringLiteral("A-->|ok|(B)"), QStringLiteral("A-->|ok|(B)")},
        {QStringLiteral("A[\"say \\\"hi\\\"\"]"), QStringLiteral("A[\"say #quot;hi#quot;\"]")},
        {QStringLiteral("a-->|1|>b\r\nc-->|2|d\r\n"), QStringLiteral("a-->|1| b\r\nc-->|2| d\r\n")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MermaidMarkdownNormalizer::normalizeSource(c.input), c.expected);
}

TEST(MermaidMarkdownNormalizer, RepairsOnlyInsideMermaidFencesUnlessTheTextIsADiagram)
{
    struct Case { QString input; QString expected; };
    const Case cases[] = {
        {QStringLiteral("Intro A-->|x|B\n```mermaid\ngraph TD\nA-->|yes|>B\n```\nA-->|x|B"),
         QStringLiteral("Intro A-->|x|B\n```mermaid\ngraph TD\nA-->|yes| B\n```\nA-->|x|B")},
        {QStringLiteral("````mermaid\nA-->|a|B\n```\nA-->|b|B\n````\nA-->|c|B"),
         QStringLiteral("````mermaid\nA-->|a| B\n```\nA-->|b| B\n````\nA-->|c|B")},
        {QStringLiteral("~~~ mermaid\nA-->|a|B\n```\nA-->|b|B\n~~~\nA-->|c|B"),
         QStringLiteral("~~~ mermaid\nA-->|a| B\n```\nA-->|b| B\n~~~\nA-->|c|B")},
        {QStringLiteral("```Mermaid\nA-->|a|B\n```"), QStringLiteral("```Mermaid\nA-->|a|B\n```")},
        {QStringLiteral("  ```mermaid\r\nA-->|a|>B\r\n  ```  \r\nA-->|c|B\r\n"),
         QStringLiteral("  ```mermaid\r\nA-->|a| B\r\n  ```  \r\nA-->|c|B\r\n")},
        // A closing line must hold nothing but the fence run.
        {QStringLiteral("```mermaid\n``` x\nA-->|a|B\n```"), QStringLiteral("```mermaid\n``` x\nA-->|a| B\n```")},
        // A bare diagram is repaired as a whole.
        {QStringLiteral("\n%% generated\nFlowchart TD\nA-->|a|B"), QStringLiteral("\n%% generated\nFlowchart TD\nA-->|a| B")},
        {QStringLiteral("sequenceDiagram\nA->>B: \\\"hi\\\""), QStringLiteral("sequenceDiagram\nA->>B: #quot;hi#quot;")},
        {QStringLiteral("graphs are fun\nA-->|a|B"), QStringLiteral("graphs are fun\nA-->|a|B")},
        {QString(), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MermaidMarkdownNormalizer::normalizeGeneratedMarkdown(c.input), c.expected) << c.input.toStdString();
}
