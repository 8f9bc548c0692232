#pragma once

#include "App/TarvelLaunchConfiguration.h"
#include "Models/CloudAIConfiguration.h"
#include "Stores/CaptureStoreState.h"
#include "Theme/TarvelThemeStoreAccess.h"

#include "Intelligence/TarvelMemoryStyle.h"
#include "Research/CitationScanState.h"

#include "Editor/EditorNavigationHistory.h"
#include "Editor/RequestGates.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QSettings>

#include <expected>
#include <functional>
#include <memory>
#include <optional>

class QTimer;
class ActivityCenter;
class BackupCoordinator;
class CaptureCoordinator;
class CloudAIService;
class GitSyncService;
class ReminderSyncService;
class TaskDueNotificationService;
class SystemCoordinatedVaultFileOperator;
class VaultChangeMonitor;
class VaultSessionStore;

// What a review refresh works from: the vault folder, the period, the
// capture draft and the refresh token it publishes under.
struct ReviewRefreshInputs {
    QString folder;
    ReviewScope scope = ReviewScope::month;
    QDateTime referenceDate;
    QString draft;
    QUuid token;
};

// Collaborators of the start-up steps that other parts of the application
// provide. Each may be given at construction (so that the start-up sequence
// uses it) or later through the store's setter; without one the step does
// only what it can without it.
struct StoreCollaborators {
    // The body of a review refresh: reads the period's captures and
    // summarises them, off the main thread, asking the task whether it was
    // cancelled.
    using ReviewRefresher = std::function<std::optional<ReviewRefreshPayload>(const ReviewRefreshInputs& inputs,
                                                                              const cindral::CancellableTask& task)>;
    // Writes the month's summary and retrospective into the vault folder;
    // the file written, or the error's sentence.
    using MonthEndSummaryWriter =
        std::function<std::expected<QUrl, QString>(const QString& folder, const QDateTime& now)>;
    // The identifiers of the commands that exist.
    using ExploreCommandCatalog = std::function<QSet<QString>()>;

    ReviewRefresher reviewRefresher;
    MonthEndSummaryWriter monthEndSummaryWriter;
    ExploreCommandCatalog exploreCommandCatalog;
};

// Where the store keeps its own files and what it knows of the process.
// The defaults suit the application; tests point the folders elsewhere.
struct StoreEnvironment {
    // The application's support folder; the standard one when absent.
    std::optional<QString> supportDirectory;
    // Whether the process runs sandboxed; the environment decides when absent.
    std::optional<bool> isSandboxed;
    // Whether the process hosts automated tests; also true wherever the test
    // runner is linked in.
    bool hostsTests = false;
    // Whether the application's login item is on.
    std::function<bool()> launchAtLoginStatus;
    // The current time.
    std::function<QDateTime()> now;
    StoreCollaborators collaborators;
};

// The application's one store of interface state, on the main thread. Views
// read an area, connect to its change signal and re-render; they change the
// state only through the setters and operations here. An assignment equal to
// the current value stores nothing new and notifies nobody, while its side
// effects (saving the preference, follow-up work) still run.
class CaptureStore : public QObject, public TarvelThemeStoreAccess {
    Q_OBJECT

public:
    CaptureStore(std::unique_ptr<QSettings> defaults, const TarvelLaunchConfiguration& launchConfiguration,
                 CloudConfigurationResolver reviewCloudConfigurationResolver, StoreEnvironment environment = {},
                 QObject* parent = nullptr);
    ~CaptureStore() override;

    // Collaborators and process flags.
    QSettings& defaults() const { return *m_defaults; }
    const TarvelLaunchConfiguration& launchConfiguration() const { return m_launchConfiguration; }
    bool isHeadlessStoreSession() const { return m_isHeadlessStoreSession; }
    const CloudConfigurationResolver& reviewCloudConfigurationResolver() const { return m_cloudResolver; }
    bool isSandboxed() const { return m_isSandboxed; }
    QString supportDirectory() const { return m_supportDirectory; }
    QDateTime now() const;
    const QDateTime& launchStart() const { return m_launchStart; }

    // Owned services.
    SystemCoordinatedVaultFileOperator& vaultFileOperator() const { return *m_vaultFileOperator; }
    VaultChangeMonitor& vaultChangeMonitor() const { return *m_vaultChangeMonitor; }
    // The vault whose index is kept current; the index service takes it over
    // once it exists.
    const std::optional<TarvelVault>& activeIndexedVault() const { return m_activeIndexedVault; }
    cindral::EditorNavigationHistory& editorNavigationHistory() { return m_editorNavigationHistory; }
    // Created on first use; nothing when its folder cannot be made.
    cindral::RecoveryJournal* recoveryJournal();
    // Whether an AI reply shows a Markdown construct (a heading, list item,
    // quote, table row or Mermaid fence), so that its markdown fence may go.
    static bool looksLikeMarkdown(const QString& text);
    // "yyyyMMdd-HHmmss" in local time, for quick-capture attachments.
    static QString attachmentTimestamp(const QDateTime& date);

    // Status line.
    const CaptureStatus& status() const { return m_status; }
    void setStatus(const CaptureStatus& status);

