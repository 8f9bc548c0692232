#include "HTML/HTMLSanitizer.h"

#include "HTML/HTMLEntities.h"
#include "HTML/HTMLTokenizer.h"
#include "HTML/HTMLURLPolicy.h"
#include "Platform/IcuRegex.h"
#include "Platform/UnicodeText.h"

#include <QHash>
#include <QSet>
#include <QStringList>

namespace cindral::HTMLSanitizer {

namespace {

std::shared_ptr<const IcuRegex> regex(const char16_t* pattern, int options = IcuRegex::NoOptions)
{
    return IcuRegex::compile(QString::fromUtf16(pattern), options);
}

bool found(const std::shared_ptr<const IcuRegex>& re, const QString& text)
{
    return re && re->contains(text);
}

// Lower-case name -> the spelling written back (SVG keeps its camel case).
QHash<QString, QString> canonicalTable(std::initializer_list<const char*> names)
{
    QHash<QString, QString> table;
    for (const char* name : names) {
        const QString canonical = QString::fromLatin1(name);
        table.insert(canonical.toLower(), canonical);
    }
    return table;
}

const QHash<QString, QString>& allowedElements()
{
    static const QHash<QString, QString> table = canonicalTable({
        // document
        "html", "head", "body", "title", "meta", "style",
        // sections and text
        "main", "header", "footer", "nav", "section", "article", "aside", "div", "span", "p", "br", "hr",
        "h1", "h2", "h3", "h4", "h5", "h6", "address", "center", "blockquote", "pre", "code", "kbd", "samp",
        "var", "b", "i", "u", "s", "strong", "em", "small", "big", "mark", "sub", "sup", "del", "ins", "q",
        "cite", "abbr", "dfn", "time", "data", "font", "strike", "tt", "wbr", "bdi", "bdo", "ruby", "rt",
        "rp", "a", "ul", "ol", "li", "dl", "dt", "dd", "figure", "figcaption", "details", "summary",
        "progress", "meter", "output", "label", "button", "input", "select", "option", "optgroup",
        "textarea", "fieldset", "legend", "img", "picture", "source", "track", "video", "audio", "canvas",
        "map", "area", "table", "caption", "colgroup", "col", "thead", "tbody", "tfoot", "tr", "td", "th",
        // inline vector graphics
        "svg", "g", "defs", "symbol", "use", "path", "rect", "circle", "ellipse", "line", "polyline",
        "polygon", "text", "tspan", "textPath", "desc", "metadata", "marker", "pattern", "clipPath", "mask",
        "linearGradient", "radialGradient", "stop", "filter", "image", "switch", "foreignObject", "view",
        "animate", "animateTransform", "animateMotion", "mpath", "set", "feBlend", "feColorMatrix",
        "feComponentTransfer", "feComposite", "feConvolveMatrix", "feDiffuseLighting", "feDisplacementMap",
        "feDistantLight", "feDropShadow", "feFlood", "feFuncA", "feFuncB", "feFuncG", "feFuncR",
        "feGaussianBlur", "feImage", "feMerge", "feMergeNode", "feMorphology", "feOffset", "fePointLight",
        "feSpecularLighting", "feSpotLight", "feTile", "feTurbulence",
        // formulas
        "math", "mi", "mn", "mo", "ms", "mtext", "mrow", "msup", "msub", "msubsup", "mfrac", "msqrt",
        "mroot", "mtable", "mtr", "mtd", "mspace", "mstyle", "semantics", "annotation", "menclose",
        "munder", "mover", "munderover", "mpadded", "mphantom",
    });
    return table;
}

const QHash<QString, QString>& allowedAttributes()
{
    static const QHash<QString, QString> table = canonicalTable({
        "id", "class", "style", "title", "lang", "dir", "hidden", "tabindex", "role", "translate",
        "align", "valign", "width", "height", "border", "cellpadding", "cellspacing", "colspan", "rowspan",
        "scope", "headers", "span", "start", "reversed", "type", "value", "name", "alt", "src", "srcset",
        "sizes", "href", "target", "rel", "hreflang", "download", "datetime", "cite", "open", "max", "min",
        "low", "high", "optimum", "label", "for", "disabled", "checked", "selected", "readonly",
        "placeholder", "rows", "cols", "size", "multiple", "wrap", "maxlength", "controls", "loop", "muted",
        "playsinline", "poster", "preload", "kind", "srclang", "default", "color", "face", "bgcolor",
        "nowrap", "summary", "abbr", "shape", "coords", "usemap", "loading", "decoding", "charset",
        "content", "formaction", "action", "xmlns", "xmlns:xlink", "xml:space", "xml:lang", "version",
        "viewBox", "preserveAspectRatio", "x", "y", "x1", "y1", "x2", "y2", "cx", "cy", "r", "rx", "ry",
        "d", "points", "fill", "fill-opacity", "fill-rule", "stroke", "stroke-width", "stroke-linecap",
        "stroke-linejoin", "stroke-dasharray", "stroke-dashoffset", "stroke-opacity", "stroke-miterlimit",
        "opacity", "transform", "transform-origin", "font-family", "font-size", "font-weight",
        "font-style", "text-anchor", "dominant-baseline", "alignment-baseline", "baseline-shift",
        "letter-spacing", "word-spacing", "text-decoration", "dx", "dy", "rotate", "textLength",
        "lengthAdjust", "offset", "stop-color", "stop-opacity", "gradientUnits", "gradientTransform",
        "spreadMethod", "fx", "fy", "fr", "patternUnits", "patternContentUnits", "patternTransform",
        "clip-path", "clipPathUnits", "clip-rule", "mask", "maskUnits", "maskContentUnits", "filter",
        "filterUnits", "primitiveUnits", "in", "in2", "result", "stdDeviation", "mode", "operator", "k1",
        "k2", "k3", "k4", "values", "flood-color", "flood-opacity", "lighting-color", "marker-start",
        "marker-mid", "marker-end", "markerWidth", "markerHeight", "markerUnits", "refX", "refY", "orient",
        "visibility", "display", "overflow", "pathLength", "startOffset", "method", "spacing", "side",
        "xlink:href", "xlink:title", "attributeName", "attributeType", "begin", "dur", "end", "from", "to",
        "by", "repeatCount", "repeatDur", "calcMode", "keyTimes", "keySplines", "keyPoints", "additive",
        "accumulate", "restart", "path", "vector-effect", "shape-rendering", "text-rendering",
        "image-rendering", "color-interpolation", "color-interpolation-filters", "paint-order",
        "systemLanguage", "surfaceScale", "specularConstant", "specularExponent", "diffuseConstant",
        "kernelMatrix", "order", "divisor", "bias", "targetX", "targetY", "edgeMode", "preserveAlpha",
        "baseFrequency", "numOctaves", "seed", "stitchTiles", "scale", "xChannelSelector",
        "yChannelSelector", "azimuth", "elevation", "pointsAtX", "pointsAtY", "pointsAtZ",
        "limitingConeAngle", "tableValues", "slope", "intercept", "amplitude", "exponent", "z", "radius",
        "mathvariant", "displaystyle", "scriptlevel", "stretchy", "fence", "separator", "lspace", "rspace",
        "accent", "accentunder", "notation", "columnalign", "rowalign", "mathcolor", "mathbackground",
        "mathsize", "encoding",
        // kept only when executable content is allowed
        "async", "defer", "nomodule",
    });
    return table;
}

// Elements that go with everything inside them.
bool dropsWithContent(const QString& name, bool allowExecutable)
{
    static const QSet<QString> names = {"iframe", "object", "form", "noscript", "noembed", "noframes",
                                        "applet", "frameset"};
    return names.contains(name) || (!allowExecutable && name == u"script");
}

// Elements that go without leaving anything.
bool dropsAlone(const QString& name)
{
    return name == u"embed" || name == u"link" || name == u"base" || name == u"frame";
}

// Elements whose href names a resource to load rather than a link to follow.
bool loadsHref(const QString& element)
{
    return element == u"use" || element == u"image" || element == u"feimage" || element == u"script";
}

// Clicked links are handed to the system, so only web, mail, phone and the
// application's own links survive.
bool isNavigationSafe(const QString& decoded)
{
    const QString scheme = HTMLURLPolicy::scheme(decoded);
    return scheme.isEmpty() || scheme == u"http" || scheme == u"https" || scheme == u"mailto" || scheme == u"tel"
        || scheme == u"tarvel";
}

// Relative paths, fragments and data URIs load; remote and script URLs do not.
bool isResourceSafe(const QString& decoded)
{
    if (HTMLURLPolicy::isProtocolRelative(decoded))
        return false;
    const QString scheme = HTMLURLPolicy::scheme(decoded);
    return scheme.isEmpty() || scheme == u"data";
}

bool isSrcsetSafe(const QString& value)
{
    const qsizetype n = value.size();
    qsizetype i = 0;
    while (i < n) {
        while (i < n && (value.at(i).isSpace() || value.at(i) == u','))
            ++i;
        if (i >= n)
            break;
        const qsizetype start = i;
        while (i < n && !value.at(i).isSpace())
            ++i;
        QString url = value.mid(start, i - start);
        const bool endsCandidate = url.endsWith(u',');
        while (url.endsWith(u','))
            url.chop(1);
        if (!isResourceSafe(url))
            return false;
        if (endsCandidate)
            continue;
        int depth = 0; // descriptors run to the next comma outside parentheses
        while (i < n && !(depth == 0 && value.at(i) == u',')) {
            if (value.at(i) == u'(')
                ++depth;
            else if (value.at(i) == u')' && depth > 0)
                --depth;
            ++i;
        }
    }
    return true;
}

// Remote images and imports in style sheets and style attributes.
QString cleanedCSS(const QString& css)
{
    static const auto remoteURL = regex(uR"(url\(\s*['"]?\s*(?:https?:|ftp:|//)[^)]*\))", IcuRegex::CaseInsensitive);
    static const auto remoteImport = regex(uR"(@import\s+(?:url\()?\s*['"]?\s*(?:https?:|ftp:|//)[^;]*;?)", IcuRegex::CaseInsensitive);
    QString out = css;
    if (remoteURL)
        out = remoteURL->replaceAll(out, QStringLiteral("url(#)"));
    if (remoteImport)
        out = remoteImport->replaceAll(out, QString());
    return out;
}

// Names taken over by pattern (data-*, aria-*, on*) may only hold these
// characters, so that a written name cannot carry quotes or angle brackets.
bool isPlainAttributeName(const QString& name)
{
    for (QChar c : name) {
        const char16_t u = c.unicode();
        if (!((u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'-' || u == u'_' || u == u'.'))
            return false;
    }
    return true;
}

QString startTag(const HTMLToken& token, const QString& canonicalName, bool allowExecutable)
{
    QString out = u'<' + canonicalName;
    const bool animates = token.name == u"animate" || token.name == u"set";
    for (const HTMLAttribute& attribute : token.attributes) {
        const QString& name = attribute.name;
        QString value = attribute.value;
        QString writtenName;
        if (name.startsWith(u"on")) {
            if (!allowExecutable || !isPlainAttributeName(name))
                continue;
            writtenName = name;
        } else if (name.startsWith(u"data-") || name.startsWith(u"aria-")) {
            if (!isPlainAttributeName(name))
                continue;
            writtenName = name;
        } else {
            writtenName = allowedAttributes().value(name);
            if (writtenName.isEmpty())
                continue;
            if (!allowExecutable && (name == u"async" || name == u"defer" || name == u"nomodule"))
                continue;
        }
        if (token.name == u"meta" && name != u"charset" && name != u"name" && name != u"content")
            continue;
        if (name == u"src" || name == u"poster" || ((name == u"href" || name == u"xlink:href") && loadsHref(token.name))) {
            if (!isResourceSafe(value))
                value = QStringLiteral("#");
        } else if (name == u"href" || name == u"xlink:href" || name == u"action" || name == u"formaction"
                   || name == u"cite") {
            if (!isNavigationSafe(value))
                value = QStringLiteral("#");
        } else if (name == u"srcset") {
            if (!isSrcsetSafe(value))
                value = QStringLiteral("#");
        } else if (name == u"style") {
            value = cleanedCSS(value);
        } else if (animates && name == u"attributename") {
            // An animation could write a script URL into a link.
            if (UnicodeText::trimmedWhitespaceAndNewlines(value).toLower().endsWith(u"href"))
                continue;
        }
        out += u' ' + writtenName;
        if (attribute.hasValue)
            out += QStringLiteral("=\"") + HTMLEntities::escapeAttribute(value) + u'"';
    }
    out += token.selfClosing ? QStringLiteral("/>") : QStringLiteral(">");
    return out;
}

QString textOutput(const HTMLToken& token, bool allowExecutable)
{
    const QString& raw = token.rawTextElement;
    if (raw == u"style") {
        // "<" cannot end the sheet in any parsing mode once written as a CSS escape.
        QString css = cleanedCSS(token.text);
        css.replace(u'<', QStringLiteral("\\3C "));
        return css;
    }
    if (raw == u"script" && allowExecutable)
        return token.text;
    if (raw.isEmpty() || raw == u"title" || raw == u"textarea") {
        // References stay as written; only a stray "<" could start markup.
        QString text = token.text;
        text.replace(u'<', QStringLiteral("&lt;"));
        return text;
    }
    // Raw text whose element is gone now reads as markup: escape all of it.
    return HTMLEntities::escapeText(token.text);
}

QString fullDocumentStyle()
{
    return QStringLiteral(
        "<style>html,body{min-height:0!important;height:auto!important;max-height:none!important;"
        "overflow:visible!important;margin:0}*{opacity:1!important;visibility:visible!important;"
        "animation:none!important;transition:none!important}</style>");
}

} // namespace

bool looksLikeRenderableHTML(const QString& text)
{
    static const auto closing = regex(uR"(</(?:div|section|table|article|main|ul|ol|h[1-6])>)", IcuRegex::CaseInsensitive);
    static const auto opening = regex(uR"(<(?:div|section|table|article|main|ul|ol|h[1-6])\b)", IcuRegex::CaseInsensitive);
    return found(closing, text) && found(opening, text);
}

std::optional<QString> extractRenderableHTML(const QString& answer)
{
    static const auto fence = regex(uR"(```(?:html|svg)\s*\n([\s\S]*?)```)", IcuRegex::CaseInsensitive);
    static const auto headingOrCaption = regex(uR"((?m)^\s*(#{1,6}\s+.*|\*\*[^*]+\*\*)\s*$)");
    if (fence) {
        if (auto match = fence->firstMatch(answer)) {
            if (!match->hasGroup(1))
                return std::nullopt;
            const QString body = UnicodeText::trimmedWhitespaceAndNewlines(match->captured(answer, 1));
            if (looksLikeRenderableHTML(body))
                return body;
            return std::nullopt;
        }
    }
    QString stripped = headingOrCaption ? headingOrCaption->replaceAll(answer, QString()) : answer;
    stripped = UnicodeText::trimmedWhitespaceAndNewlines(stripped);
    if (looksLikeRenderableHTML(stripped))
        return stripped;
    return std::nullopt;
}

QString sanitize(const QString& html, bool allowExecutable)
{
    const QList<HTMLToken> tokens = HTMLTokenizer::tokenize(html);
    QString out;
    out.reserve(html.size());
    QString skipping; // the element being dropped with its content
    int skipDepth = 0;
    for (const HTMLToken& token : tokens) {
        if (!skipping.isEmpty()) {
            if (token.kind == HTMLToken::Kind::StartTag && token.name == skipping)
                ++skipDepth;
            else if (token.kind == HTMLToken::Kind::EndTag && token.name == skipping && --skipDepth == 0)
                skipping.clear();
            continue;
        }
        switch (token.kind) {
        case HTMLToken::Kind::Text:
            out += textOutput(token, allowExecutable);
            break;
        case HTMLToken::Kind::Comment:
            break; // comments may hide conditional markup; they carry nothing to show
        case HTMLToken::Kind::Doctype: {
            // A doctype ends at its first ">" for the browser too; only "<" is taken out.
            QString doctype = token.text;
            doctype.remove(u'<');
            out += QStringLiteral("<!") + doctype + u'>';
            break;
        }
        case HTMLToken::Kind::StartTag: {
            if (dropsWithContent(token.name, allowExecutable)) {
                skipping = token.name;
                skipDepth = 1;
                break;
            }
            if (dropsAlone(token.name) || (token.name == u"meta" && token.attribute(QStringLiteral("http-equiv"))))
                break;
            if (token.name == u"script") {
                out += startTag(token, QStringLiteral("script"), allowExecutable);
                break;
            }
            const QString canonical = allowedElements().value(token.name);
            if (!canonical.isEmpty())
                out += startTag(token, canonical, allowExecutable);
            break;
        }
        case HTMLToken::Kind::EndTag: {
            if (token.name == u"script" && allowExecutable) {
                out += QStringLiteral("</script>");
                break;
            }
            const QString canonical = allowedElements().value(token.name);
            if (!canonical.isEmpty() && !HTMLTokenizer::isVoidElement(token.name))
                out += QStringLiteral("</") + canonical + u'>';
            break;
        }
        }
    }
    return out;
}

bool containsRenderableArtifact(const QString& text)
{
    static const auto fence = regex(uR"(```+\s*(html|svg|xml)\b)");
    static const auto startTag = regex(uR"(<(html|svg)[\s>])");
    const QString lower = UnicodeText::lowercased(text);
    if (found(fence, lower))
        return true;
    if (lower.contains(QLatin1StringView("<!doctype html")))
        return true;
    return found(startTag, lower);
}

QString renderDocument(const QString& bodyHTML, bool prefersDarkMode, bool allowExecutable)
{
    static const auto htmlTag = regex(uR"(<html[\s>])");
    static const auto htmlOpening = regex(uR"(<html[^>]*>)", IcuRegex::CaseInsensitive);
    const QString body = sanitize(bodyHTML, allowExecutable);
    const QString lower = UnicodeText::lowercased(body);
    if (lower.contains(QLatin1StringView("<!doctype")) || found(htmlTag, lower)) {
        const QString style = fullDocumentStyle();
        const qsizetype headEnd = body.indexOf(QLatin1StringView("</head>"), 0, Qt::CaseInsensitive);
        if (headEnd >= 0)
            return body.left(headEnd) + style + body.mid(headEnd);
        if (htmlOpening) {
            if (auto match = htmlOpening->firstMatch(body))
                return body.left(match->end()) + style + body.mid(match->end());
        }
        return style + body;
    }
    QString doc;
    doc += QStringLiteral("<!DOCTYPE html>\n<html dir=\"auto\">\n<head>\n<meta charset=\"utf-8\">\n"
                          "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<style>\n"
                          "  :root { color-scheme: ");
    doc += prefersDarkMode ? QStringLiteral("dark") : QStringLiteral("light");
    doc += QStringLiteral("; }\n  html, body { margin: 0; padding: 12px; background: ");
    doc += prefersDarkMode ? QStringLiteral("#1e1e20") : QStringLiteral("#ffffff");
    doc += QStringLiteral("; color: ");
    doc += prefersDarkMode ? QStringLiteral("#e8e8ea") : QStringLiteral("#1c1c1e");
    doc += QStringLiteral(";\n    font-family: -apple-system, 'SF Pro Text', 'Segoe UI', Helvetica, Arial, sans-serif;\n"
                          "    font-size: 13px; line-height: 1.45; -webkit-text-size-adjust: 100%; }\n"
                          "  table { border-collapse: collapse; max-width: 100%; }\n"
                          "  img { max-width: 100%; height: auto; }\n  a { color: ");
    doc += prefersDarkMode ? QStringLiteral("#7facff") : QStringLiteral("#2b6cb0");
    doc += QStringLiteral("; }\n"
                          "  /* Bidi: each block resolves its own base direction from its first strong character, so a\n"
                          "     mixed Arabic/Hebrew + Latin answer reads correctly per paragraph (no global RTL flag). */\n"
                          "  p, li, h1, h2, h3, h4, h5, h6, blockquote, dd, dt, figcaption, td, th {\n"
                          "    unicode-bidi: plaintext; text-align: start;\n  }\n</style>\n</head>\n<body>\n");
    doc += body;
    doc += QStringLiteral("\n</body>\n</html>");
    return doc;
}

} // namespace cindral::HTMLSanitizer
