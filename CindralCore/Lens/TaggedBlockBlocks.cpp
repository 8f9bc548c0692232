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

LineKind classify(const QString& line)
{
    static const auto fence = IcuRegex::compile(QStringLiteral("^ {0,3}(```|~~~)"));
    static const auto heading = IcuRegex::compile(QStringLiteral("^ {0,3}#{1,6}(\\s|$)"));
    static const auto task = IcuRegex::compile(QStringLiteral("^\\s*(?:[-*+]|\\d+[.)])\\s+\\[[ xX]\\](\\s|$)"));
    static const auto list = IcuRegex::compile(QStringLiteral("^\\s*(?:[-*+]|\\d+[.)])(\\s|$)"));
    static const auto quote = IcuRegex::compile(QStringLiteral("^ {0,3}>"));
    static const auto table = IcuRegex::compile(QStringLiteral("^\\s*\\|"));
    if (UnicodeText::trimmedWhitespace(line).isEmpty())
        return LineKind::blank;
    if (fence->contains(line))
        return LineKind::fence;
    if (heading->contains(line))
        return LineKind::heading;
    if (task->contains(line))
        return LineKind::task;
    if (list->contains(line))
        return LineKind::listItem;
    if (quote->contains(line))
        return LineKind::quote;
    if (table->contains(line))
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
