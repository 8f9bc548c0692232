#pragma once

#include <QString>

#include <optional>

namespace cindral {

// The Markdown inserted into a note for a vault file, percent-encoded link
// paths, and the file behind an attachment reference the editor opens.
namespace AttachmentInsertion {

enum class Kind { image, attachment, audio, video };
QString toString(Kind kind);
std::optional<Kind> kindFromString(const QString& raw);

// An embed for images, video, audio and PDFs (first page), else a link.
QString markdown(const QString& relativePath);
QString imageMarkdown(const QString& relativePath, const QString& alt);
// Percent-encodes everything but ASCII letters, digits and !$&'*+,-./:=@_~.
QString encodedPath(const QString& path);
// The regular file a (percent-encoded) reference names: from the vault
// folder, by name in the vault, then beside the note. Never an absolute path,
// a URL, a folder, or anything outside the vault.
std::optional<QString> resolve(const QString& reference, const std::optional<QString>& noteDirectory,
                               const std::optional<QString>& vaultDirectory);

} // namespace AttachmentInsertion

} // namespace cindral
