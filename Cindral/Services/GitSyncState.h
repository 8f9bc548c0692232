#pragma once

#include "Git/GitSyncCause.h"

#include <QDateTime>

#include <optional>

// Where the Git backup of the active vault stands.
struct GitSyncState {
    enum class Kind { idle, attention, unavailable, disabled, notARepo, syncing };
    Kind kind = Kind::unavailable;
    std::optional<QDateTime> lastSync;    // idle
    bool pushPending = false;             // idle
    cindral::GitSyncCause cause = cindral::GitSyncCause::other; // attention

    // Payloads count only for the case that carries them.
    bool operator==(const GitSyncState& other) const
    {
        if (kind != other.kind)
            return false;
        if (kind == Kind::idle)
            return lastSync == other.lastSync && pushPending == other.pushPending;
        if (kind == Kind::attention)
            return cause == other.cause;
        return true;
    }
};
