#include "Markdown/MarkdownLiteralRanges.h"

namespace cindral::MarkdownWritingStatistics {

namespace {

// A link whose only child is a text equal to its destination: "<https://x>"
// or a bare address the autolink extension took as written.
bool isAutolink(const CMarkNode& link)
{
    const QString url = link.url();
    const CMarkNode child = link.firstChild();
    return !url.isEmpty() && child && !child.next() && child.kind() == CMarkNodeKind::Text && child.literal() == url;
}

} // namespace

void LiteralRanges::visit(const CMarkNode& root)
{
    CMarkDocument::walk(
        root,
        [&](const CMarkNode& node) {
            if (shouldCancel && shouldCancel()) {
                cancelled = true;
                return CMarkDocument::Visit::Stop;
            }
            switch (node.kind()) {
            case CMarkNodeKind::CodeBlock:
            case CMarkNodeKind::Code:
            case CMarkNodeKind::HtmlBlock:
            case CMarkNodeKind::HtmlInline:
            case CMarkNodeKind::Image:
                if (const CMarkSourceRange range = node.sourceRange(); range.isValid())
                    ranges.append(map.byteRange(range));
                return CMarkDocument::Visit::SkipChildren;
            case CMarkNodeKind::Link: {
                const CMarkSourceRange range = node.sourceRange();
                if (!range.isValid())
                    return CMarkDocument::Visit::Children;
                const TextRange whole = map.byteRange(range);
                if (isAutolink(node)) {
                    ranges.append(whole);
                    return CMarkDocument::Visit::SkipChildren;
                }
                const CMarkSourceRange last = node.lastChild().sourceRange();
                if (last.isValid()) {
                    const qsizetype textEnd = map.byteRange(last).end();
                    ranges.append(TextRange{textEnd, std::max<qsizetype>(whole.end() - textEnd, 0)});
                } else {
                    ranges.append(whole);
                }
                return CMarkDocument::Visit::Children;
            }
            default:
                return CMarkDocument::Visit::Children;
            }
        },
        [](const CMarkNode&) {});
}

} // namespace cindral::MarkdownWritingStatistics
