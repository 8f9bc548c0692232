#include "HTML/HTMLSanitizer.h"

#include "HTMLTestSupport.h"

#include <gtest/gtest.h>

namespace HTMLSanitizer = cindral::HTMLSanitizer;

namespace {

QString clean(const char* html, bool allowExecutable = false)
{
    return HTMLSanitizer::sanitize(QString::fromUtf8(html), allowExecutable);
}

} // namespace

TEST(HTMLSanitizerTest, BlockTagTest)
{
    EXPECT_TRUE(HTMLSanitizer::looksLikeRenderableHTML("<DIV class=x>a</div>"));
    EXPECT_TRUE(HTMLSanitizer::looksLikeRenderableHTML("<h2>T</h2>"));
    EXPECT_FALSE(HTMLSanitizer::looksLikeRenderableHTML("<div>open only"));
    EXPECT_FALSE(HTMLSanitizer::looksLikeRenderableHTML("<p>x</p><span>y</span>"));
}

TEST(HTMLSanitizerTest, ExtractsRenderableArtifacts)
{
    EXPECT_EQ(HTMLSanitizer::extractRenderableHTML("Here:\n```html\n<p>x</p><span>y</span>\n```"), std::nullopt);
    EXPECT_EQ(HTMLSanitizer::extractRenderableHTML("```svg\n<svg><rect/></svg>\n```"), std::nullopt);
    EXPECT_EQ(HTMLSanitizer::extractRenderableHTML("a\n```HTML\n  <div>1</div>\n```\nb\n```html\n<div>2</div>\n```"),
              "<div>1</div>");
    // A fenced block that fails the test wins over bare HTML elsewhere.
    EXPECT_EQ(HTMLSanitizer::extractRenderableHTML("```html\n<p>x</p>\n```\n<div>y</div>"), std::nullopt);
    EXPECT_EQ(HTMLSanitizer::extractRenderableHTML("## Dashboard\n**Caption**\nSome prose\n<div><table></table></div>\n"),
              "Some prose\n<div><table></table></div>");
    EXPECT_EQ(HTMLSanitizer::extractRenderableHTML("just words"), std::nullopt);
}

TEST(HTMLSanitizerTest, DetectsArtifactsWhileStreaming)
{
    EXPECT_TRUE(HTMLSanitizer::containsRenderableArtifact("````svg\n<svg"));
    EXPECT_TRUE(HTMLSanitizer::containsRenderableArtifact("``` xml\n"));
    EXPECT_TRUE(HTMLSanitizer::containsRenderableArtifact("text <HTML lang=en>"));
    EXPECT_TRUE(HTMLSanitizer::containsRenderableArtifact("<svg>"));
    EXPECT_TRUE(HTMLSanitizer::containsRenderableArtifact("<!DOCTYPE HTML>"));
    EXPECT_FALSE(HTMLSanitizer::containsRenderableArtifact("<htmlx>"));
    EXPECT_FALSE(HTMLSanitizer::containsRenderableArtifact("<div>only</div>"));
}

