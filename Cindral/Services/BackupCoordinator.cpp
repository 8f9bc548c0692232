#include "Services/BackupCoordinator.h"

#include "Stores/CaptureStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

BackupCoordinator::BackupCoordinator(CaptureStore& store,
                                     std::unique_ptr<SystemICloudFileVersionProvider> fileVersionProvider,
                                     ChangedFilesHandler onFilesChanged)
    : m_store(&store)
    , m_fileVersionProvider(std::move(fileVersionProvider))
    , m_onFilesChanged(std::move(onFilesChanged))
{
}

bool BackupCoordinator::isGitRepository(const QString& folder)
{
    const QDir git(QDir(folder).filePath(QStringLiteral(".git")));
    return QFileInfo(git.path()).isDir() && QFileInfo::exists(git.filePath(QStringLiteral("HEAD")));
}

bool BackupCoordinator::hasGitRemote(const QString& folder)
{
    QFile config(QDir(folder).filePath(QStringLiteral(".git/config")));
    if (!config.open(QIODevice::ReadOnly))
        return false;
    static const QRegularExpression remoteSection(QStringLiteral(R"(^\s*\[remote\s+")"),
                                                  QRegularExpression::MultilineOption);
    return remoteSection.match(QString::fromUtf8(config.readAll())).hasMatch();
}

void BackupCoordinator::refreshRepositoryStatus()
{
    if (!m_store)
        return;
    const std::optional<TarvelVault> vault = m_store->selectedVault();
    const bool isRepository = vault && isGitRepository(vault->url);
    const bool hasRemote = isRepository && hasGitRemote(vault->url);
    m_store->updateGitBackup([&](GitBackupState& backup) {
        backup.isActiveVaultGitRepository = isRepository;
        backup.activeVaultHasGitRemote = hasRemote;
    });
}

void BackupCoordinator::refresh()
{
    if (!m_store)
        return;
    refreshRepositoryStatus();
    const std::optional<TarvelVault> vault = m_store->selectedVault();
    const GitBackupState& current = m_store->gitBackup();
    GitSyncState state;
    if (!vault) {
        state.kind = GitSyncState::Kind::unavailable;
    } else if (!m_store->editorPreferences().isGitSyncEnabled) {
        state.kind = GitSyncState::Kind::disabled;
    } else if (current.gitSyncState.kind == GitSyncState::Kind::syncing && current.gitSyncWorkingVaultID == vault->id) {
        return;
    } else if (!current.isActiveVaultGitRepository) {
        state.kind = GitSyncState::Kind::notARepo;
    } else {
        state.kind = GitSyncState::Kind::idle;
        const QMap<QString, QDateTime>& dates = m_store->preferences().lastGitSyncDates;
        if (dates.contains(vault->id))
            state.lastSync = dates.value(vault->id);
    }
    m_store->updateGitBackup([&](GitBackupState& backup) { backup.gitSyncState = state; });
}

void BackupCoordinator::cancelAutoSyncTasks()
{
    if (!m_store)
        return;
    GitSyncTasks& tasks = m_store->gitSyncTasks();
    for (const cindral::TaskHandle& task : std::as_const(tasks.gitAutoSyncTasks))
        task.cancel();
    tasks.gitAutoSyncTasks.clear();
}
