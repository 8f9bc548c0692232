#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace cindral {

// How the file of a new note is named.
namespace MarkdownFilenamePolicy {

// Most candidates tried: the name itself, then " 2" up to " 10000".
inline constexpr int maxCandidates = 10000;
// File names are limited to 255 bytes of UTF-8 on common file systems.
inline constexpr qsizetype maxFileNameBytes = 255;

// The name made safe for one file name: "/", ":" and "\" become "-", white
// space and newlines are trimmed, control characters become "-", leading dots
// are dropped (no hidden files), and "Untitled" stands in for nothing.
QString sanitizedName(const QString& name);

// The first of "<name>.md", "<name> 2.md", "<name> 3.md", ... in `folder` that
// `exists` reports free, each kept within 255 bytes by shortening the name at a
// character boundary. Absent when every candidate up to the bound is taken.
std::optional<QString> uniqueURL(const QString& name, const QString& folder,
                                 const std::function<bool(const QString& path)>& exists);

} // namespace MarkdownFilenamePolicy

} // namespace cindral
