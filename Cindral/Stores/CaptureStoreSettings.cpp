// Preference setters: each stores the value, notifies its area when the
// value changed, and saves it under its key after every assignment.
#include "Stores/CaptureStore.h"

#include "Services/BackupCoordinator.h"

#include "Stores/StoreDefaults.h"
#include "Stores/StorePreferenceKeys.h"

#include "Platform/UnicodeText.h"

#include <QJsonArray>
#include <QPointer>
#include <QThreadPool>
#include <QJsonObject>
#include <QTimeZone>

#include <algorithm>

namespace Keys = StorePreferenceKeys;
using namespace StoreDefaults;

namespace {

QJsonObject stringListMapJson(const QMap<QString, QStringList>& map)
{
    QJsonObject object;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        object.insert(it.key(), QJsonArray::fromStringList(it.value()));
    return object;
}

} // namespace

// Capture form.

void CaptureStore::setSelectedCaptureRecipe(cindral::CaptureRecipe recipe)
{
    assign(m_captureForm.selectedCaptureRecipe, recipe, &CaptureStore::captureFormChanged);
    writeString(*m_defaults, Keys::selectedCaptureRecipeKey, rawValue(recipe));
}

void CaptureStore::setSelectedCaptureRecipeItemID(const QString& itemID)
{
    assign(m_captureForm.selectedCaptureRecipeItemID, itemID, &CaptureStore::captureFormChanged);
    writeString(*m_defaults, Keys::selectedCaptureRecipeItemIDKey, itemID);
}

void CaptureStore::setCaptureRecipeVisibility(const QMap<QString, bool>& visibility)
{
    assign(m_captureForm.captureRecipeVisibility, visibility, &CaptureStore::captureFormChanged);
    saveCaptureRecipeVisibility();
}

void CaptureStore::saveCaptureRecipeVisibility()
{
    QJsonObject object;
    for (auto it = m_captureForm.captureRecipeVisibility.cbegin(); it != m_captureForm.captureRecipeVisibility.cend(); ++it)
        object.insert(it.key(), it.value());
    writeJson(*m_defaults, Keys::captureRecipeVisibilityKey, QJsonDocument(object));
}

void CaptureStore::setCaptureRecipeTagOverrides(const QMap<QString, QStringList>& overrides)
{
    assign(m_captureForm.captureRecipeTagOverrides, overrides, &CaptureStore::captureFormChanged);
    writeJson(*m_defaults, Keys::captureRecipeTagOverridesKey, QJsonDocument(stringListMapJson(overrides)));
}

void CaptureStore::setCustomCaptureRecipes(const QList<CustomCaptureRecipe>& recipes)
{
    assign(m_captureForm.customCaptureRecipes, recipes, &CaptureStore::captureFormChanged);
    QJsonArray array;
    for (const CustomCaptureRecipe& recipe : recipes)
        array.append(recipe.toJson());
    writeJson(*m_defaults, Keys::customCaptureRecipesKey, QJsonDocument(array));
}

void CaptureStore::setCaptureDestinationMode(cindral::CaptureDestinationMode mode)
{
    assign(m_captureForm.captureDestinationMode, mode, &CaptureStore::captureFormChanged);
    writeString(*m_defaults, Keys::captureDestinationModeKey, rawValue(mode));
}

// Appearance and typography.

void CaptureStore::setAppearance(const QString& appearance)
{
    assign(m_appearance.appearance, appearance, &CaptureStore::appearanceChanged);
    writeString(*m_defaults, Keys::appearanceKey, appearance);
}

void CaptureStore::setInkSetSelection(const QString& inkSet)
{
    assign(m_appearance.inkSetSelection, inkSet, &CaptureStore::appearanceChanged);
    writeString(*m_defaults, Keys::inkSetKey, inkSet);
}

void CaptureStore::setFocusWritingMode(bool on)
{
    // Focus writing always starts off; it is never saved.
    assign(m_appearance.isFocusWritingMode, on, &CaptureStore::appearanceChanged);
}

