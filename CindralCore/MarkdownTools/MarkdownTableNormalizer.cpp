#include "MarkdownTools/MarkdownTableNormalizer.h"

#include "Markdown/MarkdownLines.h"
#include "MarkdownTools/MarkdownBlockContext.h"
#include "Notes/FrontmatterParser.h"
#include "Platform/IcuRegex.h"
#include "Platform/UnicodeText.h"

#include <algorithm>
#include <memory>
#include <optional>

namespace cindral::MarkdownTableNormalizer {

namespace {

struct Table {
    QStringList header;
    QList<Alignment> alignments;
    QList<QStringList> rows;
    qsizetype end = 0; // first line after the table
};

bool hasUnescapedPipe(const QString& line)
{
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line.at(i) == QLatin1Char('|') && (i == 0 || line.at(i - 1) != QLatin1Char('\\')))
            return true;
    }
    return false;
}

QStringList cells(const QString& line)
{
    QString rest = UnicodeText::trimmedWhitespace(line);
    if (rest.startsWith(QLatin1Char('|')))
        rest.remove(0, 1);
    if (rest.endsWith(QLatin1Char('|')) && !(rest.size() >= 2 && rest.at(rest.size() - 2) == QLatin1Char('\\')))
        rest.chop(1);

    QStringList result;
    QString current;
    QChar previous;
    for (QChar c : std::as_const(rest)) {
        if (c == QLatin1Char('|') && previous != QLatin1Char('\\')) {
            result.append(UnicodeText::trimmedWhitespace(current));
            current.clear();
            previous = QChar();
        } else {
            current += c;
            previous = c;
        }
    }
    result.append(UnicodeText::trimmedWhitespace(current));
    return result;
}

std::optional<QList<Alignment>> alignmentRow(const QString& line)
{
    static const std::shared_ptr<const IcuRegex> cellPattern = IcuRegex::compile(QStringLiteral("^:?-+:?$"));
    if (!cellPattern || !line.contains(QLatin1Char('-')))
        return std::nullopt;
    QList<Alignment> alignments;
    for (const QString& cell : cells(line)) {
        const QString trimmed = UnicodeText::trimmedWhitespace(cell);
        if (!cellPattern->contains(trimmed))
            return std::nullopt;
        const bool starts = trimmed.startsWith(QLatin1Char(':'));
        const bool ends = trimmed.endsWith(QLatin1Char(':'));
        alignments.append(starts && ends ? Alignment::center
                          : starts       ? Alignment::left
                          : ends         ? Alignment::right
                                         : Alignment::none);
    }
    return alignments;
}

bool startsWithQuote(const QString& line)
{
    return UnicodeText::trimmedWhitespace(line).startsWith(QLatin1Char('>'));
}

// `header` is the content of line i: its list marker, when it opens a list
// item, is not part of the table. Rows must stay in the header's container.
std::optional<Table> detectTable(const QStringList& lines, qsizetype i, const QString& header, qsizetype containerColumn)
{
    if (i + 1 >= lines.size())
        return std::nullopt;
    if (!hasUnescapedPipe(header) || startsWithQuote(header) || MarkdownBlockContext::startsOtherBlock(header))
        return std::nullopt;
    if (MarkdownBlockContext::interruptsParagraph(lines[i + 1], containerColumn))
        return std::nullopt;
    Table table;
    table.header = cells(header);
    std::optional<QList<Alignment>> alignments = alignmentRow(lines[i + 1]);
    if (!alignments || alignments->size() != table.header.size())
        return std::nullopt;
    table.alignments = std::move(*alignments);
    qsizetype j = i + 2;
    for (; j < lines.size(); ++j) {
        const QString& line = lines[j];
        if (UnicodeText::trimmedWhitespace(line).isEmpty() || !MarkdownBlockContext::fenceOpening(line).isNull()
            || startsWithQuote(line) || !hasUnescapedPipe(line))
            break;
        // A list item, heading, code or HTML block ends the table even when
        // it holds a pipe; taking it in as a row would change the note.
        if (MarkdownBlockContext::interruptsParagraph(line, containerColumn))
            break;
        table.rows.append(cells(line));
    }
    table.end = j;
    return table;
}

qsizetype characterCount(const QString& text)
{
    // Printable ASCII is one character per code unit; only other text needs
    // grapheme segmentation.
    for (QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() >= 0x7F)
            return UnicodeText::graphemeCount(text);
    }
    return text.size();
}

QString leadingWhitespace(const QString& line)
{
    const QString trimmed = UnicodeText::trimmedWhitespace(line);
    if (trimmed.isEmpty())
        return QString();
    return line.left(line.indexOf(trimmed));
}

