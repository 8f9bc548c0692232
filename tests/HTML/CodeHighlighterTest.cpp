#include "HTML/CodeHighlighter.h"

#include "HTMLTestSupport.h"

#include <gtest/gtest.h>

using namespace cindral::CodeHighlighter;

namespace {

// Each token as "kind:text" for readable comparisons.
QStringList described(const QString& text)
{
    QStringList out;
    for (const Token& t : htmlTokens(text))
        out.append(toString(t.kind) + u':' + text.mid(t.location, t.length));
    return out;
}

} // namespace

TEST(CodeHighlighterTest, TokenizesTags)
{
    struct Case { const char* html; QStringList tokens; };
    const Case cases[] = {
        {"<p class='x'>Hi</p>", {"punctuation:<", "tagName:p", "attributeName:class", "attributeValue:'x'",
                                 "punctuation:>", "punctuation:</", "tagName:p", "punctuation:>"}},
        {"a < b", {}},
        {"<3", {}},
        {"<!-- note", {"comment:<!-- note"}},
        {"<!---->x", {"comment:<!---->"}},
        {"<!DOCTYPE html>", {"doctype:<!DOCTYPE html>"}},
        {"<![CDATA[x]]>", {"doctype:<![CDATA[x]]>"}},
        {"<input disabled>", {"punctuation:<", "tagName:input", "attributeName:disabled", "punctuation:>"}},
        {"<a href=/x/>", {"punctuation:<", "tagName:a", "attributeName:href", "attributeValue:/x/", "punctuation:>"}},
        {"<br/>", {"punctuation:<", "tagName:br", "punctuation:/>"}},
        {"<a b = \"c d\" e='unterminated", {"punctuation:<", "tagName:a", "attributeName:b", "attributeValue:\"c d\"",
                                            "attributeName:e", "attributeValue:'unterminated"}},
        {"<svg:rect xlink:href='#a'>", {"punctuation:<", "tagName:svg:rect", "attributeName:xlink:href",
                                        "attributeValue:'#a'", "punctuation:>"}},
        {"<div ?x>", {"punctuation:<", "tagName:div", "attributeName:x", "punctuation:>"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(described(QString::fromUtf8(c.html)), c.tokens) << c.html;
}

TEST(CodeHighlighterTest, SkipsScriptAndStyleBodies)
{
    EXPECT_EQ(described("<script>if (a<b) {}</script><p>"),
              (QStringList{"punctuation:<", "tagName:script", "punctuation:>", "punctuation:</", "tagName:script",
                           "punctuation:>", "punctuation:<", "tagName:p", "punctuation:>"}));
    EXPECT_EQ(described("<SCRIPT>x</Script>"),
              (QStringList{"punctuation:<", "tagName:SCRIPT", "punctuation:>", "punctuation:</", "tagName:Script",
                           "punctuation:>"}));
    EXPECT_EQ(described("<script>x"), (QStringList{"punctuation:<", "tagName:script", "punctuation:>"}));
    EXPECT_EQ(described("<style/><b>"), (QStringList{"punctuation:<", "tagName:style", "punctuation:/>",
                                                     "punctuation:<", "tagName:b", "punctuation:>"}));
}

TEST(CodeHighlighterTest, RangesAreUTF16AndNamesAnyScript)
{
    const QList<Token> tokens = htmlTokens(QString::fromUtf8("😀<b>"));
    ASSERT_EQ(tokens.size(), 3);
    EXPECT_EQ(tokens[0], (Token{2, 1, TokenKind::punctuation}));
    EXPECT_EQ(tokens[1], (Token{3, 1, TokenKind::tagName}));
    EXPECT_EQ(described(QString::fromUtf8("<данные ключ=значение>")),
              (QStringList{"punctuation:<", QString::fromUtf8("tagName:данные"), QString::fromUtf8("attributeName:ключ"),
                           QString::fromUtf8("attributeValue:значение"), "punctuation:>"}));
    EXPECT_TRUE(htmlTokens(QString()).isEmpty());
}

TEST(CodeHighlighterTest, TokenKindNames)
{
    for (TokenKind kind : {TokenKind::comment, TokenKind::doctype, TokenKind::punctuation, TokenKind::tagName,
                           TokenKind::attributeName, TokenKind::attributeValue})
        EXPECT_EQ(tokenKindFromString(toString(kind)), kind);
    EXPECT_EQ(toString(TokenKind::attributeValue), "attributeValue");
    EXPECT_EQ(tokenKindFromString("TagName"), std::nullopt);
}
