#pragma once

#include "Models/ResearchSource.h"

#include "Research/ResearchLibraryConfiguration.h"
#include "Research/ResearchLibrarySyncState.h"

#include <QList>
#include <QStringList>
#include <QUrl>

// What one reload of the watched bibliography file produced, built off the
// main thread and published whole.
struct ResearchWatchedSyncPayload {
    // The watched-file configuration after the reload.
    cindral::ResearchLibraryConfiguration configuration;
    // The research library after the merge.
    QList<ResearchSource> sources;
    // Sources parsed from the watched file.
    int importedCount = 0;
    // Merged sources without a usable title, any author or a year.
    int missingMetadataCount = 0;
    // Cite keys found more than once among the merged sources.
    QStringList duplicateCiteKeys;
    cindral::ResearchLibrarySyncState syncState;
    // Every file the merge wrote, for the vault index.
    QList<QUrl> changedPaths;

    bool operator==(const ResearchWatchedSyncPayload&) const = default;
};
