#include "Meetings/MeetingTranscriptCorpus.h"

#include "Markdown/FrontmatterAndFenceTracker.h"
#include "Markdown/MarkdownLines.h"
#include "MarkdownTools/DocumentOutline.h"
#include "Notes/FrontmatterParser.h"
#include "Platform/UnicodeText.h"

#include <QList>

namespace cindral::MeetingTranscriptCorpus {

namespace {

struct Range {
    qsizetype start = 0;
    qsizetype end = 0; // exclusive
};

// The minutes session writes "meeting_transcript: embedded"; any other value
// names a sidecar file, and an empty one names nothing.
bool referencesEmbeddedTranscript(const QString& text)
{
    for (const FrontmatterProperty& property : FrontmatterParser::properties(text)) {
        if (property.key != QLatin1String("meeting_transcript"))
            continue;
        // Only the first such key counts, even when its value is empty.
        return UnicodeText::trimmedWhitespaceAndNewlines(property.value.displayString()) == QLatin1String("embedded");
    }
    return false;
}

std::optional<Range> derivedBlockRange(const QString& text)
{
    const QList<MarkdownLines::Line> lines = MarkdownLines::keepingTerminators(text);
    qsizetype offset = 0;
    FrontmatterAndFenceTracker literalBlocks;
    std::optional<qsizetype> blockStart;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const MarkdownLines::Line& line = lines[i];
        const qsizetype lineStart = offset;
        offset += line.text.size() + line.terminator.size();

        if (blockStart) {
            if (line.text == derivedEndSentinel)
                return Range{*blockStart, offset};
            continue;
        }

        const QString trimmed = UnicodeText::trimmedWhitespace(line.text);
        if (literalBlocks.skips(i, trimmed))
            continue;
        if (line.text == derivedStartSentinel)
            blockStart = lineStart;
    }
    return std::nullopt;
}

// The "## Transcript" section that follows the derived block (or anywhere
// when there is none), up to the next heading of level 1 or 2.
std::optional<Range> transcriptSectionRange(const QString& text, qsizetype searchFrom)
{
    const QList<DocumentOutline::Heading> headings = DocumentOutline::headings(text);
    for (qsizetype i = 0; i < headings.size(); ++i) {
        const DocumentOutline::Heading& heading = headings[i];
        if (heading.level != 2 || heading.utf16Location < searchFrom)
            continue;
        const QString title = UnicodeText::trimmedWhitespaceAndNewlines(heading.title);
        if (UnicodeText::lowercased(title) != QLatin1String("transcript"))
            continue;
        qsizetype end = text.size();
        for (qsizetype j = i + 1; j < headings.size(); ++j) {
            if (headings[j].level <= 2) {
                end = static_cast<qsizetype>(headings[j].utf16Location);
                break;
            }
        }
        return Range{static_cast<qsizetype>(heading.utf16Location), end};
    }
    return std::nullopt;
}

// Every line's text becomes as many spaces as it has UTF-16 units; the
// terminators stay, so the result has the same length and line breaks.
QString blanked(const QString& text)
{
    QString out = text;
    QChar* data = out.data();
    for (qsizetype i = 0; i < out.size(); ++i) {
        if (!MarkdownLines::isTerminator(data[i]))
            data[i] = QLatin1Char(' ');
    }
    return out;
}

QString cutting(const QString& text, const Range& range)
{
    return text.left(range.start) + text.mid(range.end);
}

QString blanking(const QString& text, const Range& range)
{
    return text.left(range.start) + blanked(text.mid(range.start, range.end - range.start))
        + text.mid(range.end);
}

QString withoutSentinelLines(const QString& block)
{
    QList<MarkdownLines::Line> kept;
    for (const MarkdownLines::Line& line : MarkdownLines::keepingTerminators(block)) {
        if (line.text == derivedStartSentinel || line.text == derivedEndSentinel)
            continue;
        kept.append(line);
    }
    return MarkdownLines::reassemble(kept);
}

} // namespace

MeetingTranscriptPartition partition(const QString& text)
{
    // Most notes are not minutes; they leave before any parsing.
    if (!text.contains(QLatin1String("meeting_transcript")) || !referencesEmbeddedTranscript(text))
        return MeetingTranscriptPartition::unchanged(text);

    const std::optional<Range> block = derivedBlockRange(text);
    const std::optional<Range> section = transcriptSectionRange(text, block ? block->end : 0);
    if (!block && !section)
        return MeetingTranscriptPartition::unchanged(text);

    MeetingTranscriptPartition result;
    if (block)
        result.derivedMarkdown = withoutSentinelLines(text.mid(block->start, block->end - block->start));
    if (section)
        result.transcriptMarkdown = text.mid(section->start, section->end - section->start);

    result.answerableMarkdown = block ? cutting(text, *block) : text;
    result.lineStableAnswerableMarkdown = block ? blanking(text, *block) : text;

    // The section always lies after the block; handle the later range first
    // so that the earlier one's offsets stay valid.
    QString corpus = text;
    QString lineStable = text;
    if (section) {
        corpus = cutting(corpus, *section);
        lineStable = blanking(lineStable, *section);
    }
    if (block) {
        corpus = cutting(corpus, *block);
        lineStable = blanking(lineStable, *block);
    }
    result.corpusMarkdown = corpus;
    result.lineStableCorpusMarkdown = lineStable;
    return result;
}

QString excludingEmbeddedTranscript(const QString& text)
{
    return partition(text).corpusMarkdown;
}

} // namespace cindral::MeetingTranscriptCorpus