    // Vaults, trees and indexes.
    const VaultsState& vaultsState() const { return m_vaults; }
    VaultCaches& vaultCaches() { return m_vaultCaches; }
    void setVaults(const QList<TarvelVault>& vaults);
    void setSelectedVaultID(const std::optional<QString>& id);
    void setFolderURL(const std::optional<QString>& folder);
    void setVaultFileTrees(const QString& vaultID, const QList<VaultFileNode>& tree);
    void setVaultNoteIndex(const QString& vaultID, const QList<VaultNoteIndexEntry>& entries);
    void setVaultDocumentIndex(const QString& vaultID, const QList<VaultFileNode>& documents);
    void setVaultFileTreeRefreshing(bool refreshing);
    void setOnboardingPresented(bool presented);
    void noteOpened();
    // The vault whose id is selected; nothing when none is or it is not listed.
    std::optional<TarvelVault> selectedVault() const;
    // A vault folder's standardized path, cached.
    QString standardizedVaultPath(const TarvelVault& vault);
    // The listed vault that holds the file, cached until the list changes.
    std::optional<TarvelVault> containingVault(const QString& filePath);
    // The cached title of an open tab while its text and file name are unchanged.
    std::optional<QString> cachedLiveDisplayTitle(const QString& tabID, const QString& text,
                                                  const QString& filename) const;
    void storeLiveDisplayTitle(const QString& tabID, const QString& text, const QString& filename,
                               const QString& title);
    // Note and document counts per folder (subfolders included), rebuilt
    // when the note index has changed since.
    const VaultCaches::FolderRecursiveCounts& folderRecursiveCounts(const QString& vaultID);
    // Without an open folder, onboarding shows exactly when there are no vaults.
    void refreshOnboardingForMissingFolder();

    // The vault session: the saved list, the active vault, adding, renaming
    // and removing vaults and the folder guard. Created on first use.
    VaultSessionStore& vaultSessionStore();
    // Lists every vault's top-level tree and scans the active vault's note
    // and document indexes off the main thread; only the newest refresh publishes.
    void refreshVaultFileTrees();
    // Forgets the tree and the indexes kept for a vault.
    void forgetVaultFileTree(const QString& vaultID);

    // Capture recipes and destination.
    const CaptureFormState& captureForm() const { return m_captureForm; }
    void setSelectedCaptureRecipe(const QString& recipe);
    void setSelectedCaptureRecipeItemID(const QString& itemID);
    void setCaptureRecipeVisibility(const QMap<QString, bool>& visibility);
    void setCaptureRecipeTagOverrides(const QMap<QString, QStringList>& overrides);
    void setCustomCaptureRecipes(const QList<CustomCaptureRecipe>& recipes);
    void setCaptureDestinationMode(const QString& mode);
    // Visible built-in recipes, then the enabled custom ones.
    QStringList visibleCaptureRecipeItemIDs() const;

    // The capture draft.
    const CaptureDraftState& captureDraft() const { return m_captureDraft; }
    // A pending reminder confirmation for other words than the draft's is dropped.
    void setDraft(const QString& draft);
    void setLastFileURL(const std::optional<QUrl>& url);
    void setSelectedCaptureObjectType(const QString& type);
    void setSelectedCaptureFlags(const QSet<QString>& flags);
    void setCaptureConfirmation(const std::optional<CaptureConfirmation>& confirmation);
    void setPendingReminderConfirmation(const std::optional<ReminderConfirmation>& confirmation);

    // Appearance and typography.
    const AppearanceState& appearance() const { return m_appearance; }
    // The stored ink set and paper style as the window appearance reads
    // them; an unknown stored name reads as the default.
    cindral::TarvelInkSet inkSetSelection() const override;
    cindral::TarvelEditorPaperStyle editorPaperStyle() const override;
    void setAppearance(const QString& appearance);
    void setInkSetSelection(const QString& inkSet);
    void setFocusWritingMode(bool on);
    void setEditorFont(const QString& font);
    void setNoteEditorFontPreferences(const QMap<QString, NoteEditorFontPreference>& preferences);
    void setEditorFontSize(double size);
    void setEditorTypeSettings(const AppearanceState::EditorTypeSettings& settings);
    void setEditorTypographySnapshot(const std::optional<QJsonObject>& snapshot);
    // Keeps the current typography in the snapshot and applies the
    // dyslexia-friendly one.
    void applyDyslexiaFriendlyTypography();
    // Puts the kept typography back and clears the snapshot; nothing without one.
    void restorePreviousTypography();
    void resetTypographyToDefaults();
    bool hasCustomTypography() const;
    void setEditorPaperStyle(const QString& style);
    void setEditorAccent(const QString& accent);
    void setShowFormatToolbarByDefault(bool show);
    void setShowSelectionToolbar(bool show);
    void setAutoCollapseFormatToolbar(bool collapse);

    // Editor, writing and integration preferences.
    const EditorPreferencesState& editorPreferences() const { return m_editorPreferences; }
    void setDefaultMarkdownCompatibilityProfile(const QString& profile);
    void setVaultMarkdownCompatibilityProfilesByID(const QMap<QString, QString>& profiles);
    void setTableSourceStyle(TarvelTableSourceStyle style);
    void setTableCellNewlinePolicy(TarvelTableCellNewlinePolicy policy);
    void setMermaidRenderingEnabled(bool enabled);
    void setAskTarvelWebSearchEnabled(bool enabled);
    void setOllamaEnabled(bool enabled);
    void setOllamaBaseURLString(const QString& url);
    void setOllamaModel(const QString& model);
    void setGitSyncEnabled(bool enabled);
    void setFocusScope(const QString& scope);
    void setFocusScrollingMode(const QString& mode);
    void setFocusWritingWidth(const QString& width);
    void setFocusWordCountVisible(bool visible);
    void setHistorySyncEnabled(bool enabled);
    void setAutosaveEnabled(bool enabled);
    void setEnabledLabsFeatures(const QSet<QString>& features);
    // Always saves and notifies, also when nothing changed.
    void setLabsFeature(const QString& feature, bool enabled);
    void setGlobalShortcuts(const GlobalShortcutTable& shortcuts);

