#pragma once

#include <QString>

#include <optional>

namespace cindral {

// Finds the file an attachment reference in a note points to: beside the
// note, from the vault root, then by name anywhere in the vault within a
// bound on the entries examined.
namespace VaultAttachmentResolver {

inline constexpr int defaultFileEnumerationCap = 8000;

// The target is used as written (no percent-decoding). A folder counts as found.
std::optional<QString> resolve(const QString& target, const std::optional<QString>& noteDirectory,
                               const std::optional<QString>& vaultDirectory,
                               int fileEnumerationCap = defaultFileEnumerationCap);
// The first entry named `name` (ignoring case) under `root`, passing over what
// background scans skip; nothing once `cap` entries have been examined.
std::optional<QString> findFileByName(const QString& name, const QString& root,
                                      int cap = defaultFileEnumerationCap);

} // namespace VaultAttachmentResolver

} // namespace cindral
