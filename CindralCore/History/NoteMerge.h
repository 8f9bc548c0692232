#pragma once

#include "Ask/EditHunk.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace cindral::NoteMerge {

// The three-way merge of two versions of a note, line by line. Hunks replace
// lines of ours by lines of theirs; a hunk is safe when only theirs changed
// its region and a conflict when both did.
struct Classification {
    QList<EditHunk> hunks;
    QSet<QString> safeHunkIDs;
    QSet<QString> conflictHunkIDs;
    QString autoMergedText;

    bool isTrivial() const { return hunks.isEmpty(); }
    bool mergesCleanly() const { return conflictHunkIDs.isEmpty(); }
    bool operator==(const Classification&) const = default;
};

// Without a base every difference is a conflict and ours stays as it is.
Classification classify(const std::optional<QString>& base, const QString& ours, const QString& theirs);

// Ours with the approved hunks applied.
QString apply(const QString& ours, const QString& theirs, const QList<EditHunk>& hunks, const QSet<QString>& approved);

} // namespace cindral::NoteMerge
