#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// Where the watched bibliography file stands since its last reload.
enum class ResearchLibrarySyncKind {
    idle,
    watching,
    reloading,
    synced,
    fileMissing,
    parseFailed,
    staleFile,
    newReferences,
    removedReferences,
    citeKeysChanged,
};

struct ResearchLibrarySyncState {
    ResearchLibrarySyncKind kind = ResearchLibrarySyncKind::idle;
    QString message;
    std::optional<QDateTime> lastSyncAt;
    int addedCount = 0;
    int removedCount = 0;
    int changedCount = 0;

    bool operator==(const ResearchLibrarySyncState&) const = default;
};
