#include "MarkdownTools/MermaidMarkdownNormalizer.h"

#include "Markdown/MarkdownLines.h"
#include "Platform/IcuRegex.h"
#include "Platform/UnicodeText.h"

#include <memory>

namespace cindral::MermaidMarkdownNormalizer {

namespace {

using RegexPtr = std::shared_ptr<const IcuRegex>;

QString repairedLine(const QString& line)
{
    static const RegexPtr strayArrowHead = IcuRegex::compile(QStringLiteral("(-->|---|==>)\\|([^|\\n]+)\\|>\\s*"));
    static const RegexPtr gluedTarget = IcuRegex::compile(QStringLiteral("(-->|---|==>)\\|([^|\\n]+)\\|(?=[A-Za-z0-9_])"));
    QString out = line;
    out.replace(QLatin1String("\\\""), QLatin1String("#quot;"));
    if (!out.contains(QLatin1Char('|')))
        return out;
    if (strayArrowHead)
        out = strayArrowHead->replaceAll(out, QStringLiteral("$1|$2| "));
    if (gluedTarget)
        out = gluedTarget->replaceAll(out, QStringLiteral("$1|$2| "));
    return out;
}

bool closesDiagram(const QString& trimmed, const QString& marker)
{
    const QChar fenceChar = marker.at(0);
    qsizetype run = 0;
    while (run < trimmed.size() && trimmed.at(run) == fenceChar)
        ++run;
    return run >= marker.size() && UnicodeText::trimmedWhitespace(trimmed.mid(run)).isEmpty();
}

bool isBareDiagram(const QString& text)
{
    static const RegexPtr keyword = IcuRegex::compile(
        QStringLiteral("^(graph|flowchart|sequenceDiagram|stateDiagram(?:-v2)?|erDiagram|gantt|journey|gitGraph|mindmap|"
                       "timeline|pie|quadrantChart)\\b"),
        IcuRegex::CaseInsensitive);
    for (const QString& line : MarkdownLines::split(text)) {
        const QString trimmed = UnicodeText::trimmedWhitespaceAndNewlines(line);
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1String("%%")))
            continue;
        return keyword && keyword->contains(trimmed);
    }
    return false;
}

} // namespace

QString normalizeSource(const QString& source)
{
    QList<MarkdownLines::Line> lines = MarkdownLines::keepingTerminators(source);
    for (MarkdownLines::Line& line : lines)
        line.text = repairedLine(line.text);
    return MarkdownLines::reassemble(lines);
}

QString normalizeGeneratedMarkdown(const QString& markdown)
{
    static const RegexPtr opening = IcuRegex::compile(QStringLiteral("^(`{3,}|~{3,})\\s*mermaid\\b"));
    QList<MarkdownLines::Line> lines = MarkdownLines::keepingTerminators(markdown);
    QString marker; // empty outside a diagram
    for (MarkdownLines::Line& line : lines) {
        const QString trimmed = UnicodeText::trimmedWhitespace(line.text);
        if (marker.isEmpty()) {
            if (!opening)
                continue;
            if (const auto match = opening->firstMatch(trimmed))
                marker = match->captured(trimmed, 1);
        } else if (closesDiagram(trimmed, marker)) {
            marker.clear();
        } else {
            line.text = repairedLine(line.text);
        }
    }
    const QString result = MarkdownLines::reassemble(lines);
    return isBareDiagram(result) ? normalizeSource(result) : result;
}

} // namespace cindral::MermaidMarkdownNormalizer
