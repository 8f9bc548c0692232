#pragma once

#include <QString>

#include <optional>

namespace cindral::MarkdownHeadingAnchor {

// UTF-16 offset of the start of the first heading line whose normalised text
// (trimmed, lower-cased, white space collapsed) equals the fragment's last
// "#"-separated piece. Absent for an empty fragment, a block reference ("^id")
// or when no heading matches.
std::optional<qsizetype> offset(const QString& headingFragment, const QString& text);

// The text of an ATX heading line (closing hashes stripped, trimmed); the
// empty string for a heading without text; absent when the line is no heading.
std::optional<QString> headingText(const QString& line);

} // namespace cindral::MarkdownHeadingAnchor
