#pragma once

#include <QString>

#include <optional>

namespace cindral {

// A short single-line plain-text excerpt of a note for rows and cards: its
// words without frontmatter, headings or markup, white space collapsed. Only
// the beginning of a long note is read, so the cost does not grow with size.
namespace MarkdownNotePreview {

// Characters (grapheme clusters) of the note the excerpt is built from.
inline constexpr qsizetype sourceCharacterLimit = 16384;

// At most `maxCharacters` characters, no ellipsis; absent when there is
// nothing to show.
std::optional<QString> text(const QString& markdown, qsizetype maxCharacters);

} // namespace MarkdownNotePreview

} // namespace cindral