    // General, AI and privacy preferences.
    const PreferencesState& preferences() const { return m_preferences; }
    void setHasCompletedOnboarding(bool completed);
    void setMonthEndSummaryEnabled(bool enabled);
    void setCloudAIEnabled(bool enabled);
    void setPrefersOnDeviceIntelligence(bool prefers);
    void setPrefersPrivateCloudCompute(bool prefers);
    void setShouldLoadRemoteImagesInPreview(bool load);
    void setRemoteImageExportPolicy(RemoteImageExportPolicy policy);
    void setShouldPreviewCloudAISend(bool preview);
    void setAppleRemindersSyncEnabled(bool enabled);
    void setAppleCalendarSyncEnabled(bool enabled);
    void setMeetingConsentAutoCopyEnabled(bool enabled);
    void setTodayGreetingPersonalized(bool personalized);
    void setTodayGreetingDisplayName(const QString& name);
    // The name the greeting may use: the stored one, trimmed; nothing when
    // personalisation is off, or the name is blank or longer than 80 characters.
    std::optional<QString> todayGreetingName() const;
    // The time Today features read: the launch's fixed instant, else now.
    QDateTime todayAttentionNow() const;
    void setSimplePinnedFolders(const QMap<QString, QStringList>& folders);
    void setExplorePinnedCommandIDs(const QStringList& ids);
    void setLastGitSyncDates(const QMap<QString, QDateTime>& dates);

    // Whether any cloud provider has a key. The loader runs off the main
    // thread; only the newest refresh may publish its answer.
    using KeyAvailabilityLoader = std::function<bool()>;
    void setCloudAIProviderKeyAvailabilityLoader(KeyAvailabilityLoader loader);
    void refreshCloudAIProviderKeyAvailability();

    // Starred list options.
    const StarredState& starred() const { return m_starred; }
    const QSet<QString>& legacyBookmarkedNotePaths() const { return m_legacyBookmarkedNotePaths; }
    void setStarredNotesSort(StarredNotesSort sort);
    void setStarredNotesGroup(StarredNotesGroup group);
    void setWriteStarredStateToFrontmatter(bool write);
    void setStarredSearchText(const QString& text);
    // The stars changed: dates every cache built over them.
    void starsChanged();
    void setSidebarDrag(const std::optional<QString>& url, const std::optional<QDateTime>& startedAt);
    void setMoveSubmissionActive(bool active);
    void setVaultMoveCatalogWarning(const QString& vaultID, const std::optional<QString>& warning);
    // The modification date of each note as last handed to the search provider.
    QHash<QString, std::optional<QDateTime>>& lastSpotlightIndexState() { return m_lastSpotlightIndexState; }

    // Sidebar counts, valid while the note index (and, for stars, the stars)
    // are unchanged since they were stored.
    std::optional<int> cachedSidebarStarredCount(const QString& vaultID) const;
    void storeSidebarStarredCount(const QString& vaultID, int count);
    std::optional<int> cachedSidebarInboxCount(const QString& vaultID) const;
    void storeSidebarInboxCount(const QString& vaultID, int count);
    std::optional<bool> cachedCaptureSectionPresence(const QString& vaultID) const;
    void storeCaptureSectionPresence(const QString& vaultID, bool present);
    std::optional<QList<VaultFileNode>> cachedAllMarkdownNodes(const QString& vaultID) const;
    void storeAllMarkdownNodes(const QString& vaultID, const QList<VaultFileNode>& nodes);

    // Panels and one-shot requests.
    const PanelsState& panels() const { return m_panels; }
    // The Ask panel, the assistant panel and the inspector dock exclude
    // each other: showing one hides the other two.
    void setAskTarvelPresented(bool presented);
    void setAssistantPanelPresented(bool presented);
    void setActiveInspectorDock(InspectorDock dock);
    void setNoteInspectorPresented(bool presented);
    void setFirstRunHint(const std::optional<FirstRunHint>& hint);
    void requestTimeTravelOpen();
    // Folders pinned to the sidebar, per vault, in pinning order.
    QStringList pinnedFolderPaths(const TarvelVault& vault) const;
    bool isFolderPinned(const QString& relativePath, const TarvelVault& vault) const;
    void toggleFolderPin(const QString& relativePath, const TarvelVault& vault);
    void setReviewInspectorPresented(bool presented);
    void setNoteInspectorTab(const QString& tab);
    void setAssistantTab(const QString& tab);
    void setPendingPaneLayoutRequest(const std::optional<PaneLayoutRequest>& request);
    void setPendingPaletteWorkspaceRequest(const std::optional<PaletteWorkspaceRequest>& request);
    // Whether a vault tool can be opened now.
    bool isToolAvailable(VaultToolShortcut tool) const;

    // The selected note and its live text.
    const EditorSelectionState& editorSelection() const { return m_editorSelection; }
    void setSelectedMarkdownTabID(const std::optional<QString>& tabID);
    void setSelectedMarkdownFile(const std::optional<VaultFileNode>& file);
    void setSelectedMarkdownVaultID(const std::optional<QString>& vaultID);
    void setSelectedMarkdownText(const QString& text);
    void setSelectedMarkdownSelection(const EditorSelectionState::Range& selection);
    void setOriginalSelectedMarkdownText(const QString& text);
    void requestFormattingPalette();
    // Whether the live note differs from what is on disk.
    bool hasUnsavedSelectedMarkdownChanges() const
    {
        return m_editorSelection.selectedMarkdownText != m_editorSelection.originalSelectedMarkdownText;
    }
    // Every request to open a note takes the next generation; only the newest may finish.
    cindral::LatestRequestGate& markdownOpenRequestGate() { return m_markdownOpenRequestGate; }

