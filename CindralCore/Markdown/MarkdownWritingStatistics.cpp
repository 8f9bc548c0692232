#include "Markdown/MarkdownWritingStatistics.h"

#include "Markdown/CMarkDocument.h"
#include "Markdown/MarkdownNesting.h"
#include "Markdown/MarkdownSyntaxScan.h"
#include "Markdown/MarkdownTableOfContents.h"
#include "Markdown/MarkdownUTF8SourceMap.h"
#include "Notes/FrontmatterParser.h"
#include "Platform/IcuRegex.h"
#include "Platform/UnicodeText.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <vector>

namespace cindral::MarkdownWritingStatistics {

namespace {

// Fixed patterns: failing to compile one is a programming error.
const IcuRegex& compiled(const std::shared_ptr<const IcuRegex>& pattern)
{
    if (!pattern)
        qFatal("A fixed writing-statistics pattern failed to compile");
    return *pattern;
}

const IcuRegex& displayDollarMathPattern()
{
    static const auto pattern = IcuRegex::compile(QStringLiteral(R"(\$\$([\s\S]*?)\$\$)"));
    return compiled(pattern);
}

const IcuRegex& inlineDollarMathPattern()
{
    static const auto pattern = IcuRegex::compile(QStringLiteral(R"((?<!\$)\$(?![\s\d])([^$\n]*?[^\s$])\$(?!\$))"));
    return compiled(pattern);
}

QList<MarkdownSyntaxScan::Match> regexMatches(const IcuRegex& pattern, const QString& text)
{
    QList<MarkdownSyntaxScan::Match> matches;
    for (const RegexMatch& match : pattern.allMatches(text))
        matches.append(MarkdownSyntaxScan::Match{{match.location(), match.length()}, {match.location(1), match.length(1)}});
    return matches;
}

// The four mathematics patterns, in the order they are applied. The two
// backslash forms use the linear scanners with the same matches.
QList<MarkdownSyntaxScan::Match> mathMatches(int pattern, const QString& text)
{
    switch (pattern) {
    case 0:
        return text.contains(QLatin1String("$$")) ? regexMatches(displayDollarMathPattern(), text)
                                                  : QList<MarkdownSyntaxScan::Match>();
    case 1:
        return MarkdownSyntaxScan::bracketMath(text);
    case 2:
        return text.contains(QLatin1Char('$')) ? regexMatches(inlineDollarMathPattern(), text)
                                               : QList<MarkdownSyntaxScan::Match>();
    default:
        return MarkdownSyntaxScan::parenthesisMath(text);
    }
}

const IcuRegex& highlightPattern()
{
    static const auto pattern = IcuRegex::compile(QStringLiteral(R"(==([^=\n]+)==)"));
    return compiled(pattern);
}

const IcuRegex& calloutLabelPattern()
{
    static const auto pattern = IcuRegex::compile(QStringLiteral(R"(^\[![A-Za-z][A-Za-z0-9_-]*\][+-]?[ \t]*)"));
    return compiled(pattern);
}

bool isLineBreakTag(const QString& html)
{
    static const auto pattern = IcuRegex::compile(QStringLiteral(R"((?i)^<br\s*/?>$)"));
    return compiled(pattern).contains(html);
}

bool cancelled(const CancelPredicate& shouldCancel)
{
    return shouldCancel && shouldCancel();
}

bool hasTrigger(const QString& text, bool includingWikiLinks)
{
    return (includingWikiLinks && text.contains(QLatin1String("[["))) || text.contains(QLatin1String("[^"))
        || text.contains(QLatin1String("==")) || text.contains(QLatin1Char('$')) || text.contains(QLatin1String("\\("))
        || text.contains(QLatin1String("\\["));
}

struct Replacement {
    TextRange range;
    QString text;
};

// The run of backslashes right before `location` has odd length.
bool isEscaped(const QString& text, qsizetype location)
{
    qsizetype run = 0;
    while (location - run - 1 >= 0 && text[location - run - 1] == QLatin1Char('\\'))
        ++run;
    return run % 2 == 1;
}

// `literals` are sorted and disjoint: bisect for the first one ending after
// the match starts.
bool touchesLiteral(const QList<TextRange>& literals, const TextRange& match)
{
    const auto found = std::upper_bound(literals.cbegin(), literals.cend(), match.location,
                                        [](qsizetype location, const TextRange& r) { return location < r.end(); });
    return found != literals.cend() && found->location < match.end();
}

QList<TextRange> literalRanges(const QString& body, const MarkdownUTF8SourceMap& map, const CancelPredicate& shouldCancel,
                               bool& wasCancelled)
{
    struct Outcome {
        QList<TextRange> ranges;
        bool cancelled = false;
    };
    const Outcome outcome = MarkdownNesting::withParseStack(body, [&](const QString& guarded) {
        // Blanking swaps ASCII for ASCII, so the map's bytes stay valid.
        const CMarkDocument document =
            CMarkDocument::parse(guarded.constData() == body.constData() ? map.source() : guarded.toUtf8());
        if (cancelled(shouldCancel))
            return Outcome{{}, true};
        LiteralRanges visitor{map, shouldCancel, {}};
        visitor.visit(document.root());
        return Outcome{std::move(visitor.ranges), visitor.cancelled};
    });
    wasCancelled = outcome.cancelled;
    return map.utf16Ranges(outcome.ranges);
}

// False only when the parser can find no literal in the text: code needs a
// backtick, "~~~", a tab or four spaces; HTML and angle autolinks "<";
// links "](" or a "]:" definition; images "!["; bare autolinks "://",
// "www." or "@". Blanking can turn nesting markers into spaces, so a text
// with enough of them to be blanked always parses.
std::atomic<bool> alwaysParseForLiterals{false};

bool mayHoldLiterals(const QString& body)
{
    if (alwaysParseForLiterals.load(std::memory_order_relaxed))
        return true;
    qsizetype markers = 0;
    const QChar* data = body.constData();
    const qsizetype size = body.size();
    for (qsizetype i = 0; i < size; ++i) {
        switch (data[i].unicode()) {
        case u'`':
        case u'<':
        case u'\t':
        case u'@':
            return true;
        case u'>':
        case u'*':
        case u'~':
        case u'_':
        case u'!':
            if (++markers > MarkdownNesting::maximumQuoteDepth)
                return true;
            break;
        default:
            break;
        }
    }
    return body.contains(QLatin1String("    ")) || body.contains(QLatin1String("~~~")) || body.contains(QLatin1String("]("))
        || body.contains(QLatin1String("]:")) || body.contains(QLatin1String("![")) || body.contains(QLatin1String("://"))
        || body.contains(QLatin1String("www."), Qt::CaseInsensitive);
}

QString rewriteBody(const QString& body, const CancelPredicate& shouldCancel);

QString displayText(const QString& inner)
{
    const qsizetype bar = inner.indexOf(QLatin1Char('|'));
    const QString display = bar >= 0 ? inner.mid(bar + 1) : inner;
    if (display.contains(QLatin1String("[[")) || !hasTrigger(display, false))
        return display;
    return rewriteBody(display, {});
}

QString rewriteBody(const QString& body, const CancelPredicate& shouldCancel)
{
    if (!hasTrigger(body, true))
        return body;

    // Candidates first: a body whose triggers form no match needs no parse.
    using MarkdownSyntaxScan::Match;
    std::array<QList<Match>, 4> math;
    for (int pattern = 0; pattern < 4; ++pattern) {
        for (const Match& match : mathMatches(pattern, body)) {
            const QString content = body.mid(match.group.location, match.group.length);
            if (!UnicodeText::trimmedWhitespaceAndNewlines(content).isEmpty())
                math[pattern].append(match);
        }
    }
    const QList<Match> wikiLinks = MarkdownSyntaxScan::wikiLinks(body);
    const QList<Match> footnotes = MarkdownSyntaxScan::footnoteReferences(body);
    QList<TextRange> highlights;
    if (body.contains(QLatin1String("=="))) {
        for (const RegexMatch& match : highlightPattern().allMatches(body))
            highlights.append({match.location(), match.length()});
    }
    const QList<TextRange> markers =
        body.contains(MarkdownTableOfContents::marker) ? MarkdownTableOfContents::ranges(body) : QList<TextRange>();
    const bool needsLiterals = std::any_of(math.cbegin(), math.cend(), [](const QList<Match>& m) { return !m.isEmpty(); })
        || !wikiLinks.isEmpty() || !footnotes.isEmpty() || !highlights.isEmpty();
    if (!needsLiterals && markers.isEmpty())
        return body;

    QList<TextRange> literals;
    if (needsLiterals && mayHoldLiterals(body)) {
        const MarkdownUTF8SourceMap map(body);
        if (cancelled(shouldCancel))
            return body;
        bool wasCancelled = false;
        literals = literalRanges(body, map, shouldCancel, wasCancelled);
        if (wasCancelled)
            return body;
    }
    if (cancelled(shouldCancel))
        return body;

    auto usable = [&](const TextRange& range) {
        return !isEscaped(body, range.location) && !touchesLiteral(literals, range);
    };

    QList<Replacement> replacements;
    for (const TextRange& range : markers)
        replacements.append({range, QString()});
    for (const QList<Match>& matches : math) {
        for (const Match& match : matches) {
            if (usable(match.range))
                replacements.append({match.range, QStringLiteral(" ")});
        }
    }
    for (const Match& match : wikiLinks) {
        if (cancelled(shouldCancel))
            return body;
        if (!usable(match.range))
            continue;
        const bool isEmbed = body[match.range.location] == QLatin1Char('!');
        replacements.append({match.range, isEmbed ? QStringLiteral(" ")
                                                  : displayText(body.mid(match.group.location, match.group.length))});
    }
    for (const Match& match : footnotes) {
        if (usable(match.range))
            replacements.append({match.range, QString()});
    }
    for (const TextRange& range : std::as_const(highlights)) {
        if (!usable(range))
            continue;
        replacements.append({{range.location, 2}, QString()});
        replacements.append({{range.end() - 2, 2}, QString()});
    }

    std::stable_sort(replacements.begin(), replacements.end(), [](const Replacement& a, const Replacement& b) {
        return a.range.location < b.range.location
            || (a.range.location == b.range.location && a.range.length > b.range.length);
    });
    QString result;
    result.reserve(body.size());
    qsizetype cursor = 0;
    for (const Replacement& replacement : std::as_const(replacements)) {
        if (replacement.range.location < cursor)
            continue; // overlaps one already applied
        result += QStringView(body).mid(cursor, replacement.range.location - cursor);
        result += replacement.text;
        cursor = replacement.range.end();
    }
    result += QStringView(body).mid(cursor);
    return result;
}

// Collects the readable text of a parsed document.
class WritingText {
public:
    WritingText(const QByteArray& source, const CancelPredicate& shouldCancel, bool includingHeadings,
                bool includingCodeBlocks)
        : m_source(source), m_shouldCancel(shouldCancel), m_includingHeadings(includingHeadings),
          m_includingCodeBlocks(includingCodeBlocks)
    {
        // Lines for callout labels are cut at line feeds only.
        m_lineStarts.push_back(0);
        for (qsizetype i = 0; i < m_source.size(); ++i) {
            if (m_source[i] == '\n')
                m_lineStarts.push_back(i + 1);
        }
    }

