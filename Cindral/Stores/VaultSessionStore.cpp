#include "Stores/VaultSessionStore.h"

#include "Services/BackupCoordinator.h"
#include "Services/DemoVault.h"
#include "Services/VaultBookmark.h"
#include "Services/VaultSessionOperations.h"
#include "Services/VaultSessionRules.h"
#include "Stores/CaptureStore.h"
#include "Stores/StoreDefaults.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QPointer>

#include <algorithm>

namespace {

const QString folderBookmarksKey = QStringLiteral("captureFolderBookmarks");
const QString legacyFolderBookmarkKey = QStringLiteral("captureFolderBookmark");
const QString legacyVaultBookmarkKey = QStringLiteral("vaultBookmark");

QString standardized(const QString& path)
{
    QString clean = QDir::cleanPath(path);
    if (clean.size() > 1 && clean.endsWith(QLatin1Char('/')))
        clean.chop(1);
    return clean;
}

// A single value reads back from an ini file as that value, not a list of one.
QVariantList bookmarkItems(const QVariant& stored)
{
    if (stored.typeId() == QMetaType::QVariantList)
        return stored.toList();
    if (stored.typeId() == QMetaType::QByteArray)
        return {stored};
    return {};
}

std::optional<TarvelVault> resolvedVault(const QVariant& item)
{
    if (item.typeId() != QMetaType::QByteArray)
        return std::nullopt;
    const QByteArray data = item.toByteArray();
    const std::optional<VaultBookmark::Resolved> resolved = VaultBookmark::resolve(data);
    if (!resolved)
        return std::nullopt;
    std::optional<QByteArray> bookmark = data;
    if (resolved->isStale)
        bookmark = VaultBookmark::make(resolved->path).value_or(data);
    return VaultSessionRules::normalizedVault(resolved->path, bookmark);
}

CaptureStatus statusOf(VaultSessionOperations::StatusKind kind, const QString& message)
{
    switch (kind) {
    case VaultSessionOperations::StatusKind::idle:
        return CaptureStatus::idle();
    case VaultSessionOperations::StatusKind::analyzed:
        return CaptureStatus::analyzed(message);
    case VaultSessionOperations::StatusKind::validation:
        return CaptureStatus::validation(message);
    case VaultSessionOperations::StatusKind::failure:
        return CaptureStatus::failure(message);
    }
    return CaptureStatus::idle();
}

QStringList chooseFoldersWithDialog()
{
    QFileDialog dialog(nullptr, QStringLiteral("Add Vault"));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    // Qt's own dialog, whose views can take several folders at once.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    for (QAbstractItemView* view : dialog.findChildren<QAbstractItemView*>())
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Add Vault"));
    dialog.setToolTip(QStringLiteral("Tarvel will create one Markdown file per month in the active vault."));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

} // namespace

VaultSessionStore::VaultSessionStore(CaptureStore& store)
    : QObject(nullptr)
    , m_store(store)
{
    const bool sandboxed = m_store.isSandboxed();
    m_detector.distribution = sandboxed ? ObsidianVaultDetector::Distribution::appStore
                                        : ObsidianVaultDetector::Distribution::direct;
    m_detector.home = VaultSessionRules::realHomeDirectory();

    VaultSessionOperations::Host host;
    host.vaults = [this] { return m_store.vaultsState().vaults; };
    host.setVaults = [this](const QList<TarvelVault>& vaults) { m_store.setVaults(vaults); };
    host.selectedVaultID = [this] { return m_store.vaultsState().selectedVaultID; };
    host.setActiveVault = [this](const std::optional<TarvelVault>& vault) {
        // Both always name the same vault, or both are empty.
        m_store.setSelectedVaultID(vault ? std::optional(vault->id) : std::nullopt);
        m_store.setFolderURL(vault ? std::optional(vault->url) : std::nullopt);
    };
    host.defaults = [this] { return &m_store.defaults(); };
    host.isUITesting = [this] { return m_store.launchConfiguration().isUITesting; };
    host.setStatus = [this](VaultSessionOperations::StatusKind kind, const QString& message) {
        m_store.setStatus(statusOf(kind, message));
    };
    host.runAfterResolvingUnsavedTabs = [this](std::function<void()> continuation) {
        runAfterResolvingUnsavedTabs(std::move(continuation));
    };
    host.resetVaultBoundState = [this](const TarvelVault&) {
        // Background refreshes of the previous vault must not publish.
        m_store.renewActiveVaultRefreshToken();
    };
    host.restartVaultWatching = [this] { m_store.restartVaultWatching(); };
    host.refreshBackupState = [this] { m_store.backupCoordinator().refresh(); };
    host.refreshReview = [this](bool clearingExisting) { m_store.refreshReview(clearingExisting); };
    host.writeMonthEndSummaryIfDue = [this] { m_store.writeMonthEndSummaryIfDue(m_store.now()); };
    host.refreshVaultFileTrees = [this] { m_store.refreshVaultFileTrees(); };
    host.hasUnsavedTabsInside = [this](const QString& vaultPath) {
        const EditorSelectionState& editor = m_store.editorSelection();
        return editor.selectedMarkdownFile && m_store.hasUnsavedSelectedMarkdownChanges()
            && VaultSessionRules::isStrictlyInVault(editor.selectedMarkdownFile->url, vaultPath);
    };
    host.rebaseOpenDocuments = [this](const QString& oldPath, const QString& newPath) {
        const EditorSelectionState& editor = m_store.editorSelection();
        if (editor.selectedMarkdownFile && VaultSessionRules::isStrictlyInVault(editor.selectedMarkdownFile->url, oldPath)) {
            VaultFileNode node = *editor.selectedMarkdownFile;
            node.url = VaultSessionRules::rebasedURL(node.url, oldPath, newPath).value_or(node.url);
            m_store.setSelectedMarkdownFile(node);
        }
        if (editor.selectedMarkdownVaultID == oldPath)
            m_store.setSelectedMarkdownVaultID(VaultSessionRules::normalizedVault(newPath).id);
    };
    host.closeDocumentsAndTabs = [this](const TarvelVault& vault) { return closeTabs(vault); };
    host.editorVaultID = [this] { return m_store.editorSelection().selectedMarkdownVaultID; };
    host.closeEditorSelection = [this] { closeEditorSelection(); };
    host.dropFileTree = [this](const QString& vaultID) { m_store.forgetVaultFileTree(vaultID); };
    host.updateOnboardingPresentation = [this] { m_store.refreshOnboardingForMissingFolder(); };
    host.makeBookmark = [](const QString& folder) { return VaultBookmark::make(folder); };
    m_operations = std::make_unique<VaultSessionOperations>(std::move(host));

    makeFolderGuard(VaultSessionRules::realHomeDirectory());
}

VaultSessionStore::~VaultSessionStore() = default;

void VaultSessionStore::makeFolderGuard(const QString& home)
{
    VaultFolderGuard::Host host;
    host.addVault = [this](const QString& folder) { addVault(folder); };
    host.setAnalyzedStatus = [this](const std::optional<QString>& text) {
        m_store.setStatus(text ? CaptureStatus::analyzed(*text) : CaptureStatus::idle());
    };
    host.presentAddVaultPanel = [this] { presentAddVaultPanel(); };
    host.revealMainWindow = [this] {
        if (m_revealMainWindow && !m_store.isHeadlessStoreSession())
            m_revealMainWindow();
    };
    host.isHeadless = [this] { return m_store.isHeadlessStoreSession(); };
    std::optional<cindral::VaultFolderAdoptionGuard::Thresholds> thresholds;
    if (m_folderGuard) {
        thresholds = m_folderGuard->thresholds();
        delete m_folderGuard;
    }
    m_folderGuard = new VaultFolderGuard(std::move(host), home, this);
    if (thresholds)
        m_folderGuard->setThresholds(*thresholds);
    connect(m_folderGuard, &VaultFolderGuard::pendingFolderGuardChanged, this,
            &VaultSessionStore::pendingFolderGuardChanged);
}

void VaultSessionStore::setFolderGuardHome(const QString& home)
{
    if (m_folderGuard->isAssessing() || m_folderGuard->pendingFolderGuard())
        return;
    const QStringList queued = m_folderGuard->folderGuardQueue();
    makeFolderGuard(standardized(home));
    m_folderGuard->enqueue(queued);
}

void VaultSessionStore::refreshSandboxVaultAccess()
{
    if (!m_store.isSandboxed())
        return;
    QList<QUrl> awaiting;
    const QStringList paths =
        StoreDefaults::readStrings(m_store.defaults(), QStringLiteral("tarvel.sandbox.vaultPathsAwaitingAccess"));
    for (const QString& path : paths) {
        if (!path.isEmpty())
            awaiting.append(QUrl::fromLocalFile(path));
    }
    m_store.updateGitBackup([&](GitBackupState& state) { state.sandboxVaultsAwaitingAccess = awaiting; });
}

// --- the saved list

int VaultSessionStore::storedBookmarkCount(QSettings& defaults)
{
    const QVariantList items = bookmarkItems(defaults.value(folderBookmarksKey));
    const bool allData = std::all_of(items.cbegin(), items.cend(),
                                     [](const QVariant& v) { return v.typeId() == QMetaType::QByteArray; });
    return allData ? static_cast<int>(items.size()) : 0;
}

QList<TarvelVault> VaultSessionStore::loadVaults(QSettings& defaults)
{
    QList<TarvelVault> vaults;
    const auto append = [&vaults](const std::optional<TarvelVault>& vault) {
        if (vault && !vaults.contains(*vault))
            vaults.append(*vault);
    };
    for (const QVariant& item : bookmarkItems(defaults.value(folderBookmarksKey)))
        append(resolvedVault(item));
    if (vaults.isEmpty()) {
        append(resolvedVault(defaults.value(legacyFolderBookmarkKey)));
        append(resolvedVault(defaults.value(legacyVaultBookmarkKey)));
    }
    VaultSessionRules::sortVaults(vaults);
    return vaults;
}

void VaultSessionStore::persistVaults()
{
    m_operations->persistVaults();
}

QString VaultSessionStore::canonicalVaultPath(const QString& folder)
{
    return VaultSessionRules::canonicalVaultPath(folder);
}

// --- the active vault

void VaultSessionStore::restoreActiveVault()
{
    m_operations->restoreActiveVault();
}

void VaultSessionStore::switchToVault(const TarvelVault& vault, std::function<void()> completion)
{
    m_operations->switchToVault(vault, std::move(completion));
}

void VaultSessionStore::closeEditorSelection()
{
    m_store.setSelectedMarkdownTabID(std::nullopt);
    m_store.setSelectedMarkdownFile(std::nullopt);
    m_store.setSelectedMarkdownVaultID(std::nullopt);
    m_store.setSelectedMarkdownText(QString());
    m_store.setOriginalSelectedMarkdownText(QString());
}

void VaultSessionStore::runAfterResolvingUnsavedTabs(std::function<void()> continuation)
{
    const EditorSelectionState& editor = m_store.editorSelection();
    if (!editor.selectedMarkdownFile || !m_store.hasUnsavedSelectedMarkdownChanges()) {
        closeEditorSelection();
        continuation();
        return;
    }
    // Unsaved words: ask first. Discarding closes every tab, then switches;
    // keeping them drops the switch.
    const std::optional<QString> tabID = editor.selectedMarkdownTabID;
    m_store.updatePrompts([&](PromptsState& prompts) {
        prompts.markdownTabPendingDiscardID = tabID;
        prompts.markdownTabDiscardClosesAllTabs = true;
        prompts.isMarkdownTabDiscardConfirmationPresented = true;
    });
    QPointer<VaultSessionStore> weakSelf(this);
    m_store.setMarkdownTabDiscardCompletion([weakSelf, continuation = std::move(continuation)] {
        if (weakSelf)
            weakSelf->closeEditorSelection();
        continuation();
    });
}

// --- adding vaults

void VaultSessionStore::presentAddVaultPanel()
{
    const QStringList chosen = m_folderChooser ? m_folderChooser() : chooseFoldersWithDialog();
    if (chosen.isEmpty())
        return;
    queueFoldersForGuard(chosen);
}

void VaultSessionStore::detectVaults()
{
    if (m_store.launchConfiguration().isUITesting) {
        if (!m_detectedVaults.isEmpty()) {
            m_detectedVaults.clear();
            emit detectedVaultsChanged();
        }
        m_store.setStatus(CaptureStatus::validation(
            QStringLiteral("UI test mode: vault detection is disabled. Pass an absolute --fixture-vault path.")));
        return;
    }
    const QList<DetectedVault> found = m_detector.detect();
    if (found != m_detectedVaults) {
        m_detectedVaults = found;
        emit detectedVaultsChanged();
    }
    if (m_detector.distribution == ObsidianVaultDetector::Distribution::appStore)
        m_store.setStatus(CaptureStatus::validation(
            QStringLiteral("Choose your notes folder — an Obsidian vault works as is — to continue.")));
    else if (found.isEmpty())
        m_store.setStatus(CaptureStatus::validation(VaultSessionRules::detectionStatus(0)));
    else
        m_store.setStatus(CaptureStatus::analyzed(VaultSessionRules::detectionStatus(static_cast<int>(found.size()))));
}

bool VaultSessionStore::addDetectedVault(const DetectedVault& detected)
{
    const QString wanted = canonicalVaultPath(detected.url);
    for (const TarvelVault& vault : m_store.vaultsState().vaults) {
        if (canonicalVaultPath(vault.url) == wanted) {
            addVault(detected.url);
            m_store.setStatus(CaptureStatus::detected(detected.name));
            return true;
        }
    }
    queueFoldersForGuard({detected.url});
    return false;
}

void VaultSessionStore::createDemoVault()
{
    m_operations->createDemoVault(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
}

void VaultSessionStore::addVault(const QString& folder)
{
    m_operations->addVault(QDir::cleanPath(QDir(folder).absolutePath()), uiTestingVaultsRoot(mainBundleIdentifier()));
}

std::expected<QString, QString> VaultSessionStore::fixtureVaultURL(const QString& path)
{
    return VaultSessionRules::fixtureVaultURL(path, QDir::currentPath());
}

// --- one vault's actions

void VaultSessionStore::revealVaultInFinder(const TarvelVault& vault)
{
    m_operations->revealVaultInFinder(vault);
}

void VaultSessionStore::copyVaultPath(const TarvelVault& vault)
{
    m_operations->copyVaultPath(vault);
}

void VaultSessionStore::requestVaultRemoval(const TarvelVault& vault)
{
    m_store.updatePrompts([&](PromptsState& prompts) {
        prompts.vaultPendingRemoval = vault;
        prompts.isRemoveVaultConfirmationPresented = true;
    });
}

void VaultSessionStore::cancelVaultRemoval()
{
    m_store.updatePrompts([](PromptsState& prompts) {
        prompts.vaultPendingRemoval.reset();
        prompts.isRemoveVaultConfirmationPresented = false;
    });
}

void VaultSessionStore::confirmVaultRemoval()
{
    if (const std::optional<TarvelVault> vault = m_store.prompts().vaultPendingRemoval)
        removeVault(*vault);
}

void VaultSessionStore::beginVaultRename(const TarvelVault& vault)
{
    m_store.updatePrompts([&](PromptsState& prompts) {
        prompts.vaultPendingRename = vault;
        prompts.vaultRenameDraft = QFileInfo(standardized(vault.url)).fileName();
        prompts.isVaultRenamePresented = true;
    });
}

void VaultSessionStore::cancelVaultRename()
{
    m_store.updatePrompts([](PromptsState& prompts) {
        prompts.vaultPendingRename.reset();
        prompts.vaultRenameDraft.clear();
        prompts.isVaultRenamePresented = false;
    });
}

void VaultSessionStore::commitVaultRename()
{
    const std::optional<TarvelVault> vault = m_store.prompts().vaultPendingRename;
    if (!vault)
        return;
    if (m_operations->commitVaultRename(*vault, m_store.prompts().vaultRenameDraft))
        cancelVaultRename();
}

void VaultSessionStore::removeVault(const TarvelVault& vault)
{
    m_operations->removeVault(vault);
    // The request is answered whatever the removal did.
    cancelVaultRemoval();
}

int VaultSessionStore::closeTabs(const TarvelVault& vault)
{
    const EditorSelectionState& editor = m_store.editorSelection();
    const bool fileInVault = editor.selectedMarkdownFile && VaultSessionRules::isInVault(editor.selectedMarkdownFile->url, vault.url);
    const bool editorInVault = editor.selectedMarkdownVaultID == vault.id;
    if (!fileInVault && !editorInVault)
        return 0;
    const int closed = editor.selectedMarkdownTabID ? 1 : 0;
    m_store.updatePrompts([&](PromptsState& prompts) {
        if (prompts.markdownTabPendingDiscardID && prompts.markdownTabPendingDiscardID == editor.selectedMarkdownTabID) {
            prompts.markdownTabPendingDiscardID.reset();
            prompts.isMarkdownTabDiscardConfirmationPresented = false;
            prompts.markdownTabDiscardClosesAllTabs = false;
        }
        if (prompts.markdownTabPendingRenameID && prompts.markdownTabPendingRenameID == editor.selectedMarkdownTabID) {
            prompts.markdownTabPendingRenameID.reset();
            prompts.markdownTabRenameDraft.clear();
        }
    });
    closeEditorSelection();
    return closed;
}

// --- the folder guard

const std::optional<VaultFolderGuardPrompt>& VaultSessionStore::pendingFolderGuard() const
{
    return m_folderGuard->pendingFolderGuard();
}

const QStringList& VaultSessionStore::folderGuardQueue() const
{
    return m_folderGuard->folderGuardQueue();
}

void VaultSessionStore::queueFoldersForGuard(const QStringList& folders)
{
    QStringList absolute;
    for (const QString& folder : folders)
        absolute.append(QDir::cleanPath(QDir(folder).absolutePath()));
    m_folderGuard->enqueue(absolute);
}

void VaultSessionStore::processFolderGuardQueue()
{
    m_folderGuard->processFolderGuardQueue();
}

void VaultSessionStore::resolveFolderGuard(VaultFolderGuardChoice choice)
{
    m_folderGuard->resolveFolderGuard(choice);
}

// --- UI testing

std::optional<QString> VaultSessionStore::mainBundleIdentifier()
{
    const QString name = QGuiApplication::desktopFileName();
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

QString VaultSessionStore::uiTestingVaultsRoot(const std::optional<QString>& bundleIdentifier)
{
    return VaultSessionRules::uiTestingVaultsRoot(bundleIdentifier, QDir::tempPath());
}

std::expected<QString, QString> VaultSessionStore::prepareUITestingVault(const QString& fixture, bool reset)
{
    return VaultSessionRules::prepareUITestingVault(fixture, reset, uiTestingVaultsRoot(mainBundleIdentifier()));
}

void VaultSessionStore::openUITestingFixtureVault(const QString& fixturePath, bool reset)
{
    std::expected<QString, QString> copy = fixtureVaultURL(fixturePath);
    if (copy)
        copy = prepareUITestingVault(*copy, reset);
    if (!copy) {
        m_store.setStatus(CaptureStatus::failure(QStringLiteral("Could not load UI test fixture vault: ") + copy.error()));
        return;
    }
    addVault(*copy);
    m_store.setOnboardingPresented(false);
    m_store.setStatus(CaptureStatus::analyzed(QStringLiteral("UI test vault loaded: ") + QFileInfo(*copy).fileName()));
}

// --- a folder named at launch

void VaultSessionStore::openLaunchVault(const QString& folder, bool demo)
{
    const QString path = QDir::cleanPath(QDir(folder).absolutePath());
    if (demo) {
        const auto written = DemoVault::writeNotes(path);
        if (!written) {
            m_store.setStatus(CaptureStatus::failure(QStringLiteral("Could not create demo vault: ") + written.error()));
            return;
        }
        addVault(*written);
        m_store.setStatus(CaptureStatus::analyzed(QStringLiteral("Demo vault ready. Start with the note called Welcome to Tarvel.")));
        return;
    }
    const QString wanted = canonicalVaultPath(path);
    for (const TarvelVault& vault : m_store.vaultsState().vaults) {
        if (canonicalVaultPath(vault.url) == wanted) {
            switchToVault(vault);
            return;
        }
    }
    if (!QFileInfo(path).isDir()) {
        m_store.setStatus(CaptureStatus::validation(QStringLiteral("There is no folder at ") + path + QLatin1Char('.')));
        return;
    }
    queueFoldersForGuard({path});
}