void CaptureStore::setEditorFont(const QString& font)
{
    assign(m_appearance.editorFont, font, &CaptureStore::appearanceChanged);
    writeString(*m_defaults, Keys::editorFontKey, font);
}

void CaptureStore::setNoteEditorFontPreferences(const QMap<QString, NoteEditorFontPreference>& preferences)
{
    assign(m_appearance.noteEditorFontPreferences, preferences, &CaptureStore::appearanceChanged);
    QJsonObject object;
    for (auto it = preferences.cbegin(); it != preferences.cend(); ++it)
        object.insert(it.key(), it.value().toJson());
    writeJson(*m_defaults, Keys::noteEditorFontPreferencesKey, QJsonDocument(object));
}

void CaptureStore::setEditorFontSize(double size)
{
    assign(m_appearance.editorFontSize, size, &CaptureStore::appearanceChanged);
    writeDouble(*m_defaults, Keys::editorFontSizeKey, size);
}

void CaptureStore::setEditorTypeSettings(const AppearanceState::EditorTypeSettings& settings)
{
    assign(m_appearance.editorTypeSettings, settings, &CaptureStore::appearanceChanged);
    writeDouble(*m_defaults, Keys::editorLetterSpacingKey, settings.letterSpacing);
    writeDouble(*m_defaults, Keys::editorParagraphSpacingKey, settings.paragraphSpacing);
    writeDouble(*m_defaults, Keys::editorLineWidthKey, settings.lineWidth);
}

void CaptureStore::setEditorPaperStyle(const QString& style)
{
    assign(m_appearance.editorPaperStyle, style, &CaptureStore::appearanceChanged);
    writeString(*m_defaults, Keys::editorPaperStyleKey, style);
}

void CaptureStore::setEditorAccent(const QString& accent)
{
    assign(m_appearance.editorAccent, accent, &CaptureStore::appearanceChanged);
    writeString(*m_defaults, Keys::editorAccentKey, accent);
}

void CaptureStore::setShowFormatToolbarByDefault(bool show)
{
    assign(m_appearance.showFormatToolbarByDefault, show, &CaptureStore::appearanceChanged);
    writeBool(*m_defaults, Keys::showFormatToolbarByDefaultKey, show);
}

void CaptureStore::setShowSelectionToolbar(bool show)
{
    assign(m_appearance.showSelectionToolbar, show, &CaptureStore::appearanceChanged);
    writeBool(*m_defaults, Keys::showSelectionToolbarKey, show);
}

void CaptureStore::setAutoCollapseFormatToolbar(bool collapse)
{
    assign(m_appearance.autoCollapseFormatToolbar, collapse, &CaptureStore::appearanceChanged);
    writeBool(*m_defaults, Keys::autoCollapseFormatToolbarKey, collapse);
}

// Editor, writing and integration preferences.

void CaptureStore::setDefaultMarkdownCompatibilityProfile(const QString& profile)
{
    assign(m_editorPreferences.defaultMarkdownCompatibilityProfile, profile, &CaptureStore::editorPreferencesChanged);
    writeString(*m_defaults, Keys::defaultMarkdownCompatibilityProfileKey, profile);
}

void CaptureStore::setVaultMarkdownCompatibilityProfilesByID(const QMap<QString, QString>& profiles)
{
    assign(m_editorPreferences.vaultMarkdownCompatibilityProfilesByID, profiles, &CaptureStore::editorPreferencesChanged);
    QJsonObject object;
    for (auto it = profiles.cbegin(); it != profiles.cend(); ++it)
        object.insert(it.key(), it.value());
    writeJson(*m_defaults, Keys::vaultMarkdownCompatibilityProfilesKey, QJsonDocument(object));
}

void CaptureStore::setTableSourceStyle(TarvelTableSourceStyle style)
{
    assign(m_editorPreferences.tableSourceStyle, style, &CaptureStore::editorPreferencesChanged);
    writeString(*m_defaults, Keys::tableSourceStyleKey, rawValue(style));
}

