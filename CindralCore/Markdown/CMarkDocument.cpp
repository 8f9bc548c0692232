#include "Markdown/CMarkDocument.h"

#include <cmark-gfm-core-extensions.h>
#include <cmark-gfm-extension_api.h>
#include <cmark-gfm.h>

#include <optional>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

namespace cindral {

// The parsed bytes and where their lines start (LF, CR or CR LF end a line).
struct CMarkSource {
    QByteArray bytes;
    std::vector<qsizetype> lineStarts{0};

    explicit CMarkSource(const QByteArray& utf8) : bytes(utf8)
    {
        const char* data = bytes.constData();
        const qsizetype size = bytes.size();
        for (qsizetype i = 0; i < size; ++i) {
            if (data[i] == '\r' && i + 1 < size && data[i + 1] == '\n')
                ++i;
            if (data[i] == '\n' || data[i] == '\r')
                lineStarts.push_back(i + 1);
        }
    }

    std::optional<qsizetype> offset(int line, int column) const
    {
        if (line < 1 || static_cast<std::size_t>(line) > lineStarts.size() || column < 1)
            return std::nullopt;
        const qsizetype at = lineStarts[static_cast<std::size_t>(line - 1)] + column - 1;
        return at < bytes.size() ? std::optional<qsizetype>(at) : std::nullopt;
    }

    // 1-based line and column of a byte offset.
    std::pair<int, int> position(qsizetype at) const
    {
        const auto after = std::upper_bound(lineStarts.begin(), lineStarts.end(), at);
        const auto line = static_cast<int>(after - lineStarts.begin());
        return {line, static_cast<int>(at - *(after - 1) + 1)};
    }

