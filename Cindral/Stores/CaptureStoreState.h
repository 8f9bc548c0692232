#pragma once

#include "Models/AIReviewUndoSnapshot.h"
#include "Models/AskTarvelAnswer.h"
#include "Models/CaptureUndoRecord.h"
#include "Models/GlobalSearchOutcome.h"
#include "Models/MarkdownEditorTab.h"
#include "Models/MonthlyRetroWritePayload.h"
#include "Models/NoteExportJob.h"
#include "Models/ResearchChoices.h"
#include "Models/ResearchCitationSession.h"
#include "Models/ResearchSource.h"
#include "Models/ReviewRefreshPayload.h"
#include "Models/ReviewChoices.h"
#include "Models/SharePackChoices.h"
#include "Models/TarvelFeedbackDraft.h"
#include "Models/SyncConflict.h"
#include "Models/SyncConflictReview.h"
#include "Models/SyncRecoveryItem.h"
#include "Models/AskTarvelLinkedContextNote.h"
#include "Models/CaptureStatus.h"
#include "Models/CustomCaptureRecipe.h"
#include "Models/StoreNestedRecords.h"
#include "Models/StoreValueTypes.h"
#include "Models/TarvelGlobalShortcut.h"
#include "Models/TarvelVault.h"
#include "Models/VaultFileNode.h"
#include "Models/VaultNoteIndexEntry.h"
#include "Models/WebClipDuplicateMatch.h"
#include "Services/CaptureImageAttachment.h"
#include "Services/GitQueuedAutoSyncRequest.h"
#include "Services/GitSyncState.h"
#include "Services/MarkdownCompatibilityProfile.h"
#include "Services/VaultFileMoveFlight.h"
#include "Services/VaultMoveDestinationCatalog.h"
#include "Services/VaultMoveReceipt.h"
#include "Models/SelectionAssistantCapabilitiesKey.h"
#include "Models/SimpleNotesSelection.h"

#include "Ask/EditPlan.h"
#include "Editor/MarkdownEditorCommandRequest.h"
#include "Export/NoteExportFormat.h"
#include "Export/NoteExportPDFStylePreset.h"
#include "Research/ResearchBibliographyStyle.h"
#include "Research/ResearchBrokenCitation.h"
#include "Research/ResearchCitationReturnLocation.h"
#include "Research/ResearchCiteThisPending.h"
#include "Research/ResearchCitingNote.h"
#include "Research/ResearchLibraryConfiguration.h"
#include "Research/ResearchLibraryMigrationAssessment.h"
#include "Research/ResearchLibrarySyncState.h"
#include "Research/ResearchUnifiedFlow.h"
#include "Research/VaultProseReport.h"
#include "Capture/CaptureContextLink.h"
#include "Capture/CaptureDestinationMode.h"
#include "Capture/CaptureRecipe.h"
#include "Capture/CaptureFlag.h"
#include "Capture/CaptureObjectType.h"
#include "Capture/CaptureSuggestion.h"
#include "Capture/CapturedEntry.h"
#include "Capture/FlashbackSuggestion.h"
#include "Capture/MonthSummary.h"
#include "Capture/MonthlyRetrospective.h"
#include "Git/GitSyncCause.h"
#include "History/NoteIntegrity.h"
#include "History/TrustLedger.h"
#include "Meetings/MinutesRecordingBlockedReason.h"
#include "History/RecoveryJournal.h"
#include "Intelligence/KnowledgeMapSnapshot.h"
#include "Lens/TarvelLensRow.h"
#include "Diagnostics/PerfBudgets.h"
#include "Diagnostics/TarvelCleanSwitchTrace.h"
#include "Diagnostics/TarvelPerformanceInterval.h"

#include "Capture/DailyDigest.h"
#include "Capture/DigestConnectFinder.h"
#include "Capture/TagIndex.h"
#include "Diagnostics/DiagnosticsLog.h"
#include "Diagnostics/PerfBudgets.h"
#include "Evidence/VaultEvidenceIndexStore.h"
#include "Evidence/VaultEvidenceRecord.h"
#include "Evidence/VaultEvidenceSourceDocument.h"
#include "Evidence/VaultEvidenceVerdictStore.h"
#include "Foundation/TaskHandle.h"
#include "Intelligence/RovovezuvSignal.h"
#include "Meetings/ActiveMeetingNudgePresentation.h"
#include "Meetings/DiarizationModelStore.h"
#include "Meetings/MeetingCuePresentation.h"
#include "Meetings/MeetingMemoryBrief.h"
#include "Meetings/MeetingRecorderWorkflow.h"
#include "Meetings/MinutesPendingSummaryUpdate.h"
#include "Meetings/MinutesSummaryJobPresentation.h"
#include "Research/ManuscriptBinderState.h"
#include "Research/ManuscriptChapterSource.h"
#include "Research/ManuscriptSummary.h"
#include "Vault/FileMovePreparation.h"

#include <QDateTime>
#include <QFuture>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <expected>
#include <functional>
#include <optional>

// The store's state, one small struct per observed area. Each area has one
// change signal on the store.

// Vaults, their trees and indexes, and the counters that date them.
struct VaultsState {
    QList<TarvelVault> vaults;
    std::optional<QString> selectedVaultID;
    // The active vault's folder; absent without one.
    std::optional<QString> folderURL;
    QHash<QString, QList<VaultFileNode>> vaultFileTreesByVaultID;
    QHash<QString, QList<VaultNoteIndexEntry>> vaultNoteIndexByVaultID;
    QHash<QString, QList<VaultFileNode>> vaultDocumentIndexByVaultID;
    bool isVaultFileTreeRefreshing = false;
    int vaultNoteIndexRevision = 0;
    int rovovezuvExploreSummaryRevision = 0;
    int lastOpenedRevision = 0;
    bool isOnboardingPresented = false;
};

// Per-vault caches over the vault state; nobody observes them. Each entry
// records the revision it was built at and is rebuilt once that is stale.
struct VaultCaches {
    struct LiveDisplayTitle {
        QString text;
        QString filename;
        QString title;
    };
    struct StarredCount {
        int starred = 0;
        int index = 0;
        int count = 0;
    };
    struct InboxCount {
        int index = 0;
        int count = 0;
    };
    struct SectionPresence {
        int index = 0;
        bool present = false;
    };
    struct FolderRecursiveCounts {
        int revision = 0;
        QHash<QString, int> notes;
        QHash<QString, int> documents;
    };
    struct MarkdownNodes {
        int index = 0;
        QList<VaultFileNode> nodes;
    };

