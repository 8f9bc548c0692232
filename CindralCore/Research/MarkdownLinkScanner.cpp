#include "Research/MarkdownLinkScanner.h"

#include "Markdown/MarkdownInlineCode.h"
#include "Markdown/MarkdownLines.h"
#include "Markdown/MarkdownTableOfContents.h"
#include "Platform/IcuRegex.h"
#include "Platform/UnicodeText.h"
#include "Vault/WikiLinkParser.h"

#include <algorithm>
#include <optional>

namespace cindral::MarkdownLinkScanner {

namespace {

const IcuRegex* blockQuotePattern()
{
    static const auto regex = IcuRegex::compile(QStringLiteral("^ {0,3}(?:> ?)+"));
    return regex.get();
}

const IcuRegex* rawHtmlOpenPattern()
{
    static const auto regex = IcuRegex::compile(QStringLiteral("(?i)^<(pre|code|script|style|textarea)(?:\\s[^>]*)?>"));
    return regex.get();
}

const IcuRegex* definitionTailPattern()
{
    static const auto regex = IcuRegex::compile(QStringLiteral(
        "^(?:[ \\t]+(?:\"(?:\\\\.|[^\"\\\\])*\"|'(?:\\\\.|[^'\\\\])*'|\\((?:\\\\.|[^)\\\\])*\\)))?[ \\t]*(?:\\r\\n|\\r|\\n|$)"));
    return regex.get();
}

// Display and inline formulas: "$$…$$", "\[…\]", "$…$" and "\(…\)".
const QList<std::shared_ptr<const IcuRegex>>& mathPatterns()
{
    static const QList<std::shared_ptr<const IcuRegex>> patterns = [] {
        QList<std::shared_ptr<const IcuRegex>> list;
        for (const QString& p : {QStringLiteral("\\$\\$([\\s\\S]*?)\\$\\$"), QStringLiteral("\\\\\\[([\\s\\S]*?)\\\\\\]"),
                                 QStringLiteral("(?<!\\$)\\$(?![\\s\\d])([^$\\n]*?[^\\s$])\\$(?!\\$)"),
                                 QStringLiteral("\\\\\\(([^\\n]*?)\\\\\\)")}) {
            if (auto regex = IcuRegex::compile(p))
                list.append(std::move(regex));
        }
        return list;
    }();
    return patterns;
}

// The segment with leading block-quote markers removed, for the block tests.
QString probeOf(const QString& segment)
{
    const IcuRegex* regex = blockQuotePattern();
    if (!regex)
        return segment;
    const auto match = regex->firstMatch(segment);
    if (!match || match->location() != 0)
        return segment;
    return segment.mid(match->end());
}

// Spaces and tabs only; line breaks inside a paragraph segment stay.
QString trimmedSpacesAndTabs(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && (text.at(begin) == u' ' || text.at(begin) == u'\t'))
        ++begin;
    while (end > begin && (text.at(end - 1) == u' ' || text.at(end - 1) == u'\t'))
        --end;
    return text.mid(begin, end - begin);
}

bool startsIndented(const QString& probe)
{
    return probe.startsWith(u'\t') || probe.startsWith(QStringLiteral("    "));
}

qsizetype leadingRun(const QString& text, QChar c)
{
    qsizetype n = 0;
    while (n < text.size() && text.at(n) == c)
        ++n;
    return n;
}

bool intersects(const TextRange& a, const TextRange& b)
{
    return a.location < b.end() && b.location < a.end();
}

struct Fence {
    QChar character;
    qsizetype length = 0;
};

class Recorder {
public:
    explicit Recorder(Recording& out)
        : m_out(out)
    {
    }

    void run(const QString& text)
    {
        qsizetype offset = 0;
        for (const Segment& segment : paragraphSegments(text)) {
            processSegment(segment.text, offset);
            offset += segment.text.size() + segment.terminator.size();
        }
    }

private:
    void protect(qsizetype location, qsizetype length)
    {
        if (length > 0)
            m_out.protectedRanges.append({location, length});
    }

    void processSegment(const QString& s, qsizetype o)
    {
        const QString probe = probeOf(s);
        const QString trimmed = UnicodeText::trimmedWhitespace(probe);
        if (m_fence) {
            protect(o, s.size());
            const qsizetype run = leadingRun(trimmed, m_fence->character);
            if (run >= m_fence->length && UnicodeText::trimmedWhitespace(trimmed.mid(run)).isEmpty())
                m_fence.reset();
            return;
        }
        if (m_rawTag.isEmpty() && !m_inComment && !trimmed.isEmpty()
            && (trimmed.front() == u'`' || trimmed.front() == u'~') && leadingRun(trimmed, trimmed.front()) >= 3) {
            m_fence = Fence{trimmed.front(), leadingRun(trimmed, trimmed.front())};
            protect(o, s.size());
            return;
        }
        if (startsIndented(probe)) {
            protect(o, s.size());
            return;
        }
        m_spans = MarkdownInlineCode::ranges(s);
        for (const TextRange& span : m_spans)
            protect(o + span.location, span.length);
        if (!s.isEmpty())
            scan(s, o);
    }

