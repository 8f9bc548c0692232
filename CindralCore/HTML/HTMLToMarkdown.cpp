#include "HTML/HTMLToMarkdown.h"

#include "HTML/HTMLTokenizer.h"
#include "HTML/HTMLURLPolicy.h"
#include "Markdown/MarkdownLines.h"
#include "Platform/IcuRegex.h"
#include "Platform/UnicodeText.h"

#include <QHash>
#include <QSet>

#include <vector>

namespace cindral::HTMLToMarkdown {

namespace {

const QString kImageMessage = QStringLiteral(
    "Inline image without an exportable source — its data isn't in the export, so it was dropped.");

const QHash<QString, QString>& unsupportedMessages()
{
    static const QHash<QString, QString> table = {
        {"en-crypt", QStringLiteral("Encrypted block (<en-crypt>) — Evernote-encrypted content can't be decrypted on import.")},
        {"iframe", QStringLiteral("Embedded web content (<iframe>) has no Markdown equivalent and was dropped.")},
        {"video", QStringLiteral("Video embed (<video>) has no Markdown equivalent and was dropped.")},
        {"audio", QStringLiteral("Audio embed (<audio>) has no Markdown equivalent and was dropped.")},
        {"object", QStringLiteral("Embedded object (<object>) has no Markdown equivalent and was dropped.")},
        {"embed", QStringLiteral("Embedded content (<embed>) has no Markdown equivalent and was dropped.")},
        {"svg", QStringLiteral("Inline vector graphic (<svg>) has no Markdown equivalent and was dropped.")},
        {"canvas", QStringLiteral("Canvas element (<canvas>) has no Markdown equivalent and was dropped.")},
        {"form", QStringLiteral("Interactive form (<form>) has no Markdown equivalent and was dropped.")},
    };
    return table;
}

std::shared_ptr<const IcuRegex> compiled(const QString& pattern, int options = IcuRegex::NoOptions)
{
    return IcuRegex::compile(pattern, options);
}

// Appends one character; a ";" that completes a decimal reference of two to
// six digits replaces the reference by its character (or by nothing when it
// names no Unicode scalar), which may in turn complete an earlier one.
void appendDecoding(QString& out, QChar c)
{
    out += c;
    while (out.endsWith(u';')) {
        const qsizetype semicolon = out.size() - 1;
        qsizetype digits = 0;
        while (digits < 7 && semicolon - digits - 1 >= 0) {
            const char16_t d = out.at(semicolon - digits - 1).unicode();
            if (d < u'0' || d > u'9')
                break;
            ++digits;
        }
        const qsizetype hash = semicolon - digits - 1;
        if (digits < 2 || digits > 6 || hash < 1 || out.at(hash) != u'#' || out.at(hash - 1) != u'&')
            return;
        const uint value = QStringView(out).mid(hash + 1, digits).toUInt();
        out.truncate(hash - 1);
        if (value >= 0x110000 || (value >= 0xD800 && value <= 0xDFFF))
            return;
        const char32_t scalar = value;
        const QString decoded = QString::fromUcs4(&scalar, 1);
        if (decoded.size() == 2) {
            out += decoded;
            return;
        }
        out += decoded.at(0); // loops again only when it is ";"
    }
}

QString decodeEntities(const QString& run)
{
    static const std::pair<const char*, QString> literals[] = {
        {"&nbsp;", QStringLiteral(" ")}, {"&lt;", QStringLiteral("<")}, {"&gt;", QStringLiteral(">")},
        {"&quot;", QStringLiteral("\"")}, {"&#39;", QStringLiteral("'")}, {"&apos;", QStringLiteral("'")},
        {"&mdash;", QString(QChar(0x2014))}, {"&ndash;", QString(QChar(0x2013))},
        {"&hellip;", QString(QChar(0x2026))}, {"&amp;", QStringLiteral("&")},
    };
    if (!run.contains(u'&'))
        return run;
    QString text = run;
    for (const auto& [entity, replacement] : literals)
        text.replace(QLatin1StringView(entity), replacement);
    if (!text.contains(QLatin1StringView("&#")))
        return text;
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        appendDecoding(out, c);
    return out;
}

// Script URLs never become link targets or image sources; images may carry
// their data inline.
bool isSafeTarget(const QString& decoded, bool image)
{
    const QString scheme = HTMLURLPolicy::scheme(decoded);
    if (HTMLURLPolicy::isScriptScheme(scheme))
        return false;
    if (scheme == u"data") {
        const QString compactLower = decoded.simplified().remove(u' ').toLower();
        return image && compactLower.startsWith(u"data:image/");
    }
    return true;
}

// Keeps a target inside the link syntax: blanks, angle brackets and
// unbalanced parentheses are percent-encoded.
QString markdownDestination(const QString& target)
{
    int depth = 0;
    bool balanced = true;
    for (QChar c : target) {
        if (c == u'(')
            ++depth;
        else if (c == u')' && --depth < 0)
            balanced = false;
    }
    balanced = balanced && depth == 0;
    QString out;
    out.reserve(target.size());
    for (QChar c : target) {
        const char16_t u = c.unicode();
        if (u <= 0x20 || u == 0x7F || u == u'<' || u == u'>' || (!balanced && (u == u'(' || u == u')')))
            out += QStringLiteral("%%1").arg(int(u), 2, 16, QLatin1Char('0')).toUpper();
        else
            out += c;
    }
    return out;
}

QString escapedLessThan(const QString& text)
{
    QString out = text;
    out.replace(u'<', QStringLiteral("&lt;"));
    return out;
}

struct ListEntry {
    bool ordered = false;
    int counter = 0;
};

class Converter {
public:
    Conversion run(const QString& html)
    {
        const QString prepared = prepare(html);
        for (const HTMLToken& token : HTMLTokenizer::tokenize(prepared, HTMLTokenizer::RawText::scriptAndStyleOnly)) {
            switch (token.kind) {
            case HTMLToken::Kind::Text:
                appendText(token.text);
                break;
            case HTMLToken::Kind::StartTag:
            case HTMLToken::Kind::EndTag:
                applyTag(token);
                break;
            case HTMLToken::Kind::Comment:
            case HTMLToken::Kind::Doctype:
                break;
            }
        }
        return finish();
    }

private:
    std::vector<QString> outputs{QString()};
    std::vector<ListEntry> lists;
    std::vector<QString> linkTargets;
    int quoteDepth = 0;
    bool inPre = false;
    bool inTable = false;
    int rowCount = 0;
    int cellCount = 0;
    QStringList unsupported;
    QSet<QString> reported;

