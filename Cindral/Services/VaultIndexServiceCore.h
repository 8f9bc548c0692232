#pragma once

#include "Models/TarvelVault.h"
#include "Services/IndexBuildProgressReporter.h"
#include "Services/VaultIndexReconciler.h"
#include "VaultIndex/VaultIndexStore.h"

#include <QHash>
#include <QMutex>
#include <QSet>
#include <QStringList>
#include <QThreadPool>

#include <atomic>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

// Owns the open index store of every vault for the whole process and runs
// the work that keeps each one current on a background pool: at most one run
// per vault at a time, with everything that arrives meanwhile folded into one
// follow-up run. Readers ask readyStore() and fall back to their own scan
// when it gives nothing; they never wait for a run.
class VaultIndexServiceCore : public std::enable_shared_from_this<VaultIndexServiceCore> {
public:
    struct WorkKind {
        enum class Kind { delta, fullReconcile };
        Kind kind = Kind::fullReconcile;
        QStringList changedPaths; // delta only
        static WorkKind delta(QStringList paths) { return {Kind::delta, std::move(paths)}; }
        static WorkKind fullReconcile() { return {Kind::fullReconcile, {}}; }
        bool operator==(const WorkKind&) const = default;
    };
    // Carries out one unit of work; replaceable so that the serialisation can be observed.
    using Performer = std::function<void(VaultIndexServiceCore&, const TarvelVault&, const WorkKind&)>;
    using StoreOpener = std::function<std::expected<std::unique_ptr<cindral::VaultIndexStore>, cindral::VaultIndexStore::StoreError>(
        const QString& databasePath, const QString& vaultRootPath)>;
    // The stored "tarvel.search.useIndex" value (invalid when absent).
    using UseIndexSetting = std::function<QVariant()>;

    static std::shared_ptr<VaultIndexServiceCore> shared();

    static std::shared_ptr<VaultIndexServiceCore> create(std::shared_ptr<IndexBuildProgressSink> progressSink,
                                                         double progressMinimumInterval);
    ~VaultIndexServiceCore();

    bool isIndexEnabled() const;
    std::shared_ptr<cindral::VaultIndexStore> readyStore(const TarvelVault& vault) const;
    void scheduleDeltaUpdate(const TarvelVault& vault, const QStringList& changedPaths);
    void scheduleFullReconcile(const TarvelVault& vault);
    void prepareIndex(const TarvelVault& vault) { scheduleFullReconcile(vault); }
    std::shared_ptr<cindral::VaultIndexStore> store(const TarvelVault& vault);
    void pruneUnusedDatabases(const QStringList& keepingVaultIDs);

    // Serialisation, public so that it can be driven directly.
    enum class BeginResult { begun, parked };
    BeginResult beginWork(const QString& vaultID, const WorkKind& work);
    void run(const TarvelVault& vault, WorkKind work);
    std::optional<WorkKind> parkedWork(const QString& vaultID) const;
    bool isRunning(const QString& vaultID) const;

    // Set-up for tests and special callers.
    void setPerformer(Performer performer) { m_performer = std::move(performer); }
    void setStoreOpener(StoreOpener opener) { m_openStore = std::move(opener); }
    void setUseIndexSetting(UseIndexSetting setting) { m_useIndexSetting = std::move(setting); }
    void setDatabasePathForVault(std::function<QString(const QString& vaultID)> path) { m_databasePath = std::move(path); }
    // Blocks until every scheduled task has ended.
    void waitForIdle();
    // Drops parked work, stops a running build between notes (its
    // transaction rolls back) and blocks until every task has ended; work
    // scheduled afterwards runs as usual.
    void stopAndWait();

    std::shared_ptr<IndexBuildProgressSink> progressSink() const { return m_progressSink; }
    double progressMinimumInterval() const { return m_progressMinimumInterval; }

    // The real unit of work.
    static void perform(VaultIndexServiceCore& service, const TarvelVault& vault, const WorkKind& work);

private:
    VaultIndexServiceCore(std::shared_ptr<IndexBuildProgressSink> progressSink, double progressMinimumInterval);
    void schedule(const TarvelVault& vault, WorkKind work);

    std::shared_ptr<IndexBuildProgressSink> m_progressSink;
    double m_progressMinimumInterval;
    mutable QMutex m_lock;
    QHash<QString, std::shared_ptr<cindral::VaultIndexStore>> m_stores;
    QSet<QString> m_runningVaultIDs;
    QHash<QString, WorkKind> m_pendingWork;
    Performer m_performer;
    StoreOpener m_openStore;
    UseIndexSetting m_useIndexSetting;
    std::function<QString(const QString&)> m_databasePath;
    std::atomic<bool> m_stopping{false};
    QThreadPool m_pool;
};