    // False when the walk was cancelled.
    bool visit(const CMarkNode& root)
    {
        CMarkDocument::walk(
            root, [this](const CMarkNode& node) { return enter(node); }, [this](const CMarkNode& node) { exit(node); });
        return !m_cancelled;
    }

    QString takeText() { return std::move(m_text); }

private:
    static bool addsLineEnds(CMarkNodeKind kind)
    {
        switch (kind) {
        case CMarkNodeKind::Document:
        case CMarkNodeKind::BlockQuote:
        case CMarkNodeKind::List:
        case CMarkNodeKind::Item:
        case CMarkNodeKind::Heading:
        case CMarkNodeKind::Paragraph:
        case CMarkNodeKind::ThematicBreak:
        case CMarkNodeKind::Table:
        case CMarkNodeKind::TableCell:
            return true;
        default:
            return false;
        }
    }

    CMarkDocument::Visit enter(const CMarkNode& node)
    {
        if (m_shouldCancel && m_shouldCancel()) {
            m_cancelled = true;
            return CMarkDocument::Visit::Stop;
        }
        const CMarkNodeKind kind = node.kind();
        switch (kind) {
        case CMarkNodeKind::Heading:
            if (!m_includingHeadings)
                return CMarkDocument::Visit::SkipChildren;
            break;
        case CMarkNodeKind::CodeBlock:
            m_text += QLatin1Char('\n');
            if (m_includingCodeBlocks && UnicodeText::lowercased(node.fenceInfo()) != QLatin1String("mermaid")) {
                m_text += node.literal();
                m_text += QLatin1Char('\n');
            }
            return CMarkDocument::Visit::SkipChildren;
        case CMarkNodeKind::HtmlBlock:
        case CMarkNodeKind::LineBreak:
        case CMarkNodeKind::SoftBreak:
            m_text += QLatin1Char('\n');
            return CMarkDocument::Visit::SkipChildren;
        case CMarkNodeKind::Paragraph:
            detectCallout(node);
            break;
        case CMarkNodeKind::Text: {
            QString string = node.literal();
            if (!m_calloutPrefix.isEmpty() && string.startsWith(m_calloutPrefix))
                string.remove(0, m_calloutPrefix.size());
            m_calloutPrefix.clear();
            m_text += string;
            return CMarkDocument::Visit::SkipChildren;
        }
        case CMarkNodeKind::Code:
            m_text += node.literal();
            return CMarkDocument::Visit::SkipChildren;
        case CMarkNodeKind::Image:
            m_text += QLatin1Char(' ');
            return CMarkDocument::Visit::SkipChildren;
        case CMarkNodeKind::HtmlInline:
            if (isLineBreakTag(node.literal()))
                m_text += QLatin1Char('\n');
            return CMarkDocument::Visit::SkipChildren;
        default:
            break;
        }
        if (addsLineEnds(kind))
            m_text += QLatin1Char('\n');
        return CMarkDocument::Visit::Children;
    }

