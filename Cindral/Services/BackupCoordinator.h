#pragma once

#include "Services/SystemICloudFileVersionProvider.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class CaptureStore;

// Keeps the Git backup state of the active vault in the central store, which
// it does not keep alive: once the store is gone every call does nothing.
class BackupCoordinator {
public:
    // Told about files the backup changed, so the vault index can follow.
    using ChangedFilesHandler = std::function<void(const QStringList& paths)>;

    BackupCoordinator(CaptureStore& store, std::unique_ptr<SystemICloudFileVersionProvider> fileVersionProvider,
                      ChangedFilesHandler onFilesChanged);

    const SystemICloudFileVersionProvider& fileVersionProvider() const { return *m_fileVersionProvider; }
    const ChangedFilesHandler& onFilesChanged() const { return m_onFilesChanged; }

    // The backup state of the active vault, read again: unavailable without
    // a selected vault, disabled while Git sync is off, not a repository
    // without one, else idle since the last successful sync. A sync in
    // progress keeps its state.
    void refresh();
    // Whether the selected vault's folder is a Git repository and has a remote.
    void refreshRepositoryStatus();
    // Stops every pending automatic sync.
    void cancelAutoSyncTasks();

    // A ".git" folder holding "HEAD".
    static bool isGitRepository(const QString& folder);
    // A "[remote ...]" section in the repository's configuration.
    static bool hasGitRemote(const QString& folder);

private:
    QPointer<CaptureStore> m_store;
    std::unique_ptr<SystemICloudFileVersionProvider> m_fileVersionProvider;
    ChangedFilesHandler m_onFilesChanged;
};
