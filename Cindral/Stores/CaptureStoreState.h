#pragma once

#include "Models/CaptureStatus.h"
#include "Models/CustomCaptureRecipe.h"
#include "Models/StoreNestedRecords.h"
#include "Models/StoreValueTypes.h"
#include "Models/TarvelGlobalShortcut.h"
#include "Models/TarvelVault.h"
#include "Models/VaultFileNode.h"
#include "Models/VaultNoteIndexEntry.h"

#include "Git/GitSyncCause.h"
#include "History/NoteIntegrity.h"
#include "History/RecoveryJournal.h"

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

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
};

// Capture recipes and where captures go.
struct CaptureFormState {
    QString selectedCaptureRecipe = QStringLiteral("quick");
    QString selectedCaptureRecipeItemID = QStringLiteral("builtin.quick");
    QMap<QString, bool> captureRecipeVisibility;
    QMap<QString, QStringList> captureRecipeTagOverrides;
    QList<CustomCaptureRecipe> customCaptureRecipes;
    QString captureDestinationMode = QStringLiteral("monthlyLog");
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

// The feedback prompt's memory.
struct BetaFeedbackAskState {
    QStringList daysSeen;
    bool isResolved = false;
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
};

// The capture being composed and what the last capture left behind.
struct CaptureDraftState {
    QString draft;
    std::optional<QUrl> lastFileURL;
    // Raw value of the capture's object type: note, task, decision, question, source or meeting.
    QString selectedCaptureObjectType = QStringLiteral("note");
    // Raw values of followUp, blocker, waiting and important.
    QSet<QString> selectedCaptureFlags;
    QSet<QString> acceptedCaptureSuggestionIDs;
    std::optional<CaptureConfirmation> captureConfirmation;
    std::optional<ReminderConfirmation> pendingReminderConfirmation;
};

// Dialogs waiting for the user's answer, and progress flags. Transient:
// nothing here survives a restart.
struct PromptsState {
    enum class VaultItemCreationKind { markdownFile, folder };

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

    bool operator==(const PromptsState&) const = default;
};

// Git backup of the active vault.
struct GitSyncState {
    enum class Kind { idle, attention, unavailable, disabled, notARepo, syncing };
    Kind kind = Kind::unavailable;
    std::optional<QDateTime> lastSync;    // idle
    bool pushPending = false;             // idle
    cindral::GitSyncCause cause = cindral::GitSyncCause::other; // attention

    bool operator==(const GitSyncState& other) const
    {
        if (kind != other.kind)
            return false;
        if (kind == Kind::idle)
            return lastSync == other.lastSync && pushPending == other.pushPending;
        if (kind == Kind::attention)
            return cause == other.cause;
        return true;
    }
};

struct GitBackupState {
    GitSyncState gitSyncState;
    bool isGitSyncSetupPresented = false;
    std::optional<cindral::GitSyncCause> gitSyncBannerCause;
    std::optional<QString> gitSyncAttentionDetail;
    bool isActiveVaultGitRepository = false;
    bool activeVaultHasGitRemote = false;
    bool operator==(const GitBackupState&) const = default;
};
