#pragma once

#include <QString>

namespace cindral {

// Tidies GitHub-style pipe tables: aligned columns, the same number of cells
// in every row and one canonical alignment row. Tables in code blocks, HTML
// blocks and frontmatter are left alone; every other character, line ends and
// the indentation of each table line included, comes back unchanged.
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
