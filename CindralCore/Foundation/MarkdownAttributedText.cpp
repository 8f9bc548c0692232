#include "Foundation/MarkdownAttributedText.h"

#include "Lens/TaggedBlockScanner.h"
#include "Markdown/CMarkDocument.h"
#include "Markdown/MarkdownLines.h"
#include "Markdown/MarkdownNesting.h"
#include "Notes/FrontmatterParser.h"
#include "Platform/IcuRegex.h"
#include "Platform/UnicodeText.h"

#include <vector>

namespace cindral::MarkdownAttributedText {

namespace {

const std::shared_ptr<const IcuRegex>& headingPattern()
{
    static const auto re = IcuRegex::compile(QStringLiteral("^ {0,3}(#{1,6})(?: +|$)"));
    return re;
}

const std::shared_ptr<const IcuRegex>& closingSequencePattern()
{
    static const auto re = IcuRegex::compile(QStringLiteral("[ \\t]+#+[ \\t]*$"));
    return re;
}

const std::shared_ptr<const IcuRegex>& blockPrefixPattern()
{
    static const auto re = IcuRegex::compile(
        QStringLiteral("^[ \\t]*(?:>[ \\t]?)*(?:(?:[-*+]|\\d{1,9}[.)])[ \\t]+(?:\\[[^\\]\\n]\\][ \\t]+)?)?"));
    return re;
}

qsizetype leadingRun(const QString& text, QChar c)
{
    qsizetype n = 0;
    while (n < text.size() && text.at(n) == c)
        ++n;
    return n;
}

bool isThematicBreak(const QString& line)
{
    QString compact = line;
    compact.remove(u' ');
    compact.remove(u'\t');
    if (compact.size() <= 2)
        return false;
    const QChar first = compact.at(0);
    if (first != u'-' && first != u'*' && first != u'_')
        return false;
    return leadingRun(compact, first) == compact.size();
}

bool isFenceLine(const QString& trimmed)
{
    return leadingRun(trimmed, u'`') >= 3 || leadingRun(trimmed, u'~') >= 3;
}

Line contentLine(const QString& line)
{
    if (const auto& heading = headingPattern()) {
        if (auto match = heading->firstMatch(line); match && match->location() == 0) {
            QString body = line.mid(match->end());
            if (const auto& closing = closingSequencePattern())
                body = closing->replaceFirst(body, QString());
            return Line::content(QString(), int(match->length(1)), body);
        }
    }
    qsizetype prefixLength = 0;
    if (const auto& prefix = blockPrefixPattern()) {
        if (auto match = prefix->firstMatch(line); match && match->location() == 0)
            prefixLength = match->length();
    }
    return Line::content(line.left(prefixLength), std::nullopt, line.mid(prefixLength));
}

// Inline Markdown of one body parsed into runs. A no-break space in front
// keeps the parser from reading the body as a block (list, heading, HTML
// block) while leaving the flanking of emphasis delimiters unchanged; one
// behind keeps trailing blanks.
std::optional<AttributedText> parsedInline(const QString& body)
{
    constexpr char16_t guard = 0x00A0;
    const QString guarded = QChar(guard) + body + QChar(guard);
    AttributedText result;
    const bool parsed = MarkdownNesting::withParseStack(guarded, [&](const QString& text) {
        const CMarkDocument document = CMarkDocument::parse(text);
        if (!document.isValid())
            return false;
        const CMarkNode paragraph = document.root().firstChild();
        if (!paragraph || paragraph.kind() != CMarkNodeKind::Paragraph || paragraph.next())
            return false;
        int intent = InlineNone;
        int emphasis = 0, strong = 0, strike = 0;
        std::vector<QUrl> links;
        auto currentIntent = [&] {
            int flags = intent;
            if (emphasis > 0) flags |= InlineEmphasized;
            if (strong > 0) flags |= InlineStronglyEmphasized;
            if (strike > 0) flags |= InlineStrikethrough;
            return flags;
        };
        auto addRun = [&](const QString& text, int extra = InlineNone) {
            AttributedRun run{text, currentIntent() | extra};
            if (!links.empty())
                run.link = links.back();
            result.append(run);
        };
        CMarkDocument::walk(
            paragraph,
            [&](CMarkNode node) {
                switch (node.kind()) {
                case CMarkNodeKind::Text:
                case CMarkNodeKind::HtmlInline:
                    addRun(node.literal());
                    return CMarkDocument::Visit::SkipChildren;
                case CMarkNodeKind::Code:
                    addRun(node.literal(), InlineCode);
                    return CMarkDocument::Visit::SkipChildren;
                case CMarkNodeKind::SoftBreak:
                case CMarkNodeKind::LineBreak:
                    addRun(QStringLiteral("\n"));
                    return CMarkDocument::Visit::SkipChildren;
                case CMarkNodeKind::Emphasis: ++emphasis; break;
                case CMarkNodeKind::Strong: ++strong; break;
                case CMarkNodeKind::Strikethrough: ++strike; break;
                case CMarkNodeKind::Link: links.push_back(QUrl(node.url())); break;
                default: break;
                }
                return CMarkDocument::Visit::Children;
            },
            [&](CMarkNode node) {
                switch (node.kind()) {
                case CMarkNodeKind::Emphasis: --emphasis; break;
                case CMarkNodeKind::Strong: --strong; break;
                case CMarkNodeKind::Strikethrough: --strike; break;
                case CMarkNodeKind::Link: if (!links.empty()) links.pop_back(); break;
                default: break;
                }
            });
        return true;
    });
    if (!parsed)
        return std::nullopt;
    // Take the guards off again.
    if (!result.runs.isEmpty() && result.runs.first().text.startsWith(QChar(guard)))
        result.runs.first().text.remove(0, 1);
    if (!result.runs.isEmpty() && result.runs.last().text.endsWith(QChar(guard)))
        result.runs.last().text.chop(1);
    result.runs.removeIf([](const AttributedRun& run) { return run.text.isEmpty(); });
    if (result.string() != body && body.isEmpty())
        return AttributedText{};
    return result;
}

} // namespace

QList<Line> classifiedLines(const QString& markdown)
{
    const QStringList lines = MarkdownLines::split(FrontmatterParser::strippingFrontmatter(markdown));
    QList<Line> result;
    result.reserve(lines.size());
    QString openFence;
    for (const QString& line : lines) {
        const QString trimmed = UnicodeText::trimmedWhitespace(line);
        if (!openFence.isEmpty()) {
            result.append(Line::fence(line));
            if (trimmed.startsWith(openFence) && leadingRun(trimmed, openFence.at(0)) == trimmed.size())
                openFence.clear();
            continue;
        }
        const qsizetype backticks = leadingRun(trimmed, u'`');
        const qsizetype tildes = leadingRun(trimmed, u'~');
        if (backticks >= 3 || tildes >= 3) {
            openFence = backticks >= 3 ? trimmed.left(backticks) : trimmed.left(tildes);
            result.append(Line::fence(line));
            continue;
        }
        if (isThematicBreak(line)) {
            result.append(Line::literal(line));
            continue;
        }
        result.append(contentLine(line));
    }
    return result;
}

AttributedText attributedString(const QString& markdown)
{
    const QList<Line> lines = classifiedLines(markdown);
    AttributedText result;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Line& line = lines.at(i);
        if (line.kind == Line::Kind::content) {
            result.append(line.prefix);
            AttributedText body;
            if (auto parsed = parsedInline(line.body))
                body = *parsed;
            else
                body.append(line.body); // carried as plain text when the parser rejects it
            if (line.headingLevel) {
                for (AttributedRun& run : body.runs)
                    run.presentationIntent = PresentationIntent::header(*line.headingLevel, int(i) + 1);
            }
            result.append(body);
        } else {
            result.append(line.text);
        }
        if (i + 1 < lines.size())
            result.append(QStringLiteral("\n"));
    }
    return result;
}

