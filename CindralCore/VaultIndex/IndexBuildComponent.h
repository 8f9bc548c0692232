#pragma once

#include <QString>

#include <optional>

namespace cindral {

// The background builds whose progress is shown.
enum class IndexBuildComponent { vaultIndex, evidence };

namespace IndexBuildComponents {
QString toString(IndexBuildComponent component); // "vaultIndex", "evidence"
std::optional<IndexBuildComponent> fromString(const QString& raw);
} // namespace IndexBuildComponents

} // namespace cindral