    QHash<QString, quint64> rovovezuvExploreInvalidationGenerations;
    QHash<QString, QString> standardizedVaultPathByRawPath;
    QHash<QString, std::optional<QString>> containingVaultIDByRawPath;
    size_t containingVaultCacheToken = 0;
    QHash<QString, LiveDisplayTitle> liveDisplayTitleCache;
    QHash<QString, StarredCount> sidebarStarredCountCache;
    QHash<QString, InboxCount> sidebarInboxCountCache;
    QHash<QString, SectionPresence> captureSectionPresenceCache;
    QHash<QString, FolderRecursiveCounts> folderRecursiveCountsByVaultID;
    int folderRecursiveCountsBuildCount = 0;
    QHash<QString, MarkdownNodes> allMarkdownNodesCache;
    // The link keys and the frontmatter vocabulary JSON of one vault, valid
    // at the note index revision they were built at.
    struct LinkKeys {
        QString vaultID;
        int index = 0;
        QSet<QString> keys;
    };
    struct FrontmatterVocabulary {
        QString vaultID;
        int index = 0;
        QString json;
    };
    std::optional<LinkKeys> cachedVaultLinkKeys;
    std::optional<FrontmatterVocabulary> cachedFrontmatterVocab;
    bool frontmatterVocabScanInFlight = false;
};

// Capture recipes and where captures go.
struct CaptureFormState {
    cindral::CaptureRecipe selectedCaptureRecipe = cindral::CaptureRecipe::quick;
    QString selectedCaptureRecipeItemID = QStringLiteral("builtin.quick");
    QMap<QString, bool> captureRecipeVisibility;
    QMap<QString, QStringList> captureRecipeTagOverrides;
    QList<CustomCaptureRecipe> customCaptureRecipes;
    cindral::CaptureDestinationMode captureDestinationMode = cindral::CaptureDestinationMode::monthlyLog;
};

// Appearance and editor typography.
struct AppearanceState {
    struct EditorTypeSettings {
        double letterSpacing = 0;
        double paragraphSpacing = 0;
        double lineWidth = 760;
        bool operator==(const EditorTypeSettings&) const = default;
    };

    QString appearance = QStringLiteral("system");
    QString inkSetSelection = QStringLiteral("system");
    bool isFocusWritingMode = false;
    QString editorFont = QStringLiteral("system");
    // Keyed by the note's standardized file path.
    QMap<QString, NoteEditorFontPreference> noteEditorFontPreferences;
    double editorFontSize = 15;
    EditorTypeSettings editorTypeSettings;
    // Kept as stored; only its line width is ever migrated.
    std::optional<QJsonObject> editorTypographySnapshot;
    QString editorPaperStyle = QStringLiteral("plain");
    QString editorAccent = QStringLiteral("blue");
    bool showFormatToolbarByDefault = false;
    bool showSelectionToolbar = true;
    bool autoCollapseFormatToolbar = true;
};

// How Markdown is written, optional features, focus writing and hot keys.
struct EditorPreferencesState {
    QString defaultMarkdownCompatibilityProfile = QStringLiteral("tarvelFull");
    QMap<QString, QString> vaultMarkdownCompatibilityProfilesByID;
    TarvelTableSourceStyle tableSourceStyle = TarvelTableSourceStyle::compact;
    TarvelTableCellNewlinePolicy tableCellNewlinePolicy = TarvelTableCellNewlinePolicy::space;
    bool isMermaidRenderingEnabled = true;
    bool isAskTarvelWebSearchEnabled = false;
    bool isOllamaEnabled = false;
    QString ollamaBaseURLString = QStringLiteral("http://127.0.0.1:11434");
    QString ollamaModel = QStringLiteral("llama3.2");
    bool isGitSyncEnabled = false;
    QString focusScope = QStringLiteral("off");
    QString focusScrollingMode = QStringLiteral("natural");
    QString focusWritingWidth = QStringLiteral("comfortable");
    bool isFocusWordCountVisible = false;
    bool isHistorySyncEnabled = true;
    bool isAutosaveEnabled = true;
    QSet<QString> enabledLabsFeatures;
    GlobalShortcutTable globalShortcuts = builtInGlobalShortcuts();
    QMap<GlobalShortcutAction, GlobalShortcutRegistrationState> globalShortcutRegistrationStates;
    int globalShortcutRevision = 0;
};

// General, AI and privacy preferences.
struct PreferencesState {
    bool hasCompletedOnboarding = false;
    bool isMonthEndSummaryEnabled = false;
    bool isLaunchAtLoginEnabled = false;
    bool isCloudAIEnabled = false;
    bool prefersOnDeviceIntelligence = false;
    bool prefersPrivateCloudCompute = false;
    bool shouldLoadRemoteImagesInPreview = false;
    RemoteImageExportPolicy remoteImageExportPolicy = RemoteImageExportPolicy::askFirst;
    bool shouldPreviewCloudAISend = true;
    bool isAppleRemindersSyncEnabled = false;
    bool isAppleCalendarSyncEnabled = false;
    bool isMeetingConsentAutoCopyEnabled = true;
    bool isTodayGreetingPersonalized = true;
    QString todayGreetingDisplayName;
    QMap<QString, QStringList> simplePinnedFolders;
    QStringList explorePinnedCommandIDs;
    QMap<QString, QDateTime> lastGitSyncDates;
    bool hasConfiguredCloudAIProviderKey = false;
    int aiCredentialAvailabilityGeneration = 0;
};

// The starred list's options and legacy bookmarks.
struct StarredState {
    QString starredSearchText;
    StarredNotesSort starredNotesSort = StarredNotesSort::recentlyStarred;
    StarredNotesGroup starredNotesGroup = StarredNotesGroup::none;
    bool writeStarredStateToFrontmatter = false;
    int starredRevision = 0;
    std::optional<QString> currentVaultSidebarDragURL;
    std::optional<QDateTime> currentVaultSidebarDragStartedAt;
    bool isMoveSubmissionActive = false;
    QHash<QString, QString> vaultMoveCatalogWarningsByVaultID;
    // The folders the Move-to picker offers, per vault.
    QHash<QString, VaultMoveDestinationCatalog> vaultMoveDestinationCatalogsByVaultID;
    // Both notify on every assignment, equal or not.
    std::optional<MovePickerRequest> movePickerRequest;
    std::optional<VaultMoveReceipt> moveReceipt;
};

// Moves and renames in flight; nobody observes them. A second submission
// of the same file to the same folder waits for the running one.
struct MoveBookkeeping {
    struct RenameInlineScanLimits {
        int entries = 2000;
        int notes = 150;
    };
    // A rename's link-rewrite scan still running in the background.
    struct PendingRenameScan {
        QUuid id;
        QFuture<void> task;
    };

