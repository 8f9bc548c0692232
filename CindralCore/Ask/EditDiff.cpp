#include "Ask/EditDiff.h"

#include "Markdown/MarkdownLines.h"
#include "Platform/UnicodeText.h"

#include <algorithm>
#include <vector>

namespace cindral::EditDiff {

namespace {


// Above this many line pairs the middle is replaced whole instead of aligned,
// which bounds the table's memory.
constexpr qint64 maxAlignedPairs = 4'000'000;

} // namespace

std::vector<LineOp> lineOperations(const QStringList& oldLines, const QStringList& newLines, bool exactText)
{
    const auto sameLine = [exactText](const QString& a, const QString& b) {
        return a == b || (!exactText && UnicodeText::canonicallyEqual(a, b));
    };
    const qsizetype oldCount = oldLines.size();
    const qsizetype newCount = newLines.size();
    qsizetype prefix = 0;
    while (prefix < oldCount && prefix < newCount && sameLine(oldLines[prefix], newLines[prefix]))
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < oldCount - prefix && suffix < newCount - prefix
           && sameLine(oldLines[oldCount - 1 - suffix], newLines[newCount - 1 - suffix]))
        ++suffix;

    std::vector<LineOp> ops(static_cast<size_t>(prefix), LineOp::equal);
    const qsizetype m = oldCount - prefix - suffix;
    const qsizetype n = newCount - prefix - suffix;
    if (m == 0) {
        ops.insert(ops.end(), static_cast<size_t>(n), LineOp::insert);
    } else if (n == 0) {
        ops.insert(ops.end(), static_cast<size_t>(m), LineOp::remove);
    } else if (static_cast<qint64>(m) * n > maxAlignedPairs) {
        ops.insert(ops.end(), static_cast<size_t>(m), LineOp::remove);
        ops.insert(ops.end(), static_cast<size_t>(n), LineOp::insert);
    } else {
        // Longest common subsequence, filled from the bottom right.
        const qsizetype width = n + 1;
        std::vector<int> table(static_cast<size_t>((m + 1) * width), 0);
        auto at = [&](qsizetype i, qsizetype j) -> int& { return table[static_cast<size_t>(i * width + j)]; };
        std::vector<char> equal(static_cast<size_t>(m * n));
        for (qsizetype i = m - 1; i >= 0; --i) {
            for (qsizetype j = n - 1; j >= 0; --j) {
                const bool same = sameLine(oldLines[prefix + i], newLines[prefix + j]);
                equal[static_cast<size_t>(i * n + j)] = same;
                at(i, j) = same ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
            }
        }
        qsizetype i = 0;
        qsizetype j = 0;
        while (i < m && j < n) {
            if (equal[static_cast<size_t>(i * n + j)]) {
                ops.push_back(LineOp::equal);
                ++i;
                ++j;
            } else if (at(i + 1, j) < at(i, j + 1)) {
                ops.push_back(LineOp::insert);
                ++j;
            } else {
                ops.push_back(LineOp::remove);
                ++i;
            }
        }
        ops.insert(ops.end(), static_cast<size_t>(m - i), LineOp::remove);
        ops.insert(ops.end(), static_cast<size_t>(n - j), LineOp::insert);
    }
    ops.insert(ops.end(), static_cast<size_t>(suffix), LineOp::equal);
    return ops;
}

QList<EditHunk> hunks(const QString& original, const QString& proposed, int context)
{
    QList<EditHunk> result;
    if (original == proposed)
        return result;
    const QList<MarkdownLines::Line> oldRecords = MarkdownLines::keepingTerminators(original);
    const QList<MarkdownLines::Line> newRecords = MarkdownLines::keepingTerminators(proposed);
    QStringList oldLines;
    QStringList newLines;
    oldLines.reserve(oldRecords.size());
    newLines.reserve(newRecords.size());
    for (const auto& line : oldRecords)
        oldLines.append(line.text);
    for (const auto& line : newRecords)
        newLines.append(line.text);

    const std::vector<LineOp> ops = lineOperations(oldLines, newLines);
    const qsizetype oldCount = oldLines.size();
    const qsizetype contextLines = std::max(context, 0);
    qsizetype oldIndex = 0;
    qsizetype newIndex = 0;
    int counter = 0;
    size_t k = 0;
    while (k < ops.size()) {
        if (ops[k] == LineOp::equal) {
            ++oldIndex;
            ++newIndex;
            ++k;
            continue;
        }
        EditHunk hunk;
        hunk.oldStart = oldIndex;
        for (; k < ops.size() && ops[k] != LineOp::equal; ++k) {
            if (ops[k] == LineOp::remove) {
                hunk.removed.append(oldLines[oldIndex++]);
            } else {
                hunk.added.append(newLines[newIndex]);
                hunk.addedTerminators.append(newRecords[newIndex].terminator);
                ++newIndex;
            }
        }
        const qsizetype end = oldIndex;
        const qsizetype beforeStart = std::max<qsizetype>(0, hunk.oldStart - contextLines);
        hunk.contextBefore = oldLines.mid(beforeStart, hunk.oldStart - beforeStart);
        if (end < oldCount)
            hunk.contextAfter = oldLines.mid(end, std::min(end + contextLines, oldCount) - end);
        hunk.id = QStringLiteral("h") + QString::number(counter++);
        result.append(hunk);
    }
    return result;
}

QString apply(const QString& original, const QList<EditHunk>& hunks, const QSet<QString>& approved)
{
    if (approved.isEmpty())
        return original;
    const QList<MarkdownLines::Line> lines = MarkdownLines::keepingTerminators(original);
    const QString dominant = MarkdownLines::dominantEnding(original);
    QList<EditHunk> sorted = hunks;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const EditHunk& a, const EditHunk& b) { return a.oldStart < b.oldStart; });

    QList<MarkdownLines::Line> output;
    output.reserve(lines.size());
    auto push = [&](const QString& text, const QString& terminator) {
        if (!output.isEmpty() && output.last().terminator.isEmpty())
            output.last().terminator = dominant;
        output.append({text, terminator});
    };

    const qsizetype count = lines.size();
    qsizetype cursor = 0;
    for (const EditHunk& hunk : sorted) {
        while (cursor < hunk.oldStart && cursor < count) {
            push(lines[cursor].text, lines[cursor].terminator);
            ++cursor;
        }
        const qsizetype end = cursor + hunk.removed.size();
        const qsizetype stop = std::min(end, count);
        if (!approved.contains(hunk.id)) {
            for (qsizetype i = cursor; i < stop; ++i)
                push(lines[i].text, lines[i].terminator);
        } else if (!hunk.added.isEmpty()) {
            for (qsizetype k = 0; k < hunk.added.size(); ++k) {
                const bool last = k == hunk.added.size() - 1;
                const bool hadNoTerminator = k < hunk.addedTerminators.size() && hunk.addedTerminators[k].isEmpty();
                QString terminator;
                if (last && end >= count && hadNoTerminator)
                    terminator = QString();
                else if (cursor + k < stop && !lines[cursor + k].terminator.isEmpty())
                    terminator = lines[cursor + k].terminator;
                else
                    terminator = dominant;
                push(hunk.added[k], terminator);
            }
        } else if (end >= count && !output.isEmpty() && cursor < count && lines.last().terminator.isEmpty()) {
            output.last().terminator.clear();
        }
        cursor = std::max(cursor, stop);
    }
    for (; cursor < count; ++cursor)
        push(lines[cursor].text, lines[cursor].terminator);
    return MarkdownLines::reassemble(output);
}

} // namespace cindral::EditDiff
