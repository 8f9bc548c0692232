#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace cindral {

// Rewrites the wiki links of a previewed note so that they still resolve when
// the preview is rendered away from the note's own folder.
namespace MarkdownPreviewContext {

using NoteResolver = std::function<std::optional<QString>(const QString& noteName)>;

// Each link becomes "path#fragment|display"; a path in the vault root gets "./".
// The frontmatter stays as it is; a name that does not resolve leaves its link
// untouched; each distinct name is resolved once per call.
QString qualifyingNoteLinks(const QString& markdown, const QString& sourceRelativePath, const NoteResolver& resolve);

} // namespace MarkdownPreviewContext

} // namespace cindral
