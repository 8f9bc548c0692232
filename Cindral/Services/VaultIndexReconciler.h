#pragma once

#include "Models/TarvelVault.h"
#include "Services/IndexBuildProgressReporter.h"
#include "VaultIndex/VaultIndexStore.h"

#include <QHash>
#include <QList>
#include <QLoggingCategory>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

Q_DECLARE_LOGGING_CATEGORY(vaultIndexLog)

// The two units of work that keep one vault's index in line with its files:
// the full reconcile (scan metadata, let the store plan, write the plan in
// one transaction) and the path delta (re-read or remove only the given
// files, in one transaction). Both keep the last committed index when
// anything fails. The caller makes sure no other work touches the store.
namespace VaultIndexReconciler {

struct ProgressOptions {
    std::shared_ptr<IndexBuildProgressSink> sink;
    double minimumInterval = 0.5;
    IndexBuildProgressReporter::Clock clock; // empty: system uptime
    // Asked between notes; true rolls the build back (the last committed
    // index stays) so that the application can quit without waiting for it.
    std::function<bool()> shouldStop;
};

// What a unit did, for logs, tests and benchmarks.
struct Outcome {
    enum class Result { unchanged, committed, rolledBack, notStarted, stopped };
    Result result = Result::unchanged;
    int changedCount = 0;
    int removedCount = 0;
    int scannedCount = 0;
    bool operator==(const Outcome&) const = default;
};

Outcome reconcileFullVault(cindral::VaultIndexStore& store, const TarvelVault& vault, const ProgressOptions& progress);
Outcome applyPathDelta(cindral::VaultIndexStore& store, const TarvelVault& vault, const QStringList& changedPaths);

// The vault root's path without a trailing "/".
QString rootPath(const TarvelVault& vault);
// The part of `path` below `rootPath`, compared by whole components; a path
// that is not below the root comes back whole.
QString relativePath(const QString& path, const QString& rootPath);
// By relative path; the later mtime wins, the first stamp on a tie.
QHash<QString, cindral::VaultIndexStore::FileStamp> latestStamps(const QList<cindral::VaultIndexStore::FileStamp>& stamps);
// The kind indexed for a file name: ".md" notes and ".canvas" boards only.
std::optional<cindral::VaultIndexEntryKind> indexedKind(const QString& fileName);

} // namespace VaultIndexReconciler