    // The code span that holds position i, if any.
    std::optional<TextRange> spanAt(qsizetype i) const
    {
        for (const TextRange& span : m_spans) {
            if (span.end() > i)
                return span.location <= i ? std::optional(span) : std::nullopt;
        }
        return std::nullopt;
    }

    void scan(const QString& s, qsizetype o)
    {
        QList<qsizetype> brackets;
        qsizetype lineStart = 0;
        qsizetype i = 0;
        const qsizetype n = s.size();
        while (i < n) {
            if (!m_rawTag.isEmpty()) {
                const qsizetype close = s.indexOf(u"</"_qs + m_rawTag, i, Qt::CaseInsensitive);
                const qsizetype gt = close < 0 ? -1 : s.indexOf(u'>', close + 2 + m_rawTag.size());
                if (gt < 0) {
                    protect(o + i, n - i);
                    return;
                }
                protect(o + i, gt + 1 - i);
                m_rawTag.clear();
                i = gt + 1;
                continue;
            }
            if (m_inComment) {
                const qsizetype close = s.indexOf(QStringLiteral("-->"), i);
                if (close < 0) {
                    protect(o + i, n - i);
                    return;
                }
                protect(o + i, close + 3 - i);
                m_inComment = false;
                i = close + 3;
                continue;
            }
            if (const auto span = spanAt(i)) {
                i = span->end();
                continue;
            }
            const QChar c = s.at(i);
            if (c == u'\\') {
                i += 2;
                continue;
            }
            if (c == u'<') {
                if (QStringView(s).mid(i).startsWith(u"<!--")) {
                    protect(o + i, 4);
                    m_inComment = true;
                    i += 4;
                    continue;
                }
                if (const IcuRegex* regex = rawHtmlOpenPattern()) {
                    if (const auto match = regex->firstMatch(s.mid(i)); match && match->location() == 0) {
                        m_rawTag = UnicodeText::lowercased(match->captured(s.mid(i), 1));
                        protect(o + i, match->length());
                        i += match->length();
                        continue;
                    }
                }
            }
            if (c == u'[' && QStringView(s).mid(i).startsWith(u"[[")) {
                const qsizetype close = s.indexOf(QStringLiteral("]]"), i + 2);
                if (close >= 0) {
                    wikiLink(s, o, i + 2, close);
                    i = close + 2;
                    continue;
                }
            }
            if (c == u']' && !brackets.isEmpty() && i + 1 < n) {
                const QChar next = s.at(i + 1);
                const QString stripped = trimmedSpacesAndTabs(s);
                const bool definition = next == u':' && stripped.startsWith(u'[') && !stripped.startsWith(u"[^");
                if (next == u'(' || definition) {
                    i = linkClose(s, o, brackets.takeLast(), i, definition, lineStart);
                    if (i < 0)
                        return;
                    continue;
                }
            }
            if (c == u'[')
                brackets.append(i);
            else if (c == u']' && !brackets.isEmpty())
                brackets.removeLast();
            ++i;
        }
    }

    void wikiLink(const QString& s, qsizetype o, qsizetype innerStart, qsizetype innerEnd)
    {
        const QString inner = s.mid(innerStart, innerEnd - innerStart);
        qsizetype baseEnd = inner.size();
        for (QChar stop : {u'|', u'#'}) {
            const qsizetype at = inner.indexOf(stop);
            if (at >= 0)
                baseEnd = std::min(baseEnd, at);
        }
        const QString base = inner.left(baseEnd);
        if (WikiLinkParser::isAttachmentReference(base))
            m_out.occurrences.append({{o + innerStart, base.size()}, base, false});
        else
            m_out.occurrences.append({{o + innerStart, inner.size()}, inner, true});
    }

    // Records the destination of a link or definition whose "]" is at `close`;
    // returns where scanning goes on, or -1 at the end of the segment.
    qsizetype linkClose(const QString& s, qsizetype o, qsizetype open, qsizetype close, bool definition,
                        qsizetype& lineStart)
    {
        const qsizetype n = s.size();
        if (definition && !UnicodeText::trimmedWhitespaceAndNewlines(s.mid(lineStart, open - lineStart)).isEmpty())
            return close + 2;
        qsizetype i = close + 2;
        while (i < n && s.at(i).isSpace())
            ++i;
        if (i >= n)
            return -1;
        const bool angle = s.at(i) == u'<';
        if (angle)
            ++i;
        const qsizetype start = i;
        int depth = 0;
        while (i < n) {
            const QChar c = s.at(i);
            if (c == u'\\') {
                i += 2;
                continue;
            }
            if (angle ? c == u'>' : (c.isSpace() || (c == u')' && depth == 0)))
                break;
            if (!angle && c == u'(')
                ++depth;
            else if (!angle && c == u')')
                --depth;
            ++i;
        }
        i = std::min(i, n);
        const qsizetype end = i;
        if (end == start)
            return i;
        if (angle) {
            if (i >= n || s.at(i) != u'>')
                return end;
            ++i;
        }
        if (definition) {
            const IcuRegex* regex = definitionTailPattern();
            const QString rest = s.mid(i);
            const auto match = regex ? regex->firstMatch(rest) : std::nullopt;
            if (!match || match->location() != 0)
                return end;
            m_out.occurrences.append({{o + start, end - start}, s.mid(start, end - start), false});
            lineStart = i + match->end();
            return lineStart;
        }
        while (i < n && s.at(i).isSpace())
            ++i;
        if (i < n && (s.at(i) == u'"' || s.at(i) == u'\'' || s.at(i) == u'(')) {
            const QChar closer = s.at(i) == u'(' ? u')' : s.at(i);
            ++i;
            while (i < n && s.at(i) != closer)
                i += s.at(i) == u'\\' ? 2 : 1;
            if (i >= n)
                return end;
            ++i;
            while (i < n && s.at(i).isSpace())
                ++i;
        }
        if (i >= n || s.at(i) != u')')
            return end;
        m_out.occurrences.append({{o + start, end - start}, s.mid(start, end - start), false});
        return i + 1;
    }