    void exit(const CMarkNode& node)
    {
        const CMarkNodeKind kind = node.kind();
        if (kind == CMarkNodeKind::Heading && !m_includingHeadings)
            return;
        if (addsLineEnds(kind))
            m_text += QLatin1Char('\n');
        if (kind == CMarkNodeKind::Paragraph)
            m_calloutPrefix.clear();
    }

    // The first paragraph of a block quote may open with a callout label
    // ("[!NOTE]"), which is markup rather than words.
    void detectCallout(const CMarkNode& paragraph)
    {
        const CMarkNode parent = paragraph.parent();
        if (parent.kind() != CMarkNodeKind::BlockQuote || parent.firstChild() != paragraph)
            return;
        const CMarkSourceRange range = paragraph.sourceRange();
        if (!range.isValid() || range.startLine > static_cast<int>(m_lineStarts.size()))
            return;
        const auto line = static_cast<std::size_t>(range.startLine - 1);
        const qsizetype lineStart = m_lineStarts[line];
        const qsizetype lineEnd = line + 1 < m_lineStarts.size() ? m_lineStarts[line + 1] - 1 : m_source.size();
        const qsizetype from = std::min(lineStart + std::max(range.startColumn, 1) - 1, lineEnd);
        const QString rest = QString::fromUtf8(m_source.constData() + from, lineEnd - from);
        if (const std::optional<RegexMatch> label = calloutLabelPattern().firstMatch(rest); label && label->location() == 0)
            m_calloutPrefix = label->captured(rest);
    }

