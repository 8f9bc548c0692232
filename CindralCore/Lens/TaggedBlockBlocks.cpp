#include "Lens/TaggedBlockBlocks.h"

#include "Lens/TaggedBlockScanner.h"
#include "Markdown/MarkdownLines.h"
#include "Notes/FrontmatterParser.h"
#include "Platform/IcuRegex.h"
#include "Platform/UnicodeText.h"
#include "Vault/TarvelGeneratedArtifactPolicy.h"
#include "VaultIndex/HashtagExtractor.h"

#include <QChar>

namespace cindral::TaggedBlockScanner {

namespace {

using Kind = TaggedBlock::Kind;

const IcuRegex& inlineTagPattern()
{
    static const auto pattern = IcuRegex::compile(QStringLiteral("(?:^|(?<=\\s))#([A-Za-z][A-Za-z0-9_/\\-]*)"));
    return *pattern;
}

const IcuRegex& tagLinePattern()
{
    static const auto pattern =
        IcuRegex::compile(QStringLiteral("^(?:tags?|labels?)[ \\t]*:[ \\t]*(.*)$"), IcuRegex::CaseInsensitive);
    return *pattern;
}

const IcuRegex& listMarkerPattern()
{
    static const auto pattern =
        IcuRegex::compile(QStringLiteral("^[ \\t]*(?:[-*+]|\\d{1,9}[.)])[ \\t]+(?:(\\[[ xX\\->/?!]\\])[ \\t]+)?"));
    return *pattern;
}

const IcuRegex& blockIdPattern()
{
    static const auto pattern = IcuRegex::compile(QStringLiteral("[ \\t]+\\^([A-Za-z0-9-]+)[ \\t]*$"));
    return *pattern;
}

const IcuRegex& datePattern()
{
    static const auto pattern = IcuRegex::compile(QStringLiteral("\\b(\\d{4}-\\d{2}-\\d{2})\\b"));
    return *pattern;
}

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

// Spaces and tabs only; lines hold no newlines.
QString trimmed(const QString& line)
{
    qsizetype start = 0;
    qsizetype end = line.size();
    while (start < end && isBlank(line[start]))
        ++start;
    while (end > start && isBlank(line[end - 1]))
        --end;
    return start == 0 && end == line.size() ? line : line.mid(start, end - start);
}

// Cells split at unescaped "|", "\|" kept as "|", trimmed, empty ones dropped.
QStringList cells(const QString& row)
{
    QStringList result;
    QString cell;
    const auto finish = [&] {
        const QString t = trimmed(cell);
        if (!t.isEmpty())
            result.append(t);
        cell.clear();
    };
    for (qsizetype i = 0; i < row.size(); ++i) {
        const QChar c = row[i];
        if (c == QLatin1Char('\\') && i + 1 < row.size() && row[i + 1] == QLatin1Char('|')) {
            cell.append(QLatin1Char('|'));
            ++i;
        } else if (c == QLatin1Char('|')) {
            finish();
        } else {
            cell.append(c);
        }
    }
    finish();
    return result;
}

bool isSeparatorRow(const QString& row)
{
    const QStringList parts = cells(row);
    if (parts.isEmpty())
        return false;
    for (QString part : parts) {
        part.remove(QLatin1Char(':'));
        if (part.isEmpty())
            return false;
        for (const QChar c : part) {
            if (c != QLatin1Char('-'))
                return false;
        }
    }
    return true;
}

QString joinedCells(const QString& row)
{
    return cells(row).join(QStringLiteral(" \u00B7 "));
}

bool isThematicBreak(const QString& trimmedLine)
{
    if (trimmedLine.size() < 3)
        return false;
    QString compact = trimmedLine;
    compact.remove(QLatin1Char(' '));
    if (compact.size() < 3)
        return false;
    const QChar first = compact[0];
    if (first != QLatin1Char('-') && first != QLatin1Char('*') && first != QLatin1Char('_'))
        return false;
    for (const QChar c : compact) {
        if (c != first)
            return false;
    }
    return true;
}

// The level of an ATX heading line, or 0.
int headingLevel(const QString& trimmedLine)
{
    int hashes = 0;
    while (hashes < trimmedLine.size() && trimmedLine[hashes] == QLatin1Char('#'))
        ++hashes;
    if (hashes < 1 || hashes > 6 || hashes >= trimmedLine.size())
        return 0;
    return isBlank(trimmedLine[hashes]) ? hashes : 0;
}

int indentationWidth(const QString& line)
{
    int width = 0;
    for (const QChar c : line) {
        if (c == QLatin1Char(' '))
            width += 1;
        else if (c == QLatin1Char('\t'))
            width += 4;
        else
            break;
    }
    return width;
}

// At least one scalar that is not white space, punctuation or a symbol once
// the inline tags are gone.
bool hasContent(const QString& text)
{
    const QString withoutTags = inlineTagPattern().replaceAll(text, QString());
    for (const char32_t c : UnicodeText::scalars(withoutTags)) {
        if (UnicodeText::isWhitespaceOrNewline(c) || QChar::isSpace(c))
            continue;
        const QChar::Category category = QChar::category(c);
        const bool punctuation = category >= QChar::Punctuation_Connector && category <= QChar::Punctuation_Other;
        const bool symbol = category >= QChar::Symbol_Math && category <= QChar::Symbol_Other;
        if (!punctuation && !symbol)
            return true;
    }
    return false;
}

QString cleanLine(const QString& raw, Kind kind, bool firstLine)
{
    QString line = raw;
    switch (kind) {
    case Kind::quote: {
        qsizetype i = 0;
        while (i < line.size() && isBlank(line[i]))
            ++i;
        while (i < line.size() && line[i] == QLatin1Char('>')) {
            ++i;
            while (i < line.size() && isBlank(line[i]))
                ++i;
        }
        line = line.mid(i);
        if (auto match = listMarkerPattern().firstMatch(line))
            line = line.mid(match->end());
        break;
    }
    case Kind::heading: {
        line = trimmed(line);
        qsizetype i = 0;
        while (i < line.size() && line[i] == QLatin1Char('#'))
            ++i;
        line = line.mid(i);
        break;
    }
    case Kind::tableRow:
        return joinedCells(trimmed(line));
    case Kind::listItem:
    case Kind::task:
        if (firstLine) {
            if (auto match = listMarkerPattern().firstMatch(line))
                line = line.mid(match->end());
        }
        break;
    case Kind::paragraph:
        break;
    }
    line = trimmed(line);
    if (line.startsWith(QLatin1Char('|')))
        line = isSeparatorRow(line) ? QString() : joinedCells(line);
    return line;
}

QString collapsedWhitespace(const QString& text)
{
    QString result;
    result.reserve(text.size());
    bool pendingSpace = false;
    for (const QChar c : text) {
        if (c.isSpace() || MarkdownLines::isTerminator(c)) {
            pendingSpace = !result.isEmpty();
            continue;
        }
        if (pendingSpace)
            result.append(QLatin1Char(' '));
        pendingSpace = false;
        result.append(c);
    }
    return result;
}

struct OpenBlock {
    QStringList rawLines;
    Kind kind = Kind::paragraph;
    int firstLine = 0;
    int contentIndent = 0;
    QStringList inherited;
};

std::optional<TaggedBlock> build(const OpenBlock& open)
{
    QStringList tags = open.inherited;
    for (const QString& tag : HashtagExtractor::tags(open.rawLines.join(QLatin1Char('\n')))) {
        const bool seen = std::any_of(tags.cbegin(), tags.cend(), [&](const QString& existing) {
            return existing.compare(tag, Qt::CaseInsensitive) == 0;
        });
        if (!seen)
            tags.append(tag);
    }
    if (tags.isEmpty())
        return std::nullopt;

    QStringList lines;
    for (qsizetype i = 0; i < open.rawLines.size(); ++i)
        lines.append(cleanLine(open.rawLines[i], open.kind, i == 0));
    std::optional<QString> blockID;
    if (!lines.isEmpty()) {
        if (auto match = blockIdPattern().firstMatch(lines.last())) {
            blockID = match->captured(lines.last(), 1);
            lines.last().truncate(match->location());
        }
    }
    QString text = collapsedWhitespace(plainText(lines.join(QLatin1Char(' '))));
    if (text.isEmpty() || !hasContent(text))
        return std::nullopt;

    TaggedBlock block;
    if (auto match = datePattern().firstMatch(text))
        block.date = match->captured(text, 1);
    if (UnicodeText::graphemeCount(text) > maxTextLength)
        text = trimmed(UnicodeText::prefixGraphemes(text, maxTextLength)) + QChar(0x2026);
    block.line = open.firstLine;
    block.endLine = open.firstLine + int(open.rawLines.size()) - 1;
    block.text = text;
    block.tags = tags;
    block.blockID = blockID;
    block.kind = open.kind;
    return block;
}

} // namespace

QList<TaggedBlock> blocks(const QString& text)
{
    QList<TaggedBlock> result;
    if (!text.contains(QLatin1Char('#')))
        return result;
    const QStringList lines = MarkdownLines::split(text);

    int start = 0;
    if (!lines.isEmpty() && trimmed(lines[0]) == QLatin1String("---")) {
        for (int i = 1; i < lines.size(); ++i) {
            const QString t = trimmed(lines[i]);
            if (t == QLatin1String("---") || t == QLatin1String("...")) {
                start = i + 1;
                break;
            }
        }
    }
    const QString startMarker = QStringLiteral("cindral-retrospective:start");
    const QString endMarker = QStringLiteral("cindral-retrospective:end");
    bool hasRetrospectiveEnd = false;
    for (const QString& line : lines) {
        if (line.contains(endMarker, Qt::CaseInsensitive)) {
            hasRetrospectiveEnd = true;
            break;
        }
    }

    std::optional<OpenBlock> open;
    QStringList pending;
    bool afterHeading = false;
    char16_t fence = 0; // the open fence's character, 0 when none
    bool previousWasTable = false;
    bool inRetrospective = false;

    const auto flush = [&] {
        if (open) {
            if (auto block = build(*open))
                result.append(*block);
        }
        open.reset();
    };
    const auto openBlock = [&](const QString& raw, Kind kind, int index, int contentIndent) {
        open = OpenBlock{{raw}, kind, index, contentIndent, pending};
        pending.clear();
        afterHeading = false;
    };
    const auto buildOneLine = [&](const QString& raw, Kind kind, int index) {
        if (auto block = build(OpenBlock{{raw}, kind, index, 0, {}}))
            result.append(*block);
    };

    for (int index = start; index < lines.size(); ++index) {
        const QString& raw = lines[index];
        const QString line = trimmed(raw);
        const bool tableBefore = previousWasTable;
        previousWasTable = false;

        if (inRetrospective) {
            if (raw.contains(endMarker, Qt::CaseInsensitive))
                inRetrospective = false;
            continue;
        }
        if (hasRetrospectiveEnd && line.contains(startMarker, Qt::CaseInsensitive)) {
            flush();
            pending.clear();
            afterHeading = false;
            inRetrospective = !raw.contains(endMarker, Qt::CaseInsensitive);
            continue;
        }
        if (line.startsWith(QLatin1String("```")) || line.startsWith(QLatin1String("~~~"))) {
            flush();
            const char16_t character = line[0].unicode();
            if (fence == 0)
                fence = character;
            else if (fence == character)
                fence = 0;
            pending.clear();
            afterHeading = false;
            continue;
        }
        if (fence != 0)
            continue;
        if (line.startsWith(QLatin1Char('|'))) {
            flush();
            if (tableBefore && !isSeparatorRow(line))
                buildOneLine(raw, Kind::tableRow, index);
            pending.clear();
            afterHeading = false;
            previousWasTable = true;
            continue;
        }
        if (line.isEmpty()) {
            flush();
            continue;
        }
        if (isThematicBreak(line)) {
            flush();
            pending.clear();
            afterHeading = false;
            continue;
        }
        if (const int level = headingLevel(line)) {
            flush();
            buildOneLine(raw, Kind::heading, index);
            pending.clear();
            afterHeading = level >= 2;
            continue;
        }
        if (!open) {
            const QString cleaned = plainText(line);
            if (auto match = tagLinePattern().firstMatch(cleaned)) {
                const QString value = match->captured(cleaned, 1);
                const QStringList tags = HashtagExtractor::tags(value);
                if (!tags.isEmpty() && !hasContent(value)) {
                    pending = afterHeading ? tags : QStringList();
                    afterHeading = false;
                    continue;
                }
            }
        }
        if (line.startsWith(QLatin1Char('>'))) {
            if (open && open->kind == Kind::quote) {
                open->rawLines.append(raw);
            } else {
                flush();
                openBlock(raw, Kind::quote, index, 0);
            }
            continue;
        }
        if (auto match = listMarkerPattern().firstMatch(raw)) {
            flush();
            openBlock(raw, match->hasGroup(1) ? Kind::task : Kind::listItem, index, int(match->end()));
            continue;
        }
        if (open && (open->kind == Kind::listItem || open->kind == Kind::task)
            && indentationWidth(raw) >= open->contentIndent) {
            open->rawLines.append(raw);
        } else if (open && open->kind == Kind::paragraph) {
            open->rawLines.append(raw);
        } else {
            flush();
            openBlock(raw, Kind::paragraph, index, 0);
        }
    }
    flush();
    return result;
}

bool isGeneratedSource(const QString& path, const QString& text)
{
    if (TarvelGeneratedArtifactPolicy::isGeneratedArtifactPath(path))
        return true;
    if (!text.startsWith(QLatin1String("---")))
        return false;
    const auto isTruthy = [](const QString& value) {
        const QString lowered = UnicodeText::lowercased(UnicodeText::trimmedWhitespace(value));
        return lowered == QLatin1String("true") || lowered == QLatin1String("yes");
    };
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

std::optional<QString> dayStamp(const QString& path)
{
    QString name = path.section(QLatin1Char('/'), -1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        name.truncate(dot);
    if (auto match = datePattern().firstMatch(name))
        return match->captured(name, 1);
    return std::nullopt;
}

} // namespace cindral::TaggedBlockScanner
