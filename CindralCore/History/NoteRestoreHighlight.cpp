#include "History/NoteRestoreHighlight.h"

#include "Ask/EditDiff.h"
#include "Markdown/MarkdownLines.h"

#include <algorithm>

namespace cindral::NoteRestoreHighlight {

QString Plan::detail() const
{
    if (isWholeNote)
        return QStringLiteral("whole note");
    if (changedBlockCount == 0)
        return {};
    if (changedBlockCount == 1)
        return QStringLiteral("1 block");
    return QString::number(changedBlockCount) + QStringLiteral(" blocks");
}

Plan plan(const QString& previous, const QString& restored, int maximumRanges)
{
    Plan result;
    if (previous == restored)
        return result;
    const QList<EditHunk> hunks = EditDiff::hunks(previous, restored, 0);
    if (hunks.isEmpty())
        return result;

    const QList<MarkdownLines::Line> lines = MarkdownLines::keepingTerminators(restored);
    QList<qsizetype> starts;
    starts.reserve(lines.size());
    qsizetype offset = 0;
    for (const auto& line : lines) {
        starts.append(offset);
        offset += line.text.size() + line.terminator.size();
    }
    qsizetype lineCount = lines.size();
    if (!lines.isEmpty() && lines.last().text.isEmpty() && lines.last().terminator.isEmpty())
        --lineCount;
    const qsizetype maxLine = lineCount - 1;

    QList<Range> ranges;
    qsizetype delta = 0;
    qsizetype addedTotal = 0;
    for (const EditHunk& hunk : hunks) {
        const qsizetype first = hunk.oldStart + delta;
        delta += hunk.added.size() - hunk.removed.size();
        if (lineCount < 1)
            continue;
        qsizetype startLine = 0;
        qsizetype endLine = 0;
        if (!hunk.added.isEmpty()) {
            addedTotal += hunk.added.size();
            startLine = first < 0 ? 0 : std::min(first, maxLine);
            endLine = std::max(startLine, std::min(maxLine, first + hunk.added.size() - 1));
        } else {
            startLine = endLine = std::min(first, maxLine);
        }
        const qsizetype begin = starts[startLine];
        const qsizetype end = starts[endLine] + lines[endLine].text.size();
        if (end > begin)
            ranges.append({begin, end - begin});
    }
    result.changedBlockCount = static_cast<int>(ranges.size());
    if (lineCount >= 4 && addedTotal * 10 >= lineCount * 9) {
        result.isWholeNote = true;
        return result;
    }
    std::stable_sort(ranges.begin(), ranges.end(), [](const Range& a, const Range& b) { return a.location < b.location; });
    QList<Range> merged;
    for (const Range& r : ranges) {
        if (!merged.isEmpty() && merged.last().location + merged.last().length + 1 >= r.location) {
            const qsizetype end = std::max(merged.last().location + merged.last().length, r.location + r.length);
            merged.last().length = end - merged.last().location;
        } else {
            merged.append(r);
        }
    }
    result.ranges = merged.mid(0, std::max(maximumRanges, 0));
    return result;
}

} // namespace cindral::NoteRestoreHighlight