    const QByteArray& m_source;
    const CancelPredicate& m_shouldCancel;
    const bool m_includingHeadings;
    const bool m_includingCodeBlocks;
    std::vector<qsizetype> m_lineStarts;
    QString m_text;
    QString m_calloutPrefix;
    bool m_cancelled = false;
};

char32_t scalarAt(const QString& text, qsizetype i, qsizetype& width)
{
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
        width = 2;
        return QChar::surrogateToUcs4(c, text[i + 1]);
    }
    width = 1;
    return c.unicode();
}

// \p{L} or \p{N}
bool isLetterOrNumber(char32_t c)
{
    if (c < 0x80)
        return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9');
    const int8_t type = u_charType(static_cast<UChar32>(c));
    return (type >= U_UPPERCASE_LETTER && type <= U_OTHER_LETTER)
        || (type >= U_DECIMAL_DIGIT_NUMBER && type <= U_OTHER_NUMBER);
}

// \p{L}, \p{M} or \p{N}
bool isWordScalar(char32_t c)
{
    if (c < 0x80)
        return isLetterOrNumber(c);
    const int8_t type = u_charType(static_cast<UChar32>(c));
    // Letters, marks and numbers are the contiguous categories Lu..No.
    return type >= U_UPPERCASE_LETTER && type <= U_OTHER_NUMBER;
}

bool isJoiner(QChar c)
{
    return c == QLatin1Char('\'') || c == QChar(0x2019) || c == QLatin1Char('_') || c == QLatin1Char('-');
}

// The number of matches of the word pattern
// "[\p{L}\p{N}][\p{L}\p{M}\p{N}]*(?:['’_-][\p{L}\p{N}][\p{L}\p{M}\p{N}]*)*", found by
// one scan without building match objects: the pattern never backtracks
// into a shorter match, so each word is its greedy longest run.
qsizetype countWords(const QString& text)
{
    qsizetype words = 0;
    const qsizetype n = text.size();
    qsizetype i = 0;
    qsizetype width = 1;
    while (i < n) {
        if (!isLetterOrNumber(scalarAt(text, i, width))) {
            i += width;
            continue;
        }
        ++words;
        i += width;
        while (true) {
            while (i < n && isWordScalar(scalarAt(text, i, width)))
                i += width;
            if (i + 1 < n && isJoiner(text[i])) {
                qsizetype next = 1;
                if (isLetterOrNumber(scalarAt(text, i + 1, next))) {
                    i += 1 + next;
                    continue;
                }
            }
            break;
        }
    }
    return words;
}

// True when no scalar of the line joins a cluster with its neighbour: every
// one breaks as "Other", a control or a line feed (a carriage return may pair
// with a line feed). Such a line needs no segmenter.
bool isOneScalarPerCluster(QStringView line)
{
    for (qsizetype i = 0; i < line.size(); ++i) {
        char32_t c = line[i].unicode();
        if (line[i].isHighSurrogate() && i + 1 < line.size() && line[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(line[i], line[i + 1]);
            ++i;
        }
        if (c == U'\r')
            return false;
        const int gcb = u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_GRAPHEME_CLUSTER_BREAK);
        if (gcb != U_GCB_OTHER && gcb != U_GCB_CONTROL && gcb != U_GCB_LF)
            return false;
    }
    return true;
}

} // namespace

