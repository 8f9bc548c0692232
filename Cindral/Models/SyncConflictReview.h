#pragma once

#include "Models/SyncConflict.h"
#include "Services/SystemCoordinatedVaultFileOperator.h"

#include "History/NoteMerge.h"

#include <QString>

// One conflict prepared for the review sheet: both texts as read, their
// three-way classification, and the fingerprints the resolution checks
// again before it writes.
struct SyncConflictReview {
    SyncConflict conflict;
    cindral::NoteMerge::Classification classification;
    QString oursText;
    QString theirsText;
    SyncArtifactFingerprint oursFingerprint;
    SyncArtifactFingerprint theirsFingerprint;
    // The conflict refresh generation its preparation began under.
    quint64 reviewGeneration = 0;

    const QString& id() const { return conflict.artifactRelativePath; }
    bool operator==(const SyncConflictReview&) const = default;
};
