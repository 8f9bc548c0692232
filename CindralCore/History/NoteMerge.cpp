#include "History/NoteMerge.h"

#include "Ask/EditDiff.h"
#include "Markdown/MarkdownLines.h"

#include <algorithm>

namespace cindral::NoteMerge {

namespace {

struct Region {
    qsizetype lower = 0;
    qsizetype upper = 0;
    bool isOurs = false;
};

qsizetype regionUpper(const EditHunk& h)
{
    return h.oldStart + std::max<qsizetype>(h.removed.size(), 1) - 1;
}

QStringList baseLinesOf(const QString& base)
{
    const auto records = MarkdownLines::keepingTerminators(base);
    QStringList lines;
    lines.reserve(records.size());
    for (const auto& r : records)
        lines.append(r.text);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

struct SideSpan {
    qsizetype start = 0;
    QStringList lines;
};

// One side's version of base lines lo through hi.
SideSpan sideVersion(const QList<EditHunk>& sideHunks, const QStringList& baseLines, qsizetype lo, qsizetype hi)
{
    SideSpan span;
    span.start = lo;
    for (const EditHunk& h : sideHunks) {
        if (regionUpper(h) < lo)
            span.start += h.added.size() - h.removed.size();
    }
    const qsizetype count = baseLines.size();
    auto appendBase = [&](qsizetype from, qsizetype to) { // [from, to)
        for (qsizetype i = from; i < std::min(to, count); ++i)
            span.lines.append(baseLines[i]);
    };
    qsizetype cursor = lo;
    for (const EditHunk& h : sideHunks) {
        if (regionUpper(h) < lo || h.oldStart > hi)
            continue;
        appendBase(cursor, h.oldStart);
        span.lines.append(h.added);
        cursor = h.oldStart + h.removed.size();
    }
    if (cursor <= hi)
        appendBase(cursor, hi + 1);
    return span;
}

bool endsWithLineBreak(const QString& text)
{
    return !text.isEmpty() && MarkdownLines::isTerminator(text.back());
}

// A merge must not add a final line break that neither version had.
QString finalLineBreakRule(QString merged, const QString& ours, const QString& theirs)
{
    if (endsWithLineBreak(merged) && !endsWithLineBreak(ours) && !endsWithLineBreak(theirs)) {
        const bool crlf = merged.endsWith(QLatin1String("\r\n"));
        merged.chop(crlf ? 2 : 1);
    }
    return merged;
}

} // namespace

Classification classify(const std::optional<QString>& base, const QString& ours, const QString& theirs)
{
    Classification result;
    if (!base) {
        result.hunks = EditDiff::hunks(ours, theirs, 2);
        for (const EditHunk& h : result.hunks)
            result.conflictHunkIDs.insert(h.id);
        result.autoMergedText = ours;
        return result;
    }

    const QStringList baseLines = baseLinesOf(*base);
    const QList<EditHunk> oursHunks = EditDiff::hunks(*base, ours, 0);
    const QList<EditHunk> theirsHunks = EditDiff::hunks(*base, theirs, 0);

    QList<Region> regions;
    regions.reserve(oursHunks.size() + theirsHunks.size());
    for (const EditHunk& h : oursHunks)
        regions.append({h.oldStart, regionUpper(h), true});
    for (const EditHunk& h : theirsHunks)
        regions.append({h.oldStart, regionUpper(h), false});
    std::stable_sort(regions.begin(), regions.end(), [](const Region& a, const Region& b) { return a.lower < b.lower; });

    int number = 0;
    qsizetype i = 0;
    while (i < regions.size()) {
        const qsizetype lo = regions[i].lower;
        qsizetype end = regions[i].upper;
        bool hasOurs = regions[i].isOurs;
        bool hasTheirs = !regions[i].isOurs;
        qsizetype j = i + 1;
        while (j < regions.size() && regions[j].lower <= end + 1) {
            end = std::max(end, regions[j].upper);
            hasOurs = hasOurs || regions[j].isOurs;
            hasTheirs = hasTheirs || !regions[j].isOurs;
            ++j;
        }
        i = j;
        if (!hasTheirs)
            continue;
        const SideSpan oursSpan = sideVersion(oursHunks, baseLines, lo, end);
        const SideSpan theirsSpan = sideVersion(theirsHunks, baseLines, lo, end);
        if (oursSpan.lines == theirsSpan.lines)
            continue;
        ++number;
        EditHunk hunk;
        hunk.id = (hasOurs ? QStringLiteral("conflict-") : QStringLiteral("theirs-")) + QString::number(number);
        hunk.oldStart = oursSpan.start;
        hunk.removed = oursSpan.lines;
        hunk.added = theirsSpan.lines;
        (hasOurs ? result.conflictHunkIDs : result.safeHunkIDs).insert(hunk.id);
        result.hunks.append(hunk);
    }
    result.autoMergedText = finalLineBreakRule(EditDiff::apply(ours, result.hunks, result.safeHunkIDs), ours, theirs);
    return result;
}

QString apply(const QString& ours, const QString& theirs, const QList<EditHunk>& hunks, const QSet<QString>& approved)
{
    return finalLineBreakRule(EditDiff::apply(ours, hunks, approved), ours, theirs);
}

} // namespace cindral::NoteMerge
