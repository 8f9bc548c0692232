#include "StoreTestSupport.h"

#include "Stores/StorePreferenceKeys.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QThreadPool>

#include <atomic>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace Keys = StorePreferenceKeys;

namespace {

// Results hop back to the main thread through its event queue, which needs
// one application object for the whole run.
class QtApplicationEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "StoresTests";
        static char* argv[] = {name, nullptr};
        m_app = std::make_unique<QCoreApplication>(argc, argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    std::unique_ptr<QCoreApplication> m_app;
};

[[maybe_unused]] ::testing::Environment* const qtEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtApplicationEnvironment);

} // namespace

namespace {

QByteArray json(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

} // namespace

TEST(CaptureStorePreferences, FirstLaunchUsesDefaultsAndMarksTheInstallation)
{
    StoreHarness harness;
    const auto store = harness.launch();

    EXPECT_TRUE(store->vaultsState().vaults.isEmpty());
    EXPECT_TRUE(store->vaultsState().isOnboardingPresented);
    EXPECT_FALSE(store->preferences().hasCompletedOnboarding);
    EXPECT_EQ(store->appearance().editorTypeSettings.lineWidth, 760);
    EXPECT_EQ(store->appearance().editorFontSize, 15);
    EXPECT_EQ(store->editorPreferences().ollamaModel, QStringLiteral("llama3.2"));
    EXPECT_EQ(store->captureForm().selectedCaptureRecipeItemID, QStringLiteral("builtin.quick"));
    EXPECT_EQ(store->status(), CaptureStatus::idle());

    EXPECT_EQ(harness.stored(QStringLiteral("tarvel.simpleNotes.sidebar.inboxReviewExpanded")).toString(),
              QStringLiteral("false"));
    EXPECT_FALSE(harness.contains(QStringLiteral("tarvelEditorLineWidth")));
    EXPECT_EQ(harness.stored(QStringLiteral("tarvelEditorLineWidthPresetV2")).toString(), QStringLiteral("true"));
    EXPECT_EQ(harness.stored(QStringLiteral("tarvelWriteStarredStateToFrontmatterV1")).toString(),
              QStringLiteral("false"));
    // The built-in hot keys are saved through the setter.
    EXPECT_TRUE(harness.contains(QStringLiteral("tarvelGlobalShortcutsV1")));
    EXPECT_EQ(store->editorPreferences().globalShortcutRevision, 1);
}

TEST(CaptureStorePreferences, DamagedValuesFallBackAndStayStored)
{
    StoreHarness harness;
    harness.seed([](QSettings& s) {
        s.setValue(QStringLiteral("hasCompletedOnboarding"), QStringLiteral("yes"));
        s.setValue(QStringLiteral("tarvelEditorFontSize"), 0);
        s.setValue(QStringLiteral("tarvelAppearance"), QStringLiteral("Dark"));
        s.setValue(QStringLiteral("tarvelCaptureRecipeVisibilityV1"), QByteArray("{not json"));
        s.setValue(QStringLiteral("tarvelRemoteImageExportPolicy"), QStringLiteral("include"));
        s.setValue(QStringLiteral("tarvelOllamaBaseURL"), QString());
    });
    const auto store = harness.launch();
    EXPECT_FALSE(store->preferences().hasCompletedOnboarding);
    EXPECT_EQ(store->appearance().editorFontSize, 15);
    EXPECT_EQ(store->appearance().appearance, QStringLiteral("system"));
    EXPECT_TRUE(store->captureForm().captureRecipeVisibility.isEmpty());
    EXPECT_EQ(store->preferences().remoteImageExportPolicy, RemoteImageExportPolicy::include);
    EXPECT_EQ(store->editorPreferences().ollamaBaseURLString, QString());
    EXPECT_EQ(harness.stored(QStringLiteral("tarvelAppearance")).toString(), QStringLiteral("Dark"));
    EXPECT_EQ(harness.stored(QStringLiteral("tarvelCaptureRecipeVisibilityV1")).toByteArray(), QByteArray("{not json"));
}

TEST(CaptureStorePreferences, RetiredLineWidthPresetsMapOnce)
{
    StoreHarness harness;
    harness.seed([](QSettings& s) {
        s.setValue(QStringLiteral("tarvelEditorLineWidth"), 980.0);
        s.setValue(QStringLiteral("tarvelEditorTypographySnapshot"),
                   json({{QStringLiteral("fontRawValue"), QStringLiteral("georgia")},
                         {QStringLiteral("fontSize"), 16},
                         {QStringLiteral("letterSpacing"), 0},
                         {QStringLiteral("paragraphSpacing"), 0},
                         {QStringLiteral("lineWidth"), 900}}));
    });
    {
        const auto store = harness.launch();
        EXPECT_EQ(store->appearance().editorTypeSettings.lineWidth, 900);
        ASSERT_TRUE(store->appearance().editorTypographySnapshot);
        EXPECT_EQ(store->appearance().editorTypographySnapshot->value(QStringLiteral("lineWidth")).toDouble(), 760);
    }
    EXPECT_EQ(harness.stored(QStringLiteral("tarvelEditorLineWidth")).toDouble(), 900);
    const QJsonObject snapshot =
        QJsonDocument::fromJson(harness.stored(QStringLiteral("tarvelEditorTypographySnapshot")).toByteArray()).object();
    EXPECT_EQ(snapshot.value(QStringLiteral("lineWidth")).toDouble(), 760);
    EXPECT_EQ(snapshot.value(QStringLiteral("fontRawValue")).toString(), QStringLiteral("georgia"));

    // The user later chooses 980 again: it stays.
    harness.seed([](QSettings& s) { s.setValue(QStringLiteral("tarvelEditorLineWidth"), 980.0); });
    const auto again = harness.launch();
    EXPECT_EQ(again->appearance().editorTypeSettings.lineWidth, 980);
}

TEST(CaptureStorePreferences, ChoicesAndLegacyFallbacks)
{
    const struct {
        const char* key;
        QVariant value;
        std::function<void(const CaptureStore&)> check;
    } cases[] = {
        {"tarvelEditorPaperStyle", QStringLiteral("legalPad"),
         [](const CaptureStore& s) { EXPECT_EQ(s.appearance().editorPaperStyle, QStringLiteral("plain")); }},
        {"tarvelEditorPaperStyle", QStringLiteral("sepia"),
         [](const CaptureStore& s) { EXPECT_EQ(s.appearance().editorPaperStyle, QStringLiteral("sepia")); }},
        {"tarvelTableSourceStyleV1", QStringLiteral("bogus"),
         [](const CaptureStore& s) { EXPECT_EQ(s.editorPreferences().tableSourceStyle, TarvelTableSourceStyle::compact); }},
        {"tarvelTableSourceStyleV1", QStringLiteral("prettyAligned"),
         [](const CaptureStore& s) {
             EXPECT_EQ(s.editorPreferences().tableSourceStyle, TarvelTableSourceStyle::prettyAligned);
         }},
        {"tarvelParagraphSpotlightEnabledV1", true,
         [](const CaptureStore& s) { EXPECT_EQ(s.editorPreferences().focusScope, QStringLiteral("paragraph")); }},
        {"tarvelFocusWritingWidthV1", QStringLiteral("wide"),
         [](const CaptureStore& s) { EXPECT_EQ(s.editorPreferences().focusWritingWidth, QStringLiteral("wide")); }},
        {"tarvelStarredNotesSortV1", QStringLiteral("Title"),
         [](const CaptureStore& s) { EXPECT_EQ(s.starred().starredNotesSort, StarredNotesSort::recentlyStarred); }},
        {"tarvel.editor.assistant.lastTab", QStringLiteral("refactor"),
         [](const CaptureStore& s) { EXPECT_EQ(s.panels().assistantTab, QStringLiteral("refactor")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        StoreHarness harness;
        harness.seed([&](QSettings& s) { s.setValue(QString::fromUtf8(c.key), c.value); });
        c.check(*harness.launch());
    }

    // The stored focus scope wins over the legacy switch.
    StoreHarness harness;
    harness.seed([](QSettings& s) {
        s.setValue(QStringLiteral("tarvelFocusScopeV1"), QStringLiteral("sentence"));
        s.setValue(QStringLiteral("tarvelParagraphSpotlightEnabledV1"), true);
    });
    EXPECT_EQ(harness.launch()->editorPreferences().focusScope, QStringLiteral("sentence"));
}

TEST(CaptureStorePreferences, StoredShortcutsMergeOverTheBuiltIns)
{
    StoreHarness harness;
    harness.seed([](QSettings& s) {
        s.setValue(QStringLiteral("tarvelGlobalShortcutsV1"),
                   json({{QStringLiteral("voiceCapture"), TarvelGlobalShortcut{17, 0x100, false}.toJson()},
                         {QStringLiteral("teleport"), TarvelGlobalShortcut{1, 2, true}.toJson()}}));
    });
    const auto store = harness.launch();
    GlobalShortcutTable expected = builtInGlobalShortcuts();
    expected.insert(GlobalShortcutAction::voiceCapture, {17, 0x100, false});
    EXPECT_EQ(store->editorPreferences().globalShortcuts, expected);

    // Assigning the same table again still saves and still advances the revision.
    const int revision = store->editorPreferences().globalShortcutRevision;
    store->setGlobalShortcuts(expected);
    EXPECT_EQ(store->editorPreferences().globalShortcutRevision, revision + 1);
}

TEST(CaptureStorePreferences, HiddenCaptureRecipeIsReplacedAndStored)
{
    StoreHarness harness;
    harness.seed([](QSettings& s) {
        s.setValue(QStringLiteral("selectedCaptureRecipe"), QStringLiteral("quick"));
        s.setValue(QStringLiteral("tarvelCaptureRecipeVisibilityV1"),
                   json({{QStringLiteral("quick"), false}, {QStringLiteral("idea"), false}}));
    });
    const auto store = harness.launch();
    EXPECT_EQ(store->captureForm().selectedCaptureRecipe, cindral::CaptureRecipe::decision);
    EXPECT_EQ(store->captureForm().selectedCaptureRecipeItemID, QStringLiteral("builtin.decision"));
    EXPECT_EQ(harness.stored(QStringLiteral("tarvelSelectedCaptureRecipeItemID")).toString(),
              QStringLiteral("builtin.decision"));
}

TEST(CaptureStorePreferences, UnknownSelectedItemFallsBackToTheFirstVisible)
{
    StoreHarness harness;
    CustomCaptureRecipe recipe{QStringLiteral("r1"), QStringLiteral("Standup"), {}, QStringLiteral("wand.and.stars"),
                               {QStringLiteral("team")}, true};
    harness.seed([&](QSettings& s) {
        s.setValue(QStringLiteral("tarvelSelectedCaptureRecipeItemID"), QStringLiteral("custom.gone"));
        s.setValue(QStringLiteral("tarvelCustomCaptureRecipesV1"),
                   QJsonDocument(QJsonArray{recipe.toJson()}).toJson(QJsonDocument::Compact));
    });
    const auto store = harness.launch();
    ASSERT_EQ(store->captureForm().customCaptureRecipes.size(), 1);
    EXPECT_EQ(store->captureForm().selectedCaptureRecipeItemID, QStringLiteral("builtin.quick"));
    EXPECT_TRUE(store->visibleCaptureRecipeItemIDs().contains(QStringLiteral("custom.r1")));
}

TEST(CaptureStorePreferences, SettersSaveAndNotifyOnlyOnChange)
{
    StoreHarness harness;
    const auto store = harness.launch();
    int notified = 0;
    QObject::connect(store.get(), &CaptureStore::editorPreferencesChanged, [&] { ++notified; });

    store->setOllamaBaseURLString(QString());
    store->defaults().sync();
    EXPECT_EQ(notified, 1);
    EXPECT_TRUE(harness.contains(QStringLiteral("tarvelOllamaBaseURL")));

    store->setTableCellNewlinePolicy(TarvelTableCellNewlinePolicy::space);
    store->defaults().sync();
    EXPECT_EQ(notified, 1); // equal value: saved, nobody notified
    EXPECT_EQ(harness.stored(QStringLiteral("tarvelTableCellNewlinePolicyV1")).toString(), QStringLiteral("space"));

    // Enabling a labs feature twice still notifies and saves.
    store->setLabsFeature(QStringLiteral("flashback"), true);
    store->setLabsFeature(QStringLiteral("flashback"), true);
    EXPECT_EQ(notified, 3);
    store->defaults().sync();
    EXPECT_EQ(harness.stored(QStringLiteral("tarvelLabsFeaturesV1")).toString(), QStringLiteral("flashback"));
}

TEST(CaptureStorePreferences, LabsListWithANonStringIsDropped)
{
    StoreHarness harness;
    harness.seed([](QSettings& s) {
        s.setValue(QStringLiteral("tarvelLabsFeaturesV1"),
                   QStringList{QStringLiteral("flashback"), QStringLiteral("integrityContradictions")});
    });
    EXPECT_EQ(harness.launch()->editorPreferences().enabledLabsFeatures,
              (QSet<QString>{QStringLiteral("flashback"), QStringLiteral("integrityContradictions")}));
}

TEST(CaptureStorePreferences, GitSyncDatesRoundTripAsSecondsSince2001)
{
    StoreHarness harness;
    const QDateTime when(QDate(2024, 3, 5), QTime(14, 25, 1), Qt::UTC);
    {
        const auto store = harness.launch();
        store->setLastGitSyncDates({{QStringLiteral("/v"), when}});
        store->defaults().sync();
    }
    const QJsonObject stored =
        QJsonDocument::fromJson(harness.stored(QStringLiteral("tarvel.gitSync.lastDates")).toByteArray()).object();
    EXPECT_DOUBLE_EQ(stored.value(QStringLiteral("/v")).toDouble(), 731341501.0);
    EXPECT_EQ(harness.launch()->preferences().lastGitSyncDates.value(QStringLiteral("/v")), when);
}

TEST(CaptureStorePreferences, AttachmentTimestampIsZeroPadded)
{
    const QDateTime local(QDate(2024, 3, 5), QTime(4, 5, 1), Qt::LocalTime);
    EXPECT_EQ(CaptureStore::attachmentTimestamp(local), QStringLiteral("20240305-040501"));
}

TEST(CaptureStoreText, MarkdownShapeTest)
{
    const struct {
        const char* text;
        bool expected;
    } cases[] = {
        {"#heading without a blank", false},
        {"####### seven", false},
        {"## Two", true},
        {"- [y] not a task", true},
        {"- [x] done", true},
        {"a | lone bar", false},
        {"| a |", true},
        {"1.5 is a number", false},
        {"1. first", true},
        {"> quoted", true},
        {"Plain prose.\n\nMore prose.", false},
        {"Plain prose.\n```mermaid\ngraph TD\n```", true},
        {"-\nnext", true},
        {"#\nnext", true},
        {"prose then -", false},
        {"prose\n-", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CaptureStore::looksLikeMarkdown(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(CaptureStorePreferences, ReminderSyncWithoutAServiceIsRefusedPlainly)
{
    StoreHarness harness;
    const auto store = harness.launch();
    store->setAppleRemindersSyncEnabled(true);
    EXPECT_FALSE(store->preferences().isAppleRemindersSyncEnabled);
    EXPECT_EQ(store->status().kind, CaptureStatus::Kind::validation);
    EXPECT_TRUE(store->status().text.startsWith(QStringLiteral("Couldn't start sending reminders to Apple Reminders: ")));
    store->defaults().sync();
    EXPECT_EQ(harness.stored(QStringLiteral("appleRemindersSyncEnabled")).toString(), QStringLiteral("false"));

    store->setAppleCalendarSyncEnabled(true);
    EXPECT_FALSE(store->preferences().isAppleCalendarSyncEnabled);
    EXPECT_TRUE(store->status().text.startsWith(QStringLiteral("Calendar sync was not enabled: ")));
}

TEST(CaptureStorePreferences, SwitchingThePreviewBackOnForgetsSuppressedFeatures)
{
    StoreHarness harness;
    harness.seed([](QSettings& s) {
        s.setValue(QStringLiteral("tarvelPreviewCloudAISend"), false);
        s.setValue(QStringLiteral("tarvelPreviewCloudAISendSuppressedFeatures"), QStringList{QStringLiteral("ask")});
    });
    const auto store = harness.launch();
    EXPECT_FALSE(store->preferences().shouldPreviewCloudAISend);
    store->setShouldPreviewCloudAISend(true);
    store->defaults().sync();
    EXPECT_FALSE(harness.contains(QStringLiteral("tarvelPreviewCloudAISendSuppressedFeatures")));
}

TEST(CaptureStoreTypography, DyslexiaPresetKeepsAndRestoresTheUsersTypography)
{
    StoreHarness harness;
    const auto store = harness.launch();
    store->setEditorFont(QStringLiteral("georgia"));
    store->setEditorFontSize(19);
    EXPECT_TRUE(store->hasCustomTypography());

    store->applyDyslexiaFriendlyTypography();
    EXPECT_EQ(store->appearance().editorFont, QStringLiteral("atkinson"));
    EXPECT_EQ(store->appearance().editorFontSize, 19); // a larger size stays
    EXPECT_EQ(store->appearance().editorTypeSettings, (AppearanceState::EditorTypeSettings{0.3, 6, 680}));
    store->defaults().sync();
    EXPECT_TRUE(harness.contains(QStringLiteral("tarvelEditorTypographySnapshot")));

    store->restorePreviousTypography();
    EXPECT_EQ(store->appearance().editorFont, QStringLiteral("georgia"));
    EXPECT_EQ(store->appearance().editorTypeSettings.lineWidth, 760);
    EXPECT_FALSE(store->appearance().editorTypographySnapshot);
    store->defaults().sync();
    EXPECT_FALSE(harness.contains(QStringLiteral("tarvelEditorTypographySnapshot")));

    store->resetTypographyToDefaults();
    EXPECT_FALSE(store->hasCustomTypography());
}

TEST(CaptureStorePreferences, OnlyTheNewestKeyRefreshPublishes)
{
    StoreHarness harness;
    const auto store = harness.launch();
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_FALSE(store->preferences().hasConfiguredCloudAIProviderKey);

    std::atomic<int> calls = 0;
    store->setCloudAIProviderKeyAvailabilityLoader([&calls] { return ++calls == 1; });
    store->refreshCloudAIProviderKeyAvailability(); // would say true, but is overtaken
    QThreadPool::globalInstance()->waitForDone();
    store->refreshCloudAIProviderKeyAvailability(); // says false
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(calls.load(), 2);
    EXPECT_FALSE(store->preferences().hasConfiguredCloudAIProviderKey);

    store->setCloudAIProviderKeyAvailabilityLoader([] { return true; });
    store->setCloudAIEnabled(true);
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_TRUE(store->preferences().hasConfiguredCloudAIProviderKey);
}