    Recording& m_out;
    std::optional<Fence> m_fence;
    QString m_rawTag;
    bool m_inComment = false;
    QList<TextRange> m_spans;
};

QList<TextRange> mergedRanges(QList<TextRange> ranges)
{
    std::stable_sort(ranges.begin(), ranges.end(),
                     [](const TextRange& a, const TextRange& b) { return a.location < b.location; });
    QList<TextRange> merged;
    for (const TextRange& r : ranges) {
        if (r.length <= 0)
            continue;
        if (!merged.isEmpty() && r.location <= merged.last().end())
            merged.last().length = std::max(merged.last().end(), r.end()) - merged.last().location;
        else
            merged.append(r);
    }
    return merged;
}

QList<TextRange> mathRanges(const QString& text, const Recording& recording)
{
    const QList<TextRange> protectedRanges = mergedRanges(recording.protectedRanges);
    QList<TextRange> kept;
    for (const auto& pattern : mathPatterns()) {
        for (const RegexMatch& match : pattern->allMatches(text)) {
            if (UnicodeText::trimmedWhitespaceAndNewlines(match.captured(text, 1)).isEmpty())
                continue;
            const TextRange range{match.location(), match.length()};
            if (std::any_of(protectedRanges.begin(), protectedRanges.end(),
                            [&](const TextRange& p) { return intersects(p, range); }))
                continue;
            const auto link = std::find_if(recording.occurrences.begin(), recording.occurrences.end(),
                                           [&](const Occurrence& o) { return o.range.end() > range.location; });
            if (link != recording.occurrences.end() && link->range.location <= range.location)
                continue;
            kept.append(range);
        }
    }
    std::stable_sort(kept.begin(), kept.end(), [](const TextRange& a, const TextRange& b) { return a.location < b.location; });
    return kept;
}

} // namespace

QList<Segment> paragraphSegments(const QString& text)
{
    QList<Segment> segments;
    QString buffer;
    for (const MarkdownLines::Line& line : MarkdownLines::keepingTerminators(text)) {
        const QString probe = probeOf(line.text);
        const QString trimmed = UnicodeText::trimmedWhitespace(probe);
        if (trimmed.isEmpty() || trimmed.startsWith(u"```") || trimmed.startsWith(u"~~~")) {
            if (!buffer.isEmpty())
                segments.append({std::exchange(buffer, QString()), QString()});
            segments.append({line.text, line.terminator});
        } else if (!buffer.isEmpty()) {
            buffer += line.text + line.terminator;
        } else if (startsIndented(probe)) {
            segments.append({line.text, line.terminator});
        } else {
            buffer = line.text + line.terminator;
        }
    }
    if (!buffer.isEmpty())
        segments.append({buffer, QString()});
    return segments;
}

Recording record(const QString& text)
{
    Recording recording;
    Recorder(recording).run(text);
    return recording;
}

QString qualifyingWikiLinks(const QString& text, const std::function<QString(const QString&)>& wikiLink)
{
    if (!wikiLink)
        return text;
    const Recording recording = record(text);
    const QList<TextRange> formulas = mathRanges(text, recording);
    const QList<TextRange> markers = MarkdownTableOfContents::ranges(text);

    QString out;
    bool changed = false;
    qsizetype copied = 0;
    qsizetype cursor = 0;
    for (const Occurrence& occurrence : recording.occurrences) {
        if (!occurrence.isWikiLink)
            continue;
        if (std::any_of(markers.begin(), markers.end(), [&](const TextRange& m) { return intersects(m, occurrence.range); }))
            continue;
        while (cursor < formulas.size() && formulas.at(cursor).end() <= occurrence.range.location)
            ++cursor;
        if (cursor < formulas.size() && formulas.at(cursor).location < occurrence.range.end())
            continue;
        const QString replacement = wikiLink(occurrence.target);
        if (replacement == occurrence.target)
            continue;
        out += QStringView(text).mid(copied, occurrence.range.location - copied);
        out += replacement;
        copied = occurrence.range.end();
        changed = true;
    }
    if (!changed)
        return text;
    out += QStringView(text).mid(copied);
    return out;
}

} // namespace cindral::MarkdownLinkScanner
