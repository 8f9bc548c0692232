#pragma once

#include "Markdown/TextRange.h"

#include <QList>
#include <QString>

namespace cindral::MarkdownInlineCode {

// Ranges (UTF-16, backticks included) of the code spans of one paragraph,
// in text order. Spans never nest; a backtick run without a later run of the
// same length is literal text.
QList<TextRange> ranges(const QString& paragraph);

// Code spans of a whole note, outside fenced and indented code blocks; a span
// never crosses a blank line.
QList<TextRange> paragraphRanges(const QString& text);

} // namespace cindral::MarkdownInlineCode