    void append(const QString& text) { outputs.back() += text; }

    void report(const QString& message)
    {
        if (reported.contains(message))
            return;
        reported.insert(message);
        unsupported.append(message);
    }

    static QString prepare(const QString& html)
    {
        static const auto elements = [] {
            std::vector<std::shared_ptr<const IcuRegex>> list;
            for (const char* name : {"head", "style", "script", "title"}) {
                const QString n = QString::fromLatin1(name);
                list.push_back(compiled(u'<' + n + QStringLiteral(R"([^>]*>[\s\S]*?</)") + n + u'>',
                                        IcuRegex::CaseInsensitive));
            }
            return list;
        }();
        QString text = html;
        for (const auto& element : elements) {
            if (element)
                text = element->replaceAll(text, QString());
        }
        text.replace(QLatin1StringView("\r\n"), QLatin1StringView(" "));
        text.replace(u'\n', u' ');
        return text;
    }

    void appendText(const QString& raw)
    {
        QString text = decodeEntities(raw);
        if (!inPre)
            text.replace(QLatin1StringView("  "), QLatin1StringView(" "));
        // An escaped "<" in the page is text, not markup, and stays so in Markdown.
        append(escapedLessThan(text));
    }

    QString paragraphBreak() const
    {
        return quoteDepth <= 0 ? QStringLiteral("\n\n") : QStringLiteral("\n> ");
    }