    // Keyed by the note whose name is changing.
    QHash<QString, PendingRenameScan> pendingRenameScans;
    std::optional<QFuture<VaultFileMoveOutcome>> activeMoveSubmissionTask;
    // Keyed by the moving file.
    QHash<QString, VaultFileMoveFlight> vaultFileMoveFlights;

    std::optional<RenameInlineScanLimits> renameInlineScanLimitsOverride;
    std::optional<QUuid> activeMoveSubmissionID;
    std::optional<QString> activeMoveSubmissionSourceKey;
    std::optional<QString> activeMoveSubmissionDestinationKey;
    std::optional<QUuid> activeUndoReceiptID;

    RenameInlineScanLimits renameInlineScanLimits() const { return renameInlineScanLimitsOverride.value_or(RenameInlineScanLimits{}); }
};

// Panels, the inspector dock and one-shot requests to the main window.
struct PanelsState {
    bool isAskTarvelPresented = false;
    InspectorDock activeInspectorDock = InspectorDock::none;
    // Raised whenever one of the three side surfaces opens; the editor
    // dismisses its own right-hand dock when it changes.
    int editorRightDockDismissTick = 0;
    bool hasUserSummonedReviewSurface = false;
    std::optional<QUuid> pendingTimeTravelOpenRequest;
    bool isNoteInspectorPresented = false;
    QString noteInspectorTab = QStringLiteral("properties");
    bool isAssistantPanelPresented = false;
    QString assistantTab = QStringLiteral("review");
    std::optional<PaneLayoutRequest> pendingPaneLayoutRequest;
    std::optional<PaletteWorkspaceRequest> pendingPaletteWorkspaceRequest;
    std::optional<FirstRunHint> firstRunHint;
};

// What a UI-testing session prepared.
struct UITestingState {
    std::optional<QString> uiTestingEnvironmentSummary;
    bool isUITestingNetworkDisabled = false;
    bool isUITestingMockLLMEnabled = false;
    std::optional<QString> uiTestingClipboardString;
    std::optional<QString> uiTestingClipboardURLString;
};

// The selected note as the editor shows it.
struct EditorSelectionState {
    struct Range {
        qint64 location = 0; // UTF-16 units
        qint64 length = 0;
        bool operator==(const Range&) const = default;
    };

    std::optional<QString> selectedMarkdownTabID;
    std::optional<VaultFileNode> selectedMarkdownFile;
    bool hasSelectedMarkdownFile = false;
    bool hasSelectedMarkdownRange = false;
    std::optional<QString> selectedMarkdownVaultID;
    QString selectedMarkdownText;
    // Grows (wrapping) at every assignment of the text, equal or not.
    quint64 selectedMarkdownTextRevision = 0;
    Range selectedMarkdownSelection;
    // The text as last read from or saved to disk.
    QString originalSelectedMarkdownText;
    std::optional<QUuid> focusFormattingPaletteRequestID;
};

// Saving the selected note, recovery buffers, its integrity issues and the
// small caches over the live text.
struct SavingState {
    struct InlineImageScan {
        quint64 textRevision = 0;
        bool result = false;
    };

    bool isMarkdownFileSaving = false;
    std::optional<QDateTime> lastMarkdownSaveAt;
    std::optional<QString> editorSaveFailureMessage;
    // Keyed by a note's standardized file path.
    QHash<QString, QString> recoveryTextOverrides;
    QHash<QString, cindral::RecoverableBuffer> standaloneEditorBuffers;
    QSet<QString> standaloneEditorOpenIDs;
    QList<cindral::NoteIntegrity::Issue> noteIntegrityIssues;
    std::optional<QString> noteIntegrityIssuesNoteID;
    int markdownCompatibilitySuggestionRevision = 0;
    int markdownCompatibilityScanCount = 0;
    std::optional<InlineImageScan> selectedInlineImageScanCache;
    bool isNoteExporting = false;
    QSet<QString> writeFirstUntitledNotePaths;
    std::optional<ExternalMarkdownConflict> externalMarkdownConflict;
    std::optional<NoteExportJob> noteExportJob;
    // The profile last suggested for a vault, valid while the vault and its
    // note index revision are unchanged, and the scan running for one.
    struct MarkdownCompatibilitySuggestionCacheEntry {
        QString vaultID;
        int indexRevision = 0;
        MarkdownCompatibilitySuggestion suggestion;
    };
    struct MarkdownCompatibilityScan {
        QString vaultID;
        int indexRevision = 0;
        bool operator==(const MarkdownCompatibilityScan&) const = default;
    };
    std::optional<MarkdownCompatibilitySuggestionCacheEntry> markdownCompatibilitySuggestionCache;
    std::optional<MarkdownCompatibilityScan> markdownCompatibilityScanInFlight;
    // Not observed: the running integrity check of the selected note, how
    // to cancel the running note export, and what the simple shell's
    // library shows.
    std::optional<QFuture<void>> integrityRefreshTask;
    std::function<void()> noteExportJobCancel;
    std::optional<SimpleNotesSelection> mainShellLibrarySelection;
};

// Timing of note opens and tab switches, and the memo of the selection
// assistant's description; nobody observes them.
struct EditorTimingState {
    struct SelectionAssistantCapabilitiesMemo {
        SelectionAssistantCapabilitiesKey key;
        QString json;
    };

    cindral::PerfBudgets::NoteOpenMeasurementGate noteOpenMeasurementGate;
    cindral::PerfBudgets::NoteOpenMeasurementGate noteSwitchMeasurementGate;
    // noteSwitchClean or noteSwitchDirty.
    std::optional<cindral::PerfBudgets::Operation> pendingNoteSwitchOperation;
    std::optional<cindral::TarvelPerformanceInterval> noteOpenPerformanceInterval;
    std::optional<cindral::TarvelPerformanceInterval> noteSwitchPerformanceInterval;
    std::optional<cindral::TarvelCleanSwitchTrace> cleanSwitchTrace;
    std::optional<SelectionAssistantCapabilitiesMemo> selectionAssistantCapabilitiesMemo;
};

// The capture being composed and what the last capture left behind.
struct CaptureDraftState {
    QString draft;
    // Images and videos attached to the draft, in the order added.
    QList<CaptureImageAttachment> draftImageAttachments;
    // What the last capture wrote; set by the capture coordinator.
    std::optional<cindral::CapturedEntry> lastCapturedEntry;
    // The file most recently written by a store command.
    std::optional<QUrl> lastFileURL;
    cindral::CaptureObjectType selectedCaptureObjectType = cindral::CaptureObjectType::note;
    QSet<cindral::CaptureFlag> selectedCaptureFlags;
    QSet<QString> acceptedCaptureSuggestionIDs;
    std::optional<CaptureConfirmation> captureConfirmation;
    std::optional<ReminderConfirmation> pendingReminderConfirmation;
    // An earlier entry related to the draft, offered while composing.
    std::optional<cindral::FlashbackSuggestion> draftFlashbackSuggestion;
    // The suggestions found in the draft text.
    QList<cindral::CaptureSuggestion> draftCaptureSuggestions;
    QList<cindral::CaptureContextLink> captureContextLinks;
    std::optional<CaptureUndoRecord> captureUndoRecord;
    // The user has picked a capture recipe since launch.
    bool hasChosenCaptureRecipe = false;
};

