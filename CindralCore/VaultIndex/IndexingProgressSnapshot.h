#pragma once

#include "VaultIndex/IndexBuildComponent.h"
#include "VaultIndex/IndexBuildProgress.h"

#include <optional>

namespace cindral {

// The latest progress of both builds and the floor the shown percent keeps.
struct IndexingProgressSnapshot {
    std::optional<IndexBuildProgress> vaultIndex;
    std::optional<IndexBuildProgress> evidence;
    int displayedPercentFloor = 0;

    std::optional<IndexBuildProgress> progress(IndexBuildComponent component) const;
    // Present and not finished.
    bool isBuilding(IndexBuildComponent component) const;
    bool isBuilding() const;
    // Both builds together, weighted by their item counts; at most 99 until all finish.
    std::optional<int> computedPercent() const;
    // The computed percent, never below the floor.
    std::optional<int> percent() const;

    bool operator==(const IndexingProgressSnapshot&) const = default;
};

} // namespace cindral