void CaptureStore::setTableCellNewlinePolicy(TarvelTableCellNewlinePolicy policy)
{
    assign(m_editorPreferences.tableCellNewlinePolicy, policy, &CaptureStore::editorPreferencesChanged);
    writeString(*m_defaults, Keys::tableCellNewlinePolicyKey, rawValue(policy));
}

void CaptureStore::setMermaidRenderingEnabled(bool enabled)
{
    assign(m_editorPreferences.isMermaidRenderingEnabled, enabled, &CaptureStore::editorPreferencesChanged);
    writeBool(*m_defaults, Keys::mermaidRenderingEnabledKey, enabled);
}

void CaptureStore::setAskTarvelWebSearchEnabled(bool enabled)
{
    assign(m_editorPreferences.isAskTarvelWebSearchEnabled, enabled, &CaptureStore::editorPreferencesChanged);
    writeBool(*m_defaults, Keys::askTarvelWebSearchEnabledKey, enabled);
}

void CaptureStore::setOllamaEnabled(bool enabled)
{
    assign(m_editorPreferences.isOllamaEnabled, enabled, &CaptureStore::editorPreferencesChanged);
    writeBool(*m_defaults, Keys::ollamaEnabledKey, enabled);
}

void CaptureStore::setOllamaBaseURLString(const QString& url)
{
    assign(m_editorPreferences.ollamaBaseURLString, url, &CaptureStore::editorPreferencesChanged);
    writeString(*m_defaults, Keys::ollamaBaseURLKey, url);
}

void CaptureStore::setOllamaModel(const QString& model)
{
    assign(m_editorPreferences.ollamaModel, model, &CaptureStore::editorPreferencesChanged);
    writeString(*m_defaults, Keys::ollamaModelKey, model);
}

void CaptureStore::setGitSyncEnabled(bool enabled)
{
    const bool wasEnabled = m_editorPreferences.isGitSyncEnabled;
    assign(m_editorPreferences.isGitSyncEnabled, enabled, &CaptureStore::editorPreferencesChanged);
    writeBool(*m_defaults, Keys::gitSyncEnabledKey, enabled);
    if (enabled) {
        // Starting a sync belongs to Git sync itself; the coordinator only
        // learns whether the vault can be backed up.
        if (!wasEnabled)
            backupCoordinator().refreshRepositoryStatus();
        return;
    }
    backupCoordinator().cancelAutoSyncTasks();
    updateGitBackup([](GitBackupState& git) { git.gitSyncState = GitSyncState{GitSyncState::Kind::disabled}; });
}

void CaptureStore::setFocusScope(const QString& scope)
{
    assign(m_editorPreferences.focusScope, scope, &CaptureStore::editorPreferencesChanged);
    writeString(*m_defaults, Keys::focusScopeKey, scope);
}

void CaptureStore::setFocusScrollingMode(const QString& mode)
{
    assign(m_editorPreferences.focusScrollingMode, mode, &CaptureStore::editorPreferencesChanged);
    writeString(*m_defaults, Keys::focusScrollingModeKey, mode);
}

void CaptureStore::setFocusWritingWidth(const QString& width)
{
    assign(m_editorPreferences.focusWritingWidth, width, &CaptureStore::editorPreferencesChanged);
    writeString(*m_defaults, Keys::focusWritingWidthKey, width);
}

void CaptureStore::setFocusWordCountVisible(bool visible)
{
    assign(m_editorPreferences.isFocusWordCountVisible, visible, &CaptureStore::editorPreferencesChanged);
    writeBool(*m_defaults, Keys::focusWordCountVisibleKey, visible);
}

void CaptureStore::setHistorySyncEnabled(bool enabled)
{
    assign(m_editorPreferences.isHistorySyncEnabled, enabled, &CaptureStore::editorPreferencesChanged);
    writeBool(*m_defaults, Keys::historySyncEnabledKey, enabled);
}

