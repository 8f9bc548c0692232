#pragma once

#include "Notes/FrontmatterParser.h"

#include <QList>
#include <QString>

#include <optional>

namespace cindral {

// The title a user sees for a note: a declared frontmatter title first, then
// (for untitled drafts) a name from the first meaningful line, then a readable
// form of the file name. File names are passed without their extension.
namespace NoteDisplayTitle {

// Frontmatter title, else the readable file name.
QString resolvedDisplayTitle(const std::optional<QString>& markdown, const QString& filename);
// Frontmatter title, else a draft name for "Untitled" files, else the readable file name.
QString resolvedNoteTitle(const std::optional<QString>& markdown, const QString& filename);
// The first non-empty "title" property (any letter case), trimmed.
std::optional<QString> frontmatterTitle(const QString& markdown);
std::optional<QString> frontmatterTitle(const QList<FrontmatterProperty>& properties);
// Removes a trailing space plus 32 hexadecimal digits left by page exports.
QString stripNotionExportSuffix(const QString& name);
// "meeting-notes" -> "Meeting Notes"; spaced names are mostly left alone.
QString humanizedFilename(const QString& name);
// A folder name without its ordering prefix, made readable.
QString humanizedFolderSegment(const QString& segment);
// "Untitled" or "Untitled 12".
bool isUntitledPlaceholderName(const QString& name);
// A name from the first meaningful body line, at most 60 characters.
std::optional<QString> suggestedDraftName(const QString& markdown);
// True when the declared title follows the file name (as a file-safe form of it).
bool declaredTitle(const QString& title, const QString& tracksFilename);

} // namespace NoteDisplayTitle

} // namespace cindral