TEST(HTMLSanitizerTest, RemovesScriptsAndHandlersUnlessExecutableIsAllowed)
{
    struct Case { const char* in; const char* safe; const char* executable; };
    const Case cases[] = {
        {"<p>a</p><SCRIPT type=\"x\">alert('</p>')</SCRIPT><p>b</p>", "<p>a</p><p>b</p>",
         "<p>a</p><script type=\"x\">alert('</p>')</script><p>b</p>"},
        {"<div class=\"c\" onclick=\"go()\">Hi</div>", "<div class=\"c\">Hi</div>",
         "<div class=\"c\" onclick=\"go()\">Hi</div>"},
        {"<script src=\"a.js\"/>x", "", "<script src=\"a.js\"/>x"},
        {"<script>unclosed <b>", "", "<script>unclosed <b>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(clean(c.in, false), QString::fromUtf8(c.safe)) << c.in;
        EXPECT_EQ(clean(c.in, true), QString::fromUtf8(c.executable)) << c.in;
    }
}

TEST(HTMLSanitizerTest, NeutralisesScriptURLsInEveryMode)
{
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"<a href='javascript:alert(1)'>x</a>", "<a href=\"#\">x</a>"},
        {"<a HREF=\"JaVaScRiPt:alert(1)\">x</a>", "<a href=\"#\">x</a>"},
        {"<a href=vbscript:msgbox>x</a>", "<a href=\"#\">x</a>"},
        // Encoded and split schemes are read as the browser reads them.
        {"<a href=\"&#106;avascript:alert(1)\">x</a>", "<a href=\"#\">x</a>"},
        {"<a href=\"jav&#x09;ascript:alert(1)\">x</a>", "<a href=\"#\">x</a>"},
        {"<a href=\"jav\tascript:alert(1)\">x</a>", "<a href=\"#\">x</a>"},
        {"<a href=\"java\nscript:alert(1)\">x</a>", "<a href=\"#\">x</a>"},
        {"<a href=\" \x01javascript&colon;alert(1)\">x</a>", "<a href=\"#\">x</a>"},
        {"<a href=\"javascript&#58;alert(1)\">x</a>", "<a href=\"#\">x</a>"},
        {"<a href=\"data:text/html,<script>alert(1)</script>\">x</a>", "<a href=\"#\">x</a>"},
        {"<svg><a xlink:href=\"javascript:alert(1)\"><text>t</text></a></svg>",
         "<svg><a xlink:href=\"#\"><text>t</text></a></svg>"},
        {"<button formaction=\"javascript:alert(1)\">b</button>", "<button formaction=\"#\">b</button>"},
        {"<svg><animate attributeName=\"href\" to=\"javascript:alert(1)\"/></svg>",
         "<svg><animate to=\"javascript:alert(1)\"/></svg>"},
        // Safe links stay as they are.
        {"<a href=\"https://example.com/a?b=1&amp;c=2\">x</a>", "<a href=\"https://example.com/a?b=1&amp;c=2\">x</a>"},
        {"<a href=\"#part\">x</a><a href=\"notes/a.md\">y</a><a href=\"mailto:a@b.c\">z</a>",
         "<a href=\"#part\">x</a><a href=\"notes/a.md\">y</a><a href=\"mailto:a@b.c\">z</a>"},
        {"<a href=\"tarvel://open?note=a\">n</a><a href=\"file:///etc/passwd\">f</a><a href=\"smb://h/s\">s</a>",
         "<a href=\"tarvel://open?note=a\">n</a><a href=\"#\">f</a><a href=\"#\">s</a>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(clean(c.in, false), QString::fromUtf8(c.out)) << c.in;
        EXPECT_EQ(clean(c.in, true), QString::fromUtf8(c.out)) << c.in;
    }
}