void CaptureStore::setAutosaveEnabled(bool enabled)
{
    // No autosave task exists here yet, so there is none to cancel.
    assign(m_editorPreferences.isAutosaveEnabled, enabled, &CaptureStore::editorPreferencesChanged);
    writeBool(*m_defaults, Keys::autosaveEnabledKey, enabled);
}

void CaptureStore::setEnabledLabsFeatures(const QSet<QString>& features)
{
    assign(m_editorPreferences.enabledLabsFeatures, features, &CaptureStore::editorPreferencesChanged);
    saveLabsFeatures();
}

void CaptureStore::setLabsFeature(const QString& feature, bool enabled)
{
    if (enabled)
        m_editorPreferences.enabledLabsFeatures.insert(feature);
    else
        m_editorPreferences.enabledLabsFeatures.remove(feature);
    saveLabsFeatures();
    emit editorPreferencesChanged();
}

void CaptureStore::saveLabsFeatures()
{
    QStringList members(m_editorPreferences.enabledLabsFeatures.cbegin(), m_editorPreferences.enabledLabsFeatures.cend());
    std::sort(members.begin(), members.end());
    writeStrings(*m_defaults, Keys::labsFeaturesKey, members);
}

void CaptureStore::setGlobalShortcuts(const GlobalShortcutTable& shortcuts)
{
    assign(m_editorPreferences.globalShortcuts, shortcuts, &CaptureStore::editorPreferencesChanged);
    saveGlobalShortcuts();
    // The application registers the hot keys again whenever this grows.
    ++m_editorPreferences.globalShortcutRevision;
    emit editorPreferencesChanged();
}

void CaptureStore::setGlobalShortcutRegistrationStates(
    const QMap<GlobalShortcutAction, GlobalShortcutRegistrationState>& states)
{
    assign(m_editorPreferences.globalShortcutRegistrationStates, states, &CaptureStore::editorPreferencesChanged);
}

void CaptureStore::saveGlobalShortcuts()
{
    QJsonObject object;
    for (auto it = m_editorPreferences.globalShortcuts.cbegin(); it != m_editorPreferences.globalShortcuts.cend(); ++it)
        object.insert(rawValue(it.key()), it.value().toJson());
    writeJson(*m_defaults, Keys::globalShortcutsKey, QJsonDocument(object));
}

// General, AI and privacy preferences.

void CaptureStore::setHasCompletedOnboarding(bool completed)
{
    assign(m_preferences.hasCompletedOnboarding, completed, &CaptureStore::preferencesChanged);
    writeBool(*m_defaults, Keys::hasCompletedOnboardingKey, completed);
}

void CaptureStore::setMonthEndSummaryEnabled(bool enabled)
{
    assign(m_preferences.isMonthEndSummaryEnabled, enabled, &CaptureStore::preferencesChanged);
    writeBool(*m_defaults, Keys::monthEndSummaryEnabledKey, enabled);
    writeMonthEndSummaryIfDue(now());
}

void CaptureStore::setCloudAIEnabled(bool enabled)
{
    const bool switchedOn = enabled && !m_preferences.isCloudAIEnabled;
    assign(m_preferences.isCloudAIEnabled, enabled, &CaptureStore::preferencesChanged);
    writeBool(*m_defaults, Keys::cloudAIEnabledKey, enabled);
    if (switchedOn && !m_launchConfiguration.isUITesting)
        refreshCloudAIProviderKeyAvailability();
}

void CaptureStore::setCloudAIProviderKeyAvailabilityLoader(KeyAvailabilityLoader loader)
{
    m_keyAvailabilityLoader = std::move(loader);
}

