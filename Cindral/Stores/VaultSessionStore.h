#pragma once

#include "Models/TarvelVault.h"
#include "Services/VaultFolderGuard.h"
#include "Services/VaultSessionDetection.h"

#include <QList>
#include <QObject>
#include <QSettings>
#include <QString>
#include <QStringList>

#include <expected>
#include <functional>
#include <memory>
#include <optional>

class CaptureStore;
class VaultSessionOperations;

// The life of the user's vaults on behalf of the central store: the saved
// list and its bookmarks, the active vault and switching it, adding folders
// (always through the folder guard when the user chose them), the demo vault,
// renaming and removing vaults, and the vault copies of UI-testing sessions.
// The list, the active vault and the status line stay the store's; this
// object reads and changes them. Created by the store on first use; main
// thread only.
class VaultSessionStore : public QObject {
    Q_OBJECT

public:
    // Asks the user for folders; empty when the user cancels.
    using FolderChooser = std::function<QStringList()>;

    explicit VaultSessionStore(CaptureStore& store);
    ~VaultSessionStore() override;

    // --- the saved list
    // Entries of "captureFolderBookmarks": 0 when absent or not all data.
    static int storedBookmarkCount(QSettings& defaults);
    // The vaults whose saved bookmarks still lead to the same folders (a
    // folder moved away or replaced by another at its path is left out),
    // de-duplicated and sorted; a stale bookmark is made afresh. The single
    // bookmark of earlier versions is read only when nothing else resolves.
    static QList<TarvelVault> loadVaults(QSettings& defaults);
    // Writes the list, the active vault and the customisation flag.
    void persistVaults();
    static QString canonicalVaultPath(const QString& folder);

    // In the sandbox: the vault folders whose access must be granted again,
    // as last stored under "tarvel.sandbox.vaultPathsAwaitingAccess".
    void refreshSandboxVaultAccess();

    // --- the active vault
    // Launch choice: the saved active folder, else the first vault.
    void restoreActiveVault();
    // Resolves unsaved editor text first; every vault-bound service follows.
    void switchToVault(const TarvelVault& vault, std::function<void()> completion = {});

    // --- adding vaults
    // The Add Vault panel: the chosen folders go to the folder guard.
    void presentAddVaultPanel();
    // Replaces the folder dialog (tests, other front ends).
    void setFolderChooser(FolderChooser chooser) { m_folderChooser = std::move(chooser); }
    // Fills `detectedVaults()` and reports the outcome in the status line.
    void detectVaults();
    const QList<DetectedVault>& detectedVaults() const { return m_detectedVaults; }
    void setVaultDetector(const ObsidianVaultDetector& detector) { m_detector = detector; }
    // True when the folder was listed already and is now active; false when
    // it waits for the folder guard.
    bool addDetectedVault(const DetectedVault& vault);
    // Writes the demo vault into the application's support folder and makes it active.
    void createDemoVault();
    // Lists the folder unless it is listed and makes it the active vault.
    // Callers that take a folder from the user go through the folder guard.
    void addVault(const QString& folder);
    // A UI-test fixture by absolute path, or by name under
    // "Tests/Fixtures/Vaults/" of the current folder or one of its parents.
    static std::expected<QString, QString> fixtureVaultURL(const QString& path);

    // --- one vault's actions
    void revealVaultInFinder(const TarvelVault& vault);
    void copyVaultPath(const TarvelVault& vault);
    void requestVaultRemoval(const TarvelVault& vault);
    void cancelVaultRemoval();
    // Removes the vault whose removal was requested; nothing without one.
    void confirmVaultRemoval();
    void beginVaultRename(const TarvelVault& vault);
    void cancelVaultRename();
    // Renames the pending vault's folder to the draft; a refusal leaves the
    // sheet open and says why in the status line.
    void commitVaultRename();
    // Takes the vault off the list (its folder stays on disk) and chooses
    // another active vault.
    void removeVault(const TarvelVault& vault);
    // Closes the editor's note when it belongs to the vault; the number of
    // tabs closed.
    int closeTabs(const TarvelVault& vault);

    // --- the folder guard
    const std::optional<VaultFolderGuardPrompt>& pendingFolderGuard() const;
    const QStringList& folderGuardQueue() const;
    // Appends the folders, in order, and starts the guard when it is free.
    void queueFoldersForGuard(const QStringList& folders);
    void processFolderGuardQueue();
    void resolveFolderGuard(VaultFolderGuardChoice choice);
    VaultFolderGuard& folderGuard() { return *m_folderGuard; }
    // The home folder the guard compares against; the real one by default.
    // Only while no folder is being looked at or asked about.
    void setFolderGuardHome(const QString& home);
    // Brings the main window forward for a new guard prompt.
    void setRevealMainWindowHandler(std::function<void()> handler) { m_revealMainWindow = std::move(handler); }

    // --- UI testing: fixtures are copied, and the copy becomes the vault
    static QString uiTestingVaultsRoot(const std::optional<QString>& bundleIdentifier);
    static std::optional<QString> mainBundleIdentifier();
    // The copy of the fixture under the UI-testing root: reused as an earlier
    // run left it, or made afresh from the fixture when `reset` is set.
    static std::expected<QString, QString> prepareUITestingVault(const QString& fixture, bool reset);
    // Resolves, copies and opens the fixture vault; reports in the status line.
    void openUITestingFixtureVault(const QString& fixturePath, bool reset);

    // --- a folder named at launch
    // Opens the folder as the active vault: at once when it is listed,
    // else through the folder guard. With `demo` the demo notes are written
    // into it first (only those missing) and it is opened at once.
    void openLaunchVault(const QString& folder, bool demo);

signals:
    void pendingFolderGuardChanged();
    void detectedVaultsChanged();

private:
    void makeFolderGuard(const QString& home);
    void closeEditorSelection();
    void runAfterResolvingUnsavedTabs(std::function<void()> continuation);

    CaptureStore& m_store;
    std::unique_ptr<VaultSessionOperations> m_operations;
    VaultFolderGuard* m_folderGuard = nullptr;
    FolderChooser m_folderChooser;
    std::function<void()> m_revealMainWindow;
    ObsidianVaultDetector m_detector;
    QList<DetectedVault> m_detectedVaults;
};