    // Main editor session: opening, saving and autosaving the selected note,
    // and keeping its unsaved text in the recovery journal. The selected note
    // stands for the one open tab.
    enum class ExternalChangeChoice { saveBoth, useDisk, keepMine, cancel };
    // Asked when a save finds the file changed by someone else; without it
    // such a save is cancelled.
    std::function<ExternalChangeChoice(const QString& fileName)> externalChangePrompt;
    // Opens a file-tree node: a note goes to the editor (the outgoing note is
    // saved first when autosave is on); other kinds are reported.
    void openVaultFileNode(const VaultFileNode& node, const TarvelVault& vault);
    // Opens a Markdown file in the editor, in its vault or else the selected one.
    void openMarkdownNote(const QString& path);
    // The editor's text changed: stored as the live text, then autosave and a
    // recovery snapshot are scheduled.
    void editorTextChanged(const QString& text);
    // Text the editor page reported for recovery, not yet in the live text.
    void recordRecoveryText(const QString& text);
    // Writes the live text over the selected note; false when nothing was
    // written (the reason is in the status line).
    bool saveSelectedMarkdownFile(bool switchingTabs = false,
                                  std::optional<ExternalChangeChoice> externalChangeChoice = std::nullopt);
    bool hasUnsavedSelectedNoteChanges() const;
    // Saves 2.5 s after the last change while autosave is on; never prompts.
    void scheduleAutosave();
    bool isAutosavePending() const;
    // Cancels the pending autosave and saves now when the note needs it.
    void flushPendingAutosave(bool switchingTabs = false);
    // One autosave now; false when skipped or refused.
    bool runAutosave();
    void scheduleRecoverySnapshot();
    void scheduleRecoveryOverrideSnapshot();
    bool writeRecoverySnapshot();
    // The buffer the selected note needs in the journal; nothing when clean.
    std::optional<cindral::RecoverableBuffer> selectedNoteRecoverableBuffer() const;
    // At termination: a clean-shutdown mark, or a last snapshot of unsaved work.
    void recordCleanShutdownForRecovery();
    // Empties the offered buffers and clears the journal.
    void discardRecoveredBuffers();
    void createNoteFromLink(const QString& title, const QString& content);
    void openWikiLink(const QString& target);
    // The selected note's name without its Markdown extension; empty without one.
    QString currentNoteTitle() const;
    // The folder of the vault the shown note belongs to.
    std::optional<QString> shownNoteVaultFolder() const;
    // Turns focus writing off when no note is selected.
    void recoverMainWindowState();
    // Lists the selected vault's files into its file tree.
    void refreshSelectedVaultFileTree();
    // Records how long the launch took, once.
    bool didRecordLaunch() const { return m_didRecordLaunch; }
    void recordLaunchIfNeeded();

    // Saving, integrity and the scan caches of the selected note.
    const SavingState& saving() const { return m_saving; }
    SavingState& savingCaches() { return m_saving; }
    void setMarkdownFileSaving(bool saving);
    void setLastMarkdownSaveAt(const std::optional<QDateTime>& date);
    void setEditorSaveFailureMessage(const std::optional<QString>& message);
    void setNoteIntegrityIssues(const QList<cindral::NoteIntegrity::Issue>& issues, const std::optional<QString>& noteID);
    void publishMarkdownCompatibilitySuggestion();
    void setNoteExporting(bool exporting);
    void setWriteFirstUntitledNotePaths(const QSet<QString>& paths);
    // A note created untitled for writing first that still carries its
    // placeholder name ("Untitled" or "Untitled 3", extension "md").
    bool isUnnamedWriteFirstNote(const QString& standardizedPath) const;
    // The cached inline-image answer while the live text is unchanged.
    std::optional<bool> cachedSelectedInlineImageScan() const;
    void storeSelectedInlineImageScan(bool result);
    // Where the store keeps its own files: the UI-test state folder in a
    // UI-testing session, else the support folder; created when missing.
    std::optional<QString> storeSupportFolder() const;

    // Dialog state and progress flags: `change` edits a copy, and observers
    // are told when the copy differs.
    const PromptsState& prompts() const { return m_prompts; }
    void updatePrompts(const std::function<void(PromptsState&)>& change);
    // Runs once a pending discard is confirmed; a new one always notifies.
    const std::function<void()>& markdownTabDiscardCompletion() const { return m_markdownTabDiscardCompletion; }
    void setMarkdownTabDiscardCompletion(std::function<void()> completion);
    // Replaced whenever the active vault's derived data is refreshed; a
    // background refresh publishes only while its token is still current.
    const QUuid& activeVaultRefreshToken() const { return m_activeVaultRefreshToken; }
    QUuid renewActiveVaultRefreshToken();

    // Git backup of the active vault: `change` edits a copy, and observers
    // are told when the copy differs.
    const GitBackupState& gitBackup() const { return m_gitBackup; }
    void updateGitBackup(const std::function<void(GitBackupState&)>& change);

    // Unsaved buffers left by an unclean shutdown.
    const QList<cindral::RecoverableBuffer>& pendingRecoveredBuffers() const { return m_pendingRecoveredBuffers; }
    void offerRecoveredBuffers(const QList<cindral::RecoverableBuffer>& buffers);

    // UI testing.
    const UITestingState& uiTesting() const { return m_uiTesting; }
    const BetaFeedbackAskState& betaFeedbackAsk() const { return m_betaFeedbackAsk; }

