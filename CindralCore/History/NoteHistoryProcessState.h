#pragma once

#include <QHash>
#include <QMutex>
#include <QRecursiveMutex>
#include <QString>

// State shared by every note history store of the process (internal to the
// history area). Lock order: the history lock, then the token lock.
namespace cindral::NoteHistoryProcessState {

QRecursiveMutex& historyLock();

struct Tokens {
    QMutex lock;
    QHash<QString, quint64> counters;
};
Tokens& operationTokens();

// The last snapshot id each writer made per note; touched under historyLock.
QHash<QString, QString>& lastSnapshotIDByWriter();

} // namespace cindral::NoteHistoryProcessState
