#include "Lens/TaggedBlockBlocks.h"

#include "Markdown/MarkdownLines.h"
#include "Notes/FrontmatterParser.h"
#include "Platform/IcuRegex.h"
#include "Platform/UnicodeText.h"
#include "Vault/TarvelGeneratedArtifactPolicy.h"
#include "VaultIndex/HashtagExtractor.h"

namespace cindral::TaggedBlockScanner {

namespace {

enum class LineKind { blank, paragraph, listItem, task, quote, heading, tableRow, fence };

bool isSpaceOrTab(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// Hand-written line classification: it runs on every line of every note.
LineKind classify(const QString& line)
{
    const qsizetype n = line.size();
    qsizetype i = 0;
    while (i < n && isSpaceOrTab(line[i]))
        ++i;
    bool blank = true;
    for (qsizetype k = i; k < n && blank; ++k)
        blank = line[k] == QLatin1Char('\t') || line[k].category() == QChar::Separator_Space;
    if (blank)
        return LineKind::blank;
    // Leading spaces only (no tabs) up to three for fences, headings and quotes.
    qsizetype spaces = 0;
    while (spaces < n && line[spaces] == QLatin1Char(' '))
        ++spaces;
    const bool shallow = spaces <= 3;
    if (shallow && spaces + 2 < n) {
        const QChar c = line[spaces];
        if ((c == QLatin1Char('`') || c == QLatin1Char('~')) && line[spaces + 1] == c && line[spaces + 2] == c)
            return LineKind::fence;
    }
    if (shallow && spaces < n && line[spaces] == QLatin1Char('#')) {
        qsizetype hashes = 0;
        while (spaces + hashes < n && line[spaces + hashes] == QLatin1Char('#'))
            ++hashes;
        const qsizetype after = spaces + hashes;
        if (hashes <= 6 && (after == n || line[after].isSpace()))
            return LineKind::heading;
    }
    // List markers: "-", "*", "+" or digits with "." or ")", then a blank or the end.
    qsizetype marker = i;
    if (line[i] == QLatin1Char('-') || line[i] == QLatin1Char('*') || line[i] == QLatin1Char('+')) {
        marker = i + 1;
    } else {
        qsizetype digits = i;
        while (digits < n && line[digits].isDigit() && line[digits].unicode() < 128)
            ++digits;
        if (digits > i && digits < n && (line[digits] == QLatin1Char('.') || line[digits] == QLatin1Char(')')))
            marker = digits + 1;
    }
    if (marker > i && (marker == n || line[marker].isSpace())) {
        qsizetype j = marker;
        while (j < n && line[j].isSpace())
            ++j;
        if (j > marker && j + 2 < n && line[j] == QLatin1Char('[') && line[j + 2] == QLatin1Char(']')
            && (line[j + 1] == QLatin1Char(' ') || line[j + 1] == QLatin1Char('x') || line[j + 1] == QLatin1Char('X'))
            && (j + 3 == n || line[j + 3].isSpace()))
            return LineKind::task;
        return LineKind::listItem;
    }
    if (shallow && spaces < n && line[spaces] == QLatin1Char('>'))
        return LineKind::quote;
    if (line[i] == QLatin1Char('|'))
        return LineKind::tableRow;
    return LineKind::paragraph;
}

TaggedBlock::Kind blockKind(LineKind kind)
{
    switch (kind) {
    case LineKind::listItem: return TaggedBlock::Kind::listItem;
    case LineKind::task: return TaggedBlock::Kind::task;
    case LineKind::quote: return TaggedBlock::Kind::quote;
    case LineKind::heading: return TaggedBlock::Kind::heading;
    case LineKind::tableRow: return TaggedBlock::Kind::tableRow;
    default: return TaggedBlock::Kind::paragraph;
    }
}

void appendIfTagged(QList<TaggedBlock>& out, const QStringList& lines, int first, int last, LineKind kind)
{
    QStringList pieces;
    for (int i = first; i <= last; ++i)
        pieces.append(lines[i]);
    const QString text = UnicodeText::trimmedWhitespaceAndNewlines(pieces.join(QLatin1Char('\n')));
    if (!text.contains(QLatin1Char('#')))
        return;
    const QStringList tags = HashtagExtractor::tags(text);
    if (tags.isEmpty())
        return;
    static const auto blockId = IcuRegex::compile(QStringLiteral("(?:^|\\s)\\^([A-Za-z0-9\\-]+)\\s*$"));
    TaggedBlock block;
    block.line = first;
    block.endLine = last;
    block.text = text;
    block.tags = tags;
    block.kind = blockKind(kind);
    if (auto match = blockId->firstMatch(text))
        block.blockID = match->captured(text, 1);
    out.append(block);
}

bool isTruthy(const QString& value)
{
    const QString lowered = UnicodeText::lowercased(UnicodeText::trimmedWhitespace(value));
    return lowered == QLatin1String("true") || lowered == QLatin1String("yes");
}

} // namespace

QList<TaggedBlock> blocks(const QString& text)
{
    QList<TaggedBlock> result;
    if (!text.contains(QLatin1Char('#')))
        return result;
    const QStringList lines = MarkdownLines::split(text);
    int index = FrontmatterParser::frontmatterLineCount(text);
    int paragraphStart = -1;
    bool inFence = false;
    const auto closeParagraph = [&](int end) {
        if (paragraphStart >= 0)
            appendIfTagged(result, lines, paragraphStart, end, LineKind::paragraph);
        paragraphStart = -1;
    };
    for (; index < lines.size(); ++index) {
        const LineKind kind = classify(lines[index]);
        if (inFence) {
            if (kind == LineKind::fence)
                inFence = false;
            continue;
        }
        if (kind == LineKind::paragraph) {
            if (paragraphStart < 0)
                paragraphStart = index;
            continue;
        }
        closeParagraph(index - 1);
        if (kind == LineKind::fence)
            inFence = true;
        else if (kind != LineKind::blank)
            appendIfTagged(result, lines, index, index, kind);
    }
    closeParagraph(int(lines.size()) - 1);
    return result;
}

bool isGeneratedSource(const QString& path, const QString& text)
{
    if (TarvelGeneratedArtifactPolicy::isGeneratedArtifactPath(path))
        return true;
    if (!text.startsWith(QLatin1String("---")))
        return false;
    for (const FrontmatterProperty& property : FrontmatterParser::properties(text)) {
        const QString key = UnicodeText::lowercased(property.key);
        const QString value = property.value.displayString();
        if ((key == QLatin1String("generated") || key == QLatin1String("tarvel_generated")) && isTruthy(value))
            return true;
        if ((key == QLatin1String("generated_by") || key == QLatin1String("generated_from")
             || key == QLatin1String("generated_type") || key == QLatin1String("tarvel_generated_type"))
            && !UnicodeText::trimmedWhitespace(value).isEmpty())
            return true;
        if ((key == QLatin1String("atlas_exclude") || key == QLatin1String("exclude_from_atlas")) && isTruthy(value))
            return true;
    }
    return false;
}

} // namespace cindral::TaggedBlockScanner
