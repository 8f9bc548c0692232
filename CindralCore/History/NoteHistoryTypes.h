#pragma once

#include "History/NoteHistorySnapshot.h"

#include <QList>
#include <QString>

#include <variant>

namespace cindral {

// Why a note's history may not be read or written now.
struct NoteHistoryUnavailableReason {
    enum class Kind { unreadable, newerSchema, notDownloaded, locked };
    Kind kind = Kind::unreadable;
    QString description; // unreadable: why
    int version = 0;     // newerSchema: the version found

    static NoteHistoryUnavailableReason unreadable(const QString& why) { return {Kind::unreadable, why, 0}; }
    static NoteHistoryUnavailableReason newerSchema(int v) { return {Kind::newerSchema, {}, v}; }
    static NoteHistoryUnavailableReason notDownloaded() { return {Kind::notDownloaded, {}, 0}; }
    static NoteHistoryUnavailableReason locked() { return {Kind::locked, {}, 0}; }
    bool operator==(const NoteHistoryUnavailableReason&) const = default;
};

// What the history view shows.
struct NoteHistoryTimelineState {
    bool isAvailable = true;
    QList<NoteHistorySnapshot> availableSnapshots;
    NoteHistoryUnavailableReason reason;

    static NoteHistoryTimelineState available(QList<NoteHistorySnapshot> snapshots) { return {true, std::move(snapshots), {}}; }
    static NoteHistoryTimelineState unavailable(NoteHistoryUnavailableReason why) { return {false, {}, why}; }
    QList<NoteHistorySnapshot> snapshots() const { return isAvailable ? availableSnapshots : QList<NoteHistorySnapshot>(); }
    bool isKnownEmpty() const { return isAvailable && availableSnapshots.isEmpty(); }
    bool operator==(const NoteHistoryTimelineState&) const = default;
};

// The error of a history operation: a history reason, or a file-system
// failure described in `description`.
struct NoteHistoryError {
    enum class Kind { snapshotNotFound, historyUnavailable, operationInvalidated, fileSystem };
    Kind kind = Kind::fileSystem;
    QString snapshotID;
    NoteHistoryUnavailableReason reason;
    QString description;

    static NoteHistoryError snapshotNotFound(const QString& id) { return {Kind::snapshotNotFound, id, {}, {}}; }
    static NoteHistoryError historyUnavailable(NoteHistoryUnavailableReason r) { return {Kind::historyUnavailable, {}, r, {}}; }
    static NoteHistoryError operationInvalidated() { return {Kind::operationInvalidated, {}, {}, {}}; }
    static NoteHistoryError fileSystem(const QString& what) { return {Kind::fileSystem, {}, {}, what}; }
    bool operator==(const NoteHistoryError&) const = default;
};

// The limits that pruning applies to one note's history.
struct NoteHistoryRetentionPolicy {
    double maxAge = 2'592'000; // seconds (30 days)
    bool keepMilestonesForever = true;
    int maxAutosaveSnapshots = 50;
    double minAutosaveInterval = 0;
    double autosaveCoalesceWindow = 180;
    int maxMilestoneSnapshots = 400;
    qint64 maxBytesPerNote = 25'000'000;

    static const NoteHistoryRetentionPolicy& defaultPolicy();
    bool operator==(const NoteHistoryRetentionPolicy&) const = default;
};

} // namespace cindral