void CaptureStore::refreshCloudAIProviderKeyAvailability()
{
    const int generation = ++m_preferences.aiCredentialAvailabilityGeneration;
    // Without a keychain layer no key can be found; say so rather than guess.
    KeyAvailabilityLoader loader = m_keyAvailabilityLoader ? m_keyAvailabilityLoader : [] { return false; };
    QPointer<CaptureStore> weakStore(this);
    QThreadPool::globalInstance()->start([weakStore, loader, generation] {
        const bool available = loader();
        if (!weakStore)
            return;
        QMetaObject::invokeMethod(
            weakStore.data(),
            [weakStore, available, generation] {
                if (weakStore && weakStore->m_preferences.aiCredentialAvailabilityGeneration == generation)
                    weakStore->assign(weakStore->m_preferences.hasConfiguredCloudAIProviderKey, available,
                                      &CaptureStore::preferencesChanged);
            },
            Qt::QueuedConnection);
    });
}

void CaptureStore::setPrefersOnDeviceIntelligence(bool prefers)
{
    assign(m_preferences.prefersOnDeviceIntelligence, prefers, &CaptureStore::preferencesChanged);
    writeBool(*m_defaults, Keys::prefersOnDeviceIntelligenceKey, prefers);
}

void CaptureStore::setPrefersPrivateCloudCompute(bool prefers)
{
    assign(m_preferences.prefersPrivateCloudCompute, prefers, &CaptureStore::preferencesChanged);
    writeBool(*m_defaults, Keys::prefersPrivateCloudComputeKey, prefers);
}

void CaptureStore::setShouldLoadRemoteImagesInPreview(bool load)
{
    assign(m_preferences.shouldLoadRemoteImagesInPreview, load, &CaptureStore::preferencesChanged);
    writeBool(*m_defaults, Keys::loadRemoteImagesInPreviewKey, load);
}

void CaptureStore::setRemoteImageExportPolicy(RemoteImageExportPolicy policy)
{
    assign(m_preferences.remoteImageExportPolicy, policy, &CaptureStore::preferencesChanged);
    writeString(*m_defaults, Keys::remoteImageExportPolicyKey, rawValue(policy));
}

void CaptureStore::setShouldPreviewCloudAISend(bool preview)
{
    const bool switchedOn = preview && !m_preferences.shouldPreviewCloudAISend;
    assign(m_preferences.shouldPreviewCloudAISend, preview, &CaptureStore::preferencesChanged);
    writeBool(*m_defaults, Keys::previewCloudAISendKey, preview);
    // Turning the preview back on asks again for every feature.
    if (switchedOn)
        m_defaults->remove(Keys::previewCloudAISendSuppressedFeaturesKey);
}

// Reminder and calendar sync have no service behind them here, so switching
// them on is refused the way a denied access request is.
void CaptureStore::setAppleRemindersSyncEnabled(bool enabled)
{
    const bool switchedOn = enabled && !m_preferences.isAppleRemindersSyncEnabled;
    assign(m_preferences.isAppleRemindersSyncEnabled, enabled, &CaptureStore::preferencesChanged);
    writeBool(*m_defaults, Keys::appleRemindersSyncEnabledKey, enabled);
    if (switchedOn) {
        setAppleRemindersSyncEnabled(false);
        setStatus(CaptureStatus::validation(QStringLiteral("Couldn't start sending reminders to Apple Reminders: ")
                                            + QStringLiteral("Reminders are not available on this system.")));
    }
}

void CaptureStore::setAppleCalendarSyncEnabled(bool enabled)
{
    const bool switchedOn = enabled && !m_preferences.isAppleCalendarSyncEnabled;
    assign(m_preferences.isAppleCalendarSyncEnabled, enabled, &CaptureStore::preferencesChanged);
    writeBool(*m_defaults, Keys::appleCalendarSyncEnabledKey, enabled);
    if (switchedOn) {
        setAppleCalendarSyncEnabled(false);
        setStatus(CaptureStatus::validation(QStringLiteral("Calendar sync was not enabled: ")
                                            + QStringLiteral("Calendars are not available on this system.")));
    }
}

void CaptureStore::setMeetingConsentAutoCopyEnabled(bool enabled)
{
    assign(m_preferences.isMeetingConsentAutoCopyEnabled, enabled, &CaptureStore::preferencesChanged);
    writeBool(*m_defaults, Keys::meetingConsentAutoCopyKey, enabled);
}

