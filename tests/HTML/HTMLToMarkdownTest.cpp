#include "HTML/HTMLToMarkdown.h"

#include "HTMLTestSupport.h"

#include <gtest/gtest.h>

namespace HTMLToMarkdown = cindral::HTMLToMarkdown;

namespace {

QString md(const char* html)
{
    return HTMLToMarkdown::markdown(QString::fromUtf8(html));
}

} // namespace

TEST(HTMLToMarkdownTest, ConvertsBlocksAndInlineStyles)
{
    struct Case { const char* html; const char* markdown; };
    const Case cases[] = {
        {"<h2>Title</h2><p>Some <b>bold</b>, <em>em</em>, <del>gone</del> and <code>x</code>.</p>",
         "## Title\n\nSome **bold**, *em*, ~~gone~~ and `x`."},
        {"<html><head><title>T</title><style>p{}</style></head><body><p>a</p><script>x()</script></body></html>", "a"},
        {"<p>one\r\ntwo\nthree</p>", "one two three"},
        {"<p>a&nbsp;&nbsp;&nbsp;b   c</p>", "a  b  c"},
        {"<pre><code>x  =  1<br>y</code></pre>", "```\nx  =  1\ny\n```"},
        {"<blockquote><p>q1</p>q2<br>q3<blockquote>deep</blockquote></blockquote>", ">\n> q1\nq2\n> q3\n\n> deep"},
        {"<ul><li>a<ul><li>b</li></ul></li></ul>", "- a\n    - b"},
        {"<ol><li>a</li><li>b</li></ol><ol><li>c</li></ol>", "1. a\n2. b\n\n1. c"},
        {"<li>loose</li>", "- loose"},
        {"<table><tr><th>A</th><th>B</th></tr><tr><td>1</td><td>2</td></tr></table>", "| A | B |\n| --- | --- |\n| 1 | 2 |"},
        {"<p>a</p><hr><p>b</p>", "a\n\n---\n\nb"},
        {"<div><input type=\"checkbox\" checked>   Done</div><div><input type=checkbox> Open</div>", "[x] Done\n[ ] Open"},
        {"<en-note><div><en-todo checked=\"true\"/>Buy</div><div><en-todo/>Sell</div></en-note>", "[x] Buy\n[ ] Sell"},
        {"<h7>x</h7>", "x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(md(c.html), QString::fromUtf8(c.markdown)) << c.html;
}

TEST(HTMLToMarkdownTest, LinksAndImages)
{
    struct Case { const char* html; const char* markdown; };
    const Case cases[] = {
        {"<a href=\"https://e.com/a?b=1&amp;c=2\">Site</a>", "[Site](https://e.com/a?b=1&amp;c=2)"},
        {"<a name=x>plain</a> <a href=\"cid:abc\">cid</a>", "plain cid"},
        {"<p>x <a href=\"https://e\">open", "x open"},
        {"<a href='https://e/w_(x)'>w</a>", "[w](https://e/w_(x))"},
        {"<img src=\"a.png\" alt=\"A pic\">", "![A pic](a.png)"},
        {"<a href=\"/x\"><b>bold</b> link</a>", "[**bold** link](/x)"},
        // Tag boundaries are those a browser reads: a quoted ">" stays inside the tag.
        {"<a title=\"x>y\" href=\"/p\">t</a>", "[t](/p)"},
        {"<a href=/unquoted>u</a>", "[u](/unquoted)"},
        {"<!-- <b>hidden</b> -->shown", "shown"},
        {"a <b", "a &lt;b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(md(c.html), QString::fromUtf8(c.markdown)) << c.html;
}

TEST(HTMLToMarkdownTest, DropsScriptTargetsAndKeepsEscapedTextEscaped)
{
    struct Case { const char* html; const char* markdown; };
    const Case cases[] = {
        {"<a href=\"javascript:alert(1)\">click</a>", "click"},
        {"<a href=\"JaVa&#x09;Script&colon;alert(1)\">click</a>", "click"},
        {"<a href=\" vbscript:x\">v</a>", "v"},
        {"<a href=\"data:text/html;base64,PHNjcmlwdD4=\">d</a>", "d"},
        {"<p>&lt;script&gt;alert(1)&lt;/script&gt;</p>", "&lt;script>alert(1)&lt;/script>"},
        {"<p>&#60;img src=x onerror=alert(1)&#62;</p>", "&lt;img src=x onerror=alert(1)>"},
        {"<p>&#38;#60;b&#62;</p>", "&lt;b>"},
        {"<p>a < b</p>", "a &lt; b"},
        {"<a href=\"x) <img src=y>\">t</a>", "[t](x%29%20%3Cimg%20src=y%3E)"},
        {"<img src=\"a.png\" alt=\"<b onmouseover=x>\">", "![&lt;b onmouseover=x>](a.png)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(md(c.html), QString::fromUtf8(c.markdown)) << c.html;

    const auto conversion = HTMLToMarkdown::convert("<img src=\"javascript:alert(1)\" alt=\"x\"><img src=\"data:image/png;base64,AA\">");
    EXPECT_EQ(conversion.markdown, "![](data:image/png;base64,AA)");
    EXPECT_EQ(conversion.unsupported.size(), 1);
}

TEST(HTMLToMarkdownTest, DecodesEntities)
{
    struct Case { const char* html; const char* markdown; };
    const Case cases[] = {
        {"&amp;lt;", "&lt;"},
        {"a&#8212;b&mdash;c&ndash;d&hellip;", "a\u2014b\u2014c\u2013d\u2026"},
        {"&#x2014;", "&#x2014;"},
        {"x&#55296;y", "xy"},
        {"&#9;&#1234567;", "&#9;&#1234567;"},
        {"&quot;q&quot; &#39;s&apos;", "\"q\" 's'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(md(c.html), QString::fromUtf8(c.markdown)) << c.html;
}

TEST(HTMLToMarkdownTest, ReportsDroppedContentOnce)
{
    const auto conversion = HTMLToMarkdown::convert(
        "<iframe src=x></iframe><video></video><iframe></iframe><img src=\"cid:1\"><img alt=x><p>kept</p>"
        "<en-crypt>zz</en-crypt>");
    EXPECT_EQ(conversion.markdown, "kept\nzz");
    EXPECT_EQ(conversion.unsupported,
              (QStringList{"Embedded web content (<iframe>) has no Markdown equivalent and was dropped.",
                           "Video embed (<video>) has no Markdown equivalent and was dropped.",
                           "Inline image without an exportable source — its data isn't in the export, so it was dropped.",
                           "Encrypted block (<en-crypt>) — Evernote-encrypted content can't be decrypted on import."}));
    EXPECT_EQ(HTMLToMarkdown::convert("<p>x</p>"), (HTMLToMarkdown::Conversion{"x", {}}));
}

TEST(HTMLToMarkdownTest, StripsARepeatedLeadingTitle)
{
    struct Case { const char* markdown; const char* title; const char* result; };
    const Case cases[] = {
        {"## Part\n\n## One\n#\n\nBody text\nmore", "Part One", "Body text\nmore"},
        {"# Hello World\r\nBody", "hello  world", "Body"},
        {"Intro\n# Part One\nBody", "Part One", "Intro\n# Part One\nBody"},
        {"# Part\nBody", "Part One", "# Part\nBody"},
        {"# Other\nBody", "Part One", "# Other\nBody"},
        {"# Part One", "Part One", ""},
        {"# Title\nBody", "  \t", "# Title\nBody"},
        {"# Title\nBody", "", "# Title\nBody"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HTMLToMarkdown::strippingLeadingTitle(QString::fromUtf8(c.markdown), QString::fromUtf8(c.title)),
                  QString::fromUtf8(c.result))
            << c.markdown;
}