QStringList formatted(const Table& table)
{
    qsizetype columns = table.header.size();
    for (const QStringList& row : table.rows)
        columns = std::max(columns, row.size());

    QList<qsizetype> widths(columns, 3);
    auto widen = [&](const QStringList& row) {
        for (qsizetype c = 0; c < row.size(); ++c)
            widths[c] = std::max(widths[c], characterCount(row[c]));
    };
    widen(table.header);
    for (const QStringList& row : table.rows)
        widen(row);

    auto writeRow = [&](const QStringList& row) {
        QString out = QStringLiteral("| ");
        for (qsizetype c = 0; c < columns; ++c) {
            if (c > 0)
                out += QLatin1String(" | ");
            const QString cell = row.value(c);
            out += cell;
            out += QString(widths[c] - characterCount(cell), QLatin1Char(' '));
        }
        out += QLatin1String(" |");
        return out;
    };

    QStringList dashRuns;
    for (qsizetype c = 0; c < columns; ++c) {
        const qsizetype w = widths[c];
        switch (table.alignments.value(c, Alignment::none)) {
        case Alignment::none:
            dashRuns.append(QString(w, QLatin1Char('-')));
            break;
        case Alignment::left:
            dashRuns.append(QLatin1Char(':') + QString(w - 1, QLatin1Char('-')));
            break;
        case Alignment::right:
            dashRuns.append(QString(w - 1, QLatin1Char('-')) + QLatin1Char(':'));
            break;
        case Alignment::center:
            dashRuns.append(QLatin1Char(':') + QString(w - 2, QLatin1Char('-')) + QLatin1Char(':'));
            break;
        }
    }

    QStringList out;
    out.append(writeRow(table.header));
    out.append(writeRow(dashRuns));
    for (const QStringList& row : table.rows)
        out.append(writeRow(row));
    return out;
}

// Calls found(index, table) for every table outside literal blocks; stops
// when it returns false.
// Calls found(index, headerPrefix, table) for every table outside literal
// blocks, where headerPrefix is what precedes the header's content (its
// indentation, or its list marker); stops when found returns false.
template <typename Found>
void forEachTable(const QString& text, const QStringList& lines, Found found)
{
    MarkdownBlockContext context(FrontmatterParser::frontmatterLineCount(text));
    for (qsizetype i = 0; i < lines.size();) {
        if (context.isLiteral(lines[i])) {
            ++i;
            continue;
        }
        const MarkdownBlockContext::Placement placement = context.lastPlacement();
        const QString& line = lines[i];
        std::optional<Table> table = detectTable(lines, i, line.mid(placement.contentStart), placement.containerColumn);
        if (!table) {
            ++i;
            continue;
        }
        for (qsizetype j = i + 1; j < table->end; ++j)
            context.takeTextLine(lines[j]);
        // Whether a lazy continuation line heads a table depends on details
        // of the renderer; such a table is passed over untouched.
        if (placement.lazy) {
            i = table->end;
            continue;
        }
        const QString prefix = placement.contentStart > 0 && !UnicodeText::trimmedWhitespace(line.left(placement.contentStart)).isEmpty()
            ? line.left(placement.contentStart)
            : leadingWhitespace(line);
        if (!found(i, prefix, *table))
            return;
        i = table->end;
    }
}

} // namespace

QString normalize(const QString& text)
{
    if (text.isEmpty())
        return text;
    QList<MarkdownLines::Line> lines = MarkdownLines::keepingTerminators(text);
    QStringList texts;
    texts.reserve(lines.size());
    for (const MarkdownLines::Line& line : std::as_const(lines))
        texts.append(line.text);

    bool changed = false;
    forEachTable(text, texts, [&](qsizetype start, const QString& headerPrefix, const Table& table) {
        const QStringList rewritten = formatted(table);
        for (qsizetype k = 0; k < rewritten.size(); ++k) {
            // Each line keeps its own indentation (and the header its list
            // marker), so a table inside a list item stays inside it.
            const QString line = (k == 0 ? headerPrefix : leadingWhitespace(texts[start + k])) + rewritten[k];
            if (line != lines[start + k].text) {
                lines[start + k].text = line;
                changed = true;
            }
        }
        return true;
    });
    return changed ? MarkdownLines::reassemble(lines) : text;
}

bool containsTable(const QString& text)
{
    if (text.isEmpty())
        return false;
    bool found = false;
    forEachTable(text, MarkdownLines::split(text), [&](qsizetype, const QString&, const Table&) {
        found = true;
        return false;
    });
    return found;
}

} // namespace cindral::MarkdownTableNormalizer
