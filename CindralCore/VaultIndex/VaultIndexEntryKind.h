#pragma once

#include <QString>

#include <optional>

namespace cindral {

// The kind of an indexed file; stored as its raw text.
enum class VaultIndexEntryKind { note, canvas };

namespace VaultIndexEntryKinds {
QString toString(VaultIndexEntryKind kind);
// Accepts exactly "note" and "canvas".
std::optional<VaultIndexEntryKind> fromString(const QString& raw);
} // namespace VaultIndexEntryKinds

} // namespace cindral