void CaptureStore::setTodayGreetingPersonalized(bool personalized)
{
    assign(m_preferences.isTodayGreetingPersonalized, personalized, &CaptureStore::preferencesChanged);
    writeBool(*m_defaults, Keys::todayGreetingPersonalizationEnabledKey, personalized);
}

void CaptureStore::setTodayGreetingDisplayName(const QString& name)
{
    assign(m_preferences.todayGreetingDisplayName, name, &CaptureStore::preferencesChanged);
    writeString(*m_defaults, Keys::todayGreetingDisplayNameKey, name);
    // A name the user chose is never replaced by automatic seeding.
    writeBool(*m_defaults, Keys::todayGreetingIdentitySeededKey, true);
}

void CaptureStore::setSimplePinnedFolders(const QMap<QString, QStringList>& folders)
{
    assign(m_preferences.simplePinnedFolders, folders, &CaptureStore::preferencesChanged);
    writeJson(*m_defaults, Keys::simplePinnedFoldersKey, QJsonDocument(stringListMapJson(folders)));
}

void CaptureStore::setExplorePinnedCommandIDs(const QStringList& ids)
{
    assign(m_preferences.explorePinnedCommandIDs, ids, &CaptureStore::preferencesChanged);
    writeStrings(*m_defaults, Keys::explorePinnedCommandIDsKey, ids);
}

void CaptureStore::setLastGitSyncDates(const QMap<QString, QDateTime>& dates)
{
    assign(m_preferences.lastGitSyncDates, dates, &CaptureStore::preferencesChanged);
    static const QDateTime reference(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
    QJsonObject object;
    for (auto it = dates.cbegin(); it != dates.cend(); ++it)
        object.insert(it.key(), reference.msecsTo(it.value()) / 1000.0);
    writeJson(*m_defaults, Keys::gitSyncLastDatesKey, QJsonDocument(object));
}

// Starred list.

void CaptureStore::setStarredNotesSort(StarredNotesSort sort)
{
    assign(m_starred.starredNotesSort, sort, &CaptureStore::starredChanged);
    writeString(*m_defaults, Keys::starredNotesSortKey, rawValue(sort));
}

void CaptureStore::setStarredNotesGroup(StarredNotesGroup group)
{
    assign(m_starred.starredNotesGroup, group, &CaptureStore::starredChanged);
    writeString(*m_defaults, Keys::starredNotesGroupKey, rawValue(group));
}

void CaptureStore::setWriteStarredStateToFrontmatter(bool write)
{
    assign(m_starred.writeStarredStateToFrontmatter, write, &CaptureStore::starredChanged);
    writeBool(*m_defaults, Keys::writeStarredStateToFrontmatterKey, write);
}

// Panels.


void CaptureStore::setReviewInspectorPresented(bool presented)
{
    if (presented)
        setActiveInspectorDock(InspectorDock::review);
    else if (m_panels.activeInspectorDock == InspectorDock::review)
        setActiveInspectorDock(InspectorDock::none);
}

void CaptureStore::setNoteInspectorTab(const QString& tab)
{
    assign(m_panels.noteInspectorTab, tab, &CaptureStore::panelsChanged);
    writeString(*m_defaults, Keys::noteInspectorLastTabKey, tab);
}

void CaptureStore::setAssistantTab(const QString& tab)
{
    assign(m_panels.assistantTab, tab, &CaptureStore::panelsChanged);
    writeString(*m_defaults, Keys::assistantLastTabKey, tab);
}

void CaptureStore::setPendingPaneLayoutRequest(const std::optional<PaneLayoutRequest>& request)
{
    assign(m_panels.pendingPaneLayoutRequest, request, &CaptureStore::panelsChanged);
}

void CaptureStore::setPendingPaletteWorkspaceRequest(const std::optional<PaletteWorkspaceRequest>& request)
{
    assign(m_panels.pendingPaletteWorkspaceRequest, request, &CaptureStore::panelsChanged);
}