// Dialogs waiting for the user's answer, and progress flags. Transient:
// nothing here survives a restart.
struct PromptsState {
    using VaultItemCreationKind = ::VaultItemCreationKind;

    bool isVaultItemCreationPresented = false;
    VaultItemCreationKind vaultItemCreationKind = VaultItemCreationKind::markdownFile;
    QString vaultItemCreationName;
    std::optional<QString> vaultItemCreationParentURL;
    std::optional<QString> vaultItemCreationVaultID;

    std::optional<VaultFileNode> markdownFilePendingDeletion;
    std::optional<QString> markdownFilePendingDeletionVaultID;
    bool isMarkdownFileDeleteConfirmationPresented = false;
    std::optional<int> markdownFilePendingDeletionManuscriptChapterCount;
    std::optional<QString> markdownFilePendingDeletionChapterWarning;

    std::optional<QString> markdownTabPendingDiscardID;
    bool isMarkdownTabDiscardConfirmationPresented = false;
    bool markdownTabDiscardClosesAllTabs = false;
    std::optional<QString> markdownTabPendingRenameID;
    QString markdownTabRenameDraft;

    std::optional<TarvelVault> vaultPendingRemoval;
    bool isRemoveVaultConfirmationPresented = false;
    std::optional<TarvelVault> vaultPendingRename;
    QString vaultRenameDraft;
    bool isVaultRenamePresented = false;
    bool isVaultMigrationPresented = false;
    bool isOnboardingFlowActive = false;

    bool isReviewRefreshing = false;
    bool isGeneratingMonthlyRetrospective = false;
    bool isExporting = false;

    // Captured entries of the review list.
    std::optional<cindral::MarkdownEntry> notificationDetailEntry;
    bool isNotificationDetailPresented = false;
    std::optional<cindral::MarkdownEntry> entryPendingDeletion;
    bool isDeleteConfirmationPresented = false;

    bool operator==(const PromptsState&) const = default;
};

// Git backup of the active vault.
struct GitBackupState {
    GitSyncState gitSyncState;
    bool isGitSyncSetupPresented = false;
    std::optional<cindral::GitSyncCause> gitSyncBannerCause;
    std::optional<QString> gitSyncAttentionDetail;
    bool isActiveVaultGitRepository = false;
    bool activeVaultHasGitRemote = false;
    // Vault folders whose access must be granted again before they open.
    QList<QUrl> sandboxVaultsAwaitingAccess;
    // Sync bookkeeping, by vault id.
    QMap<QString, GitQueuedAutoSyncRequest> queuedGitAutoSyncRequests;
    std::optional<QString> gitSyncWorkingVaultID;
    QList<cindral::GitSyncCause> gitSyncBannerCausesShown; // each once, since launch
    QSet<QString> gitLaunchSyncVaultIDs;
    bool operator==(const GitBackupState&) const = default;
};

// The Git syncs scheduled and running, by vault id. Bookkeeping only: no
// view observes it.
struct GitSyncTasks {
    // The pending automatic sync of each vault.
    QMap<QString, cindral::TaskHandle> gitAutoSyncTasks;
    // The sync started for each vault at launch.
    QMap<QString, cindral::TaskHandle> gitStartupSyncTasks;
    // The sync being performed.
    std::optional<cindral::TaskHandle> gitSyncWorkTask;
};

// The Ask panel's question, the request in flight, the answer on screen and
// the answers before it. Nothing here survives a restart.
struct AskState {
    static constexpr int answerHistoryLimit = 8;

    AskTarvelScope askTarvelScope = AskTarvelScope::review;
    AskTarvelIntentMode askTarvelIntentMode = AskTarvelIntentMode::automatic;
    QString askTarvelQuestion;
    std::optional<AskTarvelAnswer> askTarvelAnswer;
    // Newest first, at most `answerHistoryLimit`.
    QList<AskTarvelAnswer> askTarvelAnswerHistory;
    std::optional<AskTarvelScope> askTarvelAnswerScope;
    bool askTarvelAnswerWebRequested = false;
    bool askTarvelAnswerWebSearchEnabled = false;
    std::optional<QString> pendingAskTarvelChangeProposal;
    bool isAskingTarvel = false;
    QString askTarvelStreamingText;
    // Results that carry another token are dropped.
    QUuid askTarvelRequestToken = QUuid::createUuid();
    std::optional<QUrl> askTarvelRequestNoteURL;
    bool isSavingAskTarvelInsight = false;
    // A new value asks the question field to take the keyboard focus.
    QUuid askTarvelFocusRequestID = QUuid::createUuid();
    std::optional<QString> askTarvelContextLabelOverride;
    std::optional<QList<cindral::MarkdownEntry>> askTarvelEntriesOverride;
    QList<AskTarvelLinkedContextNote> askTarvelLinkedContextNotes;
    bool isAskTarvelSavePreviewPresented = false;
    AskTarvelSaveDestination askTarvelSaveDestination = AskTarvelSaveDestination::askTarvelAnswer;
    std::optional<QUrl> askTarvelSaveTargetNoteURL;

    bool operator==(const AskState&) const = default;
};

// The open editor tabs and the requests that move the editor's focus.
struct EditorTabsState {
    struct ScrollAnchor {
        double position = 0;
        double fraction = 0;
        bool operator==(const ScrollAnchor&) const = default;
    };

    QList<MarkdownEditorTab> openMarkdownTabs;
    std::optional<MarkdownEditorFocusRequest> pendingMarkdownEditorFocusRequest;
    // The editor's selection kept live for the side panels (UTF-16 units).
    std::optional<EditorSelectionState::Range> editorLiveSelectionRange;
    // Not observed: where each tab was scrolled when it was left.
    QHash<QString, ScrollAnchor> editorScrollAnchors;

    bool operator==(const EditorTabsState& other) const
    {
        return openMarkdownTabs == other.openMarkdownTabs
            && pendingMarkdownEditorFocusRequest == other.pendingMarkdownEditorFocusRequest
            && editorLiveSelectionRange == other.editorLiveSelectionRange;
    }
};

