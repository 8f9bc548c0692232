#include "Markdown/MarkdownTableOfContents.h"

#include "Markdown/MarkdownLines.h"
#include "Platform/IcuRegex.h"
#include "Platform/UnicodeText.h"

namespace cindral::MarkdownTableOfContents {

namespace {

const IcuRegex& listItemPattern()
{
    static const std::shared_ptr<const IcuRegex> pattern =
        IcuRegex::compile(QStringLiteral("^ {0,3}(?:[-+*]|[0-9]+[.)])[ \\t]+"));
    Q_ASSERT(pattern);
    return *pattern;
}

qsizetype leadingRun(const QString& text, QChar c)
{
    qsizetype n = 0;
    while (n < text.size() && text[n] == c)
        ++n;
    return n;
}

qsizetype leadingSpaces(const QString& text)
{
    return leadingRun(text, QLatin1Char(' '));
}

} // namespace

QList<TextRange> ranges(const QString& text)
{
    QList<TextRange> result;
    if (!text.contains(marker))
        return result;

    qsizetype offset = 0;
    bool isFirstLine = true;
    bool inFrontmatter = false;
    QChar fenceChar;
    qsizetype fenceLength = 0;
    bool inComment = false;
    bool inList = false;
    qsizetype contentColumn = 0;

    for (const MarkdownLines::Line& record : MarkdownLines::keepingTerminators(text)) {
        const QString& line = record.text;
        const qsizetype lineOffset = offset;
        offset += line.size() + record.terminator.size();
        const bool first = std::exchange(isFirstLine, false);
        const QString trimmed = UnicodeText::trimmedWhitespace(line);

        if (first && trimmed == QLatin1String("---")) {
            inFrontmatter = true;
            continue;
        }
        if (inFrontmatter) {
            if (trimmed == QLatin1String("---") || trimmed == QLatin1String("..."))
                inFrontmatter = false;
            continue;
        }
        if (fenceLength > 0) {
            const qsizetype run = leadingRun(trimmed, fenceChar);
            if (run >= fenceLength && UnicodeText::trimmedWhitespace(trimmed.mid(run)).isEmpty())
                fenceLength = 0;
            continue;
        }
        if (inComment) {
            if (trimmed.contains(QLatin1String("-->")))
                inComment = false;
            continue;
        }
        if (trimmed.startsWith(QLatin1String("<!--"))) {
            inComment = !trimmed.contains(QLatin1String("-->"));
            continue;
        }
        if (const std::optional<RegexMatch> item = listItemPattern().firstMatch(line); item && item->location() == 0) {
            const qsizetype column = item->end();
            contentColumn = inList ? std::min(column, contentColumn) : column;
            inList = true;
            continue;
        }

        const qsizetype indent = leadingSpaces(line);
        if (inList && !trimmed.isEmpty()) {
            if (indent >= contentColumn)
                continue; // continuation of the list item
            inList = false;
            contentColumn = 0;
        }
        if (line.startsWith(QLatin1Char('\t')) || indent >= 4)
            continue; // indented code
        if (!trimmed.isEmpty() && (trimmed.front() == QLatin1Char('`') || trimmed.front() == QLatin1Char('~'))) {
            const qsizetype run = leadingRun(trimmed, trimmed.front());
            if (run >= 3) {
                fenceChar = trimmed.front();
                fenceLength = run;
                continue;
            }
        }
        if (trimmed == marker)
            result.append(TextRange{lineOffset, line.size()});
    }
    return result;
}

} // namespace cindral::MarkdownTableOfContents
