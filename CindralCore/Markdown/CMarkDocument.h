#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

// The only wrapper around cmark-gfm: no other file includes its headers.
struct cmark_node;

namespace cindral {

struct CMarkSource;

// Node kinds of a GitHub-flavoured Markdown tree.
enum class CMarkNodeKind {
    Document,
    BlockQuote,
    List,
    Item,
    CodeBlock,
    HtmlBlock,
    CustomBlock,
    Paragraph,
    Heading,
    ThematicBreak,
    FootnoteDefinition,
    Table,
    TableRow,
    TableCell,
    Text,
    SoftBreak,
    LineBreak,
    Code,
    HtmlInline,
    CustomInline,
    Emphasis,
    Strong,
    Link,
    Image,
    FootnoteReference,
    Strikethrough,
    Other,
};

// A source range: 1-based lines and 1-based UTF-8 byte columns, the end
// column being that of the node's last byte (0 when the node ends with the
// line before). A node without a position has line 0.
struct CMarkSourceRange {
    int startLine = 0;
    int startColumn = 0;
    int endLine = 0;
    int endColumn = 0;

    bool isValid() const { return startLine > 0; }
    bool operator==(const CMarkSourceRange&) const = default;
};

// A non-owning handle to a node; valid while its document lives. A null
// handle answers every question with an empty value.
class CMarkNode {
public:
    CMarkNode() = default;

    bool isNull() const { return m_node == nullptr; }
    explicit operator bool() const { return m_node != nullptr; }
    bool operator==(const CMarkNode&) const = default;

    CMarkNodeKind kind() const;
    bool isBlock() const;

    CMarkNode parent() const;
    CMarkNode firstChild() const;
    CMarkNode lastChild() const;
    CMarkNode next() const;
    CMarkNode previous() const;

    // The node's range in the parsed bytes. For inline code it spans the
    // backtick runs too (the parser reports the content alone).
    CMarkSourceRange sourceRange() const;

    // Text of text, code, inline code and HTML nodes.
    QString literal() const;
    // Destination and title of links and images.
    QString url() const;
    QString title() const;
    // Info string of a fenced code block (empty when there is none).
    QString fenceInfo() const;
    bool isFenced() const;
    int headingLevel() const;
    bool isOrderedList() const;
    bool isTableHeaderRow() const;
    // True for a task-list item, with its check state in `checked`.
    bool isTaskItem(bool* checked = nullptr) const;

private:
    friend class CMarkDocument;
    CMarkNode(cmark_node* node, const CMarkSource* source) : m_node(node), m_source(source) {}
    CMarkNode related(cmark_node* node) const { return CMarkNode(node, node ? m_source : nullptr); }
    cmark_node* m_node = nullptr;
    const CMarkSource* m_source = nullptr;
};

// A parsed GitHub-flavoured Markdown document (tables, strikethrough,
// autolinks, task lists, tag filter; smart punctuation off). Owns the tree.
// Parse deep or hostile text inside MarkdownNesting::withParseStack.
class CMarkDocument {
public:
    // Parses UTF-8 text; positions are byte columns of exactly these bytes.
    static CMarkDocument parse(const QByteArray& utf8);
    static CMarkDocument parse(const QString& text) { return parse(text.toUtf8()); }

    CMarkDocument(CMarkDocument&&) noexcept;
    CMarkDocument& operator=(CMarkDocument&&) noexcept;
    ~CMarkDocument();

    bool isValid() const { return static_cast<bool>(m_root); }
    CMarkNode root() const { return CMarkNode(m_root.get(), m_source.get()); }
    const QByteArray& utf8() const;

    enum class Visit { Children, SkipChildren, Stop };

    // Walks the tree without recursion, so deep trees cost no call stack.
    // `enter` decides whether a node's children are visited or the whole walk
    // stops; `exit` follows the children of every node entered (not after Stop).
    template <typename Enter, typename Exit>
    static void walk(CMarkNode from, Enter&& enter, Exit&& exit);

private:
    struct NodeDeleter {
        void operator()(cmark_node* node) const;
    };
    CMarkDocument(cmark_node* root, std::unique_ptr<CMarkSource> source);
    std::unique_ptr<CMarkSource> m_source;
    std::unique_ptr<cmark_node, NodeDeleter> m_root;
};

template <typename Enter, typename Exit>
void CMarkDocument::walk(CMarkNode from, Enter&& enter, Exit&& exit)
{
    if (!from)
        return;
    CMarkNode node = from;
    while (true) {
        const Visit visit = enter(node);
        if (visit == Visit::Stop)
            return;
        const CMarkNode child = visit == Visit::Children ? node.firstChild() : CMarkNode();
        if (child) {
            node = child;
            continue;
        }
        // Leave finished nodes until one has a next sibling.
        while (true) {
            exit(node);
            if (node == from)
                return;
            if (CMarkNode sibling = node.next()) {
                node = sibling;
                break;
            }
            node = node.parent();
        }
    }
}

} // namespace cindral