// Sheets and pages shown over the main window, and the Today page.
// Transient: a launch starts with all of them hidden.
struct SheetsState {
    bool isPrivacyReceiptsPresented = false;
    bool isQuickCapturePresented = false;
    bool isExportOptionsPresented = false;
    bool isFeedbackReportPresented = false;
    bool isWhatsNewPresented = false;
    bool isKnownIssuesPresented = false;
    bool isKeyboardShortcutsPresented = false;
    bool isTrustInfoPresented = false;
    bool isBetaBannerHiddenForSession = false;
    bool isTodayPresented = false;
    bool isImportPresented = false;
    bool isNoteExportSheetPresented = false;
    bool isCitedReferencesExportRequested = false;
    bool isTagsBrowserPresented = false;
    std::optional<QString> pendingTagBrowserSelection;
    bool isCapturePilotPresented = false;
    bool isSyncRecoveryPresented = false;
    bool isVoiceCapturePresented = false;
    bool isMeetingRecorderPresented = false;
    bool isManuscriptBinderPresented = false;

    bool operator==(const SheetsState&) const = default;
};

// The review period, its entries and summaries, and the Rovovezuv period.
struct ReviewState {
    ReviewScope reviewScope = ReviewScope::month;
    QDateTime reviewReferenceDate;
    std::optional<cindral::EntryTag> selectedReviewTag;
    QList<cindral::MarkdownEntry> reviewEntries;
    QList<cindral::TarvelLensRow> lensRows;
    bool isLensRefreshing = false;
    std::optional<cindral::MonthSummary> latestReviewSummary;
    std::optional<cindral::MonthlyRetrospective> latestReviewRetrospective;
    std::optional<cindral::MonthSummary> latestMonthSummary;
    std::optional<cindral::MonthlyRetrospective> latestMonthlyRetrospective;
    // The Rovovezuv knowledge map last generated.
    std::optional<cindral::KnowledgeMapSnapshot> knowledgeMapSnapshot;
    bool isRovovezuvWorkspacePresented = false;
    RovovezuvDisplayMode rovovezuvDisplayMode = RovovezuvDisplayMode::vault;
    // Set while one period follows the other, so that neither echoes back.
    bool isSynchronizingTemporalFocus = false;

    bool operator==(const ReviewState&) const = default;
};

// AI Review, the writing assistant and the engines behind generated texts.
struct AIAssistState {
    AIGenerationSource reviewGenerationSource;
    AIGenerationSource knowledgeMapGenerationSource;
    AIGenerationSource writingAssistantSource;
    bool isWritingAssistantRunning = false;
    QList<AIReviewSuggestion> aiReviewSuggestions;
    std::optional<AIReviewScope> aiReviewPreferredScope;
    AIGenerationSource aiReviewSource;
    QString aiReviewStatusMessage = QStringLiteral("No review draft yet.");
    bool isAIReviewRunning = false;
    std::optional<AIReviewUndoSnapshot> aiReviewUndoSnapshot;
    // The running AI Review request; compared by identity.
    std::optional<cindral::TaskHandle> aiReviewTask;
    std::optional<WritingAssistantUndoSnapshot> writingAssistantUndoSnapshot;

    bool operator==(const AIAssistState&) const = default;
};

// The global search panel and the menu-bar search: each box has its own
// query, results and busy flag.
struct SearchState {
    QString globalSearchQuery;
    QString menuSearchQuery;
    QList<GlobalSearchResult> globalSearchResults;
    QList<GlobalSearchResult> menuSearchResults;
    GlobalSearchOutcome globalSearchOutcome = GlobalSearchOutcome::idle();
    GlobalSearchOutcome menuSearchOutcome = GlobalSearchOutcome::idle();
    bool isGlobalSearchRefreshing = false;
    bool isMenuSearchRefreshing = false;
    int searchRevision = 0;

    bool operator==(const SearchState&) const = default;
};

// Sync conflicts, leftover sync files and iCloud version probing of the
// active vault. A scan or probe publishes only under the generation it
// started with.
struct SyncConflictsState {
    QList<SyncConflict> patternSyncConflicts;
    QList<SyncConflict> icloudSyncConflicts;
    QList<SyncRecoveryItem> syncRecoveryItems;
    // "<vault id>::<relative path of the copy>"; never saved.
    QSet<QString> dismissedSyncRecoveryItemIDs;
    quint64 syncConflictReviewGeneration = 0;
    quint64 icloudProbeGeneration = 0;
    std::optional<SyncConflictReview> presentedSyncConflictReview;
    bool isResolvingSyncConflict = false;
    std::optional<QString> syncConflictResolutionError;
    std::optional<QString> cleanupPendingSyncConflictID;
    std::optional<QString> cleanupPendingSyncConflictFinalText;
    // Not observed.
    QList<SyncConflict> confirmedSyncConflictPairs;
    std::optional<QString> icloudFullScanVaultID;
    QDateTime icloudFullScanFreshUntil; // invalid: the distant past
    // The running probe; cancelled when another starts or the state is reset.
    std::optional<QFuture<void>> icloudProbeTask;

    bool operator==(const SyncConflictsState& other) const
    {
        return patternSyncConflicts == other.patternSyncConflicts && icloudSyncConflicts == other.icloudSyncConflicts
            && syncRecoveryItems == other.syncRecoveryItems
            && dismissedSyncRecoveryItemIDs == other.dismissedSyncRecoveryItemIDs
            && syncConflictReviewGeneration == other.syncConflictReviewGeneration
            && icloudProbeGeneration == other.icloudProbeGeneration
            && presentedSyncConflictReview == other.presentedSyncConflictReview
            && isResolvingSyncConflict == other.isResolvingSyncConflict
            && syncConflictResolutionError == other.syncConflictResolutionError
            && cleanupPendingSyncConflictID == other.cleanupPendingSyncConflictID
            && cleanupPendingSyncConflictFinalText == other.cleanupPendingSyncConflictFinalText;
    }
};

// Meetings: the pill, blocked recordings, pending decisions and the tokens
// that keep a late step from applying.
struct MeetingsState {
    std::optional<QString> meetingPillNote;
    // Per kept audio file, a transient error shown in the minutes view.
    QMap<QUrl, QString> minutesSavedAudioTransientErrors;
    std::optional<cindral::MinutesRecordingBlockedReason> minutesRecordingBlockedReason;
    int minutesSummaryJobsRevision = 0;
    // Written to the trust ledger when the minutes edit plan is applied.
    QList<cindral::TrustLedger::DecisionRecord> pendingMeetingDecisionRecords;
    std::optional<QString> pendingMeetingDecisionPlanTitle;
    // Not observed.
    std::optional<QUrl> minutesLastSavedNoteURL;
    std::optional<QUuid> minutesFinalizationToken;
    QUuid minutesSummaryRequestToken = QUuid::createUuid();
    QUuid minutesDiarizationToken = QUuid::createUuid();
    std::optional<QUrl> minutesDiarizationAudioURL;
    bool minutesJournalBegan = false;
    QString minutesApproximateTranscriptCheckpoint;
    int minutesApproximateSegmentCheckpointCount = 0;
    int minutesApproximateLegSequence = 0;

