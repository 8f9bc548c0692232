#pragma once

#include "Models/TarvelVault.h"

#include <QList>
#include <QSettings>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// The life of the user's vaults, written against the central store through a
// set of hooks so that it can run (and be tested) without the whole store:
// adding a folder, choosing and switching the active vault, renaming and
// removing a vault, and saving the list. Main thread only.
class VaultSessionOperations {
public:
    enum class StatusKind { idle, analyzed, validation, failure };

    struct Host {
        // The list and the active vault (both fields set together).
        std::function<QList<TarvelVault>()> vaults;
        std::function<void(const QList<TarvelVault>&)> setVaults;
        std::function<std::optional<QString>()> selectedVaultID;
        std::function<void(const std::optional<TarvelVault>&)> setActiveVault;
        std::function<QSettings*()> defaults;
        std::function<bool()> isUITesting;
        std::function<void(StatusKind, const QString&)> setStatus;
        // Guards a switch passes: the manuscript binder, then unsaved tabs.
        std::function<void(std::function<void()>)> guardManuscriptBinderNavigation;
        std::function<void(std::function<void()>)> runAfterResolvingUnsavedTabs;
        // What a switch resets before the new vault becomes active.
        std::function<void(const TarvelVault&)> resetVaultBoundState;
        // Dependants refreshed after a change of vaults.
        std::function<void()> refreshBackupState;
        std::function<void(const QString& vaultID)> cancelSyncWork;
        std::function<void()> restartVaultWatching;
        std::function<void()> refreshVaultFileTrees;
        std::function<void(bool clearingExisting)> refreshReview;
        std::function<void()> rerunActiveSearches;
        std::function<void()> writeMonthEndSummaryIfDue;
        // Editor and viewers.
        std::function<bool(const QString& vaultPath)> hasUnsavedTabsInside;
        std::function<void(const QString& oldPath, const QString& newPath)> rebaseOpenDocuments;
        std::function<void(const TarvelVault&)> forgetVaultState;    // summaries, manuscript, sync work
        std::function<int(const TarvelVault&)> closeDocumentsAndTabs; // tabs closed
        std::function<std::optional<QString>()> editorVaultID;
        std::function<void()> closeEditorSelection;
        std::function<void(const QString& vaultID)> dropFileTree;
        std::function<void()> resetVaultEvidence;
        std::function<void()> updateOnboardingPresentation;
        std::function<std::optional<QByteArray>(const QString& folder)> makeBookmark;
        std::function<void()> markReviewBackupCompleted; // the Start Here checklist item
        std::function<bool(const QString& folder)> showInFileManager;
    };

    explicit VaultSessionOperations(Host host);

    void persistVaults();
    void restoreActiveVault();
    // Lists the folder unless it is listed and makes it the active vault.
    void addVault(const QString& folder, const std::optional<QString>& uiTestingVaultsRoot = std::nullopt);
    void revealVaultInFinder(const TarvelVault& vault);
    void copyVaultPath(const TarvelVault& vault);
    // Writes the demo vault into `applicationSupportFolder` and makes it active.
    void createDemoVault(const QString& applicationSupportFolder);
    void switchToVault(TarvelVault vault, std::function<void()> completion = {});
    void activateVault(TarvelVault vault);
    // False when refused; the reason is in the status line.
    // By value: the vault may be an element of the list these operations replace.
    bool commitVaultRename(TarvelVault vault, const QString& draft);
    void removeVault(TarvelVault vault);

private:
    void setStatus(StatusKind kind, const QString& message);
    void writeActiveFolderPath(const std::optional<QString>& id);

    Host m_host;
    // A switch may wait on the user; it must not run on a session that is gone.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
