#pragma once

#include <QString>

namespace cindral {

// Repairs two faults common in generated Mermaid diagrams: quotes escaped
// with a backslash inside labels, and edge labels followed by a stray ">" or
// glued to the target node. Line ends come back as they were.
namespace MermaidMarkdownNormalizer {

// The source of one diagram.
QString normalizeSource(const QString& source);
// Markdown: repairs the lines of "mermaid" fences, or the whole text when it
// is itself a bare diagram.
QString normalizeGeneratedMarkdown(const QString& markdown);

} // namespace MermaidMarkdownNormalizer

} // namespace cindral