qsizetype wordPatternMatchCount(const QString& text)
{
    return countWords(text);
}

bool isCJKScalar(char32_t c)
{
    if (c < 0x1100)
        return false;
    if (c == 0x3005 || c == 0x3007 || c == 0x303B)
        return true;
    struct Block {
        char32_t first;
        char32_t last;
    };
    static constexpr Block blocks[] = {
        {0x1100, 0x11FF},   {0x3040, 0x30FF},   {0x3130, 0x318F},   {0x31F0, 0x31FF},   {0x3400, 0x4DBF},
        {0x4E00, 0x9FFF},   {0xA960, 0xA97F},   {0xAC00, 0xD7AF},   {0xD7B0, 0xD7FF},   {0xF900, 0xFAFF},
        {0xFF66, 0xFF9D},   {0x1B000, 0x1B2FF}, {0x20000, 0x2EE5F}, {0x2F800, 0x2FA1F}, {0x30000, 0x323AF},
    };
    for (const Block& block : blocks) {
        if (c < block.first)
            return false;
        if (c <= block.last)
            return true;
    }
    return false;
}

QString rewritingExtendedSyntax(const QString& text, const CancelPredicate& shouldCancel)
{
    return rewriteBody(FrontmatterParser::strippingFrontmatter(text), shouldCancel);
}

std::optional<QString> plainWritingText(const QString& markdown, bool includingHeadings, bool includingCodeBlocks,
                                        const CancelPredicate& shouldCancel)
{
    return MarkdownNesting::withParseStack(markdown, [&](const QString& guarded) -> std::optional<QString> {
        const QByteArray utf8 = guarded.toUtf8();
        const CMarkDocument document = CMarkDocument::parse(utf8);
        if (cancelled(shouldCancel))
            return std::nullopt;
        WritingText writing(utf8, shouldCancel, includingHeadings, includingCodeBlocks);
        if (!writing.visit(document.root()) || cancelled(shouldCancel))
            return std::nullopt;
        return writing.takeText();
    });
}