    // Services owned for the life of the store. The lazy ones are made on
    // first use; none of them keeps the store alive.
    const CloudAIService& cloudAIService() const { return *m_cloudAIService; }
    GitSyncService& gitSyncService() const { return *m_gitSyncService; }
    ReminderSyncService& reminderSyncService() const { return *m_reminderSyncService; }
    TaskDueNotificationService& taskDueNotificationService() const { return *m_taskDueNotificationService; }
    ActivityCenter& activityCenter();
    CaptureCoordinator& captureCoordinator();
    BackupCoordinator& backupCoordinator();
    // The Git syncs scheduled and running, by vault id.
    GitSyncTasks& gitSyncTasks() { return m_gitSyncTasks; }
    // Whether the process hosts automated tests.
    bool hostsTests() const { return m_environment.hostsTests; }

    // Refreshes the review surfaces: drops a waiting prose report, stops the
    // running review refresh and, with a vault folder open, starts a new
    // one under a fresh refresh token; without one the review is cleared.
    void refreshReview(bool clearingExisting);
    // Without a refresher the refresh only clears.
    using ReviewRefresher = StoreCollaborators::ReviewRefresher;
    void setReviewRefresher(ReviewRefresher refresher) { m_environment.collaborators.reviewRefresher = std::move(refresher); }
    const std::optional<cindral::CancellableTask>& reviewRefreshTask() const { return m_reviewRefreshTask; }
    // Writes the month's summary and retrospective into the vault on the
    // last day of a month, once per month, while the month-end summary is
    // on. Without a capture-file writer nothing is written.
    using MonthEndSummaryWriter = StoreCollaborators::MonthEndSummaryWriter;
    void setMonthEndSummaryWriter(MonthEndSummaryWriter writer)
    {
        m_environment.collaborators.monthEndSummaryWriter = std::move(writer);
    }
    void writeMonthEndSummaryIfDue(const QDateTime& now);
    // Drops pinned Explore commands that no longer exist. Without a
    // catalogue of commands nothing is known to be gone, so nothing is dropped.
    using ExploreCommandCatalog = StoreCollaborators::ExploreCommandCatalog;
    void setExploreCommandCatalog(ExploreCommandCatalog catalog)
    {
        m_environment.collaborators.exploreCommandCatalog = std::move(catalog);
    }
    void sanitizeExplorePins();
    // A due task's reminder shown inside the application: its entry is
    // presented from the "sourcePath", "createdAt" and "entryText" it carries.
    void handleTaskDueNotification(const QMap<QString, QString>& userInfo);

    // Ask: the question, the request in flight and the answers. The Ask
    // pipeline starts a request with beginAskTarvelRequest and publishes
    // through the token it got; a result under another token is dropped.
    const AskState& ask() const { return m_ask; }
    void setAskTarvelScope(AskTarvelScope scope);
    void setAskTarvelIntentMode(AskTarvelIntentMode mode);
    void setAskTarvelQuestion(const QString& question);
    void setPendingAskTarvelChangeProposal(const std::optional<QString>& proposal);
    void setSavingAskTarvelInsight(bool saving);
    void requestAskTarvelFocus();
    void setAskTarvelContextLabelOverride(const std::optional<QString>& label);
    void setAskTarvelEntriesOverride(const std::optional<QList<cindral::MarkdownEntry>>& entries);
    void setAskTarvelSavePreviewPresented(bool presented);
    void setAskTarvelSaveDestination(AskTarvelSaveDestination destination);
    void setAskTarvelSaveTargetNoteURL(const std::optional<QUrl>& url);
    // Moves the answer on screen to the history, clears what belonged to it
    // and returns the new request's token. `cancel` stops the worker when the
    // request is cancelled or replaced.
    QUuid beginAskTarvelRequest(AskTarvelScope scope, bool webSearchEnabled, const std::optional<QUrl>& requestNoteURL,
                                std::function<void()> cancel = {});
    // False, and nothing changes, when the token is no longer current.
    bool publishAskTarvelStreamingText(const QUuid& token, const QString& text);
    bool publishAskTarvelLinkedContextNotes(const QUuid& token, const QList<AskTarvelLinkedContextNote>& notes);
    // Ends the request: the answer goes on screen, or with none (a failure)
    // only the running state ends.
    bool finishAskTarvelRequest(const QUuid& token, const std::optional<AskTarvelAnswer>& answer);
    // Takes a new token so that late results are dropped, and stops the worker.
    void cancelAskTarvelRequest();
    // Swaps a previous answer with the one on screen.
    void restoreAskTarvelAnswer(const AskTarvelAnswer& answer);
    // The request's linked notes while its note is the selected one, else none.
    QList<AskTarvelLinkedContextNote> askTarvelLinkedContextNotesForSelectedNote() const;

    // Capture draft: suggestions, flashback and the last capture's undo.
    void setDraftFlashbackSuggestion(const std::optional<cindral::FlashbackSuggestion>& suggestion);
    // Keeps only the accepted identities still among the suggestions; the
    // accepted set notifies on every call.
    void setDraftCaptureSuggestionIDs(const QStringList& ids);
    void setAcceptedCaptureSuggestionIDs(const QSet<QString>& ids);
    void setCaptureUndoRecord(const std::optional<CaptureUndoRecord>& record);
    void setHasChosenCaptureRecipe(bool chosen);
    void setCaptureContextLinks(const QList<cindral::CaptureContextLink>& links);
    // Moves and renames in flight.
    MoveBookkeeping& moveBookkeeping() { return m_moveBookkeeping; }
    // The engines a draft change consults: the flashback search (run off the
    // main thread, only for a draft of more than 17 characters while review
    // entries exist) and the suggestion finder (identities of the
    // suggestions in the draft). Without one, a draft finds nothing.
    using DraftFlashbackFinder = std::function<std::optional<cindral::FlashbackSuggestion>(
        const QString& trimmedDraft, const QList<cindral::MarkdownEntry>& reviewEntries, const QDateTime& now)>;
    using DraftSuggestionFinder = std::function<QStringList(const QString& draft, const QDateTime& now)>;
    void setDraftFlashbackFinder(DraftFlashbackFinder finder);
    void setDraftSuggestionFinder(DraftSuggestionFinder finder);

