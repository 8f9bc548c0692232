#include "MarkdownTools/MarkdownBlockContext.h"

#include "Platform/IcuRegex.h"

#include <memory>

namespace cindral {

namespace {

using RegexPtr = std::shared_ptr<const IcuRegex>;

bool isBlank(const QString& line)
{
    for (QChar c : line) {
        if (c != QLatin1Char(' ') && c != QLatin1Char('\t'))
            return false;
    }
    return true;
}

// Column of the first character that is not a space or tab (tabs stop every
// four columns) and its index in the line.
qsizetype indentation(const QString& line, qsizetype* firstIndex)
{
    qsizetype column = 0;
    qsizetype i = 0;
    for (; i < line.size(); ++i) {
        if (line.at(i) == QLatin1Char(' '))
            ++column;
        else if (line.at(i) == QLatin1Char('\t'))
            column += 4 - column % 4;
        else
            break;
    }
    *firstIndex = i;
    return column;
}

bool isAtxHeading(const QString& content)
{
    qsizetype hashes = 0;
    while (hashes < content.size() && content.at(hashes) == QLatin1Char('#'))
        ++hashes;
    return hashes >= 1 && hashes <= 6
        && (hashes == content.size() || content.at(hashes) == QLatin1Char(' ') || content.at(hashes) == QLatin1Char('\t'));
}

// Three or more of "-", "*" or "_", nothing else but spaces and tabs.
bool isThematicBreak(const QString& content)
{
    if (content.isEmpty())
        return false;
    const QChar mark = content.at(0);
    if (mark != QLatin1Char('-') && mark != QLatin1Char('*') && mark != QLatin1Char('_'))
        return false;
    int marks = 0;
    for (QChar c : content) {
        if (c == mark)
            ++marks;
        else if (c != QLatin1Char(' ') && c != QLatin1Char('\t'))
            return false;
    }
    return marks >= 3;
}

// Length of the bullet ("-", "+", "*") or ordered marker (one to nine digits
// and "." or ")") that opens a list item, or 0. The marker must be followed by
// a space, a tab or the end of the line.
qsizetype listMarkerLength(const QString& content)
{
    qsizetype length = 0;
    if (content.isEmpty())
        return 0;
    const QChar first = content.at(0);
    if (first == QLatin1Char('-') || first == QLatin1Char('+') || first == QLatin1Char('*')) {
        length = 1;
    } else {
        while (length < content.size() && length < 10 && content.at(length) >= QLatin1Char('0')
               && content.at(length) <= QLatin1Char('9'))
            ++length;
        if (length < 1 || length > 9 || length >= content.size()
            || (content.at(length) != QLatin1Char('.') && content.at(length) != QLatin1Char(')')))
            return 0;
        ++length;
    }
    if (length < content.size() && content.at(length) != QLatin1Char(' ') && content.at(length) != QLatin1Char('\t'))
        return 0;
    return length;
}

} // namespace

MarkdownBlockContext::MarkdownBlockContext(qsizetype frontmatterLineCount)
    : m_frontmatterLines(frontmatterLineCount)
{
}

QChar MarkdownBlockContext::fenceOpening(const QString& line)
{
    qsizetype i = 0;
    while (i < line.size() && line.at(i) == QLatin1Char(' '))
        ++i;
    const QStringView rest = QStringView(line).mid(i);
    if (rest.startsWith(QLatin1String("```")))
        return QLatin1Char('`');
    if (rest.startsWith(QLatin1String("~~~")))
        return QLatin1Char('~');
    return QChar();
}

bool MarkdownBlockContext::closesFence(const QString& line, QChar fenceChar)
{
    qsizetype i = 0;
    while (i < line.size() && line.at(i) == QLatin1Char(' '))
        ++i;
    return line.size() - i >= 3 && line.at(i) == fenceChar && line.at(i + 1) == fenceChar && line.at(i + 2) == fenceChar;
}

MarkdownBlockContext::Html MarkdownBlockContext::htmlBlockStart(const QString& rest, bool outsideParagraph)
{
    if (!rest.startsWith(QLatin1Char('<')))
        return Html::none;
    static const RegexPtr script = IcuRegex::compile(QStringLiteral("^<(?:script|pre|style|textarea)(?:[ \\t>]|$)"),
                                                     IcuRegex::CaseInsensitive);
    static const RegexPtr blockTag = IcuRegex::compile(
        QStringLiteral("^</?(?:address|article|aside|base|basefont|blockquote|body|caption|center|col|colgroup|dd|"
                       "details|dialog|dir|div|dl|dt|fieldset|figcaption|figure|footer|form|frame|frameset|"
                       "h1|h2|h3|h4|h5|h6|head|header|hr|html|iframe|legend|li|link|main|menu|menuitem|nav|"
                       "noframes|ol|optgroup|option|p|param|search|section|summary|table|tbody|td|tfoot|th|"
                       "thead|title|tr|track|ul)(?:[ \\t>]|/>|$)"),
        IcuRegex::CaseInsensitive);
    static const RegexPtr loneTag = IcuRegex::compile(QStringLiteral(
        "^(?:<[A-Za-z][A-Za-z0-9-]*(?:[ \\t]+[A-Za-z_:][A-Za-z0-9_.:-]*(?:[ \\t]*=[ \\t]*(?:[^ \\t\"'=<>`]+|'[^']*'|\"[^\"]*\"))?)*[ \\t]*/?>"
        "|</[A-Za-z][A-Za-z0-9-]*[ \\t]*>)[ \\t]*$"));

    if (script && script->contains(rest))
        return Html::script;
    if (rest.startsWith(QLatin1String("<!--")))
        return Html::comment;
    if (rest.startsWith(QLatin1String("<?")))
        return Html::instruction;
    if (rest.startsWith(QLatin1String("<![CDATA[")))
        return Html::cdata;
    if (rest.size() > 2 && rest.at(1) == QLatin1Char('!') && rest.at(2).unicode() < 128 && rest.at(2).isLetter())
        return Html::declaration;
    if (blockTag && blockTag->contains(rest))
        return Html::untilBlankLine;
    // A lone tag cannot interrupt a paragraph.
    if (outsideParagraph && loneTag && loneTag->contains(rest))
        return Html::untilBlankLine;
    return Html::none;
}

bool MarkdownBlockContext::endsHtmlBlock(Html kind, const QString& line)
{
    switch (kind) {
    case Html::script:
        return line.contains(QLatin1String("</script>"), Qt::CaseInsensitive)
            || line.contains(QLatin1String("</pre>"), Qt::CaseInsensitive)
            || line.contains(QLatin1String("</style>"), Qt::CaseInsensitive)
            || line.contains(QLatin1String("</textarea>"), Qt::CaseInsensitive);
    case Html::comment:
        return line.contains(QLatin1String("-->"));
    case Html::instruction:
        return line.contains(QLatin1String("?>"));
    case Html::declaration:
        return line.contains(QLatin1Char('>'));
    case Html::cdata:
        return line.contains(QLatin1String("]]>"));
    case Html::untilBlankLine:
    case Html::none:
        break;
    }
    return false;
}

bool MarkdownBlockContext::startsOtherBlock(const QString& content)
{
    if (isAtxHeading(content))
        return true;
    if (listMarkerLength(content) > 0)
        return true;
    return htmlBlockStart(content, false) != Html::none;
}

bool MarkdownBlockContext::interruptsParagraph(const QString& line, qsizetype containerColumn)
{
    if (!fenceOpening(line).isNull())
        return true;
    qsizetype first = 0;
    const qsizetype indent = indentation(line, &first);
    if (first == line.size())
        return true;
    if (indent < containerColumn || indent - containerColumn >= 4)
        return true;
    return startsOtherBlock(line.mid(first));
}

qsizetype MarkdownBlockContext::currentContainer() const
{
    return m_listContentColumns.isEmpty() ? 0 : m_listContentColumns.last();
}

void MarkdownBlockContext::popListItems(qsizetype indent)
{
    while (!m_listContentColumns.isEmpty() && indent < m_listContentColumns.last())
        m_listContentColumns.removeLast();
}

void MarkdownBlockContext::takeTextLine(const QString& line)
{
    ++m_index;
    qsizetype first = 0;
    popListItems(indentation(line, &first));
    m_inIndentedCode = false;
    // A table is no paragraph: indented code may follow it.
    m_outsideParagraph = true;
    m_quoteParagraph = false;
}

bool MarkdownBlockContext::isLiteral(const QString& line)
{
    const qsizetype index = m_index++;
    if (index < m_frontmatterLines) {
        m_outsideParagraph = true;
        return true;
    }
    if (!m_fenceChar.isNull()) {
        if (closesFence(line, m_fenceChar)) {
            m_fenceChar = QChar();
            m_outsideParagraph = true;
        }
        return true;
    }
    const bool blank = isBlank(line);
    if (m_html != Html::none) {
        if (m_html == Html::untilBlankLine) {
            if (!blank)
                return true;
            m_html = Html::none;
        } else {
            if (endsHtmlBlock(m_html, line)) {
                m_html = Html::none;
                m_outsideParagraph = true;
            }
            return true;
        }
    }
    if (blank) {
        m_outsideParagraph = true;
        m_quoteParagraph = false;
        return false;
    }

    qsizetype first = 0;
    const qsizetype indent = indentation(line, &first);
    const QString rest = line.mid(first);
    const bool outsideParagraph = m_outsideParagraph;
    const bool quoteLine = indent < 4 + currentContainer() && rest.startsWith(QLatin1Char('>'));

    // A line that would leave its container but starts no block of its own
    // continues the open paragraph there.
    if (!outsideParagraph && !quoteLine && (indent < currentContainer() || m_quoteParagraph)
        && !m_inIndentedCode && fenceOpening(line).isNull() && !startsOtherBlock(rest)
        && !isThematicBreak(rest)) {
        m_lastPlacement = {first, currentContainer(), true};
        return false;
    }

    popListItems(indent);
    const qsizetype container = currentContainer();
    const qsizetype relative = indent - container;
    m_lastPlacement = {first, container, false};
    m_outsideParagraph = false;
    m_quoteParagraph = false;

    // Indented code cannot interrupt a paragraph, but runs on across lines.
    if (relative >= 4 && (outsideParagraph || m_inIndentedCode)) {
        m_inIndentedCode = true;
        return true;
    }
    m_inIndentedCode = false;

    if (const QChar fence = fenceOpening(line); !fence.isNull()) {
        m_fenceChar = fence;
        return true;
    }
    if (relative >= 4)
        return false;
    if (quoteLine) {
        // Quoted lines are left to the table scan, which never reads them as
        // tables; only their paragraph matters here.
        m_quoteParagraph = !isBlank(rest.mid(1));
        m_outsideParagraph = !m_quoteParagraph;
        return false;
    }
    if (const Html kind = htmlBlockStart(rest, outsideParagraph); kind != Html::none) {
        m_html = endsHtmlBlock(kind, rest) ? Html::none : kind;
        m_outsideParagraph = m_html == Html::none;
        return true;
    }

    // Thematic breaks and headings are single lines: indented code may follow.
    if (isThematicBreak(rest)) {
        m_outsideParagraph = true;
        return false;
    }
    if (isAtxHeading(rest)) {
        m_outsideParagraph = true;
        return false;
    }
    if (const qsizetype markerLength = listMarkerLength(rest); markerLength > 0) {
        const qsizetype markerEnd = first + markerLength;
        qsizetype contentFirst = 0;
        const QString afterMarker = line.mid(markerEnd);
        const qsizetype gap = indentation(afterMarker, &contentFirst);
        const qsizetype markerColumn = indent + markerLength;
        // A blank item or one followed by a code-sized gap has its content
        // one column after the marker.
        const bool spaced = contentFirst < afterMarker.size() && gap >= 1 && gap <= 4;
        m_listContentColumns.append(markerColumn + (spaced ? gap : 1));
        // Without ordinary content after the marker the item holds no table.
        m_lastPlacement = {spaced ? markerEnd + contentFirst : line.size(), m_listContentColumns.last()};
    }
    return false;
}

} // namespace cindral
