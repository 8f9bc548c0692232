#pragma once

#include <QList>
#include <QString>

namespace cindral {

// Follows the block structure of Markdown line by line, just far enough to
// tell which lines are literal: frontmatter, fenced and indented code, and
// raw HTML blocks. It keeps the content columns of open list items, so that
// text indented under a list item is not mistaken for indented code, and
// notices lazy continuation lines of quoted and listed paragraphs.
class MarkdownBlockContext {
public:
    // `frontmatterLineCount` lines at the start are frontmatter.
    explicit MarkdownBlockContext(qsizetype frontmatterLineCount);

    // Feeds the next line; true when it lies in a literal block.
    bool isLiteral(const QString& line);
    // Feeds the next line, known to be a delimiter or body row of a table,
    // without looking for block starts in it.
    void takeTextLine(const QString& line);

    // Where the last line fed through isLiteral sits: the index at which its
    // content starts (after its list marker when it opened a list item, else
    // after its indentation) and the content column of the list item holding
    // it (0 outside lists).
    struct Placement {
        qsizetype contentStart = 0;
        qsizetype containerColumn = 0;
        // A lazy continuation of a paragraph in a block quote or list item:
        // paragraph text that belongs to a container it is not indented into.
        bool lazy = false;
    };
    Placement lastPlacement() const { return m_lastPlacement; }

    // True when the line does not continue a paragraph of the container at
    // `containerColumn`: it leaves the container or begins indented code, a
    // fence, or a block that may interrupt a paragraph. Feeds nothing.
    static bool interruptsParagraph(const QString& line, qsizetype containerColumn);
    // True when content (indentation removed) begins an ATX heading, a list
    // item or an HTML block that may interrupt a paragraph.
    static bool startsOtherBlock(const QString& content);

    // Fence opening as the table scan sees it: after leading spaces, "```"
    // (gives '`') or otherwise "~~~" (gives '~'); a null char when neither.
    static QChar fenceOpening(const QString& line);
    static bool closesFence(const QString& line, QChar fenceChar);

private:
    enum class Html { none, script, comment, instruction, declaration, cdata, untilBlankLine };

    qsizetype currentContainer() const;
    void popListItems(qsizetype indent);
    static Html htmlBlockStart(const QString& rest, bool outsideParagraph);
    static bool endsHtmlBlock(Html kind, const QString& line);

    qsizetype m_index = 0;
    qsizetype m_frontmatterLines = 0;
    QChar m_fenceChar;
    Html m_html = Html::none;
    bool m_inIndentedCode = false;
    bool m_outsideParagraph = true;
    bool m_quoteParagraph = false; // the open paragraph is in a block quote
    QList<qsizetype> m_listContentColumns;
    Placement m_lastPlacement;
};

} // namespace cindral
