#pragma once

#include <QString>

namespace cindral::TaggedBlockScanner {

// Reduces inline Markdown (wiki links, links, code, strong, emphasis,
// strikethrough, highlight, HTML tags, backslash escapes) to plain text.
QString plainText(const QString& text);

} // namespace cindral::TaggedBlockScanner