    // The upcoming-meeting cue, what earlier notes say about it, and the
    // nudge that a meeting is in progress.
    std::optional<cindral::MeetingCuePresentation> meetingCue;
    std::optional<cindral::MeetingMemoryBrief> meetingCueMemory;
    std::optional<cindral::ActiveMeetingNudgePresentation> activeMeetingNudge;

    // Not observed: the runs of a recording and its summary; each late step
    // checks its token against the one stored here.
    struct SummaryJobPresentationCache {
        int revision = 0;
        int vaultRevision = 0;
        std::optional<QString> vaultID;
        QList<cindral::MinutesSummaryJobPresentation> items;
    };
    // Identifies the speakers of a recording; answers the segments with their speakers.
    using DiarizationRunner = std::function<QList<cindral::MeetingTranscriptSegment>(
        cindral::MeetingRecorderWorkflow& workflow, const QString& audioURL, bool inPerson,
        const QList<cindral::MeetingTranscriptSegment>& segments, const cindral::DiarizationModelStore& modelStore)>;
    std::optional<cindral::TaskHandle> minutesLifecycleTask;
    std::optional<cindral::TaskHandle> minutesSummaryTask;
    // Keyed by the summary's request token.
    QHash<QUuid, cindral::MinutesPendingSummaryUpdate> minutesPendingSummaryUpdates;
    QHash<QUuid, cindral::TaskHandle> minutesSummaryJobTasks;
    // Per job, the token of its current run; a run that lost it is ignored.
    QHash<QUuid, QUuid> minutesSummaryJobRunTokens;
    std::optional<SummaryJobPresentationCache> minutesSummaryJobPresentationCache;
    std::optional<cindral::TaskHandle> minutesFinalizationTask;
    std::optional<cindral::TaskHandle> minutesAutoStopTask;
    // The clock the auto-stop countdown reads.
    std::function<QDateTime()> minutesAutoStopNow = [] { return QDateTime::currentDateTimeUtc(); };
    std::optional<cindral::TaskHandle> minutesDiarizationTask;
    DiarizationRunner minutesDiarizationRunner = [](cindral::MeetingRecorderWorkflow& workflow, const QString& audioURL,
                                                    bool inPerson, const QList<cindral::MeetingTranscriptSegment>& segments,
                                                    const cindral::DiarizationModelStore& modelStore) {
        return workflow.identifySpeakers(audioURL, inPerson, segments, modelStore);
    };

    bool operator==(const MeetingsState& other) const
    {
        return meetingPillNote == other.meetingPillNote
            && meetingCue == other.meetingCue && meetingCueMemory == other.meetingCueMemory
            && activeMeetingNudge == other.activeMeetingNudge
            && minutesSavedAudioTransientErrors == other.minutesSavedAudioTransientErrors
            && minutesRecordingBlockedReason == other.minutesRecordingBlockedReason
            && minutesSummaryJobsRevision == other.minutesSummaryJobsRevision
            && pendingMeetingDecisionRecords == other.pendingMeetingDecisionRecords
            && pendingMeetingDecisionPlanTitle == other.pendingMeetingDecisionPlanTitle;
    }
};

// The research library of the selected vault, its imports and exports,
// citation health and the hand-off of inserting a citation. Fields marked
// "not observed" are bookkeeping that no view tracks.
struct ResearchState {
    QList<ResearchSource> researchSources;
    QString researchSearchText;
    QString researchStatusMessage = QStringLiteral("Import a Zotero or BibTeX export to start citing sources.");
    bool isResearchImporting = false;
    bool isResearchExporting = false;
    std::optional<QUrl> lastResearchReferencesExportURL;
    // The library as it was when that export was written.
    std::optional<QList<ResearchSource>> lastResearchReferencesExportSourceSnapshot;
    ResearchSourceFilter researchSourceFilter = ResearchSourceFilter::all;
    cindral::ResearchBibliographyStyle selectedResearchBibliographyStyle = cindral::ResearchBibliographyStyle::apa();
    ResearchDocumentExportFormat researchDocumentExportFormat = ResearchDocumentExportFormat::docx;
    // The watched BibTeX file of the vault and the outcome of its last sync.
    std::optional<cindral::ResearchLibraryConfiguration> researchLibraryConfiguration;
    cindral::ResearchLibrarySyncState researchLibrarySyncState = cindral::ResearchLibrarySyncState::idle();
    std::optional<cindral::ResearchLibraryMigrationAssessment> researchLibraryMigrationAssessment;
    bool isResearchLibraryMigrating = false;
    // Per cite key: how often notes cite it, and where.
    QMap<QString, int> researchCitationUsage;
    QMap<QString, QList<cindral::ResearchCitingNote>> researchCitingNotes;
    QStringList researchDuplicateCiteKeys;
    std::optional<QUrl> lastResearchSourceMergeBackupURL;
    QStringList researchBrokenCiteKeys;
    QList<cindral::ResearchBrokenCitation> researchBrokenCitations;
    bool isResearchBrokenCitationsVisible = false;
    bool isResearchCurrentNoteExporting = false;
    QSet<cindral::ResearchUnifiedFlow::NoteIdentity> researchReferencesAnchoredNotes;
    std::optional<QString> selectedResearchReferenceCiteKey;
    std::optional<cindral::ResearchUnifiedFlow::SourceCaptureRequest> researchSourceCaptureRequest;
    // Not observed: the note, selection and revision captured when a
    // citation insertion started.
    std::optional<cindral::ResearchUnifiedFlow::PendingCitationToken> pendingResearchCitationToken;
    std::optional<cindral::ResearchUnifiedFlow::PendingCitationInsertion> pendingResearchCitationInsertion;
    // A command for the open editor; equal requests are the same delivery.
    std::optional<cindral::MarkdownEditorCommandRequest> pendingMarkdownEditorCommand;
    // Not observed: the editor state saved before a cite-this insertion.
    std::optional<cindral::ResearchCitationInsertion::EditorSnapshot> researchCitationEditorSnapshot;
    // Not observed: the cite-this request that may currently be inserted.
    std::optional<QUuid> researchCitationRequestID;
    // Not observed: the claim being matched against the library.
    std::optional<cindral::ResearchCiteThisPending> pendingResearchCiteThis;
    std::optional<QString> researchCiteThisMessage;
    // The running citation placement session, compared by identity.
    std::shared_ptr<ResearchCitationSession> researchCitationSession;
    bool researchCitationPreviewPresented = false;
    // Not observed: grows (wrapping) with every citation edit.
    quint64 researchCitationEditRevision = 0;
    // Not observed: where research mode returns after placing a citation,
    // and the research view state to restore.
    std::optional<cindral::ResearchCitationReturnLocation> researchCitationReturnLocation;
    std::optional<cindral::ResearchCitationReturnLocation> researchCitationRestoreLocation;
    std::optional<QUrl> pendingReadingRoomURL;

