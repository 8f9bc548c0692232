#pragma once

#include "Markdown/TextRange.h"

#include <QList>
#include <QString>

namespace cindral::MarkdownTableOfContents {

// The line that asks for a generated table of contents.
inline constexpr QLatin1StringView marker{"[[_TOC_]]"};

// UTF-16 ranges of the marker lines, in text order: each covers the whole
// line without its terminator, surrounding white space included. Markers in
// frontmatter, code, HTML comments and list-item continuations are not lines
// of their own and are left out.
QList<TextRange> ranges(const QString& text);

} // namespace cindral::MarkdownTableOfContents
