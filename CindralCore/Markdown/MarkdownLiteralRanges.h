#pragma once

#include "Markdown/CMarkDocument.h"
#include "Markdown/MarkdownUTF8SourceMap.h"
#include "Markdown/TextRange.h"

#include <QList>

#include <functional>

namespace cindral::MarkdownWritingStatistics {

// Collects the byte ranges of a parsed document that rewriters must leave
// alone: code, raw HTML, images, autolinks and link destinations (a link's
// own text stays rewritable). Pass `ranges` to map.utf16Ranges afterwards.
struct LiteralRanges {
    MarkdownUTF8SourceMap map;
    // Asked at every node; may be called from the parse thread.
    std::function<bool()> shouldCancel;
    QList<TextRange> ranges;
    // Set when the walk stopped because shouldCancel answered true.
    bool cancelled = false;

    void visit(const CMarkNode& root);
};

} // namespace cindral::MarkdownWritingStatistics
