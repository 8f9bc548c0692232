#pragma once

#include "VaultIndex/IndexingProgressSnapshot.h"
#include "VaultIndex/IndexingSurface.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace cindral::IndexingProgressPresentation {

IndexingSurfaceState state(IndexingSurface surface, const std::optional<IndexingProgressSnapshot>& snapshot);
// "Building your index…" with " p%" when a percent is known.
QString buildingLine(std::optional<int> percent);
// "p percent", or "In progress".
QString accessibilityValue(std::optional<int> percent);
// "Indexing 1,204 of 5,310", a building line, or no line when nothing builds.
std::optional<QString> sidebarLine(const std::optional<IndexingProgressSnapshot>& snapshot);
// Digits grouped by "," in threes whatever the locale.
QString groupedCount(std::int64_t n);

} // namespace cindral::IndexingProgressPresentation
