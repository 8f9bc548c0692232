#pragma once

#include <cstdint>

namespace cindral {

// What checking an older library found: whether the library index and the
// vault's source notes agree.
struct ResearchLibraryMigrationAssessment {
    std::int64_t indexedSourcesWithoutNotes = 0;
    std::int64_t indexedSourcesWithoutIDs = 0;
    std::int64_t notesWithoutIDs = 0;
    std::int64_t orphanNotes = 0;
    // The index file exists in an earlier shape.
    bool legacyIndex = false;

    bool operator==(const ResearchLibraryMigrationAssessment&) const = default;
};

} // namespace cindral