    // Open editor tabs, focus requests, conflicts and the note export.
    const EditorTabsState& editorTabs() const { return m_editorTabs; }
    void setOpenMarkdownTabs(const QList<MarkdownEditorTab>& tabs);
    void setPendingMarkdownEditorFocusRequest(const std::optional<MarkdownEditorFocusRequest>& request);
    void setEditorLiveSelectionRange(const std::optional<EditorSelectionState::Range>& range);
    QHash<QString, EditorTabsState::ScrollAnchor>& editorScrollAnchors() { return m_editorTabs.editorScrollAnchors; }
    void setExternalMarkdownConflict(const std::optional<ExternalMarkdownConflict>& conflict);
    void setNoteExportJob(const std::optional<NoteExportJob>& job);
    // The suggestion cached for the vault while its note index is unchanged.
    std::optional<MarkdownCompatibilitySuggestion> cachedMarkdownCompatibilitySuggestion(const QString& vaultID) const;
    // Caches the suggestion at the current note index revision and tells views.
    void storeMarkdownCompatibilitySuggestion(const QString& vaultID, const MarkdownCompatibilitySuggestion& suggestion);

    // Sheets and the Today page: `change` edits a copy, and observers are
    // told when the copy differs.
    const SheetsState& sheets() const { return m_sheets; }
    void updateSheets(const std::function<void(SheetsState&)>& change);
    void setQuickCapturePresented(bool presented);
    // The Today page's greeting for the hour of the Today clock, with the
    // user's name while personalisation is on.
    QString todayGreetingText() const;

    // Review period, summaries and the Rovovezuv period.
    const ReviewState& review() const { return m_review; }
    // A new scope moves the Rovovezuv period along (unless the two are being
    // aligned already) and asks for a review refresh.
    void setReviewScope(ReviewScope scope);
    // Closing the workspace tells its controller.
    void setRovovezuvWorkspacePresented(bool presented);
    void updateReview(const std::function<void(ReviewState&)>& change);
    // Copies what a review refresh or a monthly retrospective run produced.
    void applyReviewRefresh(const ReviewRefreshPayload& payload);
    void applyMonthlyRetroWrite(const MonthlyRetroWritePayload& payload);

    // AI Review and the writing assistant.
    const AIAssistState& aiAssist() const { return m_aiAssist; }
    void updateAIAssist(const std::function<void(AIAssistState&)>& change);
    // The undo snapshots notify on every assignment.
    void setAIReviewUndoSnapshot(const std::optional<AIReviewUndoSnapshot>& snapshot);
    void setWritingAssistantUndoSnapshot(const std::optional<WritingAssistantUndoSnapshot>& snapshot);
    // A snapshot undoes only in the tab it was taken in (no tab matches no tab).
    bool canUndoAIReview() const;
    bool canUndoWritingAssistant() const;
    void undoAIReview();
    void undoWritingAssistant();

    // The citation keys of the selected note for the library's known keys.
    // A note over 256,000 UTF-8 bytes is scanned off the main thread: until
    // its result lands (citationScanChanged) the answer is empty.
    QStringList citationOccurrences(const QSet<QString>& knownKeys);
    bool isCitationScanCurrent() const;
    const cindral::CitationScanState& citationScan() const { return m_citationScan; }
    std::optional<SelectedCitationScan> selectedCitationScanCache() const;

    // The notebook's inferred use, from the first ten review entries (after
    // `extraText` when given) and their capture tags, then `extraTags`.
    const std::optional<cindral::TarvelMemoryStyle>& suggestedMemoryStyle() const { return m_suggestedMemoryStyle; }
    void refreshSuggestedMemoryStyle(const std::optional<QString>& extraText = std::nullopt,
                                     const QList<cindral::EntryTag>& extraTags = {});

    // Global and menu-bar search: each box publishes only its newest request.
    const SearchState& search() const { return m_search; }
    void updateSearch(const std::function<void(SearchState&)>& change);
    cindral::LatestRequestGate& globalSearchRequestGate() { return m_globalSearchRequestGate; }
    cindral::LatestRequestGate& menuSearchRequestGate() { return m_menuSearchRequestGate; }
    // Takes the next generation of the box and marks it busy.
    uint64_t beginGlobalSearch();
    uint64_t beginMenuSearch();
    // False, and nothing changes, for a request that is no longer the newest.
    bool publishGlobalSearch(uint64_t generation, const GlobalSearchOutcome& outcome);
    bool publishMenuSearch(uint64_t generation, const GlobalSearchOutcome& outcome);

    // Sync conflicts, recovery items and iCloud probing of the active vault.
    const SyncConflictsState& syncConflicts() const { return m_syncConflicts; }
    void updateSyncConflicts(const std::function<void(SyncConflictsState&)>& change);
    // Starts a conflict refresh; its result applies under the returned generation.
    quint64 beginSyncConflictRefresh();
    bool publishSyncConflicts(quint64 generation, const QList<SyncConflict>& patternConflicts,
                              const QList<SyncRecoveryItem>& recoveryItems);
    // Starts an iCloud version probe of the vault; `fullScan` says whether
    // the last full scan of that vault is older than 45 s.
    struct ICloudProbe {
        quint64 generation = 0;
        bool fullScan = false;
    };
    ICloudProbe beginICloudProbe(const QString& vaultID);
    // Where no folder is cloud-synced (every folder on this platform), the
    // probe finds no versions.
    bool publishICloudProbe(quint64 generation, const QString& vaultID, const QList<SyncConflict>& icloudConflicts);
    // Without a selected vault: the lists empty and every scan outdated.
    void resetSyncConflictsForNoVault();
    void dismissSyncRecoveryItem(const SyncRecoveryItem& item);

