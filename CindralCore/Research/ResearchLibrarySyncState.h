#pragma once

#include "Research/ResearchLibrarySyncKind.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

namespace cindral {

// The watched library's status as the user sees it. Compared field by field.
struct ResearchLibrarySyncState {
    ResearchLibrarySyncKind kind = ResearchLibrarySyncKind::idle;
    QString message;
    std::optional<QDateTime> lastSyncAt;
    std::int64_t addedCount = 0;
    std::int64_t removedCount = 0;
    std::int64_t changedCount = 0;

    bool operator==(const ResearchLibrarySyncState&) const = default;

    // The shared initial value: nothing is watched.
    static const ResearchLibrarySyncState& idle();
};

} // namespace cindral
