#include "Lens/TaggedBlockScanner.h"

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

using cindral::TaggedBlockScanner::plainText;

TEST(TaggedBlockScannerTest, ReducesInlineMarkdownToPlainText)
{
    struct Case { const char* input; const char* expected; };
    const Case cases[] = {
        {"see [[Folder/Note|the note]] now", "see the note now"},
        {"see [[Folder/Sub/Note]] and ![[img.png]]", "see Note and img.png"},
        {"a [link](https://x.y/(z) b", "a link b"},
        {"![alt text](pic.png)", "alt text"},
        {"run `ls -la` here", "run ls -la here"},
        {"**strong** and __also__", "strong and also"},
        {"~~gone~~ ==marked==", "gone marked"},
        {"*em* and _em_", "em and em"},
        {"snake_case_name and 2*3*4", "snake_case_name and 2*3*4"},
        {"** not strong**", "** not strong**"},
        {"x <b>bold</b> <br/> y", "x bold  y"},
        {"a < b and 3 > 2", "a < b and 3 > 2"},
        {R"(\# \[x\] 2\*3)", "# [x] 2*3"},
        {R"(\*not em\*)", R"(\not em\)"},
        {"***both***", "both"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(plainText(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected)) << c.input;
}

TEST(TaggedBlockScannerTest, KeepsNonAsciiTextAndLineBreaks)
{
    EXPECT_EQ(plainText(QString::fromUtf8("**Grüße**\n_日本_")), QString::fromUtf8("Grüße\n日本"));
}