    void applyTag(const HTMLToken& token)
    {
        const bool closing = token.kind == HTMLToken::Kind::EndTag;
        const bool opening = !closing;
        const QString& name = token.name;

        if (name == u"p" || name == u"div" || name == u"section" || name == u"article" || name == u"en-note") {
            if (inTable)
                append(QStringLiteral(" "));
            else if (opening && !token.selfClosing)
                append(name == u"p" ? paragraphBreak() : QString());
            else
                append(QStringLiteral("\n"));
        } else if (name == u"br") {
            if (inTable)
                append(QStringLiteral(" "));
            else
                append(quoteDepth < 1 ? QStringLiteral("\n") : QStringLiteral("\n> "));
        } else if (name.size() == 2 && name.at(0) == u'h' && name.at(1) >= u'1' && name.at(1) <= u'6') {
            if (opening)
                append(QStringLiteral("\n\n") + QString(name.at(1).digitValue(), u'#') + u' ');
            else
                append(QStringLiteral("\n\n"));
        } else if (name == u"b" || name == u"strong") {
            append(QStringLiteral("**"));
        } else if (name == u"i" || name == u"em") {
            append(QStringLiteral("*"));
        } else if (name == u"s" || name == u"del" || name == u"strike") {
            append(QStringLiteral("~~"));
        } else if (name == u"code" || name == u"tt") {
            if (!inPre)
                append(QStringLiteral("`"));
        } else if (name == u"pre") {
            inPre = opening;
            append(opening ? QStringLiteral("\n\n```\n") : QStringLiteral("\n```\n\n"));
        } else if (name == u"blockquote") {
            if (opening) {
                ++quoteDepth;
                append(QStringLiteral("\n\n> "));
            } else {
                quoteDepth = qMax(0, quoteDepth - 1);
                append(QStringLiteral("\n\n"));
            }
        } else if (name == u"ul" || name == u"ol") {
            if (opening) {
                lists.push_back({name == u"ol", 0});
            } else {
                if (!lists.empty())
                    lists.pop_back();
                if (lists.empty())
                    append(QStringLiteral("\n"));
            }
        } else if (name == u"li") {
            if (closing)
                return;
            if (lists.empty()) {
                append(QStringLiteral("\n- "));
                return;
            }
            const QString indent = QStringLiteral("    ").repeated(qsizetype(lists.size()) - 1);
            ListEntry& top = lists.back();
            if (top.ordered) {
                ++top.counter;
                append(u'\n' + indent + QString::number(top.counter) + QStringLiteral(". "));
            } else {
                append(u'\n' + indent + QStringLiteral("- "));
            }
        } else if (name == u"a") {
            if (opening) {
                outputs.emplace_back();
                const HTMLAttribute* href = token.attribute(QStringLiteral("href"));
                QString target = href ? href->rawValue : QString();
                if (href && !isSafeTarget(href->value, false))
                    target.clear();
                linkTargets.push_back(target);
            } else if (outputs.size() >= 2) {
                const QString text = outputs.back();
                outputs.pop_back();
                QString target;
                if (!linkTargets.empty()) {
                    target = linkTargets.back();
                    linkTargets.pop_back();
                }
                if (!target.isEmpty() && !target.startsWith(QLatin1StringView("cid:")))
                    append(u'[' + text + QStringLiteral("](") + markdownDestination(target) + u')');
                else
                    append(text);
            }
        } else if (name == u"img") {
            const HTMLAttribute* src = token.attribute(QStringLiteral("src"));
            const HTMLAttribute* alt = token.attribute(QStringLiteral("alt"));
            QString source = src ? src->rawValue : QString();
            if (src && !isSafeTarget(src->value, true))
                source.clear();
            if (!source.isEmpty() && !source.startsWith(QLatin1StringView("cid:"))) {
                const QString altText = alt ? escapedLessThan(alt->rawValue) : QString();
                append(QStringLiteral("![") + altText + QStringLiteral("](") + markdownDestination(source) + u')');
            } else if (opening) {
                report(kImageMessage);
            }
        } else if (name == u"hr") {
            append(QStringLiteral("\n\n---\n\n"));
        } else if (name == u"table") {
            inTable = opening;
            if (opening) {
                rowCount = 0;
                cellCount = 0;
            }
            append(QStringLiteral("\n\n"));
        } else if (name == u"tr") {
            if (opening) {
                cellCount = 0;
                append(QStringLiteral("\n|"));
            } else {
                if (rowCount == 0)
                    append(QStringLiteral("\n|") + QStringLiteral(" --- |").repeated(qMax(cellCount, 1)));
                ++rowCount;
            }
        } else if (name == u"td" || name == u"th") {
            if (opening) {
                ++cellCount;
                append(QStringLiteral(" "));
            } else {
                append(QStringLiteral(" |"));
            }
        } else if (name == u"input") {
            const HTMLAttribute* type = token.attribute(QStringLiteral("type"));
            if (type && type->value.trimmed().toLower() == u"checkbox")
                append(token.attribute(QStringLiteral("checked")) ? QStringLiteral("[x] ") : QStringLiteral("[ ] "));
        } else if (name == u"en-todo") {
            const HTMLAttribute* checked = token.attribute(QStringLiteral("checked"));
            const bool done = checked && checked->value.trimmed().toLower() == u"true";
            append(done ? QStringLiteral("[x] ") : QStringLiteral("[ ] "));
        } else if (opening) {
            const QString message = unsupportedMessages().value(name);
            if (!message.isEmpty())
                report(message);
        }
    }