    // The parser places inline code at its content; widen it to the opening
    // run before that and the first later run of the same length.
    CMarkSourceRange codeSpan(const CMarkSourceRange& reported) const
    {
        const std::optional<qsizetype> content = offset(reported.startLine, reported.startColumn);
        if (!content)
            return reported;
        const char* data = bytes.constData();
        const qsizetype size = bytes.size();
        qsizetype open = *content;
        while (open > 0 && data[open - 1] == '`')
            --open;
        if (open > 0 && data[open - 1] == '\\' && open < *content)
            ++open; // an escaped backtick is not part of the run
        const qsizetype runLength = *content - open;
        if (runLength == 0)
            return reported;
        for (qsizetype i = *content; i < size;) {
            if (data[i] != '`') {
                ++i;
                continue;
            }
            qsizetype end = i;
            while (end < size && data[end] == '`')
                ++end;
            if (end - i == runLength) {
                const auto [startLine, startColumn] = position(open);
                const auto [endLine, endColumn] = position(end - 1);
                return {startLine, startColumn, endLine, endColumn};
            }
            i = end;
        }
        return reported;
    }
};

namespace {

struct ParserDeleter {
    void operator()(cmark_parser* parser) const { cmark_parser_free(parser); }
};

// The extension registry is process-wide; registering it once avoids racing
// two first parses on different threads.
void ensureExtensionsRegistered()
{
    static std::once_flag once;
    std::call_once(once, [] { cmark_gfm_core_extensions_ensure_registered(); });
}

QString fromUtf8(const char* text)
{
    return text ? QString::fromUtf8(text) : QString();
}

CMarkNodeKind extensionKind(cmark_node* node)
{
    const char* name = cmark_node_get_type_string(node);
    if (!name)
        return CMarkNodeKind::Other;
    if (std::strcmp(name, "table") == 0)
        return CMarkNodeKind::Table;
    if (std::strcmp(name, "table_row") == 0 || std::strcmp(name, "table_header") == 0)
        return CMarkNodeKind::TableRow;
    if (std::strcmp(name, "table_cell") == 0)
        return CMarkNodeKind::TableCell;
    if (std::strcmp(name, "strikethrough") == 0)
        return CMarkNodeKind::Strikethrough;
    return CMarkNodeKind::Other;
}

} // namespace

CMarkNodeKind CMarkNode::kind() const
{
    if (!m_node)
        return CMarkNodeKind::Other;
    switch (cmark_node_get_type(m_node)) {
    case CMARK_NODE_DOCUMENT: return CMarkNodeKind::Document;
    case CMARK_NODE_BLOCK_QUOTE: return CMarkNodeKind::BlockQuote;
    case CMARK_NODE_LIST: return CMarkNodeKind::List;
    case CMARK_NODE_ITEM: return CMarkNodeKind::Item;
    case CMARK_NODE_CODE_BLOCK: return CMarkNodeKind::CodeBlock;
    case CMARK_NODE_HTML_BLOCK: return CMarkNodeKind::HtmlBlock;
    case CMARK_NODE_CUSTOM_BLOCK: return CMarkNodeKind::CustomBlock;
    case CMARK_NODE_PARAGRAPH: return CMarkNodeKind::Paragraph;
    case CMARK_NODE_HEADING: return CMarkNodeKind::Heading;
    case CMARK_NODE_THEMATIC_BREAK: return CMarkNodeKind::ThematicBreak;
    case CMARK_NODE_FOOTNOTE_DEFINITION: return CMarkNodeKind::FootnoteDefinition;
    case CMARK_NODE_TEXT: return CMarkNodeKind::Text;
    case CMARK_NODE_SOFTBREAK: return CMarkNodeKind::SoftBreak;
    case CMARK_NODE_LINEBREAK: return CMarkNodeKind::LineBreak;
    case CMARK_NODE_CODE: return CMarkNodeKind::Code;
    case CMARK_NODE_HTML_INLINE: return CMarkNodeKind::HtmlInline;
    case CMARK_NODE_CUSTOM_INLINE: return CMarkNodeKind::CustomInline;
    case CMARK_NODE_EMPH: return CMarkNodeKind::Emphasis;
    case CMARK_NODE_STRONG: return CMarkNodeKind::Strong;
    case CMARK_NODE_LINK: return CMarkNodeKind::Link;
    case CMARK_NODE_IMAGE: return CMarkNodeKind::Image;
    case CMARK_NODE_FOOTNOTE_REFERENCE: return CMarkNodeKind::FootnoteReference;
    default: return extensionKind(m_node);
    }
}

bool CMarkNode::isBlock() const
{
    return m_node && (cmark_node_get_type(m_node) & CMARK_NODE_TYPE_MASK) == CMARK_NODE_TYPE_BLOCK;
}

CMarkNode CMarkNode::parent() const { return related(m_node ? cmark_node_parent(m_node) : nullptr); }
CMarkNode CMarkNode::firstChild() const { return related(m_node ? cmark_node_first_child(m_node) : nullptr); }
CMarkNode CMarkNode::lastChild() const { return related(m_node ? cmark_node_last_child(m_node) : nullptr); }
CMarkNode CMarkNode::next() const { return related(m_node ? cmark_node_next(m_node) : nullptr); }
CMarkNode CMarkNode::previous() const { return related(m_node ? cmark_node_previous(m_node) : nullptr); }

CMarkSourceRange CMarkNode::sourceRange() const
{
    if (!m_node)
        return {};
    const CMarkSourceRange reported{cmark_node_get_start_line(m_node), cmark_node_get_start_column(m_node),
                                    cmark_node_get_end_line(m_node), cmark_node_get_end_column(m_node)};
    if (m_source && reported.isValid() && cmark_node_get_type(m_node) == CMARK_NODE_CODE)
        return m_source->codeSpan(reported);
    return reported;
}

QString CMarkNode::literal() const { return m_node ? fromUtf8(cmark_node_get_literal(m_node)) : QString(); }
QString CMarkNode::url() const { return m_node ? fromUtf8(cmark_node_get_url(m_node)) : QString(); }
QString CMarkNode::title() const { return m_node ? fromUtf8(cmark_node_get_title(m_node)) : QString(); }
QString CMarkNode::fenceInfo() const { return m_node ? fromUtf8(cmark_node_get_fence_info(m_node)) : QString(); }

bool CMarkNode::isFenced() const
{
    if (!m_node || cmark_node_get_type(m_node) != CMARK_NODE_CODE_BLOCK)
        return false;
    int length = 0;
    int offset = 0;
    char character = 0;
    return cmark_node_get_fenced(m_node, &length, &offset, &character) != 0;
}

int CMarkNode::headingLevel() const { return m_node ? cmark_node_get_heading_level(m_node) : 0; }

bool CMarkNode::isOrderedList() const
{
    return m_node && cmark_node_get_list_type(m_node) == CMARK_ORDERED_LIST;
}

bool CMarkNode::isTableHeaderRow() const
{
    return kind() == CMarkNodeKind::TableRow && cmark_gfm_extensions_get_table_row_is_header(m_node) != 0;
}

bool CMarkNode::isTaskItem(bool* checked) const
{
    if (!m_node || cmark_node_get_type(m_node) != CMARK_NODE_ITEM)
        return false;
    const char* name = cmark_node_get_type_string(m_node);
    if (!name || std::strcmp(name, "tasklist") != 0)
        return false;
    if (checked)
        *checked = cmark_gfm_extensions_get_tasklist_item_checked(m_node);
    return true;
}

void CMarkDocument::NodeDeleter::operator()(cmark_node* node) const
{
    cmark_node_free(node);
}

CMarkDocument::CMarkDocument(cmark_node* root, std::unique_ptr<CMarkSource> source)
    : m_source(std::move(source)), m_root(root)
{
}

const QByteArray& CMarkDocument::utf8() const
{
    static const QByteArray empty;
    return m_source ? m_source->bytes : empty;
}
CMarkDocument::CMarkDocument(CMarkDocument&&) noexcept = default;
CMarkDocument& CMarkDocument::operator=(CMarkDocument&&) noexcept = default;
CMarkDocument::~CMarkDocument() = default;

CMarkDocument CMarkDocument::parse(const QByteArray& utf8)
{
    ensureExtensionsRegistered();
    std::unique_ptr<cmark_parser, ParserDeleter> parser(cmark_parser_new(CMARK_OPT_DEFAULT));
    if (!parser)
        return CMarkDocument(nullptr, nullptr);
    for (const char* name : {"table", "strikethrough", "autolink", "tasklist", "tagfilter"}) {
        if (cmark_syntax_extension* extension = cmark_find_syntax_extension(name))
            cmark_parser_attach_syntax_extension(parser.get(), extension);
    }
    auto source = std::make_unique<CMarkSource>(utf8);
    cmark_parser_feed(parser.get(), source->bytes.constData(), static_cast<size_t>(source->bytes.size()));
    return CMarkDocument(cmark_parser_finish(parser.get()), std::move(source));
}

} // namespace cindral