    // Meetings and minutes.
    const MeetingsState& meetings() const { return m_meetings; }
    void updateMeetings(const std::function<void(MeetingsState&)>& change);
    // A fresh token for the next summary request; results under another are dropped.
    QUuid renewMinutesSummaryRequestToken();
    // Clears the pill note and the journal checkpoints of a recording.
    void resetMinutesRecordingState();

    // Research library and citation flow.
    const ResearchState& research() const { return m_research; }
    void updateResearch(const std::function<void(ResearchState&)>& change);
    // Whether the last references export still matches the library, order included.
    bool isLastResearchReferencesExportCurrent() const;

    // Documents, vault-file sheets, manuscripts and the first-run guides.
    const DocumentsState& documents() const { return m_documents; }
    void updateDocuments(const std::function<void(DocumentsState&)>& change);
    void requestStartHereChecklistPresentation();
    void requestFirstCitedAnswerTourPresentation();

    // Integrity, contradictions and the edit plan waiting for review.
    const IntegrityState& integrity() const { return m_integrity; }
    void updateIntegrity(const std::function<void(IntegrityState&)>& change);

    // Prose report, feedback, web clips, export choices and the share pack.
    const ExportsState& exports() const { return m_exports; }
    void updateExports(const std::function<void(ExportsState&)>& change);
    // Turning prose analysis on with a vault open asks for a fresh report.
    void setSharePackIncludesProseAnalysis(bool included);
    // Replaces a report request still waiting; the report runs on the main
    // thread's next turn unless a newer request replaced it.
    void requestVaultProseReport();

    // Start-up steps that run again later.
    // Hands the selected vault to the index service and (re)starts or stops
    // watching the open folder.
    void restartVaultWatching();
    // Opens the recovery journal and offers buffers an unclean shutdown left.
    void openRecoveryJournal();
    // Whether meeting cues and meeting detection are allowed.
    bool meetingCuesAllowed() const;
    bool meetingDetectionAllowed() const;

    // View menu: the Rovovezuv inspector and focus writing.
    // True opens the Rovovezuv dock; false closes the dock only while it is the Rovovezuv one.
    void setRovovezuvInspectorPresented(bool presented);
    // Focus writing needs a selected note; without one nothing changes.
    void enterFocusWritingMode();

    // File menu: new notes and folders, the selected note's file, printing.
    bool canCaptureDraft() const;
    bool canReloadSelectedNoteFromDisk() const;
    // Whether the selected note's open tab is an untitled draft.
    bool isSelectedMarkdownTabDraft() const;
    // "Monthly AI Retro" or "Monthly Local Retro".
    QString monthlyRetroTitle() const;
    // "tarvel.integrity.deterministic.enabled.v1"; on unless stored as false.
    bool isNoteIntegrityEnabled() const;
    // The vault of the open note when it is listed, else the selected vault.
    std::optional<TarvelVault> newNoteTargetVault() const;
    // Where a new note of the vault goes, by the new-note location preference.
    QString newNoteFolder(const TarvelVault& vault) const;
    // An empty "Untitled.md" or "Untitled N.md" of the folder to open again.
    static std::optional<QString> reusableUntitledNote(const QString& folder);
    // The first folder of the tree (depth first) whose normalised name is one of `names`.
    static std::optional<QString> firstFolder(const QStringList& names, const QList<VaultFileNode>& tree);
    // Creates and opens a new untitled note, or opens an empty one again.
    void createNewNote();
    void beginVaultItemCreation(PromptsState::VaultItemCreationKind kind, const std::optional<QString>& parentURL,
                                const std::optional<TarvelVault>& vault);
    void reloadSelectedNoteFromDisk();
    // Asks to confirm before the open note goes to the Trash; deletes nothing itself.
    void discardOrTrashSelectedNote();
    struct NotePrintRequest {
        QString filePath;
        QString title;
        QString text;
    };
    // The open note to print; without one the validation status and nothing.
    std::optional<NotePrintRequest> printSelectedNote();

signals:
    void statusChanged();
    void vaultsChanged();
    void captureFormChanged();
    void captureDraftChanged();
    void appearanceChanged();
    void editorPreferencesChanged();
    void preferencesChanged();
    void starredChanged();
    void panelsChanged();
    void recoveryChanged();
    void editorSelectionChanged();
    void savingChanged();
    void promptsChanged();
    void gitBackupChanged();
    // The live text changed; research citation state follows it.
    void selectedMarkdownTextEdited();
    // The selected note's file changed; an open citation session checks it.
    void selectedMarkdownFileURLChanged();
    void uiTestingChanged();
    // A batch of changed paths arrived from the change monitor.
    void vaultChangesArrived(const QStringList& paths);
    // Main editor session: a background autosave finished (true: written or already on disk).
    void autosaveFinished(bool saved);
    // Store state areas added later, one signal each.
    void askChanged();
    void citationScanChanged();
    void suggestedMemoryStyleChanged();
    void editorTabsChanged();
    void sheetsChanged();
    void reviewChanged();
    void aiAssistChanged();
    void searchChanged();
    void syncConflictsChanged();
    void meetingsChanged();
    void researchChanged();
    void documentsChanged();
    void integrityChanged();
    void exportsChanged();
    // The review surfaces should be computed again.
    void reviewRefreshRequested(bool clearingExisting);
    // The Rovovezuv workspace closed, or the Rovovezuv dock was left: its
    // controller saves a pending reflection and stops loading evidence.
    void rovovezuvWorkspaceClosed();
    void rovovezuvInspectorClosed();
    // The prose report of the open vault should be computed now.
    void vaultProseReportRequested();

private:
    // Start-up, in order.
    void createOwnedServices();
    void readLaunchModeServices();
    void installInAppReminderHandler();
    void pruneUnusedIndexDatabases();
    void readPreferences();
    void readTypography();
    void applyCorrections();
    void correctCaptureRecipeSelection();
    void loadVaultsAndFirstRunState();
    void runStartupSteps();
    void applyUITestingLaunchConfiguration();