std::optional<qsizetype> wordCount(const QString& text, const CancelPredicate& shouldCancel)
{
    if (cancelled(shouldCancel))
        return std::nullopt;
    const QString prepared = rewritingExtendedSyntax(text, shouldCancel);
    if (cancelled(shouldCancel))
        return std::nullopt;
    const std::optional<QString> readable = plainWritingText(prepared, true, false, shouldCancel);
    if (!readable)
        return std::nullopt;

    qsizetype cjk = 0;
    QString spaced;
    spaced.reserve(readable->size());
    qsizetype characters = 0;
    // Asks before every 4096th character among the next `count` ones.
    auto cancelledWithin = [&](qsizetype count) {
        for (qsizetype k = characters / 4096 + 1; k * 4096 <= characters + count; ++k) {
            if (cancelled(shouldCancel))
                return true;
        }
        characters += count;
        return false;
    };
    // Clusters never cross a line feed, so lines are segmented one by one and
    // only lines that may hold CJK characters are walked cluster by cluster.
    const QStringView all(*readable);
    for (qsizetype start = 0; start < all.size();) {
        const qsizetype feed = all.indexOf(QLatin1Char('\n'), start);
        const qsizetype end = feed < 0 ? all.size() : feed + 1;
        const QStringView line = all.mid(start, end - start);
        start = end;
        char16_t highest = 0;
        for (QChar c : line)
            highest = std::max(highest, c.unicode());
        if (highest < 0x1100) {
            const qsizetype clusters = highest < 0x300
                ? line.size() - (line.endsWith(QLatin1String("\r\n")) ? 1 : 0)
                : UnicodeText::graphemeCount(line.toString());
            if (cancelledWithin(clusters))
                return std::nullopt;
            spaced += line;
            continue;
        }
        if (isOneScalarPerCluster(line)) {
            for (qsizetype i = 0; i < line.size();) {
                if (cancelledWithin(1))
                    return std::nullopt;
                const qsizetype width = line[i].isHighSurrogate() && i + 1 < line.size() && line[i + 1].isLowSurrogate() ? 2 : 1;
                const char32_t c = width == 2 ? QChar::surrogateToUcs4(line[i], line[i + 1]) : line[i].unicode();
                if (isCJKScalar(c)) {
                    ++cjk;
                    spaced += QLatin1Char(' ');
                } else {
                    spaced += line.mid(i, width);
                }
                i += width;
            }
            continue;
        }
        const QString lineText = line.toString();
        const QList<qsizetype> boundaries = UnicodeText::graphemeBoundaries(lineText);
        for (qsizetype index = 0; index + 1 < boundaries.size(); ++index) {
            if (cancelledWithin(1))
                return std::nullopt;
            const QStringView cluster = QStringView(lineText).mid(boundaries[index], boundaries[index + 1] - boundaries[index]);
            bool isCJK = false;
            for (qsizetype i = 0; i < cluster.size() && !isCJK; ++i) {
                char32_t c = cluster[i].unicode();
                if (cluster[i].isHighSurrogate() && i + 1 < cluster.size() && cluster[i + 1].isLowSurrogate()) {
                    c = QChar::surrogateToUcs4(cluster[i], cluster[i + 1]);
                    ++i;
                }
                isCJK = isCJKScalar(c);
            }
            if (isCJK) {
                ++cjk;
                spaced += QLatin1Char(' ');
            } else {
                spaced += cluster;
            }
        }
    }
    if (cancelled(shouldCancel))
        return std::nullopt;
    return countWords(spaced) + cjk;
}

qsizetype wordCount(const QString& text)
{
    return *wordCount(text, {});
}

namespace Testing {
void alwaysParseForLiteralRanges(bool always)
{
    alwaysParseForLiterals.store(always, std::memory_order_relaxed);
}
} // namespace Testing

} // namespace cindral::MarkdownWritingStatistics