namespace {

struct Style {
    std::optional<QUrl> link;
    bool strike = false;
    bool strong = false;
    bool emphasis = false;
    bool code = false;
    bool operator==(const Style&) const = default;

    bool level(int i) const
    {
        switch (i) {
        case 0: return link.has_value();
        case 1: return strike;
        case 2: return strong;
        case 3: return emphasis;
        default: return code;
        }
    }
};

struct MarkdownEmitter {
    QString output;
    Style current;
    bool atLineStart = true;

    static bool levelDiffers(const Style& a, const Style& b, int i)
    {
        switch (i) {
        case 0: return a.link != b.link;
        case 1: return a.strike != b.strike;
        case 2: return a.strong != b.strong;
        case 3: return a.emphasis != b.emphasis;
        default: return a.code != b.code;
        }
    }

    void change(const Style& next)
    {
        int first = 0;
        while (first < 5 && !levelDiffers(current, next, first))
            ++first;
        if (first == 5)
            return;
        for (int i = 4; i >= first; --i) {
            if (!current.level(i))
                continue;
            switch (i) {
            case 4: output += u'`'; break;
            case 3: output += u'_'; break;
            case 2: output += QStringLiteral("**"); break;
            case 1: output += QStringLiteral("~~"); break;
            case 0: output += QStringLiteral("](") + current.link->toString() + u')'; break;
            }
        }
        for (int i = first; i <= 4; ++i) {
            if (!next.level(i))
                continue;
            switch (i) {
            case 0: output += u'['; break;
            case 1: output += QStringLiteral("~~"); break;
            case 2: output += QStringLiteral("**"); break;
            case 3: output += u'_'; break;
            case 4: output += u'`'; break;
            }
        }
        current = next;
    }
};

} // namespace