TEST(HTMLSanitizerTest, PatternBypassesFindNoWayThrough)
{
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"<img/onerror=alert(1) src=x>", "<img src=\"x\">"},
        {"<svg/onload=alert(1)>", "<svg>"},
        {"<img src=x onerror\n=\n'alert(1)'>", "<img src=\"x\">"},
        {"<img src=\"x\"onerror=\"alert(1)\">", "<img src=\"x\">"},
        {"<img title=\"a>b\" onerror=alert(1)>", "<img title=\"a&gt;b\">"},
        {"<scr<script>x</script>ipt>alert(1)</script>", "xipt>alert(1)"},
        {"<iframe srcdoc=\"<script>alert(1)</script>\"></iframe>after", "after"},
        {"<IFRAME src=x>fallback</IFRAME>after", "after"},
        {"<object data=x><param name=a></object><embed src=x><link rel=stylesheet href=x><base href=//e>ok", "ok"},
        {"<meta http-equiv=\"refresh\" content=\"0;url=javascript:alert(1)\"><meta charset=\"utf-8\">",
         "<meta charset=\"utf-8\">"},
        {"<form action=\"/x\"><input name=q></form>kept", "kept"},
        {"<math><mtext><table><mglyph><style><img src=x onerror=alert(1)>", "<math><mtext><table><style>\\3C img src=x onerror=alert(1)>"},
        {"<svg><style><img src=x onerror=alert(1)></style></svg>", "<svg><style>\\3C img src=x onerror=alert(1)></style></svg>"},
        {"<noscript><p title=\"</noscript><img src=x onerror=alert(1)>\"></noscript>", "<img src=\"x\">\">"},
        {"<!--><img src=x onerror=alert(1)>-->", "<img src=\"x\">-->"},
        {"<xmp><img src=x onerror=alert(1)></xmp>", "&lt;img src=x onerror=alert(1)&gt;"},
        {"<custom-widget onmouseover=\"x()\">text</custom-widget>", "text"},
        {"<div style=\"background:url(https://evil/x.png)\">a</div>", "<div style=\"background:url(#)\">a</div>"},
        {"<div data-a\"b=1 data-ok=\"2\" aria-label=x>a</div>", "<div data-ok=\"2\" aria-label=\"x\">a</div>"},
        {"<p title=\"&quot;><img src=x onerror=alert(1)>\">t</p>", "<p title=\"&quot;&gt;&lt;img src=x onerror=alert(1)&gt;\">t</p>"},
        {"<textarea></textarea><img src=x onerror=alert(1)></textarea>", "<textarea></textarea><img src=\"x\"></textarea>"},
        {"<title><img src=x onerror=alert(1)></title>", "<title>&lt;img src=x onerror=alert(1)></title>"},
        {"<plaintext><b>x", "&lt;b&gt;x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(clean(c.in), QString::fromUtf8(c.out)) << c.in;
}

TEST(HTMLSanitizerTest, BlocksRemoteResourcesButKeepsLocalOnes)
{
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"<img src=\"//cdn.example/x.png\">", "<img src=\"#\">"},
        {"<img src='http://e/x.png'><img src=HTTPS://e/y.png>", "<img src=\"#\"><img src=\"#\">"},
        {"<img src=\"\\\\evil/x.png\">", "<img src=\"#\">"},
        {"<img src=\"data:image/png;base64,AAAA\" alt=\"d\">", "<img src=\"data:image/png;base64,AAAA\" alt=\"d\">"},
        {"<img src=\"images/a.png\">", "<img src=\"images/a.png\">"},
        {"<video poster=\"https://e/p.jpg\" src=\"v.mp4\"></video>", "<video poster=\"#\" src=\"v.mp4\"></video>"},
        {"<img srcset=\"a.png 1x, https://e/b.png 2x\">", "<img srcset=\"#\">"},
        {"<img srcset=\"a.png 1x, data:image/png;base64,AA,BB 2x\">", "<img srcset=\"a.png 1x, data:image/png;base64,AA,BB 2x\">"},
        {"<svg><image href=\"https://e/x.svg\"/><use xlink:href=\"#icon\"/></svg>",
         "<svg><image href=\"#\"/><use xlink:href=\"#icon\"/></svg>"},
        {"<style>@import url(\"https://e/x.css\");\nb{background:url( 'http://e/i.png' )}</style>",
         "<style>@import url(#);\nb{background:url(#)}</style>"},
        {"<style>@import \"//e/x.css\";p{}</style>", "<style>p{}</style>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(clean(c.in, false), QString::fromUtf8(c.out)) << c.in;
        EXPECT_EQ(clean(c.in, true), QString::fromUtf8(c.out)) << c.in;
    }
}

