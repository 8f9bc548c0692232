#pragma once

#include <QString>

namespace cindral {

// Tidies GitHub-style pipe tables: aligned columns, the same number of cells
// in every row and one canonical alignment row. Tables in code blocks, HTML
// blocks, block quotes and frontmatter are left alone, and a table ends where
// another block (a list item, heading, code or HTML) begins. Every other
// character, line ends, indentation and a header's list marker included,
// comes back unchanged.
namespace MarkdownTableNormalizer {

enum class Alignment {
    none,
    left,
    center,
    right,
};

QString normalize(const QString& text);
// True when the text has a table that normalize would tidy.
bool containsTable(const QString& text);

} // namespace MarkdownTableNormalizer

} // namespace cindral
