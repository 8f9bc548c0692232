#pragma once

#include "App/TarvelLaunchConfiguration.h"
#include "Models/CloudAIConfiguration.h"
#include "Models/ResearchWatchedSyncPayload.h"
#include "Stores/CaptureStoreState.h"
#include "Stores/TodayPageSession.h"
#include "Theme/TarvelThemeStoreAccess.h"

#include "Capture/FlashbackFinder.h"
#include "Diagnostics/DiagnosticsLog.h"
#include "Today/TarvelUserIdentityProviding.h"
#include "Today/TodayAttentionClock.h"

#include "Intelligence/TarvelMemoryStyle.h"
#include "Research/CitationScanState.h"
#include "Vault/VaultStarredNotesStore.h"

#include "Editor/EditorNavigationHistory.h"
#include "Editor/RequestGates.h"

#include <QDateTime>
#include <QFuture>
#include <QLoggingCategory>
#include <QObject>
#include <QPointer>
#include <QSettings>

#include <atomic>
#include <expected>
#include <functional>
#include <memory>
#include <optional>

class AutomaticUpdateCheckService;
class BetaFeedbackAskService;
class MeetingNotesEmailComposing;
class EditorSessionStore;
class QTimer;
class RovovezuvWorkspaceController;
class TarvelFeedbackMailComposing;
class ReadingHistoryStore;
class ResearchBibTeXWatcher;
class ResearchNavigationState;
class SystemSleepNotifier;
class TarvelMainThreadHangWatchdog;
class VoiceCaptureService;
namespace cindral {
class ActiveMeetingDetector;
class MeetingAudioArchive;
class MeetingCueScheduler;
class MeetingSessionJournal;
class MeetingSummaryGenerating;
class MinutesOnePageSession;
class MinutesSummaryJobStore;
class SpeakerVoiceprintStore;
class ManuscriptChapterStatsCache;
struct SystemSettingsLink;
} // namespace cindral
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
                                                                              const cindral::TaskHandle& task)>;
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
    // Back and forward history; changed through updateEditorNavigationHistory.
    const cindral::EditorNavigationHistory& editorNavigationHistory() const { return m_editorNavigationHistory; }
    // Created on first use; nothing when its folder cannot be made.
    cindral::RecoveryJournal* recoveryJournal();
    // Whether an AI reply shows a Markdown construct (a heading, list item,
    // quote, table row or Mermaid fence), so that its markdown fence may go.
    static bool looksLikeMarkdown(const QString& text);
    // "yyyyMMdd-HHmmss" in local time, for quick-capture attachments.
    static QString attachmentTimestamp(const QDateTime& date);

    // Status line.
    const CaptureStatus& status() const { return m_status; }
    // A failure or a refusal is also recorded in the diagnostics events, on
    // every assignment.
    void setStatus(const CaptureStatus& status);

    // The in-app diagnostics events, loaded once from the diagnostics folder.
    const QList<cindral::DiagnosticsLog::Event>& diagnosticsEvents() const { return m_diagnostics.diagnosticsEvents; }
    // "tarvel.diagnostics.enabled.v1"; on unless stored as false.
    bool isDiagnosticsLogEnabled() const;
    // Only while diagnostics are enabled: adds the event (the newest 200 are
    // kept) and writes the list back in the background.
    void recordDiagnosticsEvent(cindral::DiagnosticsLog::Level level, const QString& category, const QString& message);
    // Where the events are kept; nothing when the store has no folder of its own.
    std::optional<QString> diagnosticsEventsFilePath() const;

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
    void setSelectedCaptureRecipe(cindral::CaptureRecipe recipe);
    void setSelectedCaptureRecipeItemID(const QString& itemID);
    void setCaptureRecipeVisibility(const QMap<QString, bool>& visibility);
    void setCaptureRecipeTagOverrides(const QMap<QString, QStringList>& overrides);
    void setCustomCaptureRecipes(const QList<CustomCaptureRecipe>& recipes);
    void setCaptureDestinationMode(cindral::CaptureDestinationMode mode);
    // Visible built-in recipes, then the enabled custom ones.
    QStringList visibleCaptureRecipeItemIDs() const;

    // The capture draft.
    const CaptureDraftState& captureDraft() const { return m_captureDraft; }
    // A pending reminder confirmation for other words than the draft's is
    // dropped, then the flashback search and the suggestions start over.
    void setDraft(const QString& draft);
    // Drops the pending reminder confirmation (and returns the status to
    // idle) when its words, trimmed, are not the draft's.
    void dropStaleReminderConfirmation(const QString& draft);
    void setDraftImageAttachments(const QList<CaptureImageAttachment>& attachments);
    void setLastCapturedEntry(const std::optional<cindral::CapturedEntry>& entry);
    void setLastFileURL(const std::optional<QUrl>& url);
    void setSelectedCaptureObjectType(cindral::CaptureObjectType type);
    void setSelectedCaptureFlags(const QSet<cindral::CaptureFlag>& flags);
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
    // The outcome of the last registration of the hot keys.
    void setGlobalShortcutRegistrationStates(const QMap<GlobalShortcutAction, GlobalShortcutRegistrationState>& states);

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
    // The name the greeting may use: the identity provider's; nothing when
    // personalisation is off.
    std::optional<QString> todayGreetingName() const;
    // The clock Today features read: the launch's fixed instant, else the system clock.
    const cindral::TodayAttentionClock& todayAttentionClock() const { return *m_todayAttentionClock; }
    QDateTime todayAttentionNow() const { return m_todayAttentionClock->now(); }
    // Supplies the greeting's name; over the store's defaults unless replaced.
    const cindral::TarvelUserIdentityProviding& todayIdentityProvider() const { return *m_todayIdentityProvider; }
    void setTodayIdentityProvider(std::shared_ptr<cindral::TarvelUserIdentityProviding> provider);
    // The Today page's state, for the store's whole life.
    TodayPageSession& todayPageSession() { return m_todayPageSession; }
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
    // The Move-to picker's folders per vault; nothing forgets a vault's.
    void setVaultMoveDestinationCatalog(const QString& vaultID, const std::optional<VaultMoveDestinationCatalog>& catalog);
    // The picker to present and the last move's undo record; both notify on
    // every assignment, equal or not.
    void setMovePickerRequest(const std::optional<MovePickerRequest>& request);
    void setMoveReceipt(const std::optional<VaultMoveReceipt>& receipt);
    // Stops tracking the receipt's file, then clears the receipt.
    void dismissMoveReceipt();
    // The stars read so far, per vault id; not observed.
    QHash<QString, QList<cindral::VaultStarredNoteRecord>>& starredRecordsByVaultID() { return m_starredRecordsByVaultID; }
    // The modification date of each note as last handed to the search provider.
    QHash<QString, std::optional<QDateTime>>& lastSpotlightIndexState() { return m_lastSpotlightIndexState; }
    // Takes notes into the system's search index. Without one (no such index
    // exists on this platform) nothing is handed over.
    using SpotlightIndexer = std::function<void(const QList<VaultNoteIndexEntry>& notes)>;
    void setSpotlightIndexer(SpotlightIndexer indexer);
    // Hands over the indexed notes whose modification date changed since they
    // were last handed over; returns them.
    QList<VaultNoteIndexEntry> updateSpotlightIndex();
    // Forgets what was handed over, then hands over every note.
    QList<VaultNoteIndexEntry> rebuildSpotlightIndex();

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
    // The editor session: tab switches and note opens. Created on first use.
    EditorSessionStore& editorSessionStore();
    // Observers of the tabs hear of a change to the history.
    void updateEditorNavigationHistory(const std::function<void(cindral::EditorNavigationHistory&)>& change);
    // Timing of note opens and switches, and the selection assistant's memo.
    EditorTimingState& editorTiming() { return m_editorTiming; }
    // Starts timing the open of a note, or with an operation (noteSwitchClean,
    // noteSwitchDirty) a tab switch to it; a newer measurement replaces the
    // pending one and ends its interval.
    void beginNoteOpenMeasurement(const QString& documentKey,
                                  std::optional<cindral::PerfBudgets::Operation> switchOperation = std::nullopt);
    struct NoteOpenSample {
        cindral::PerfBudgets::Operation operation = cindral::PerfBudgets::Operation::noteOpen;
        qint64 milliseconds = 0;
        bool operator==(const NoteOpenSample&) const = default;
    };
    // Ends the measurement of this document; nothing when it is not the one being timed.
    std::optional<NoteOpenSample> finishNoteOpenMeasurement(const QString& documentKey);
    // The selection assistant's description for the editor page, rebuilt
    // only when its capabilities change; disabled without a selected note.
    QString selectionAssistantCapabilitiesJSON();
    SelectionAssistantCapabilitiesKey selectionAssistantCapabilitiesKey() const;
    // Whether a generated image can be inserted at the selection.
    std::function<bool()> generatedImageInsertionAvailability = defaultGeneratedImageInsertionAvailability;
    // Asked at most every 2 s per process; no image generator exists on this platform.
    static bool defaultGeneratedImageInsertionAvailability();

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
    // A standalone editor window's buffer: kept for recovery snapshots while
    // it differs from the text on disk, forgotten once it matches again.
    void recordStandaloneEditorBuffer(const QString& bufferID, const QString& filePath, const QString& text,
                                      const QString& savedText, const std::optional<QString>& vaultPath);
    // A standalone editor window closed the note at this path.
    void releaseStandaloneEditorFile(const QString& filePath);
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
    // Starts a note export unless one runs already (then nothing); `cancel`
    // stops the export's work.
    std::optional<NoteExportJob> beginNoteExport(const QString& title, std::function<void()> cancel);
    // Ends that export; the end of any other job changes nothing.
    void finishNoteExport(const QUuid& jobID);
    // Stops the running export and ends it.
    void cancelNoteExport();
    // The integrity check of the selected note now running; an older one is cancelled.
    void setIntegrityRefreshTask(const std::optional<QFuture<void>>& task);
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
    // The services that invite beta feedback and look for updates, and the
    // composers of the feedback and meeting-notes e-mails; made once.
    BetaFeedbackAskService& betaFeedbackAsk() const { return *m_betaFeedbackAsk; }
    AutomaticUpdateCheckService& automaticUpdateCheck() const { return *m_automaticUpdateCheck; }
    TarvelFeedbackMailComposing& feedbackMailComposer() const { return *m_feedbackMailComposer; }
    MeetingNotesEmailComposing& meetingNotesEmailComposer() const { return *m_meetingNotesEmailComposer; }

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
    const std::optional<cindral::TaskHandle>& reviewRefreshTask() const { return m_reviewRefreshTask; }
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
    void setDraftCaptureSuggestions(const QList<cindral::CaptureSuggestion>& suggestions);
    void setAcceptedCaptureSuggestionIDs(const QSet<QString>& ids);
    void setCaptureUndoRecord(const std::optional<CaptureUndoRecord>& record);
    void setHasChosenCaptureRecipe(bool chosen);
    void setCaptureContextLinks(const QList<cindral::CaptureContextLink>& links);
    // Moves and renames in flight.
    MoveBookkeeping& moveBookkeeping() { return m_moveBookkeeping; }
    using MoveTaskStarter = std::function<QFuture<VaultFileMoveOutcome>()>;
    // Starts moving a file to a folder, or joins the move already taking it
    // there; refused while the file moves to another folder.
    std::expected<QFuture<VaultFileMoveOutcome>, QString> joinOrStartMoveFlight(const QString& sourceKey,
                                                                               const QString& destinationKey,
                                                                               const MoveTaskStarter& start);
    // Runs a move chosen in the picker. The same file and folder again joins
    // the running move; any other submission is refused while it runs.
    std::expected<QFuture<VaultFileMoveOutcome>, QString> submitMove(const QString& sourceKey,
                                                                    const QString& destinationKey,
                                                                    const MoveTaskStarter& start);
    // Keeps a rename's background link scan until it ends; a newer scan for
    // the same note cancels the older one.
    void trackRenameScan(const QString& noteKey, QFuture<void> task);
    // The engines a draft change consults: the flashback search (run off the
    // main thread, only for a draft of more than 17 characters while review
    // entries exist) and the suggestion finder. Unless replaced, they are
    // the store's flashback finder and the capture suggestion engine.
    using DraftFlashbackFinder = std::function<std::optional<cindral::FlashbackSuggestion>(
        const QString& trimmedDraft, const QList<cindral::MarkdownEntry>& reviewEntries, const QDateTime& now)>;
    using DraftSuggestionFinder =
        std::function<QList<cindral::CaptureSuggestion>(const QString& draft, const QDateTime& now)>;
    void setDraftFlashbackFinder(DraftFlashbackFinder finder);
    const cindral::FlashbackFinder& flashbackFinder() const { return m_flashbackFinder; }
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
    void setLensRows(const QList<cindral::TarvelLensRow>& rows);
    void setLensRefreshing(bool refreshing);
    void setKnowledgeMapSnapshot(const std::optional<cindral::KnowledgeMapSnapshot>& snapshot);
    // Created on first use and kept for the store's life.
    RovovezuvWorkspaceController& rovovezuvController();
    bool hasRovovezuvController() const { return m_rovovezuvController != nullptr; }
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
    // Assigning the task already held notifies nobody.
    void setAIReviewTask(const std::optional<cindral::TaskHandle>& task);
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
    // The background scan started last, until it has come back.
    const std::optional<QFuture<QStringList>>& citationScanTask() const { return m_citationScanTask; }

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
    // The search over all vaults, run off the main thread; it should stop
    // early once `isCancelled` says so. Without one, a search finds nothing.
    using GlobalSearchRunner = std::function<GlobalSearchOutcome(
        const QString& query, const QList<TarvelVault>& vaults, const std::function<bool()>& isCancelled)>;
    void setGlobalSearchRunner(GlobalSearchRunner runner);
    enum class SearchBox { global, menu };
    // Replaces the box's running search with one for its trimmed query; a
    // query under 2 characters clears the box instead.
    void runSearch(SearchBox box);
    // After the vault content changed: counts a revision and runs both boxes again.
    void rerunActiveSearches();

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
    // The running probe is cancelled.
    ICloudProbe beginICloudProbe(const QString& vaultID);
    void setICloudProbeTask(QFuture<void> task);
    // Where no folder is cloud-synced (every folder on this platform), the
    // probe finds no versions. A full scan that publishes counts as current
    // for 45 s.
    bool publishICloudProbe(const ICloudProbe& probe, const QString& vaultID, const QList<SyncConflict>& icloudConflicts);
    // A note/copy pair the user confirmed from the recovery list: listed
    // with the conflicts and kept while later scans still find it.
    void confirmSyncConflictPair(const SyncConflict& conflict);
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

    // The meeting services the store owns. The four replaceable ones notify
    // (meetingsChanged) only when another object takes the place.
    VoiceCaptureService& voiceCapture() const { return *m_voiceCapture; }
    void setVoiceCapture(std::shared_ptr<VoiceCaptureService> service);
    cindral::MeetingRecorderWorkflow& meetingRecorder() const { return *m_meetingRecorder; }
    void setMeetingRecorder(std::shared_ptr<cindral::MeetingRecorderWorkflow> workflow);
    cindral::MinutesOnePageSession& minutesOnePageSession() const { return *m_minutesOnePageSession; }
    void setMinutesOnePageSession(std::shared_ptr<cindral::MinutesOnePageSession> session);
    cindral::DiarizationModelStore& diarizationModelStore() const { return *m_diarizationModelStore; }
    void setDiarizationModelStore(std::shared_ptr<cindral::DiarizationModelStore> store);
    cindral::MeetingCueScheduler& meetingCueScheduler() const { return *m_meetingCueScheduler; }
    cindral::ActiveMeetingDetector& activeMeetingDetector() const { return *m_activeMeetingDetector; }
    cindral::MeetingSummaryGenerating& minutesSummaryGenerator() const { return *m_minutesSummaryGenerator; }
    // Built on first use, then kept.
    cindral::SpeakerVoiceprintStore& speakerVoiceprintStore();
    cindral::MeetingSessionJournal& meetingSessionJournal();
    cindral::MinutesSummaryJobStore& minutesSummaryJobStore();
    cindral::MeetingAudioArchive& minutesAudioArchive();
    // The will-sleep observer; none in a headless session.
    SystemSleepNotifier* minutesSleepObserver() const { return m_minutesSleepObserver.get(); }
    // "tarvel.meetings.cueLeadMinutes"; 5 when absent or not a number.
    int meetingCueLeadMinutes() const;
    // The cue and the nudge show only while no recording is under way.
    void presentMeetingCue(const cindral::MeetingCalendarEventSnapshot& event);
    void clearMeetingCue();
    void presentActiveMeetingNudge(const cindral::ActiveMeetingNudgeCandidate& candidate);
    void clearActiveMeetingNudge();
    // Wires the scheduler's and the detector's closures and starts them when allowed.
    void configureMeetingCueScheduler();
    void configureActiveMeetingDetector();
    // A recording under way pauses, with a notice, before the computer sleeps.
    void pauseMinutesForSleep();
    // Ends a recording: auto-stop is cancelled and the session finalises.
    void stopMinutesRecording();
    // Resumes the persisted meeting-summary jobs.
    void resumePendingMinutesSummaryJobs();
    // Shows the kept segments of an interrupted meeting again in voice capture.
    void restoreInterruptedMeetingTranscript(const QList<cindral::MeetingTranscriptSegment>& segments);
    // Settings places for a blocked recording's rows. Each opens its pane, or
    // the desktop's settings when it has no such pane; a refused or
    // impossible open is ignored.
    void openMicrophonePrivacySettings();
    void openSpeechRecognitionPrivacySettings();
    void openSoundInputSettings();
    // At a recording's start: while consent auto-copy is on, the clipboard is
    // cleared and the consent notice put on it. True when it was copied.
    bool copyMeetingConsentNoticeIfEnabled(const QString& notice);
    // Replaces the system clipboard for tests.
    using ClipboardWriter = std::function<void(const QString& text)>;
    void setClipboardWriter(ClipboardWriter writer);
    // Starts a settings link; tests replace it.
    using SystemSettingsLauncher = std::function<void(const cindral::SystemSettingsLink&)>;
    void setSystemSettingsLauncher(SystemSettingsLauncher launcher);

    // Research library and citation flow.
    const ResearchState& research() const { return m_research; }
    void updateResearch(const std::function<void(ResearchState&)>& change);
    // The main-thread step of a watched bibliography reload: the library, its
    // configuration, sync state and duplicate cite keys take the reload's
    // values, and the files it wrote go to the active vault's index.
    void publishWatchedResearchSync(const ResearchWatchedSyncPayload& payload);
    // Whether the last references export still matches the library, order included.
    bool isLastResearchReferencesExportCurrent() const;

    // Documents, vault-file sheets, manuscripts and the first-run guides.
    const DocumentsState& documents() const { return m_documents; }
    void updateDocuments(const std::function<void(DocumentsState&)>& change);
    void requestStartHereChecklistPresentation();
    void requestFirstCitedAnswerTourPresentation();
    ManuscriptBookkeeping& manuscriptBookkeeping() { return m_manuscriptBookkeeping; }
    // Replaced by a new cache on every reset; another cache notifies.
    cindral::ManuscriptChapterStatsCache& manuscriptChapterStats() const { return *m_manuscriptChapterStats; }
    void setManuscriptChapterStats(std::shared_ptr<cindral::ManuscriptChapterStatsCache> cache);
    // Prepares moving a chapter file; asks `isCancelled` before it starts.
    using ManuscriptMovePreparer = std::function<std::expected<cindral::FileMovePreparation::Prepared,
                                                              cindral::FileMovePreparation::Failure>(
        const cindral::FileMovePreparation::Request& request, const std::function<bool()>& isCancelled)>;
    const ManuscriptMovePreparer& manuscriptMovePreparer() const { return m_manuscriptMovePreparer; }
    // Notifies on every assignment: routines have no equality.
    void setManuscriptMovePreparer(ManuscriptMovePreparer preparer);
    // The research library's BibTeX watcher, while one follows a file.
    ResearchBibTeXWatcher* researchBibTeXWatcher() const { return m_researchBibTeXWatcher.get(); }
    void setResearchBibTeXWatcher(std::shared_ptr<ResearchBibTeXWatcher> watcher);
    ResearchNavigationState& researchNavigation() const { return *m_researchNavigation; }
    // Built on first use, then kept.
    ReadingHistoryStore& readingHistory();

    // Handles of long-running work: `change` edits a copy, and observers are
    // told when an observed task is another one.
    const BackgroundTasksState& backgroundTasks() const { return m_backgroundTasks; }
    void updateBackgroundTasks(const std::function<void(BackgroundTasksState&)>& change);

    // Diagnostics events and performance samples in memory.
    const DiagnosticsState& diagnostics() const { return m_diagnostics; }
    void updateDiagnostics(const std::function<void(DiagnosticsState&)>& change);
    TarvelMainThreadHangWatchdog* mainThreadHangWatchdog() const { return m_mainThreadHangWatchdog.get(); }
    void setMainThreadHangWatchdog(std::unique_ptr<TarvelMainThreadHangWatchdog> watchdog);
    // The log of vault change batches.
    static const QLoggingCategory& vaultDeltaLogger();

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
    // Computes the selected vault's prose report off the main thread, once
    // at a time; the result lands only while the token and the vault it
    // started with are current. A report of the selected vault is kept.
    void computeVaultProseReport();
    // Drops the report and stops its computation, so nothing late lands.
    void invalidateVaultProseReport();
    // Reads a vault folder's notes and analyses their prose, off the main
    // thread; asks `isCancelled` between notes. Without one no report is made.
    using VaultProseReportBuilder = std::function<std::optional<cindral::VaultProseReport>(
        const QString& folder, const std::function<bool()>& isCancelled)>;
    void setVaultProseReportBuilder(VaultProseReportBuilder builder);
    // Bookkeeping of the report, not observed.
    const QUuid& vaultProseReportToken() const { return m_vaultProseReportToken; }
    const std::optional<QString>& vaultProseReportVaultID() const { return m_vaultProseReportVaultID; }
    int vaultProseReportComputeCount() const { return m_vaultProseReportComputeCount; }
    bool isVaultProseReportComputing() const { return m_vaultProseReportTask.has_value(); }
    bool hasPendingVaultProseReportRequest() const { return !m_vaultProseReportRequest.isNull(); }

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
    void backgroundTasksChanged();
    void diagnosticsChanged();
    // The review surfaces should be computed again.
    void reviewRefreshRequested(bool clearingExisting);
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

    // Applies `change` to a copy of an area and stores it, notifying only on change.
    template <typename T>
    void modify(T& field, const std::function<void(T&)>& change, void (CaptureStore::*changed)())
    {
        T next = field;
        change(next);
        assign(field, next, changed);
    }

    // Sets or removes one entry of a keyed state field, notifying only on change.
    template <typename Key, typename T>
    bool assignEntry(QHash<Key, T>& field, const Key& key, const std::optional<T>& value, void (CaptureStore::*changed)())
    {
        QHash<Key, T> next = field;
        if (value)
            next.insert(key, *value);
        else
            next.remove(key);
        return assign(field, next, changed);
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
    SpotlightIndexer m_spotlightIndexer;
    QHash<QString, QList<cindral::VaultStarredNoteRecord>> m_starredRecordsByVaultID;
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
    std::unique_ptr<BetaFeedbackAskService> m_betaFeedbackAsk;
    std::unique_ptr<AutomaticUpdateCheckService> m_automaticUpdateCheck;
    std::unique_ptr<TarvelFeedbackMailComposing> m_feedbackMailComposer;
    std::unique_ptr<MeetingNotesEmailComposing> m_meetingNotesEmailComposer;
    std::shared_ptr<cindral::TodayAttentionClock> m_todayAttentionClock;
    std::shared_ptr<cindral::TarvelUserIdentityProviding> m_todayIdentityProvider;
    TodayPageSession m_todayPageSession;
    std::unique_ptr<RovovezuvWorkspaceController> m_rovovezuvController;
    std::unique_ptr<CloudAIService> m_cloudAIService;
    std::unique_ptr<GitSyncService> m_gitSyncService;
    std::unique_ptr<ReminderSyncService> m_reminderSyncService;
    std::unique_ptr<TaskDueNotificationService> m_taskDueNotificationService;
    std::unique_ptr<ActivityCenter> m_activityCenter;
    std::unique_ptr<CaptureCoordinator> m_captureCoordinator;
    std::unique_ptr<BackupCoordinator> m_backupCoordinator;
    GitSyncTasks m_gitSyncTasks;
    std::optional<cindral::TaskHandle> m_reviewRefreshTask;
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
    // The running worker, by the way to stop it; not observed.
    std::function<void()> m_askTarvelWorkTask;
    // Hiding the Ask panel returns its intent to automatic and drops a proposal.
    void resetAskForHiddenPanel();
    // Each draft change replaces the flashback search and the suggestions.
    void refreshDraftFlashback();
    void refreshDraftCaptureSuggestions();
    DraftFlashbackFinder m_draftFlashbackFinder;
    cindral::FlashbackFinder m_flashbackFinder;
    DraftSuggestionFinder m_draftSuggestionFinder;
    quint64 m_draftFlashbackGeneration = 0;
    MoveBookkeeping m_moveBookkeeping;
    cindral::CitationScanState m_citationScan;
    std::optional<QFuture<QStringList>> m_citationScanTask;
    quint64 m_citationScanTaskSerial = 0;
    std::optional<cindral::TarvelMemoryStyle> m_suggestedMemoryStyle;
    EditorTabsState m_editorTabs;
    SheetsState m_sheets;
    ReviewState m_review;
    AIAssistState m_aiAssist;
    SearchState m_search;
    cindral::LatestRequestGate m_globalSearchRequestGate;
    cindral::LatestRequestGate m_menuSearchRequestGate;
    GlobalSearchRunner m_globalSearchRunner;
    // Set to stop a box's running search.
    std::shared_ptr<std::atomic<bool>> m_globalSearchCancel;
    std::shared_ptr<std::atomic<bool>> m_menuSearchCancel;
    // Cleans up a move's bookkeeping once its task ends, however it ends.
    void whenMoveEnds(const QFuture<VaultFileMoveOutcome>& task, std::function<void()> cleanup);
    EditorTimingState m_editorTiming;
    // Declared last among the state it works on, so it goes first.
    std::unique_ptr<EditorSessionStore> m_editorSessionStore;
    SyncConflictsState m_syncConflicts;
    MeetingsState m_meetings;
    ResearchState m_research;
    DocumentsState m_documents;
    IntegrityState m_integrity;
    ExportsState m_exports;
    // The report request waiting for the main thread's next turn.
    QPointer<QObject> m_vaultProseReportRequest;
    // The running report computation; cancelling sets its flag.
    struct VaultProseReportTask {
        std::shared_ptr<std::atomic_bool> cancelled;
    };
    std::optional<VaultProseReportTask> m_vaultProseReportTask;
    QUuid m_vaultProseReportToken = QUuid::createUuid();
    std::optional<QString> m_vaultProseReportVaultID;
    int m_vaultProseReportComputeCount = 0;
    VaultProseReportBuilder m_vaultProseReportBuilder;

    // Meeting services; built in the initialiser, except the lazy ones.
    void createMeetingServices();
    void wireMeetingServicesAtStartup();
    void installMinutesSleepObserver();
    std::shared_ptr<VoiceCaptureService> m_voiceCapture;
    std::shared_ptr<cindral::MeetingRecorderWorkflow> m_meetingRecorder;
    std::shared_ptr<cindral::MinutesOnePageSession> m_minutesOnePageSession;
    std::shared_ptr<cindral::DiarizationModelStore> m_diarizationModelStore;
    std::unique_ptr<cindral::MeetingCueScheduler> m_meetingCueScheduler;
    std::unique_ptr<cindral::ActiveMeetingDetector> m_activeMeetingDetector;
    std::shared_ptr<cindral::MeetingSummaryGenerating> m_minutesSummaryGenerator;
    std::unique_ptr<cindral::SpeakerVoiceprintStore> m_speakerVoiceprintStore;
    std::unique_ptr<cindral::MeetingSessionJournal> m_meetingSessionJournal;
    std::unique_ptr<cindral::MinutesSummaryJobStore> m_minutesSummaryJobStore;
    std::unique_ptr<cindral::MeetingAudioArchive> m_minutesAudioArchive;
    std::unique_ptr<SystemSleepNotifier> m_minutesSleepObserver;
    SystemSettingsLauncher m_systemSettingsLauncher;
    ClipboardWriter m_clipboardWriter;
    // Documents, manuscripts and research objects.
    void createDocumentServices();
    ManuscriptBookkeeping m_manuscriptBookkeeping;
    std::shared_ptr<cindral::ManuscriptChapterStatsCache> m_manuscriptChapterStats;
    ManuscriptMovePreparer m_manuscriptMovePreparer;
    std::shared_ptr<ResearchBibTeXWatcher> m_researchBibTeXWatcher;
    std::unique_ptr<ResearchNavigationState> m_researchNavigation;
    std::unique_ptr<ReadingHistoryStore> m_readingHistory;
    BackgroundTasksState m_backgroundTasks;
    DiagnosticsState m_diagnostics;
    std::unique_ptr<TarvelMainThreadHangWatchdog> m_mainThreadHangWatchdog;
};