    Conversion finish()
    {
        while (outputs.size() > 1) {
            const QString top = outputs.back();
            outputs.pop_back();
            outputs.back() += top;
        }
        static const auto trailingBlanks = compiled(QStringLiteral("[ \\t]+\\n"));
        static const auto blankRuns = compiled(QStringLiteral("\\n{3,}"));
        static const auto taskBoxSpaces = compiled(QStringLiteral("\\[([ x])\\]  +"));
        QString text = outputs.front();
        if (trailingBlanks)
            text = trailingBlanks->replaceAll(text, QStringLiteral("\n"));
        if (blankRuns)
            text = blankRuns->replaceAll(text, QStringLiteral("\n\n"));
        if (taskBoxSpaces)
            text = taskBoxSpaces->replaceAll(text, QStringLiteral("[$1] "));
        return {UnicodeText::trimmedWhitespaceAndNewlines(text), unsupported};
    }
};

QString titleKey(const QString& text)
{
    QString key;
    key.reserve(text.size());
    for (char32_t c : UnicodeText::scalars(text)) {
        if (UnicodeText::isWhitespaceOrNewline(c) || QChar::isSpace(c))
            continue;
        key += QString::fromUcs4(&c, 1);
    }
    return UnicodeText::lowercased(key);
}

} // namespace

Conversion convert(const QString& html)
{
    return Converter().run(html);
}

QString markdown(const QString& html)
{
    return convert(html).markdown;
}

QString strippingLeadingTitle(const QString& markdown, const QString& title)
{
    const QString titleK = titleKey(title);
    if (titleK.isEmpty())
        return markdown;
    const QStringList lines = MarkdownLines::split(markdown);
    QString accumulated;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString trimmed = UnicodeText::trimmedWhitespace(lines.at(i));
        if (trimmed.isEmpty())
            continue;
        if (!trimmed.startsWith(u'#'))
            return markdown;
        qsizetype hashes = 0;
        while (hashes < trimmed.size() && trimmed.at(hashes) == u'#')
            ++hashes;
        accumulated += titleKey(UnicodeText::trimmedWhitespace(trimmed.mid(hashes)));
        if (!titleK.startsWith(accumulated))
            return markdown;
        if (titleK == accumulated) {
            qsizetype rest = i + 1;
            while (rest < lines.size()) {
                const QString t = UnicodeText::trimmedWhitespace(lines.at(rest));
                if (!t.isEmpty() && t.count(u'#') != t.size())
                    break;
                ++rest;
            }
            return UnicodeText::trimmedWhitespaceAndNewlines(lines.mid(rest).join(u'\n'));
        }
    }
    return markdown;
}

} // namespace cindral::HTMLToMarkdown