QString markdown(const AttributedText& text)
{
    static const Style plain;
    MarkdownEmitter emitter;
    for (const AttributedRun& run : text.runs) {
        if (run.text.isEmpty())
            continue;
        Style style;
        style.strike = run.inlineIntent & InlineStrikethrough;
        style.strong = run.inlineIntent & InlineStronglyEmphasized;
        style.emphasis = run.inlineIntent & InlineEmphasized;
        style.code = run.inlineIntent & InlineCode;
        style.link = run.link;
        std::optional<int> headingLevel;
        if (run.presentationIntent) {
            for (const auto& component : run.presentationIntent->components) {
                if (component.kind == PresentationIntent::Component::Kind::header)
                    headingLevel = component.headerLevel;
            }
        }
        if (emitter.atLineStart && headingLevel) {
            emitter.change(plain);
            emitter.output += QString(*headingLevel, u'#') + u' ';
        }
        emitter.change(style);
        emitter.output += run.text;
        emitter.atLineStart = run.text.endsWith(u'\n');
    }
    emitter.change(plain);
    return emitter.output;
}

QString plainText(const QString& markdown)
{
    QStringList out;
    for (const Line& line : classifiedLines(markdown)) {
        switch (line.kind) {
        case Line::Kind::fence:
            if (!isFenceLine(UnicodeText::trimmedWhitespace(line.text)))
                out.append(line.text);
            break;
        case Line::Kind::literal:
            out.append(QString());
            break;
        case Line::Kind::content: {
            qsizetype indent = 0;
            while (indent < line.prefix.size() && (line.prefix.at(indent) == u' ' || line.prefix.at(indent) == u'\t'))
                ++indent;
            out.append(line.prefix.left(indent) + TaggedBlockScanner::plainText(line.body));
            break;
        }
        }
    }
    QString joined = out.join(u'\n');
    qsizetype start = 0;
    qsizetype end = joined.size();
    while (start < end && UnicodeText::isNewline(joined.at(start).unicode()))
        ++start;
    while (end > start && UnicodeText::isNewline(joined.at(end - 1).unicode()))
        --end;
    return joined.mid(start, end - start);
}

} // namespace cindral::MarkdownAttributedText
