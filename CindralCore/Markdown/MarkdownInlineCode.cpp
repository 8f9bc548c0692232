#include "Markdown/MarkdownInlineCode.h"

#include "Markdown/MarkdownLines.h"
#include "Platform/UnicodeText.h"

#include <QHash>

namespace cindral::MarkdownInlineCode {

namespace {

struct Run {
    qsizetype offset = 0;
    qsizetype count = 0;
    bool canOpen = false;
};

// True when the code unit at `i` is a whole user-perceived character. Below
// U+0300 no code unit extends or prepends to a cluster, so the common text
// needs no segmentation at all.
class SingleUnitCharacters {
public:
    explicit SingleUnitCharacters(const QString& text)
    {
        for (QChar c : text) {
            if (c.unicode() >= 0x300) {
                m_boundaries = UnicodeText::graphemeBoundaries(text);
                m_segmented = true;
                break;
            }
        }
    }

    // `i` must be visited in increasing order.
    bool isWhole(qsizetype i)
    {
        if (!m_segmented)
            return true;
        while (m_cursor < m_boundaries.size() && m_boundaries[m_cursor] < i)
            ++m_cursor;
        return m_cursor + 1 < m_boundaries.size() && m_boundaries[m_cursor] == i && m_boundaries[m_cursor + 1] == i + 1;
    }

private:
    QList<qsizetype> m_boundaries;
    qsizetype m_cursor = 0;
    bool m_segmented = false;
};

QList<Run> backtickRuns(QStringView text, SingleUnitCharacters& whole)
{
    QList<Run> runs;
    qsizetype backslashes = 0;
    const qsizetype size = text.size();
    qsizetype i = 0;
    while (i < size) {
        const QChar c = text[i];
        if (c == QLatin1Char('`') && whole.isWhole(i)) {
            Run run{i, 0, backslashes % 2 == 0};
            while (i < size && text[i] == QLatin1Char('`') && whole.isWhole(i)) {
                ++run.count;
                ++i;
            }
            runs.append(run);
            backslashes = 0;
            continue;
        }
        if (c == QLatin1Char('\\') && whole.isWhole(i))
            ++backslashes;
        else
            backslashes = 0;
        ++i;
    }
    return runs;
}

QList<TextRange> spans(const QString& text, qsizetype shift)
{
    SingleUnitCharacters whole(text);
    const QList<Run> runs = backtickRuns(text, whole);
    if (runs.size() < 2)
        return {};

    // One backward pass pairs every run with the next later run of the same
    // length, keeping the scan linear however many runs there are.
    QList<qsizetype> next(runs.size(), -1);
    QHash<qsizetype, qsizetype> latestByLength;
    for (qsizetype i = runs.size() - 1; i >= 0; --i) {
        const auto found = latestByLength.constFind(runs[i].count);
        if (found != latestByLength.constEnd())
            next[i] = found.value();
        latestByLength.insert(runs[i].count, i);
    }

    QList<TextRange> result;
    qsizetype i = 0;
    while (i < runs.size()) {
        const qsizetype closing = next[i];
        if (runs[i].canOpen && closing >= 0) {
            const Run& close = runs[closing];
            result.append(TextRange{shift + runs[i].offset, close.offset + close.count - runs[i].offset});
            i = closing + 1;
        } else {
            ++i;
        }
    }
    return result;
}

qsizetype leadingRun(const QString& text, QChar c)
{
    qsizetype n = 0;
    while (n < text.size() && text[n] == c)
        ++n;
    return n;
}

} // namespace

QList<TextRange> ranges(const QString& paragraph)
{
    return spans(paragraph, 0);
}

QList<TextRange> paragraphRanges(const QString& text)
{
    QList<TextRange> result;
    if (!text.contains(QLatin1Char('`')))
        return result;

    QString paragraph;
    qsizetype paragraphStart = 0;
    qsizetype offset = 0;
    QChar fenceChar;
    qsizetype fenceLength = 0;

    auto endParagraph = [&] {
        if (!paragraph.isEmpty())
            result.append(spans(paragraph, paragraphStart));
        paragraph.clear();
    };

    for (const MarkdownLines::Line& line : MarkdownLines::keepingTerminators(text)) {
        const qsizetype lineOffset = offset;
        offset += line.text.size() + line.terminator.size();
        const QString trimmed = UnicodeText::trimmedWhitespace(line.text);

        if (fenceLength > 0) {
            const qsizetype run = leadingRun(trimmed, fenceChar);
            if (run >= fenceLength && run == trimmed.size())
                fenceLength = 0;
            continue;
        }
        if (trimmed.isEmpty() || line.text.startsWith(QLatin1String("    ")) || line.text.startsWith(QLatin1Char('\t'))) {
            endParagraph();
            continue;
        }
        const QChar first = trimmed.front();
        if (first == QLatin1Char('`') || first == QLatin1Char('~')) {
            const qsizetype run = leadingRun(trimmed, first);
            if (run >= 3) {
                endParagraph();
                fenceChar = first;
                fenceLength = run;
                continue;
            }
        }
        if (paragraph.isEmpty())
            paragraphStart = lineOffset;
        paragraph += line.text;
        paragraph += line.terminator;
    }
    endParagraph();
    return result;
}

} // namespace cindral::MarkdownInlineCode