    // Observers hear only of the observed fields.
    bool operator==(const ResearchState& other) const
    {
        return researchSources == other.researchSources && researchSearchText == other.researchSearchText
            && researchStatusMessage == other.researchStatusMessage
            && isResearchImporting == other.isResearchImporting && isResearchExporting == other.isResearchExporting
            && lastResearchReferencesExportURL == other.lastResearchReferencesExportURL
            && lastResearchReferencesExportSourceSnapshot == other.lastResearchReferencesExportSourceSnapshot
            && researchSourceFilter == other.researchSourceFilter
            && selectedResearchBibliographyStyle == other.selectedResearchBibliographyStyle
            && researchDocumentExportFormat == other.researchDocumentExportFormat
            && researchLibraryConfiguration == other.researchLibraryConfiguration
            && researchLibrarySyncState == other.researchLibrarySyncState
            && researchLibraryMigrationAssessment == other.researchLibraryMigrationAssessment
            && isResearchLibraryMigrating == other.isResearchLibraryMigrating
            && researchCitationUsage == other.researchCitationUsage
            && researchCitingNotes == other.researchCitingNotes
            && researchDuplicateCiteKeys == other.researchDuplicateCiteKeys
            && lastResearchSourceMergeBackupURL == other.lastResearchSourceMergeBackupURL
            && researchBrokenCiteKeys == other.researchBrokenCiteKeys
            && researchBrokenCitations == other.researchBrokenCitations
            && isResearchBrokenCitationsVisible == other.isResearchBrokenCitationsVisible
            && isResearchCurrentNoteExporting == other.isResearchCurrentNoteExporting
            && researchReferencesAnchoredNotes == other.researchReferencesAnchoredNotes
            && selectedResearchReferenceCiteKey == other.selectedResearchReferenceCiteKey
            && researchSourceCaptureRequest == other.researchSourceCaptureRequest
            && pendingResearchCitationInsertion == other.pendingResearchCitationInsertion
            && pendingMarkdownEditorCommand == other.pendingMarkdownEditorCommand
            && researchCiteThisMessage == other.researchCiteThisMessage
            && researchCitationSession == other.researchCitationSession
            && researchCitationPreviewPresented == other.researchCitationPreviewPresented
            && pendingReadingRoomURL == other.pendingReadingRoomURL;
    }
};

// Documents shown instead of a note, sheets over vault files, manuscripts
// and the first-run guides.
struct DocumentsState {
    std::optional<PresentedCanvas> presentedCanvas;
    std::optional<PresentedPDF> presentedPDF;
    std::optional<PresentedWordDoc> presentedWordDoc;
    std::optional<PresentedSourceFile> presentedSourceFile;
    bool sourceFileHasUnsavedEdits = false;
    bool sourceFileOriginalUsedCRLF = false;
    QString sourceFileLatestText;
    std::optional<QUrl> presentedUnsupportedFile;
    std::optional<VaultFileNode> documentFilePendingDeletion;
    std::optional<QString> documentFilePendingDeletionVaultID;
    bool isDocumentFileDeleteConfirmationPresented = false;
    std::optional<VaultFileNode> pendingNoteLockNode;
    bool isNoteLockCaveatPresented = false;
    std::optional<QString> pendingNoteLockChapterWarning;
    std::optional<VaultFileNode> renamingVaultFileNode;
    std::optional<TarvelVault> renamingVaultFileVault;
    bool isRenameVaultFilePresented = false;
    std::optional<QUrl> pendingManuscriptLibraryReveal;
    std::optional<QUrl> lastManuscriptURL;
    QString frontmatterVocabularyJSON = QStringLiteral("{}");
    int startHereChecklistVersion = 0;
    int firstCitedAnswerTourVersion = 0;
    std::optional<QUuid> pendingStartHereChecklistPresentationRequest;
    std::optional<QUuid> pendingFirstCitedAnswerTourPresentationRequest;
    std::optional<FirstCitedAnswerTourRestartOutcome> firstCitedAnswerTourRestartNotice;
    // An earlier clip of the page being clipped.
    std::optional<WebClipDuplicateMatch> webClipDuplicatePreviewMatch;
    // The current Rovovezuv signals of the vault.
    QList<cindral::RovovezuvSignal> rovovezuvSignals;
    cindral::ManuscriptBinderState manuscriptBinder;
    QList<cindral::ManuscriptSummary> manuscriptSummaries;

    bool operator==(const DocumentsState&) const = default;
};

// Manuscript bookkeeping nobody observes.
struct ManuscriptBookkeeping {
    // Chapter texts read while assembling, by path.
    QHash<QString, cindral::ManuscriptChapterSource> manuscriptSourceCache;
    // Runs once the binder has loaded.
    std::function<void()> pendingManuscriptNavigation;
};

// Handles of the store's long-running work, so that a new request or a
// vault change can cancel the run before it. Tasks compare by identity.
struct BackgroundTasksState {
    std::optional<cindral::TaskHandle> reviewRefreshTask;
    std::optional<cindral::TaskHandle> lensRefreshTask;
    std::optional<cindral::TaskHandle> draftFlashbackTask;
    std::optional<cindral::TaskHandle> globalSearchTask;
    std::optional<cindral::TaskHandle> menuSearchTask;
    // Not observed.
    std::optional<cindral::TaskHandle> webClipDuplicateCheckTask;
    std::optional<cindral::TaskHandle> webClipSaveTask;
    std::optional<cindral::TaskHandle> autosaveTask;
    std::optional<cindral::TaskHandle> manuscriptBinderLoadTask;
    std::optional<cindral::TaskHandle> manuscriptOrderTask;
    std::optional<cindral::TaskHandle> manuscriptStatsTask;
    std::optional<cindral::TaskHandle> manuscriptLiveStatsTask;

    bool operator==(const BackgroundTasksState& other) const
    {
        return reviewRefreshTask == other.reviewRefreshTask && lensRefreshTask == other.lensRefreshTask
            && draftFlashbackTask == other.draftFlashbackTask && globalSearchTask == other.globalSearchTask
            && menuSearchTask == other.menuSearchTask;
    }
};

