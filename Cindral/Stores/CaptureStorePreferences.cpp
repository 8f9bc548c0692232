// Reading the preferences at start-up, the corrections that follow, and the
// capture-recipe selection.
#include "Stores/CaptureStore.h"

#include "Stores/StoreDefaults.h"
#include "Stores/StorePreferenceChoices.h"
#include "Stores/StorePreferenceKeys.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTimeZone>

#include <cmath>

namespace Keys = StorePreferenceKeys;
namespace Choices = StorePreferenceChoices;

namespace {

// Dates in stored JSON count seconds from 1 January 2001.
const QDateTime& referenceDate()
{
    static const QDateTime date(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
    return date;
}

template <typename E>
E readEnum(const QSettings& d, QAnyStringView key, E fallback)
{
    if (const std::optional<QString> text = StoreDefaults::readString(d, key))
        return fromRawValue<E>(*text).value_or(fallback);
    return fallback;
}

std::optional<QJsonObject> readJsonObject(const QSettings& d, QAnyStringView key)
{
    const std::optional<QJsonDocument> document = StoreDefaults::readJson(d, key);
    if (!document || !document->isObject())
        return std::nullopt;
    return document->object();
}

std::optional<QStringList> jsonStringArray(const QJsonValue& value)
{
    if (!value.isArray())
        return std::nullopt;
    QStringList list;
    for (const QJsonValue& element : value.toArray()) {
        if (!element.isString())
            return std::nullopt;
        list.append(element.toString());
    }
    return list;
}

// A whole JSON object of string arrays, or nothing when any entry is of another shape.
std::optional<QMap<QString, QStringList>> readStringListMap(const QSettings& d, QAnyStringView key)
{
    const std::optional<QJsonObject> object = readJsonObject(d, key);
    if (!object)
        return std::nullopt;
    QMap<QString, QStringList> map;
    for (auto it = object->begin(); it != object->end(); ++it) {
        const std::optional<QStringList> list = jsonStringArray(it.value());
        if (!list)
            return std::nullopt;
        map.insert(it.key(), *list);
    }
    return map;
}

bool isTypographySnapshot(const QJsonObject& object)
{
    if (!object.value(QStringLiteral("fontRawValue")).isString())
        return false;
    for (const char* key : {"fontSize", "letterSpacing", "paragraphSpacing", "lineWidth"}) {
        if (!object.value(QLatin1StringView(key)).isDouble())
            return false;
    }
    return true;
}

// Retired line-width presets: 900 became 760 and 980 became 900.
double migratedLineWidth(double width)
{
    if (std::abs(width - 900) < 0.001)
        return 760;
    if (std::abs(width - 980) < 0.001)
        return 900;
    return width;
}

} // namespace

void CaptureStore::readPreferences()
{
    QSettings& d = *m_defaults;
    PreferencesState& p = m_preferences;
    const PreferencesState initial;

    p.hasCompletedOnboarding = StoreDefaults::readOptionalBool(d, Keys::hasCompletedOnboardingKey)
                                   .value_or(initial.hasCompletedOnboarding);
    p.isMonthEndSummaryEnabled = StoreDefaults::readBool(d, Keys::monthEndSummaryEnabledKey);
    p.isLaunchAtLoginEnabled = !m_launchConfiguration.isUITesting && m_environment.launchAtLoginStatus
        && m_environment.launchAtLoginStatus();
    p.isCloudAIEnabled = StoreDefaults::readBool(d, Keys::cloudAIEnabledKey);
    p.prefersOnDeviceIntelligence = StoreDefaults::readBool(d, Keys::prefersOnDeviceIntelligenceKey);
    p.prefersPrivateCloudCompute = StoreDefaults::readBool(d, Keys::prefersPrivateCloudComputeKey);
    p.shouldLoadRemoteImagesInPreview = StoreDefaults::readOptionalBool(d, Keys::loadRemoteImagesInPreviewKey)
                                            .value_or(initial.shouldLoadRemoteImagesInPreview);
    p.remoteImageExportPolicy = readEnum(d, Keys::remoteImageExportPolicyKey, initial.remoteImageExportPolicy);
    p.shouldPreviewCloudAISend =
        StoreDefaults::readOptionalBool(d, Keys::previewCloudAISendKey).value_or(initial.shouldPreviewCloudAISend);
    p.isAppleRemindersSyncEnabled = StoreDefaults::readBool(d, Keys::appleRemindersSyncEnabledKey);
    p.isAppleCalendarSyncEnabled = StoreDefaults::readBool(d, Keys::appleCalendarSyncEnabledKey);

    CaptureFormState& c = m_captureForm;
    c.selectedCaptureRecipe = readEnum(d, Keys::selectedCaptureRecipeKey, cindral::CaptureRecipe::quick);
    c.selectedCaptureRecipeItemID = StoreDefaults::readString(d, Keys::selectedCaptureRecipeItemIDKey)
                                        .value_or(QStringLiteral("builtin.") + rawValue(c.selectedCaptureRecipe));
    c.captureRecipeVisibility.clear();
    if (const std::optional<QJsonObject> object = readJsonObject(d, Keys::captureRecipeVisibilityKey)) {
        QMap<QString, bool> visibility;
        bool wellFormed = true;
        for (auto it = object->begin(); it != object->end() && wellFormed; ++it) {
            wellFormed = it.value().isBool();
            visibility.insert(it.key(), it.value().toBool());
        }
        if (wellFormed)
            c.captureRecipeVisibility = visibility;
    }
    c.captureRecipeTagOverrides = readStringListMap(d, Keys::captureRecipeTagOverridesKey).value_or(QMap<QString, QStringList>{});
    c.customCaptureRecipes.clear();
    if (const std::optional<QJsonDocument> document = StoreDefaults::readJson(d, Keys::customCaptureRecipesKey);
        document && document->isArray()) {
        QList<CustomCaptureRecipe> recipes;
        bool wellFormed = true;
        for (const QJsonValue& value : document->array()) {
            const std::optional<CustomCaptureRecipe> recipe = CustomCaptureRecipe::fromJson(value.toObject());
            wellFormed = wellFormed && value.isObject() && recipe;
            if (recipe)
                recipes.append(*recipe);
        }
        if (wellFormed)
            c.customCaptureRecipes = recipes;
    }
    c.captureDestinationMode =
        readEnum(d, Keys::captureDestinationModeKey, cindral::CaptureDestinationMode::monthlyLog);

    AppearanceState& a = m_appearance;
    a.appearance = StoreDefaults::readChoice(d, Keys::appearanceKey, Choices::appearances()).value_or(QStringLiteral("system"));
    a.inkSetSelection = StoreDefaults::readChoice(d, Keys::inkSetKey, Choices::inkSets()).value_or(QStringLiteral("system"));
    a.isFocusWritingMode = false;
    a.editorFont = StoreDefaults::readChoice(d, Keys::editorFontKey, Choices::editorFonts()).value_or(QStringLiteral("system"));
    a.noteEditorFontPreferences.clear();
    if (const std::optional<QJsonObject> object = readJsonObject(d, Keys::noteEditorFontPreferencesKey)) {
        QMap<QString, NoteEditorFontPreference> fonts;
        bool wellFormed = true;
        for (auto it = object->begin(); it != object->end() && wellFormed; ++it) {
            const std::optional<NoteEditorFontPreference> font = NoteEditorFontPreference::fromJson(it.value().toObject());
            wellFormed = it.value().isObject() && font;
            if (font)
                fonts.insert(it.key(), *font);
        }
        if (wellFormed)
            a.noteEditorFontPreferences = fonts;
    }
    d.remove(Keys::retiredEditorCustomFontNameKey);
    const double fontSize = StoreDefaults::readDouble(d, Keys::editorFontSizeKey);
    a.editorFontSize = fontSize == 0 ? 15 : fontSize;
    readTypography();
    a.editorPaperStyle =
        StoreDefaults::readChoice(d, Keys::editorPaperStyleKey, Choices::paperStyles()).value_or(QStringLiteral("plain"));
    if (Choices::retiredPaperStyles().contains(a.editorPaperStyle))
        a.editorPaperStyle = QStringLiteral("plain");
    a.editorAccent = StoreDefaults::readChoice(d, Keys::editorAccentKey, Choices::editorAccents()).value_or(QStringLiteral("blue"));
    a.showFormatToolbarByDefault = StoreDefaults::readOptionalBool(d, Keys::showFormatToolbarByDefaultKey).value_or(false);
    a.showSelectionToolbar = StoreDefaults::readOptionalBool(d, Keys::showSelectionToolbarKey).value_or(true);
    a.autoCollapseFormatToolbar = StoreDefaults::readOptionalBool(d, Keys::autoCollapseFormatToolbarKey).value_or(true);

    EditorPreferencesState& e = m_editorPreferences;
    const EditorPreferencesState editorInitial;
    e.defaultMarkdownCompatibilityProfile =
        StoreDefaults::readChoice(d, Keys::defaultMarkdownCompatibilityProfileKey, Choices::markdownCompatibilityProfiles())
            .value_or(editorInitial.defaultMarkdownCompatibilityProfile);
    e.vaultMarkdownCompatibilityProfilesByID.clear();
    if (const std::optional<QJsonObject> object = readJsonObject(d, Keys::vaultMarkdownCompatibilityProfilesKey)) {
        QMap<QString, QString> profiles;
        bool wellFormed = true;
        for (auto it = object->begin(); it != object->end() && wellFormed; ++it) {
            wellFormed = it.value().isString() && Choices::markdownCompatibilityProfiles().contains(it.value().toString());
            profiles.insert(it.key(), it.value().toString());
        }
        if (wellFormed)
            e.vaultMarkdownCompatibilityProfilesByID = profiles;
    }
    e.tableSourceStyle = StoreDefaults::readTwoWay(d, Keys::tableSourceStyleKey, QStringLiteral("compact"),
                                                   QStringLiteral("prettyAligned"))
            == QLatin1StringView("prettyAligned")
        ? TarvelTableSourceStyle::prettyAligned
        : TarvelTableSourceStyle::compact;
    e.tableCellNewlinePolicy = StoreDefaults::readTwoWay(d, Keys::tableCellNewlinePolicyKey, QStringLiteral("space"),
                                                         QStringLiteral("htmlBreak"))
            == QLatin1StringView("htmlBreak")
        ? TarvelTableCellNewlinePolicy::htmlBreak
        : TarvelTableCellNewlinePolicy::space;
    e.isMermaidRenderingEnabled = StoreDefaults::readOptionalBool(d, Keys::mermaidRenderingEnabledKey).value_or(true);
    e.isAskTarvelWebSearchEnabled = StoreDefaults::readOptionalBool(d, Keys::askTarvelWebSearchEnabledKey).value_or(false);
    e.isOllamaEnabled = StoreDefaults::readOptionalBool(d, Keys::ollamaEnabledKey).value_or(false);
    e.ollamaBaseURLString = StoreDefaults::readString(d, Keys::ollamaBaseURLKey).value_or(editorInitial.ollamaBaseURLString);
    e.ollamaModel = StoreDefaults::readString(d, Keys::ollamaModelKey).value_or(editorInitial.ollamaModel);
    e.isGitSyncEnabled = StoreDefaults::readOptionalBool(d, Keys::gitSyncEnabledKey).value_or(false);
    p.isMeetingConsentAutoCopyEnabled = StoreDefaults::readOptionalBool(d, Keys::meetingConsentAutoCopyKey).value_or(true);

    m_panels.activeInspectorDock = InspectorDock::none;
    m_panels.isNoteInspectorPresented = false;
    m_panels.noteInspectorTab = StoreDefaults::readChoice(d, Keys::noteInspectorLastTabKey, Choices::noteInspectorTabs())
                                    .value_or(QStringLiteral("properties"));
    m_panels.isAssistantPanelPresented = false;
    m_panels.assistantTab =
        StoreDefaults::readChoice(d, Keys::assistantLastTabKey, Choices::assistantTabs()).value_or(QStringLiteral("review"));
    p.simplePinnedFolders = readStringListMap(d, Keys::simplePinnedFoldersKey).value_or(QMap<QString, QStringList>{});
    p.explorePinnedCommandIDs = StoreDefaults::readStrings(d, Keys::explorePinnedCommandIDsKey);
    p.lastGitSyncDates.clear();
    if (const std::optional<QJsonObject> object = readJsonObject(d, Keys::gitSyncLastDatesKey)) {
        QMap<QString, QDateTime> dates;
        bool wellFormed = true;
        for (auto it = object->begin(); it != object->end() && wellFormed; ++it) {
            wellFormed = it.value().isDouble();
            dates.insert(it.key(), referenceDate().addMSecs(std::llround(it.value().toDouble() * 1000)));
        }
        if (wellFormed)
            p.lastGitSyncDates = dates;
    }

    if (const std::optional<QString> scope = StoreDefaults::readChoice(d, Keys::focusScopeKey, Choices::focusScopes()))
        e.focusScope = *scope;
    else
        e.focusScope = StoreDefaults::readOptionalBool(d, Keys::paragraphSpotlightEnabledKey).value_or(false)
            ? QStringLiteral("paragraph")
            : QStringLiteral("off");
    e.focusScrollingMode = StoreDefaults::readTwoWay(d, Keys::focusScrollingModeKey, QStringLiteral("natural"),
                                                     QStringLiteral("typewriter"));
    e.focusWritingWidth = StoreDefaults::readTwoWay(d, Keys::focusWritingWidthKey, QStringLiteral("comfortable"),
                                                    QStringLiteral("wide"));
    e.isFocusWordCountVisible = StoreDefaults::readOptionalBool(d, Keys::focusWordCountVisibleKey).value_or(false);
    e.isHistorySyncEnabled = StoreDefaults::readOptionalBool(d, Keys::historySyncEnabledKey).value_or(true);
    e.isAutosaveEnabled = StoreDefaults::readOptionalBool(d, Keys::autosaveEnabledKey).value_or(true);
}

// Line width, spacing and the typography snapshot, with the one-time
// mapping of the retired width presets.
void CaptureStore::readTypography()
{
    QSettings& d = *m_defaults;
    const bool migrated = StoreDefaults::readBool(d, Keys::editorLineWidthPresetMigrationKey);
    const std::optional<double> storedWidth = StoreDefaults::readOptionalDouble(d, Keys::editorLineWidthKey);
    double width = 760;
    if (storedWidth)
        width = migrated ? *storedWidth : migratedLineWidth(*storedWidth);

    std::optional<QJsonObject> snapshot = readJsonObject(d, Keys::editorTypographySnapshotKey);
    if (snapshot && !isTypographySnapshot(*snapshot))
        snapshot.reset();

    if (!migrated) {
        if (storedWidth && width != *storedWidth)
            StoreDefaults::writeDouble(d, Keys::editorLineWidthKey, width);
        if (snapshot) {
            const double old = snapshot->value(QStringLiteral("lineWidth")).toDouble();
            const double mapped = migratedLineWidth(old);
            if (mapped != old) {
                snapshot->insert(QStringLiteral("lineWidth"), mapped);
                StoreDefaults::writeJson(d, Keys::editorTypographySnapshotKey, QJsonDocument(*snapshot));
            }
        }
        StoreDefaults::writeBool(d, Keys::editorLineWidthPresetMigrationKey, true);
    }

    m_appearance.editorTypeSettings = {
        StoreDefaults::readOptionalDouble(d, Keys::editorLetterSpacingKey).value_or(0),
        StoreDefaults::readOptionalDouble(d, Keys::editorParagraphSpacingKey).value_or(0),
        width,
    };
    m_appearance.editorTypographySnapshot = snapshot;
}

void CaptureStore::applyCorrections()
{
    QSettings& d = *m_defaults;
    QSet<QString> labs;
    for (const QString& feature : StoreDefaults::readStrictStrings(d, Keys::labsFeaturesKey).value_or(QStringList{}))
        labs.insert(feature);
    setEnabledLabsFeatures(labs);

    m_legacyBookmarkedNotePaths.clear();
    for (const QString& path : StoreDefaults::readStrings(d, Keys::bookmarkedNotePathsKey))
        m_legacyBookmarkedNotePaths.insert(path);

    setStarredNotesSort(readEnum(d, Keys::starredNotesSortKey, StarredNotesSort::recentlyStarred));
    setStarredNotesGroup(readEnum(d, Keys::starredNotesGroupKey, StarredNotesGroup::none));
    setWriteStarredStateToFrontmatter(false);

    GlobalShortcutTable shortcuts = builtInGlobalShortcuts();
    if (const std::optional<QJsonObject> stored = readJsonObject(d, Keys::globalShortcutsKey)) {
        GlobalShortcutTable decoded;
        bool wellFormed = true;
        for (auto it = stored->begin(); it != stored->end() && wellFormed; ++it) {
            const std::optional<TarvelGlobalShortcut> shortcut = TarvelGlobalShortcut::fromJson(it.value().toObject());
            wellFormed = it.value().isObject() && shortcut;
            if (const std::optional<GlobalShortcutAction> action = fromRawValue<GlobalShortcutAction>(it.key());
                action && shortcut)
                decoded.insert(*action, *shortcut);
        }
        if (wellFormed) {
            for (auto it = decoded.cbegin(); it != decoded.cend(); ++it)
                shortcuts.insert(it.key(), it.value());
        }
    }
    setGlobalShortcuts(shortcuts);

    correctCaptureRecipeSelection();
}

QStringList CaptureStore::visibleCaptureRecipeItemIDs() const
{
    QStringList ids;
    for (const cindral::CaptureRecipe recipe : allCases<cindral::CaptureRecipe>()) {
        if (m_captureForm.captureRecipeVisibility.value(rawValue(recipe), true))
            ids.append(QStringLiteral("builtin.") + rawValue(recipe));
    }
    for (const CustomCaptureRecipe& recipe : m_captureForm.customCaptureRecipes) {
        if (recipe.isEnabled)
            ids.append(recipe.itemID());
    }
    return ids;
}

void CaptureStore::correctCaptureRecipeSelection()
{
    const QMap<QString, bool>& visibility = m_captureForm.captureRecipeVisibility;
    if (!visibility.value(rawValue(m_captureForm.selectedCaptureRecipe), true)) {
        cindral::CaptureRecipe first = cindral::CaptureRecipe::quick;
        for (const cindral::CaptureRecipe recipe : allCases<cindral::CaptureRecipe>()) {
            if (visibility.value(rawValue(recipe), true)) {
                first = recipe;
                break;
            }
        }
        setSelectedCaptureRecipe(first);
        setSelectedCaptureRecipeItemID(QStringLiteral("builtin.") + rawValue(first));
    }
    const QStringList visible = visibleCaptureRecipeItemIDs();
    if (!visible.contains(m_captureForm.selectedCaptureRecipeItemID))
        setSelectedCaptureRecipeItemID(visible.isEmpty() ? QStringLiteral("builtin.quick") : visible.first());
}
