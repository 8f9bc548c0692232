#include "HTML/HTMLEntities.h"
#include "HTML/HTMLTokenizer.h"

#include "HTMLTestSupport.h"

#include <gtest/gtest.h>

using cindral::HTMLToken;
using Kind = cindral::HTMLToken::Kind;
namespace HTMLTokenizer = cindral::HTMLTokenizer;
namespace HTMLEntities = cindral::HTMLEntities;

TEST(HTMLTokenizerTest, SlashSeparatesAttributesAndQuotesHoldGreaterThan)
{
    const auto tokens = HTMLTokenizer::tokenize(R"(<img/src="a>b"/onerror=alert(1)>tail)");
    ASSERT_EQ(tokens.size(), 2);
    EXPECT_EQ(tokens[0].kind, Kind::StartTag);
    EXPECT_EQ(tokens[0].name, "img");
    ASSERT_EQ(tokens[0].attributes.size(), 2);
    EXPECT_EQ(tokens[0].attributes[0].name, "src");
    EXPECT_EQ(tokens[0].attributes[0].value, "a>b");
    EXPECT_EQ(tokens[0].attributes[1].name, "onerror");
    EXPECT_EQ(tokens[0].attributes[1].value, "alert(1)");
    EXPECT_EQ(tokens[1].text, "tail");
}

TEST(HTMLTokenizerTest, DecodesAttributeValuesAndKeepsTheRawForm)
{
    const auto tokens = HTMLTokenizer::tokenize(R"(<A HREF='jav&#x09;ascript&colon;x' Title=a&amp;b checked data-x = "1">)");
    ASSERT_EQ(tokens.size(), 1);
    const HTMLToken& t = tokens[0];
    EXPECT_EQ(t.name, "a");
    EXPECT_EQ(t.attribute("href")->value, "jav\tascript:x");
    EXPECT_EQ(t.attribute("href")->rawValue, "jav&#x09;ascript&colon;x");
    EXPECT_EQ(t.attribute("title")->value, "a&b");
    EXPECT_FALSE(t.attribute("checked")->hasValue);
    EXPECT_EQ(t.attribute("data-x")->value, "1");
}

TEST(HTMLTokenizerTest, CommentsDoctypesAndStrayAngles)
{
    const auto tokens = HTMLTokenizer::tokenize("<!DOCTYPE html>a < b<!-- <b>x</b> -->c<3</>d<!-->e");
    QList<Kind> kinds;
    for (const auto& t : tokens)
        kinds.append(t.kind);
    EXPECT_EQ(kinds, (QList<Kind>{Kind::Doctype, Kind::Text, Kind::Comment, Kind::Text, Kind::Comment,
                                  Kind::Text, Kind::Comment, Kind::Text}));
    EXPECT_EQ(tokens[1].text, "a < b");
    EXPECT_EQ(tokens[2].text, " <b>x</b> ");
    EXPECT_EQ(tokens[3].text, "c<3");
    EXPECT_EQ(tokens[7].text, "e");
}

TEST(HTMLTokenizerTest, RawTextRunsToItsOwnEndTag)
{
    const auto tokens = HTMLTokenizer::tokenize("<script>if (a<b) x='</p>'</SCRIPT ><p>");
    ASSERT_EQ(tokens.size(), 4);
    EXPECT_EQ(tokens[1].text, "if (a<b) x='</p>'");
    EXPECT_EQ(tokens[1].rawTextElement, "script");
    EXPECT_EQ(tokens[2].kind, Kind::EndTag);
    EXPECT_EQ(tokens[3].name, "p");

    const auto markup = HTMLTokenizer::tokenize("<noscript><b>x</b></noscript>", HTMLTokenizer::RawText::scriptAndStyleOnly);
    EXPECT_EQ(markup.size(), 5);
}

TEST(HTMLTokenizerTest, UnfinishedTagIsText)
{
    const auto tokens = HTMLTokenizer::tokenize(R"(x <a href="y)");
    ASSERT_EQ(tokens.size(), 1);
    EXPECT_EQ(tokens[0].kind, Kind::Text);
    EXPECT_EQ(tokens[0].text, R"(x <a href="y)");
}

TEST(HTMLEntitiesTest, DecodesReferencesAsBrowsersDo)
{
    struct Case { const char* in; const char* out; bool attribute; };
    const Case cases[] = {
        {"&lt;b&gt; &amp; &quot;", "<b> & \"", false},
        {"&#106;&#x61;&#X76;", "jav", false},
        {"&#58", ":", false},
        {"&#0;&#xD800;&#1114112;", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD", false},
        {"&unknown; & x", "&unknown; & x", false},
        {"&ampx", "&x", false},
        {"?a=1&ampx=2", "?a=1&ampx=2", true},
        {"&Tab;&NewLine;&colon;", "\t\n:", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HTMLEntities::decode(QString::fromUtf8(c.in), c.attribute), QString::fromUtf8(c.out)) << c.in;
    EXPECT_EQ(HTMLEntities::escapeAttribute(R"(a"<&>)"), "a&quot;&lt;&amp;&gt;");
}