// Diagnostics events and performance samples held in memory; their own
// tasks write them to disk.
struct DiagnosticsState {
    QList<cindral::DiagnosticsLog::Event> diagnosticsEvents;
    QList<cindral::PerfBudgets::Sample> perfSamples;
    // Not observed.
    bool diagnosticsLoaded = false;
    std::optional<cindral::TaskHandle> diagnosticsPersistTask;
    bool perfLoaded = false;
    std::optional<cindral::TaskHandle> perfPersistTask;

    bool operator==(const DiagnosticsState& other) const
    {
        return diagnosticsEvents == other.diagnosticsEvents && perfSamples == other.perfSamples;
    }
};

// Integrity and contradiction scans of the active vault, and the edit plan
// waiting for review.
struct IntegrityState {
    QList<cindral::NoteIntegrity::Issue> vaultIntegrityIssues;
    bool isScanningVaultIntegrity = false;
    bool isVaultEvidenceIndexing = false;
    std::optional<QString> vaultEvidenceDiagnostic;
    QList<cindral::NoteIntegrity::Issue> contradictionIssues;
    bool isScanningContradictions = false;
    bool isContradictionComparePickerPresented = false;
    QList<ContradictionPickerNote> contradictionComparePickerNotes;
    QSet<QString> contradictionCompareSelection;
    bool isComparingNotesForContradictions = false;
    std::optional<QString> contradictionCompareMessage;
    std::optional<cindral::EditPlan> pendingEditPlan;
    // Not observed.
    std::optional<QString> lastVaultScanSignature;
    std::optional<QString> lastContradictionFingerprint;
    std::optional<QDateTime> lastContradictionRunAt;
    int vaultChangeGeneration = 0;

    // The evidence records of the active vault, the tag index and the
    // daily digest.
    QList<cindral::VaultEvidenceRecord> vaultEvidenceRecords;
    QList<cindral::TagIndex::Entry> vaultTagIndex;
    QList<cindral::DigestConnectFinder::Pair> digestConnectCandidates;
    cindral::DailyDigest::Digest dailyDigest;

    // Not observed: the scans and evidence builds in flight and what they
    // were given.
    struct NoteHistoryWrite {
        QUuid id;
        cindral::TaskHandle task;
    };
    std::optional<cindral::TaskHandle> vaultIntegrityScanTask;
    // The deferred scan that runs once the vault's scan signature changed.
    std::optional<cindral::TaskHandle> idleVaultIntegrityTask;
    // By the issue's fingerprint.
    QHash<QString, cindral::VaultEvidenceRecord> evidenceRecordByIssueFingerprint;
    // By vault-relative path.
    QHash<QString, cindral::VaultEvidenceSourceDocument> vaultEvidenceDocumentsByPath;
    QList<cindral::NoteIntegrity::Issue> vaultEvidenceRawIntegrityIssues;
    QList<cindral::RovovezuvSignal> vaultEvidenceRawRovovezuvSignals;
    std::optional<cindral::VaultEvidenceIndexStore> vaultEvidenceIndexStore;
    std::optional<cindral::VaultEvidenceVerdictStore> vaultEvidenceVerdictStore;
    std::optional<cindral::TaskHandle> vaultEvidenceBuildTask;
    std::optional<cindral::TaskHandle> vaultEvidenceIncrementalTask;
    QUuid vaultEvidenceBuildToken = QUuid::createUuid();
    int vaultEvidenceEditorReconcileGeneration = 0;
    int evidencePresentationGeneration = 0;
    std::optional<cindral::TaskHandle> evidencePresentationTask;
    // Per note path, the last queued history write: one note's writes run in order.
    QHash<QString, NoteHistoryWrite> noteHistoryWriteChain;
    // The debounced full reconcile after external changes.
    std::optional<cindral::TaskHandle> externalVaultFullReconcileTask;
    std::optional<cindral::TaskHandle> contradictionScanTask;

    bool operator==(const IntegrityState& other) const
    {
        return vaultIntegrityIssues == other.vaultIntegrityIssues
            && isScanningVaultIntegrity == other.isScanningVaultIntegrity
            && isVaultEvidenceIndexing == other.isVaultEvidenceIndexing
            && vaultEvidenceDiagnostic == other.vaultEvidenceDiagnostic
            && contradictionIssues == other.contradictionIssues
            && isScanningContradictions == other.isScanningContradictions
            && isContradictionComparePickerPresented == other.isContradictionComparePickerPresented
            && contradictionComparePickerNotes == other.contradictionComparePickerNotes
            && contradictionCompareSelection == other.contradictionCompareSelection
            && isComparingNotesForContradictions == other.isComparingNotesForContradictions
            && contradictionCompareMessage == other.contradictionCompareMessage
            && pendingEditPlan == other.pendingEditPlan && vaultEvidenceRecords == other.vaultEvidenceRecords
            && vaultTagIndex == other.vaultTagIndex && digestConnectCandidates == other.digestConnectCandidates
            && dailyDigest == other.dailyDigest;
    }
};

// The prose report, feedback and meeting mail messages, web clipping
// progress, export choices and the share pack's options.
struct ExportsState {
    struct Progress {
        int done = 0;
        int total = 0;
        bool operator==(const Progress&) const = default;
    };

    // The prose analysis of the open vault's notes.
    std::optional<cindral::VaultProseReport> vaultProseReport;
    TarvelFeedbackDraft feedbackDraft;
    std::optional<QUrl> latestFeedbackBundleURL;
    std::optional<QString> feedbackMailFallbackMessage;
    std::optional<QString> meetingNotesEmailMessage;
    bool isFetchingArxivMetadata = false;
    bool isExtractingWebClipPDF = false;
    std::optional<Progress> webClipPDFExtractionProgress;
    bool webClipExtractionWasMathHeavy = false;
    bool isDownloadingWebClipPDF = false;
    bool isCapturingWebClipPage = false;
    std::optional<QUrl> lastWebClipSavedFileURL;
    std::optional<cindral::NoteExportFormat> lastNoteExportFormat;
    std::optional<cindral::NoteExportPDFStylePreset> lastNoteExportPDFStyle;
    QSet<KnowledgeMapExportFormat> selectedKnowledgeMapExportFormats{
        KnowledgeMapExportFormat::markdown, KnowledgeMapExportFormat::png, KnowledgeMapExportFormat::pdf,
        KnowledgeMapExportFormat::svg, KnowledgeMapExportFormat::pptx};
    SharePackAudience sharePackAudience = SharePackAudience::privateReview;
    SharePackPurpose sharePackPurpose = SharePackPurpose::review;
    bool sharePackIncludesProseAnalysis = false;
    std::optional<QUrl> sharePackDestinationURL;
    bool sharePackPublicReviewConfirmed = false;

    bool operator==(const ExportsState&) const = default;
};