    void saveCaptureRecipeVisibility();
    void saveGlobalShortcuts();
    void saveLabsFeatures();
    void handleVaultChanges(const QStringList& paths);
    // Opens the vault folder named by the launch arguments.
    void openVaultNamedAtLaunch();
    size_t vaultListFingerprint() const;

    // Stores the value; observers hear of it only when it differs (an equal
    // value is still stored, since some equalities look at identity alone).
    template <typename T>
    bool assign(T& field, const T& value, void (CaptureStore::*changed)())
    {
        const bool differs = !(field == value);
        field = value;
        if (differs)
            emit(this->*changed)();
        return differs;
    }

    std::unique_ptr<QSettings> m_defaults;
    TarvelLaunchConfiguration m_launchConfiguration;
    CloudConfigurationResolver m_cloudResolver;
    StoreEnvironment m_environment;
    bool m_isHeadlessStoreSession = false;
    bool m_isSandboxed = false;
    QString m_supportDirectory;
    QDateTime m_launchStart;

    std::unique_ptr<SystemCoordinatedVaultFileOperator> m_vaultFileOperator;
    std::unique_ptr<VaultChangeMonitor> m_vaultChangeMonitor;
    std::optional<TarvelVault> m_activeIndexedVault;
    std::unique_ptr<cindral::RecoveryJournal> m_recoveryJournal;
    bool m_recoveryJournalTried = false;
    cindral::EditorNavigationHistory m_editorNavigationHistory{100};

    CaptureStatus m_status;
    VaultsState m_vaults;
    VaultCaches m_vaultCaches;
    CaptureFormState m_captureForm;
    CaptureDraftState m_captureDraft;
    AppearanceState m_appearance;
    EditorPreferencesState m_editorPreferences;
    PreferencesState m_preferences;
    StarredState m_starred;
    QSet<QString> m_legacyBookmarkedNotePaths;
    QHash<QString, std::optional<QDateTime>> m_lastSpotlightIndexState;
    PanelsState m_panels;
    QList<cindral::RecoverableBuffer> m_pendingRecoveredBuffers;
    EditorSelectionState m_editorSelection;
    SavingState m_saving;
    PromptsState m_prompts;
    GitBackupState m_gitBackup;
    std::function<void()> m_markdownTabDiscardCompletion;
    QUuid m_activeVaultRefreshToken = QUuid::createUuid();
    cindral::LatestRequestGate m_markdownOpenRequestGate;
    UITestingState m_uiTesting;
    BetaFeedbackAskState m_betaFeedbackAsk;
    std::unique_ptr<CloudAIService> m_cloudAIService;
    std::unique_ptr<GitSyncService> m_gitSyncService;
    std::unique_ptr<ReminderSyncService> m_reminderSyncService;
    std::unique_ptr<TaskDueNotificationService> m_taskDueNotificationService;
    std::unique_ptr<ActivityCenter> m_activityCenter;
    std::unique_ptr<CaptureCoordinator> m_captureCoordinator;
    std::unique_ptr<BackupCoordinator> m_backupCoordinator;
    GitSyncTasks m_gitSyncTasks;
    std::optional<cindral::CancellableTask> m_reviewRefreshTask;
    std::optional<QDateTime> m_todayAttentionFixedNow;
    KeyAvailabilityLoader m_keyAvailabilityLoader;
    // Vault session: declared after the state it works on, so it goes first.
    std::unique_ptr<VaultSessionStore> m_vaultSessionStore;
    // Main editor session.
    QTimer* m_autosaveTimer = nullptr;
    QTimer* m_recoverySnapshotTimer = nullptr;
    QTimer* m_recoveryOverrideSnapshotTimer = nullptr;
    bool m_didRecordLaunch = false;
    // Later state areas.
    AskState m_ask;
    std::function<void()> m_askTarvelWorkCancel;
    // Hiding the Ask panel returns its intent to automatic and drops a proposal.
    void resetAskForHiddenPanel();
    // Each draft change replaces the flashback search and the suggestions.
    void refreshDraftFlashback();
    void refreshDraftCaptureSuggestions();
    DraftFlashbackFinder m_draftFlashbackFinder;
    DraftSuggestionFinder m_draftSuggestionFinder;
    quint64 m_draftFlashbackGeneration = 0;
    MoveBookkeeping m_moveBookkeeping;
    cindral::CitationScanState m_citationScan;
    std::optional<cindral::TarvelMemoryStyle> m_suggestedMemoryStyle;
    EditorTabsState m_editorTabs;
    SheetsState m_sheets;
    ReviewState m_review;
    AIAssistState m_aiAssist;
    SearchState m_search;
    cindral::LatestRequestGate m_globalSearchRequestGate;
    cindral::LatestRequestGate m_menuSearchRequestGate;
    SyncConflictsState m_syncConflicts;
    MeetingsState m_meetings;
    ResearchState m_research;
    DocumentsState m_documents;
    IntegrityState m_integrity;
    ExportsState m_exports;
    // The report request waiting for the main thread's next turn.
    QPointer<QObject> m_vaultProseReportRequest;
};
