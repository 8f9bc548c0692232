#pragma once

#include <cstdint>
#include <optional>

namespace cindral {

// How far one build has come.
struct IndexBuildProgress {
    std::int64_t done = 0;
    std::int64_t total = 0; // 0 while not yet known
    bool isFinished = false;

    IndexBuildProgress() = default;
    // Normalises: total at least 0, done within 0...total.
    IndexBuildProgress(std::int64_t done, std::int64_t total, bool isFinished);

    bool isTotalKnown() const { return total > 0 || isFinished; }
    // 100 when finished; none without a total; otherwise done / total, at most 99.
    std::optional<int> percent() const;

    bool operator==(const IndexBuildProgress&) const = default;
};

} // namespace cindral