TEST(HTMLSanitizerTest, ExecutableModeStillBlocksFramesAndRemoteScripts)
{
    struct Case { const char* in; const char* out; };
    const Case cases[] = {
        {"<script src=\"https://cdn/x.js\" defer></script>", "<script src=\"#\" defer></script>"},
        {"<svg><script href=\"//cdn/x.js\"></script></svg>", "<svg><script href=\"#\"></script></svg>"},
        {"<iframe src=\"a.html\"></iframe><button onclick=\"run()\">Run</button>",
         "<button onclick=\"run()\">Run</button>"},
        {"<body onload=\"init()\"><canvas id=\"c\"></canvas></body>", "<body onload=\"init()\"><canvas id=\"c\"></canvas></body>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(clean(c.in, true), QString::fromUtf8(c.out)) << c.in;
    EXPECT_EQ(clean("<script src=\"a.js\" defer></script><body onload=\"init()\">", false), "<body>");
}

TEST(HTMLSanitizerTest, KeepsDashboardsIntact)
{
    const char* dashboard =
        "<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>A &amp; B</title>"
        "<style>.card > h2 { color: #333 }</style></head><body><main class=\"grid\">"
        "<table><thead><tr><th colspan=\"2\">Q1</th></tr></thead><tbody><tr><td>1 &lt; 2</td></tr></tbody></table>"
        "<svg viewBox=\"0 0 10 10\" xmlns=\"http://www.w3.org/2000/svg\"><linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"red\"/></linearGradient>"
        "<path d=\"M0 0L10 10\" stroke=\"url(#g)\"/></svg><p data-id=\"7\" aria-label=\"x\">Text</p></main></body></html>";
    EXPECT_EQ(clean(dashboard), QString::fromUtf8(dashboard));
}

TEST(HTMLSanitizerTest, RendersFullDocumentsWithTheStyleBlock)
{
    const QString style = QStringLiteral(
        "<style>html,body{min-height:0!important;height:auto!important;max-height:none!important;"
        "overflow:visible!important;margin:0}*{opacity:1!important;visibility:visible!important;"
        "animation:none!important;transition:none!important}</style>");
    EXPECT_EQ(HTMLSanitizer::renderDocument("<html><HEAD><title>t</title></HEAD><body>x</body></html>", false, false),
              "<html><head><title>t</title>" + style + "</head><body>x</body></html>");
    EXPECT_EQ(HTMLSanitizer::renderDocument("<html lang=\"en\"><body>x</body></html>", true, false),
              "<html lang=\"en\">" + style + "<body>x</body></html>");
    EXPECT_EQ(HTMLSanitizer::renderDocument("<!doctype html><p>x</p>", false, false),
              style + "<!doctype html><p>x</p>");
}

TEST(HTMLSanitizerTest, WrapsFragmentsInTheThemedDocument)
{
    const QString dark = HTMLSanitizer::renderDocument("<div>x</div><script>y</script>", true, false);
    EXPECT_TRUE(dark.startsWith("<!DOCTYPE html>\n<html dir=\"auto\">\n<head>\n<meta charset=\"utf-8\">\n"));
    EXPECT_TRUE(dark.contains(":root { color-scheme: dark; }"));
    EXPECT_TRUE(dark.contains("background: #1e1e20; color: #e8e8ea;\n"));
    EXPECT_TRUE(dark.contains("a { color: #7facff; }"));
    EXPECT_TRUE(dark.endsWith("<body>\n<div>x</div>\n</body>\n</html>"));

    const QString light = HTMLSanitizer::renderDocument("<p>x</p>", false, false);
    EXPECT_TRUE(light.contains(":root { color-scheme: light; }\n  html, body { margin: 0; padding: 12px; background: #ffffff; color: #1c1c1e;"));
    EXPECT_TRUE(light.contains("a { color: #2b6cb0; }\n  /* Bidi: each block"));
    EXPECT_TRUE(light.contains("    unicode-bidi: plaintext; text-align: start;\n  }\n</style>\n</head>\n<body>\n<p>x</p>\n</body>\n</html>"));
}
