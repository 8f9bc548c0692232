#pragma once

#include "Models/ResearchLibraryConfiguration.h"
#include "Models/ResearchLibrarySyncState.h"
#include "Models/ResearchSource.h"

#include <QList>
#include <QStringList>
#include <QUrl>

// What one reload of the watched bibliography file produced, handed whole
// to the main thread.
struct ResearchWatchedSyncPayload {
    ResearchLibraryConfiguration configuration;
    // The library after the merge.
    QList<ResearchSource> sources;
    // Sources parsed from the watched file.
    int importedCount = 0;
    // Merged sources without a usable title, any author or a year.
    int missingMetadataCount = 0;
    QStringList duplicateCiteKeys;
    ResearchLibrarySyncState syncState;
    // Every file the merge wrote, for the vault index.
    QList<QUrl> changedPaths;
};
