#include "Intelligence/IntelligenceCorpus.h"

#include "Markdown/FrontmatterAndFenceTracker.h"
#include "Markdown/MarkdownLines.h"
#include "Meetings/MeetingTranscriptCorpus.h"
#include "Platform/IcuRegex.h"
#include "Platform/UnicodeText.h"

#include <QList>

#include <memory>

namespace cindral::IntelligenceCorpus {

namespace {

using Regex = std::shared_ptr<const IcuRegex>;

struct LinePatterns {
    Regex task = IcuRegex::compile(QStringLiteral("^\\s*(?:[-*+]|\\d{1,9}[.)])\\s+\\[.\\]"));
    Regex focus = IcuRegex::compile(QStringLiteral("^\\s*[-*+]\\s+\u2605\\s*Focus:"));
    Regex later = IcuRegex::compile(QStringLiteral("^\\s*[-*+]\\s+Later \\(until [^)]*\\):"));
    Regex dropped = IcuRegex::compile(QStringLiteral("^\\s*[-*+]\\s+Dropped:"));
    Regex noteLink = IcuRegex::compile(QStringLiteral("^\\s*[-*+]\\s+\\S.*\\s\u00B7\\s\\[\\[[^\\[\\]]+\\]\\]\\s*$"));
    Regex closedEntry = IcuRegex::compile(QStringLiteral("^\\s*[-*+]\\s+(?:Done|Tomorrow|Later|Dropped|Reflection):"));
    Regex closingHashes = IcuRegex::compile(QStringLiteral("\\s+#+$"));
};

const LinePatterns& linePatterns()
{
    static const LinePatterns patterns;
    return patterns;
}

bool matches(const Regex& pattern, const QString& line)
{
    return pattern && pattern->contains(line);
}

struct AtxHeading {
    int level = 0;
    QString title;
};

std::optional<AtxHeading> atxHeading(const QString& line)
{
    const qsizetype n = line.size();
    qsizetype i = 0;
    while (i < n && line.at(i) == u' ')
        ++i;
    if (i >= 4)
        return std::nullopt;
    const qsizetype hashesStart = i;
    while (i < n && line.at(i) == u'#')
        ++i;
    const qsizetype level = i - hashesStart;
    if (level == 0 || level > 6)
        return std::nullopt;
    if (i < n && line.at(i) != u' ' && line.at(i) != u'\t')
        return std::nullopt;

    QString title = UnicodeText::trimmedWhitespace(line.mid(i));
    if (const Regex& closing = linePatterns().closingHashes)
        title = closing->replaceAll(title, QString());
    if (title == QLatin1String("#"))
        title.clear();
    return AtxHeading{static_cast<int>(level), title};
}

bool isManagedTodayTitle(const QString& title)
{
    return title == QLatin1String("Tarvel Today") || title == QLatin1String("Today Brief");
}

// A checkbox task is always the user's, even when it ends with a note link.
bool isManagedLedgerLine(const QString& line)
{
    const LinePatterns& p = linePatterns();
    if (matches(p.task, line))
        return false;
    return matches(p.focus, line) || matches(p.later, line) || matches(p.dropped, line) || matches(p.noteLink, line);
}

bool opensFence(const QString& trimmed)
{
    return trimmed.startsWith(QLatin1String("```")) || trimmed.startsWith(QLatin1String("~~~"));
}

enum class Section { Outside, Managed, Today, Closed };

} // namespace

QString lineStable(const QString& noteText)
{
    const QString corpus = MeetingTranscriptCorpus::partition(noteText).lineStableCorpusMarkdown;
    if (corpus.contains(QLatin1String("## Today")) || corpus.contains(QLatin1String("## Tarvel Today")))
        return blankingTarvelManagedSections(corpus);
    return corpus;
}

QString blankingTarvelManagedSections(const QString& text)
{
    QList<MarkdownLines::Line> lines = MarkdownLines::keepingTerminators(text);
    bool inFrontmatter = false;
    QString fence;
    Section section = Section::Outside;
    bool changed = false;

    auto blank = [&changed](MarkdownLines::Line& line) {
        if (line.text.isEmpty())
            return;
        line.text = QString(line.text.size(), QLatin1Char(' '));
        changed = true;
    };

    for (qsizetype i = 0; i < lines.size(); ++i) {
        MarkdownLines::Line& line = lines[i];
        const QString trimmed = UnicodeText::trimmedWhitespace(line.text);

        if (i == 0 && trimmed == QLatin1String("---")) {
            inFrontmatter = true;
            continue;
        }
        if (inFrontmatter) {
            if (trimmed == QLatin1String("---") || trimmed == QLatin1String("..."))
                inFrontmatter = false;
            continue;
        }

        if (section == Section::Managed) {
            // Everything up to the next level 1 or 2 heading of another
            // title is the application's, fences included.
            const std::optional<AtxHeading> heading = atxHeading(line.text);
            if (heading && heading->level <= 2 && !isManagedTodayTitle(heading->title)) {
                section = heading->title == QLatin1String("Today") ? Section::Today : Section::Outside;
                continue;
            }
            blank(line);
            continue;
        }

        if (!fence.isEmpty()) {
            if (trimmed.startsWith(fence))
                fence.clear();
            continue;
        }
        if (opensFence(trimmed)) {
            fence = trimmed.left(3);
            continue;
        }

        const std::optional<AtxHeading> heading = atxHeading(line.text);
        if (heading && heading->level <= 2) {
            if (isManagedTodayTitle(heading->title)) {
                blank(line);
                section = Section::Managed;
            } else {
                section = heading->title == QLatin1String("Today") ? Section::Today : Section::Outside;
            }
            continue;
        }
        if (heading && heading->level == 3 && (section == Section::Today || section == Section::Closed)) {
            if (heading->title == QLatin1String("Closed") || heading->title.startsWith(QLatin1String("Closed "))) {
                blank(line);
                section = Section::Closed;
            } else {
                section = Section::Today;
            }
            continue;
        }
        if (heading)
            continue;

        if (section == Section::Today) {
            if (isManagedLedgerLine(line.text))
                blank(line);
        } else if (section == Section::Closed) {
            if (isManagedLedgerLine(line.text) || matches(linePatterns().closedEntry, line.text))
                blank(line);
        }
    }
    return changed ? MarkdownLines::reassemble(lines) : text;
}

std::optional<TextRange> legacyTodayBriefRange(const QString& text)
{
    if (!text.contains(QLatin1String("## Today Brief")))
        return std::nullopt;

    const QList<MarkdownLines::Line> lines = MarkdownLines::keepingTerminators(text);
    qsizetype offset = 0;
    FrontmatterAndFenceTracker literalBlocks;
    std::optional<qsizetype> start;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const MarkdownLines::Line& line = lines[i];
        const qsizetype lineStart = offset;
        offset += line.text.size() + line.terminator.size();

        if (start) {
            const std::optional<AtxHeading> heading = atxHeading(line.text);
            if (heading && heading->level <= 2 && !isManagedTodayTitle(heading->title))
                return TextRange{*start, lineStart - *start};
            continue;
        }

        const QString trimmed = UnicodeText::trimmedWhitespace(line.text);
        if (literalBlocks.skips(i, trimmed))
            continue;
        const std::optional<AtxHeading> heading = atxHeading(line.text);
        if (heading && heading->level == 2 && heading->title == QLatin1String("Today Brief"))
            start = lineStart;
    }
    if (start)
        return TextRange{*start, text.size() - *start};
    return std::nullopt;
}

} // namespace cindral::IntelligenceCorpus
