#pragma once

#include <QLatin1StringView>

// Every user-defaults key the store reads or writes, declared once.
namespace StorePreferenceKeys {

inline constexpr QLatin1StringView folderBookmarksKey{"captureFolderBookmarks"};
inline constexpr QLatin1StringView folderPathsKey{"captureFolderPaths"};
inline constexpr QLatin1StringView activeFolderPathKey{"activeCaptureFolderPath"};
inline constexpr QLatin1StringView folderBookmarkKey{"captureFolderBookmark"};
inline constexpr QLatin1StringView legacyVaultBookmarkKey{"vaultBookmark"};
inline constexpr QLatin1StringView hasCompletedOnboardingKey{"hasCompletedOnboarding"};
inline constexpr QLatin1StringView firstRunWelcomeNoteShownKey{"firstRunWelcomeNoteShown"};
inline constexpr QLatin1StringView firstRunHintsShownKey{"firstRunHintsShown"};
inline constexpr QLatin1StringView vaultSelectionWasCustomizedKey{"vaultSelectionWasCustomized"};
inline constexpr QLatin1StringView monthEndSummaryEnabledKey{"monthEndSummaryEnabled"};
inline constexpr QLatin1StringView cloudAIEnabledKey{"cloudAIEnabled"};
inline constexpr QLatin1StringView todayGreetingPersonalizationEnabledKey{
    "tarvel.todayAttention.personalizationEnabledV1"};
inline constexpr QLatin1StringView todayGreetingDisplayNameKey{"tarvel.todayAttention.displayNameV1"};
inline constexpr QLatin1StringView todayGreetingIdentitySeededKey{"tarvel.todayAttention.displayNameSeededV2"};
inline constexpr QLatin1StringView prefersOnDeviceIntelligenceKey{"prefersOnDeviceIntelligence"};
inline constexpr QLatin1StringView loadRemoteImagesInPreviewKey{"tarvelLoadRemoteImagesInPreview"};
inline constexpr QLatin1StringView remoteImageExportPolicyKey{"tarvelRemoteImageExportPolicy"};
inline constexpr QLatin1StringView previewCloudAISendKey{"tarvelPreviewCloudAISend"};
inline constexpr QLatin1StringView appleRemindersSyncEnabledKey{"appleRemindersSyncEnabled"};
inline constexpr QLatin1StringView appleCalendarSyncEnabledKey{"appleCalendarSyncEnabled"};
inline constexpr QLatin1StringView selectedCaptureRecipeKey{"selectedCaptureRecipe"};
inline constexpr QLatin1StringView selectedCaptureRecipeItemIDKey{"tarvelSelectedCaptureRecipeItemID"};
inline constexpr QLatin1StringView captureRecipeVisibilityKey{"tarvelCaptureRecipeVisibilityV1"};
inline constexpr QLatin1StringView captureRecipeTagOverridesKey{"tarvelCaptureRecipeTagOverridesV1"};
inline constexpr QLatin1StringView customCaptureRecipesKey{"tarvelCustomCaptureRecipesV1"};
inline constexpr QLatin1StringView captureDestinationModeKey{"tarvelCaptureDestinationMode"};
inline constexpr QLatin1StringView appearanceKey{"tarvelAppearance"};
inline constexpr QLatin1StringView focusWritingModeKey{"focusWritingMode"};
inline constexpr QLatin1StringView editorFontKey{"tarvelEditorFont"};
inline constexpr QLatin1StringView noteEditorFontPreferencesKey{"tarvelNoteEditorFontPreferencesV1"};
inline constexpr QLatin1StringView editorFontSizeKey{"tarvelEditorFontSize"};
inline constexpr QLatin1StringView editorLetterSpacingKey{"tarvelEditorLetterSpacing"};
inline constexpr QLatin1StringView editorParagraphSpacingKey{"tarvelEditorParagraphSpacing"};
inline constexpr QLatin1StringView editorLineWidthKey{"tarvelEditorLineWidth"};
inline constexpr QLatin1StringView editorLineWidthPresetMigrationKey{"tarvelEditorLineWidthPresetV2"};
inline constexpr QLatin1StringView editorTypographySnapshotKey{"tarvelEditorTypographySnapshot"};
inline constexpr QLatin1StringView editorPaperStyleKey{"tarvelEditorPaperStyle"};
inline constexpr QLatin1StringView editorAccentKey{"tarvelEditorAccent"};
inline constexpr QLatin1StringView showFormatToolbarByDefaultKey{"tarvelShowFormatToolbarByDefaultV1"};
inline constexpr QLatin1StringView showSelectionToolbarKey{"tarvelShowSelectionToolbarV1"};
inline constexpr QLatin1StringView autoCollapseFormatToolbarKey{"tarvelAutoCollapseFormatToolbarV1"};
inline constexpr QLatin1StringView defaultMarkdownCompatibilityProfileKey{"tarvelMarkdownCompatibilityProfileV1"};
inline constexpr QLatin1StringView vaultMarkdownCompatibilityProfilesKey{
    "tarvelVaultMarkdownCompatibilityProfilesV1"};
inline constexpr QLatin1StringView tableSourceStyleKey{"tarvelTableSourceStyleV1"};
inline constexpr QLatin1StringView tableCellNewlinePolicyKey{"tarvelTableCellNewlinePolicyV1"};
inline constexpr QLatin1StringView mermaidRenderingEnabledKey{"tarvelMermaidRenderingEnabled"};
inline constexpr QLatin1StringView autosaveEnabledKey{"tarvelAutosaveEnabledV1"};
inline constexpr QLatin1StringView labsFeaturesKey{"tarvelLabsFeaturesV1"};
inline constexpr QLatin1StringView askTarvelWebSearchEnabledKey{"askTarvelWebSearchEnabled"};
inline constexpr QLatin1StringView ollamaEnabledKey{"tarvelOllamaEnabled"};
inline constexpr QLatin1StringView ollamaBaseURLKey{"tarvelOllamaBaseURL"};
inline constexpr QLatin1StringView ollamaModelKey{"tarvelOllamaModel"};
inline constexpr QLatin1StringView gitSyncEnabledKey{"tarvelGitSyncEnabled"};
inline constexpr QLatin1StringView meetingConsentAutoCopyKey{"tarvelMeetingConsentAutoCopyV1"};
inline constexpr QLatin1StringView rovovezuvVisibleKey{"tarvelRovovezuvVisible"};
inline constexpr QLatin1StringView paragraphSpotlightEnabledKey{"tarvelParagraphSpotlightEnabledV1"};
inline constexpr QLatin1StringView focusScopeKey{"tarvelFocusScopeV1"};
inline constexpr QLatin1StringView focusScrollingModeKey{"tarvelFocusScrollingModeV1"};
inline constexpr QLatin1StringView focusWritingWidthKey{"tarvelFocusWritingWidthV1"};
inline constexpr QLatin1StringView focusWordCountVisibleKey{"tarvelFocusWordCountVisibleV1"};
inline constexpr QLatin1StringView historySyncEnabledKey{"tarvelHistorySyncEnabledV1"};
inline constexpr QLatin1StringView bookmarkedNotePathsKey{"tarvelBookmarkedNotePathsV1"};
inline constexpr QLatin1StringView starredNotesSortKey{"tarvelStarredNotesSortV1"};
inline constexpr QLatin1StringView starredNotesGroupKey{"tarvelStarredNotesGroupV1"};
inline constexpr QLatin1StringView writeStarredStateToFrontmatterKey{"tarvelWriteStarredStateToFrontmatterV1"};
inline constexpr QLatin1StringView globalShortcutsKey{"tarvelGlobalShortcutsV1"};
inline constexpr QLatin1StringView lastAutomaticMonthSummaryKey{"lastAutomaticMonthSummaryMonth"};
inline constexpr QLatin1StringView lastAutomaticRetrospectiveKey{"lastAutomaticRetrospectiveMonth"};
inline constexpr QLatin1StringView whatsNewSeenDefaultsKey{"lastSeenWhatsNewBuild"};

// Keys without a constant of their own elsewhere, kept here so that no
// literal is spelled twice.
inline constexpr QLatin1StringView betaFeedbackDaysSeenKey{"tarvel.betaFeedbackAsk.daysSeen"};
inline constexpr QLatin1StringView betaFeedbackResolvedKey{"tarvel.betaFeedbackAsk.resolved"};
inline constexpr QLatin1StringView prefersPrivateCloudComputeKey{"tarvel.ai.prefersPrivateCloudCompute"};
inline constexpr QLatin1StringView inkSetKey{"tarvelInkSetV1"};
inline constexpr QLatin1StringView retiredEditorCustomFontNameKey{"tarvelEditorCustomFontName"};
inline constexpr QLatin1StringView noteInspectorLastTabKey{"tarvel.editor.noteInspector.lastTab"};
inline constexpr QLatin1StringView assistantLastTabKey{"tarvel.editor.assistant.lastTab"};
inline constexpr QLatin1StringView simplePinnedFoldersKey{"tarvel.simpleNotes.pinnedFolders"};
inline constexpr QLatin1StringView explorePinnedCommandIDsKey{"tarvel.explore.pinnedCommandIDs"};
inline constexpr QLatin1StringView gitSyncLastDatesKey{"tarvel.gitSync.lastDates"};
inline constexpr QLatin1StringView inboxReviewExpandedKey{"tarvel.simpleNotes.sidebar.inboxReviewExpanded"};
inline constexpr QLatin1StringView retiredLastIngestedRovovezuvKey{"lastIngestedRovovezuv"};
inline constexpr QLatin1StringView meetingCueEnabledKey{"tarvel.meetings.cueEnabled"};
inline constexpr QLatin1StringView meetingActiveNudgeEnabledKey{"tarvel.meetings.activeNudgeEnabled"};
inline constexpr QLatin1StringView meetingCueLeadMinutesKey{"tarvel.meetings.cueLeadMinutes"};
inline constexpr QLatin1StringView previewCloudAISendSuppressedFeaturesKey{"tarvelPreviewCloudAISendSuppressedFeatures"};
inline constexpr QLatin1StringView uiTestingSidebarWidthKey{"tarvel.uiTesting.sidebarWidth"};
inline constexpr QLatin1StringView sandboxVaultPathsAwaitingAccessKey{"tarvel.sandbox.vaultPathsAwaitingAccess"};

} // namespace StorePreferenceKeys
