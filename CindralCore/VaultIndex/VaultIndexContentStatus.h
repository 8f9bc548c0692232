#pragma once

#include <QString>

#include <optional>

namespace cindral {

// Whether a file's text went into the index; stored as its raw text.
enum class VaultIndexContentStatus { indexed, tooLarge };

namespace VaultIndexContentStatuses {
// "indexed" or "too large to index".
QString toString(VaultIndexContentStatus status);
// Accepts exactly the two raw texts (case-sensitive).
std::optional<VaultIndexContentStatus> fromString(const QString& raw);
} // namespace VaultIndexContentStatuses

} // namespace cindral
