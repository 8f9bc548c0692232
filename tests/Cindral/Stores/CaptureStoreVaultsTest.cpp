#include "StoreTestSupport.h"

#include "Services/VaultBookmark.h"
#include "Services/VaultChangeMonitor.h"
#include "Stores/VaultSessionStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Saves the folders as vaults through one store, the way a user adds them.
void addVaults(const StoreHarness& harness, const QStringList& folders)
{
    const auto store = harness.launch();
    for (const QString& folder : folders)
        store->vaultSessionStore().addVault(folder);
    store->defaults().sync();
}

QString makeFolder(const StoreHarness& harness, const QString& name)
{
    const QString path = harness.path(name);
    QDir().mkpath(path);
    return QFileInfo(path).canonicalFilePath();
}

} // namespace

TEST(CaptureStoreVaults, SavedVaultsReturnAndOnboardingCompletes)
{
    StoreHarness harness;
    const QString a = makeFolder(harness, QStringLiteral("A"));
    const QString b = makeFolder(harness, QStringLiteral("B"));
    addVaults(harness, {a, b});
    harness.seed([](QSettings& s) { s.setValue(QStringLiteral("hasCompletedOnboarding"), false); });

    const auto store = harness.launch();
    ASSERT_EQ(store->vaultsState().vaults.size(), 2);
    EXPECT_TRUE(store->preferences().hasCompletedOnboarding);
    EXPECT_EQ(harness.stored(QStringLiteral("hasCompletedOnboarding")).toString(), QStringLiteral("true"));
    // The last active folder is selected again.
    EXPECT_EQ(store->vaultsState().selectedVaultID, b);
    EXPECT_EQ(store->vaultsState().folderURL, b);
    EXPECT_FALSE(store->vaultsState().isOnboardingPresented);
    ASSERT_TRUE(store->activeIndexedVault());
    EXPECT_EQ(store->activeIndexedVault()->id, b);
}

TEST(CaptureStoreVaults, UnresolvableBookmarksAreNeitherShownNorDropped)
{
    StoreHarness harness;
    const QString a = makeFolder(harness, QStringLiteral("A"));
    const QString b = makeFolder(harness, QStringLiteral("B"));
    const QString c = makeFolder(harness, QStringLiteral("C"));
    addVaults(harness, {a, b, c});
    const QVariant before = harness.stored(QStringLiteral("captureFolderBookmarks"));
    ASSERT_TRUE(QDir(c).removeRecursively());

    const auto store = harness.launch();
    EXPECT_EQ(store->vaultsState().vaults.size(), 2);
    EXPECT_EQ(harness.stored(QStringLiteral("captureFolderBookmarks")), before);
    EXPECT_EQ(before.toList().size(), 3);
}

TEST(CaptureStoreVaults, AFolderReplacedAtTheSamePathIsNotTakenForTheVault)
{
    StoreHarness harness;
    const QString a = makeFolder(harness, QStringLiteral("A"));
    addVaults(harness, {a});
    // The old folder lives on elsewhere, so the new one cannot reuse its inode.
    ASSERT_TRUE(QDir().rename(a, a + QStringLiteral(" moved")));
    ASSERT_TRUE(QDir().mkpath(a));

    EXPECT_TRUE(harness.launch()->vaultsState().vaults.isEmpty());
}

TEST(CaptureStoreVaults, AMovedFolderIsRefusedAndItsBookmarkKept)
{
    StoreHarness harness;
    const QString a = makeFolder(harness, QStringLiteral("A"));
    const QString b = makeFolder(harness, QStringLiteral("B"));
    addVaults(harness, {a, b});
    const QVariant before = harness.stored(QStringLiteral("captureFolderBookmarks"));
    // Another folder takes A's place and A itself moves away.
    ASSERT_TRUE(QDir().rename(a, harness.path(QStringLiteral("A moved"))));
    ASSERT_TRUE(QDir().rename(b, a));

    const auto store = harness.launch();
    EXPECT_TRUE(store->vaultsState().vaults.isEmpty());
    EXPECT_FALSE(store->vaultsState().folderURL);
    EXPECT_EQ(harness.stored(QStringLiteral("captureFolderBookmarks")), before);
}

TEST(CaptureStoreVaults, TheSingleBookmarkOfEarlierVersionsIsStillRead)
{
    StoreHarness harness;
    const QString a = makeFolder(harness, QStringLiteral("Notes"));
    harness.seed([&](QSettings& s) { s.setValue(QStringLiteral("captureFolderBookmark"), *VaultBookmark::make(a)); });

    const auto store = harness.launch();
    ASSERT_EQ(store->vaultsState().vaults.size(), 1);
    EXPECT_EQ(store->vaultsState().selectedVaultID, a);
    // Written back in the current form; the old key goes only with an empty list.
    EXPECT_EQ(harness.stored(QStringLiteral("captureFolderPaths")).toStringList(), QStringList{a});
    EXPECT_EQ(harness.stored(QStringLiteral("activeCaptureFolderPath")).toString(), a);
}

TEST(CaptureStoreVaults, SelectingTheSameVaultAgainNotifiesNobody)
{
    StoreHarness harness;
    const auto store = harness.launch();
    store->setVaults({TarvelVault::make(QStringLiteral("/v1")), TarvelVault::make(QStringLiteral("/v2"))});
    int notified = 0;
    QObject::connect(store.get(), &CaptureStore::vaultsChanged, [&] { ++notified; });

    store->setSelectedVaultID(QStringLiteral("/v1"));
    store->setSelectedVaultID(QStringLiteral("/v1"));
    EXPECT_EQ(notified, 1);
    // The same ids in the same order count as the same list.
    store->setVaults({TarvelVault::make(QStringLiteral("/v1")), TarvelVault::make(QStringLiteral("/v2"))});
    EXPECT_EQ(notified, 1);

    store->setSelectedVaultID(QStringLiteral("/unlisted"));
    EXPECT_FALSE(store->selectedVault());
}

TEST(CaptureStoreVaults, StatusNotifiesOnlyOnChange)
{
    StoreHarness harness;
    const auto store = harness.launch();
    int notified = 0;
    QObject::connect(store.get(), &CaptureStore::statusChanged, [&] { ++notified; });
    store->setStatus(CaptureStatus::failure(QStringLiteral("Couldn't create note: disk full")));
    store->setStatus(CaptureStatus::failure(QStringLiteral("Couldn't create note: disk full")));
    EXPECT_EQ(notified, 1);
    store->setStatus(CaptureStatus::idle());
    EXPECT_EQ(notified, 2);
}

TEST(CaptureStoreVaults, ContainingVaultFollowsTheVaultList)
{
    StoreHarness harness;
    const auto store = harness.launch();
    TarvelVault outer = TarvelVault::make(QStringLiteral("/data/notes"));
    TarvelVault inner = TarvelVault::make(QStringLiteral("/data/notes/work"));
    store->setVaults({outer, inner});

    EXPECT_EQ(store->containingVault(QStringLiteral("/data/notes/a.md"))->id, outer.id);
    EXPECT_EQ(store->containingVault(QStringLiteral("/data/notes/work/b.md"))->id, inner.id);
    EXPECT_FALSE(store->containingVault(QStringLiteral("/data/notes-old/a.md")));

    // Same id, folder moved: the cache is emptied at the next lookup.
    TarvelVault moved = outer;
    moved.url = QStringLiteral("/elsewhere/notes");
    store->setVaults({moved, inner});
    EXPECT_TRUE(store->vaultCaches().containingVaultIDByRawPath.contains(QStringLiteral("/data/notes/a.md")));
    EXPECT_FALSE(store->containingVault(QStringLiteral("/data/notes/a.md")));
    EXPECT_FALSE(store->vaultCaches().containingVaultIDByRawPath.contains(QStringLiteral("/data/notes/work/b.md")));
}

TEST(CaptureStoreVaults, LiveTitleCacheEmptiesPastSixtyFourEntries)
{
    StoreHarness harness;
    const auto store = harness.launch();
    for (int i = 0; i < 65; ++i)
        store->storeLiveDisplayTitle(QString::number(i), QStringLiteral("text"), QStringLiteral("a.md"), QStringLiteral("A"));
    EXPECT_EQ(store->vaultCaches().liveDisplayTitleCache.size(), 65);
    store->storeLiveDisplayTitle(QStringLiteral("66"), QStringLiteral("text"), QStringLiteral("b.md"), QStringLiteral("B"));
    EXPECT_EQ(store->vaultCaches().liveDisplayTitleCache.size(), 1);

    EXPECT_EQ(store->cachedLiveDisplayTitle(QStringLiteral("66"), QStringLiteral("text"), QStringLiteral("b.md")),
              QStringLiteral("B"));
    EXPECT_FALSE(store->cachedLiveDisplayTitle(QStringLiteral("66"), QStringLiteral("edited"), QStringLiteral("b.md")));
    EXPECT_FALSE(store->cachedLiveDisplayTitle(QStringLiteral("66"), QStringLiteral("text"), QStringLiteral("c.md")));
    // Only the first 4,000 characters decide.
    const QString longText = QString(4000, QLatin1Char('x'));
    store->storeLiveDisplayTitle(QStringLiteral("L"), longText + QStringLiteral("tail"), QStringLiteral("l.md"), QStringLiteral("L"));
    EXPECT_TRUE(store->cachedLiveDisplayTitle(QStringLiteral("L"), longText + QStringLiteral("other"), QStringLiteral("l.md")));
}

TEST(CaptureStoreVaults, FolderCountsRebuildAfterAnyIndexChange)
{
    StoreHarness harness;
    const auto store = harness.launch();
    auto entry = [](const QString& relativePath) {
        VaultNoteIndexEntry e;
        e.relativePath = relativePath;
        return e;
    };
    store->setVaultNoteIndex(QStringLiteral("A"), {entry(QStringLiteral("top.md")), entry(QStringLiteral("p/q/deep.md")),
                                                   entry(QStringLiteral("p/mid.md"))});
    const auto counts = store->folderRecursiveCounts(QStringLiteral("A"));
    EXPECT_EQ(counts.notes.value(QString()), 3);
    EXPECT_EQ(counts.notes.value(QStringLiteral("p")), 2);
    EXPECT_EQ(counts.notes.value(QStringLiteral("p/q")), 1);
    store->folderRecursiveCounts(QStringLiteral("A"));
    EXPECT_EQ(store->vaultCaches().folderRecursiveCountsBuildCount, 1);

    // A change to vault B's index dates vault A's counts too.
    store->setVaultNoteIndex(QStringLiteral("B"), {});
    store->folderRecursiveCounts(QStringLiteral("A"));
    EXPECT_EQ(store->vaultCaches().folderRecursiveCountsBuildCount, 2);
}

TEST(CaptureStoreVaults, ToolAvailabilityFollowsFolderAndSelection)
{
    StoreHarness harness;
    const auto store = harness.launch();
    store->setFolderURL(QStringLiteral("/v"));
    EXPECT_TRUE(store->isToolAvailable(VaultToolShortcut::lenses));
    EXPECT_TRUE(store->isToolAvailable(VaultToolShortcut::researchMode));
    EXPECT_FALSE(store->isToolAvailable(VaultToolShortcut::vaultGraph));

    store->setFolderURL(std::nullopt);
    store->setVaults({TarvelVault::make(QStringLiteral("/v"))});
    store->setSelectedVaultID(QStringLiteral("/v"));
    EXPECT_TRUE(store->isToolAvailable(VaultToolShortcut::browseTags));
    EXPECT_TRUE(store->isToolAvailable(VaultToolShortcut::integrityCheck));
    EXPECT_FALSE(store->isToolAvailable(VaultToolShortcut::lenses));
}

TEST(CaptureStoreLaunch, UITestingSummaryAndHeadlessSession)
{
    StoreHarness harness;
    const QString vault = makeFolder(harness, QStringLiteral("V"));
    addVaults(harness, {vault});

    TarvelLaunchConfiguration configuration;
    configuration.isUITesting = true;
    configuration.usesMockLLM = true;
    configuration.disablesNetwork = true;
    configuration.mockNow = QStringLiteral("2024-03-05T09:00:00Z");
    const auto store = harness.launch(configuration);

    EXPECT_TRUE(store->isHeadlessStoreSession());
    EXPECT_EQ(store->uiTesting().uiTestingEnvironmentSummary,
              QStringLiteral("UI testing \u00b7 network off \u00b7 mock LLM \u00b7 mock now 2024-03-05T09:00:00Z"));
    EXPECT_TRUE(store->uiTesting().isUITestingNetworkDisabled);
    EXPECT_TRUE(store->editorPreferences().isOllamaEnabled);
    EXPECT_EQ(harness.stored(QStringLiteral("tarvelOllamaEnabled")).toString(), QStringLiteral("true"));
    EXPECT_FALSE(store->preferences().isLaunchAtLoginEnabled);
    // A folder is open, but a headless session never watches it.
    EXPECT_TRUE(store->vaultsState().folderURL);
    EXPECT_FALSE(store->vaultChangeMonitor().isRunning());
}

TEST(CaptureStoreLaunch, OutsideUITestingNoSummaryAndTheOpenFolderIsWatched)
{
    StoreHarness harness;
    const QString vault = makeFolder(harness, QStringLiteral("V"));
    addVaults(harness, {vault});
    TarvelLaunchConfiguration configuration;
    configuration.usesMockNotifications = true;
    const auto store = harness.launch(configuration);
    EXPECT_FALSE(store->uiTesting().uiTestingEnvironmentSummary);
    EXPECT_TRUE(store->vaultChangeMonitor().isRunning());
    EXPECT_EQ(store->vaultChangeMonitor().watchedPath(), vault);
}

TEST(CaptureStoreLaunch, FixtureVaultIsCopiedAndOpened)
{
    StoreHarness harness;
    const QString fixture = makeFolder(harness, QStringLiteral("fixtures/TarvelTodayUAT"));
    QFile note(QDir(fixture).filePath(QStringLiteral("Welcome.md")));
    ASSERT_TRUE(note.open(QIODevice::WriteOnly));
    note.write("# Welcome\n");
    note.close();

    TarvelLaunchConfiguration configuration;
    configuration.isUITesting = true;
    configuration.shouldResetTestData = true;
    configuration.fixtureVault = fixture;
    configuration.uiTestDefaultsSuite = QStringLiteral("tarvel-store-test-") + QFileInfo(harness.path({})).fileName();
    const auto store = harness.launch(configuration);

    EXPECT_EQ(store->status(), CaptureStatus::analyzed(QStringLiteral("UI test vault loaded: TarvelTodayUAT")));
    ASSERT_TRUE(store->vaultsState().folderURL);
    const QString opened = *store->vaultsState().folderURL;
    EXPECT_NE(opened, fixture);
    EXPECT_TRUE(QFileInfo::exists(QDir(opened).filePath(QStringLiteral("Welcome.md"))));
    EXPECT_FALSE(store->vaultsState().isOnboardingPresented);
    EXPECT_TRUE(QFileInfo::exists(fixture + QStringLiteral("/Welcome.md")));
    QDir(opened).removeRecursively();
    QDir(*configuration.uiTestStateDirectory()).removeRecursively();
}

TEST(CaptureStoreLaunch, MissingFixtureVaultReportsFailure)
{
    StoreHarness harness;
    TarvelLaunchConfiguration configuration;
    configuration.isUITesting = true;
    configuration.fixtureVault = harness.path(QStringLiteral("no-such-fixture"));
    const auto store = harness.launch(configuration);
    EXPECT_EQ(store->status().kind, CaptureStatus::Kind::failure);
    EXPECT_TRUE(store->status().text.startsWith(QStringLiteral("Could not load UI test fixture vault: ")));
    EXPECT_TRUE(store->vaultsState().vaults.isEmpty());
}

TEST(CaptureStoreLaunch, MeetingSwitchesDefaultToAllowed)
{
    StoreHarness harness;
    harness.seed([](QSettings& s) { s.setValue(QStringLiteral("tarvel.meetings.cueEnabled"), false); });
    const auto store = harness.launch();
    EXPECT_FALSE(store->meetingCuesAllowed());
    EXPECT_TRUE(store->meetingDetectionAllowed());
}

TEST(CaptureStoreLaunch, BuffersLeftByAnUncleanShutdownAreOffered)
{
    StoreHarness harness;
    {
        const auto first = harness.launch();
        cindral::RecoveryJournal* journal = first->recoveryJournal();
        ASSERT_NE(journal, nullptr);
        cindral::RecoverableBuffer buffer;
        buffer.id = QStringLiteral("tab-1");
        buffer.text = QStringLiteral("unsaved words");
        buffer.updatedAt = QDateTime(QDate(2024, 3, 5), QTime(9, 0), Qt::UTC);
        ASSERT_TRUE(journal->snapshot({buffer}));
        // No clean shutdown is recorded.
    }
    const auto second = harness.launch();
    ASSERT_EQ(second->pendingRecoveredBuffers().size(), 1);
    EXPECT_EQ(second->pendingRecoveredBuffers().first().text, QStringLiteral("unsaved words"));
}

TEST(CaptureStoreEditor, TextRevisionGrowsAtEveryAssignment)
{
    StoreHarness harness;
    const auto store = harness.launch();
    int edits = 0;
    int notified = 0;
    QObject::connect(store.get(), &CaptureStore::selectedMarkdownTextEdited, [&] { ++edits; });
    QObject::connect(store.get(), &CaptureStore::editorSelectionChanged, [&] { ++notified; });
    store->setSelectedMarkdownText(QStringLiteral("# Draft"));
    store->setSelectedMarkdownText(QStringLiteral("# Draft"));
    EXPECT_EQ(store->editorSelection().selectedMarkdownTextRevision, 2u);
    EXPECT_EQ(edits, 1);
    EXPECT_EQ(notified, 1);
    EXPECT_TRUE(store->hasUnsavedSelectedMarkdownChanges());
    store->setOriginalSelectedMarkdownText(QStringLiteral("# Draft"));
    EXPECT_FALSE(store->hasUnsavedSelectedMarkdownChanges());
}

TEST(CaptureStoreEditor, DerivedFlagsFlipOnlyWhenTheyChange)
{
    StoreHarness harness;
    const auto store = harness.launch();
    int notified = 0;
    QObject::connect(store.get(), &CaptureStore::editorSelectionChanged, [&] { ++notified; });
    store->setSelectedMarkdownSelection({3, 5});
    EXPECT_TRUE(store->editorSelection().hasSelectedMarkdownRange);
    notified = 0;
    store->setSelectedMarkdownSelection({3, 0});
    EXPECT_FALSE(store->editorSelection().hasSelectedMarkdownRange);
    store->setSelectedMarkdownSelection({3, 0});
    EXPECT_EQ(notified, 2); // the range and the flag, once

    int fileChanges = 0;
    QObject::connect(store.get(), &CaptureStore::selectedMarkdownFileURLChanged, [&] { ++fileChanges; });
    VaultFileNode node;
    node.url = QStringLiteral("/v/a.md");
    node.kind = VaultFileKind::markdown;
    store->setSelectedMarkdownFile(node);
    EXPECT_TRUE(store->editorSelection().hasSelectedMarkdownFile);
    VaultFileNode sameFile = node;
    sameFile.modifiedAt = QDateTime::currentDateTimeUtc();
    store->setSelectedMarkdownFile(sameFile); // another tab of the same file
    EXPECT_EQ(fileChanges, 1);
    store->setSelectedMarkdownFile(std::nullopt);
    EXPECT_FALSE(store->editorSelection().hasSelectedMarkdownFile);
    EXPECT_EQ(fileChanges, 2);
}

TEST(CaptureStoreSaving, UntitledWriteFirstNotesCountAsUnnamedUntilRenamed)
{
    StoreHarness harness;
    const auto store = harness.launch();
    store->setWriteFirstUntitledNotePaths({QStringLiteral("/v/Untitled 3.md"), QStringLiteral("/v/Plans.md"),
                                           QStringLiteral("/v/Untitled.txt")});
    EXPECT_TRUE(store->isUnnamedWriteFirstNote(QStringLiteral("/v/Untitled 3.md")));
    EXPECT_FALSE(store->isUnnamedWriteFirstNote(QStringLiteral("/v/Plans.md")));
    EXPECT_FALSE(store->isUnnamedWriteFirstNote(QStringLiteral("/v/Untitled.txt")));
    EXPECT_FALSE(store->isUnnamedWriteFirstNote(QStringLiteral("/v/Untitled 4.md"))); // not listed
}

TEST(CaptureStoreSaving, InlineImageScanIsValidForOneTextRevision)
{
    StoreHarness harness;
    const auto store = harness.launch();
    store->setSelectedMarkdownText(QStringLiteral("![x](a.png)"));
    store->storeSelectedInlineImageScan(true);
    EXPECT_EQ(store->cachedSelectedInlineImageScan(), true);
    store->setSelectedMarkdownText(QStringLiteral("![x](a.png)"));
    EXPECT_FALSE(store->cachedSelectedInlineImageScan());
}

TEST(CaptureStoreSaving, RecoveryJournalIsNotRetriedWhenItsFolderCannotBeMade)
{
    StoreHarness harness;
    QFile blocker(harness.supportPath());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
    blocker.close();
    const auto store = harness.launch();
    EXPECT_EQ(store->recoveryJournal(), nullptr);
    EXPECT_EQ(store->recoveryJournal(), nullptr);
}

TEST(CaptureStoreCapture, DraftOfOtherWordsDropsThePendingReminder)
{
    StoreHarness harness;
    const auto store = harness.launch();
    ReminderConfirmation pending{QUuid::createUuid(), ReminderConfirmationSource::composer, QStringLiteral("buy milk tomorrow"),
                                 QDateTime(QDate(2024, 3, 6), QTime(9, 0), Qt::UTC)};
    store->setPendingReminderConfirmation(pending);
    store->setStatus(CaptureStatus::detected(QStringLiteral("confirm reminder")));

    store->setDraft(QStringLiteral("  buy milk tomorrow\n"));
    EXPECT_EQ(store->captureDraft().pendingReminderConfirmation, pending);
    EXPECT_EQ(store->status().kind, CaptureStatus::Kind::detected);

    store->setDraft(QStringLiteral("buy milk"));
    EXPECT_FALSE(store->captureDraft().pendingReminderConfirmation);
    EXPECT_EQ(store->status(), CaptureStatus::idle());
}

TEST(CaptureStoreCapture, DestinationModeIsStoredAsItsRawValue)
{
    StoreHarness harness;
    const auto store = harness.launch();
    store->setCaptureDestinationMode(cindral::CaptureDestinationMode::perCaptureFile);
    store->defaults().sync();
    EXPECT_EQ(harness.stored(QStringLiteral("tarvelCaptureDestinationMode")).toString(), QStringLiteral("perCaptureFile"));
}

TEST(CaptureStorePanels, SideSurfacesExcludeEachOther)
{
    StoreHarness harness;
    const auto store = harness.launch();
    const auto tick = [&] { return store->panels().editorRightDockDismissTick; };

    store->setAskTarvelPresented(true);
    EXPECT_EQ(tick(), 1);
    store->setActiveInspectorDock(InspectorDock::rovovezuv);
    EXPECT_FALSE(store->panels().isAskTarvelPresented);
    EXPECT_TRUE(store->panels().hasUserSummonedReviewSurface);
    EXPECT_EQ(tick(), 2);
    store->defaults().sync();
    EXPECT_EQ(harness.stored(QStringLiteral("tarvelRovovezuvVisible")).toString(), QStringLiteral("true"));

    store->setAssistantPanelPresented(true);
    EXPECT_EQ(store->panels().activeInspectorDock, InspectorDock::none);
    EXPECT_FALSE(store->panels().isAskTarvelPresented);
    EXPECT_EQ(tick(), 3);

    store->setAskTarvelPresented(true);
    EXPECT_FALSE(store->panels().isAssistantPanelPresented);
    EXPECT_EQ(tick(), 4);
}

TEST(CaptureStorePanels, FolderPinsToggleAndPersist)
{
    StoreHarness harness;
    const TarvelVault vault = TarvelVault::make(QStringLiteral("/v"));
    {
        const auto store = harness.launch();
        store->toggleFolderPin(QStringLiteral("Projects"), vault);
        store->toggleFolderPin(QStringLiteral("Areas"), vault);
        store->toggleFolderPin(QString(), vault); // an empty path pins nothing
        EXPECT_EQ(store->pinnedFolderPaths(vault), (QStringList{QStringLiteral("Projects"), QStringLiteral("Areas")}));
        store->toggleFolderPin(QStringLiteral("Projects"), vault);
        EXPECT_FALSE(store->isFolderPinned(QStringLiteral("Projects"), vault));
        store->defaults().sync();
    }
    const auto again = harness.launch();
    EXPECT_EQ(again->pinnedFolderPaths(vault), QStringList{QStringLiteral("Areas")});
    again->toggleFolderPin(QStringLiteral("Areas"), vault);
    EXPECT_FALSE(again->preferences().simplePinnedFolders.contains(vault.id));
}

TEST(CaptureStorePrompts, EqualDialogStateNotifiesNobody)
{
    StoreHarness harness;
    const auto store = harness.launch();
    int notified = 0;
    QObject::connect(store.get(), &CaptureStore::promptsChanged, [&] { ++notified; });
    TarvelVault vault = TarvelVault::make(QStringLiteral("/v"));
    store->updatePrompts([&](PromptsState& p) { p.vaultPendingRename = vault; });
    TarvelVault sameVault = vault;
    sameVault.bookmarkData = QByteArray("other");
    store->updatePrompts([&](PromptsState& p) { p.vaultPendingRename = sameVault; });
    EXPECT_EQ(notified, 1);
    store->setMarkdownTabDiscardCompletion([] {});
    store->setMarkdownTabDiscardCompletion([] {});
    EXPECT_EQ(notified, 3);

    // Onboarding is written on every assignment, also an equal one.
    store->setHasCompletedOnboarding(false);
    store->defaults().sync();
    EXPECT_EQ(harness.stored(QStringLiteral("hasCompletedOnboarding")).toString(), QStringLiteral("false"));
}

TEST(CaptureStorePrompts, AnEqualVaultIsStoredWithItsNewFields)
{
    StoreHarness harness;
    const auto store = harness.launch();
    TarvelVault vault = TarvelVault::make(QStringLiteral("/v"));
    store->updatePrompts([&](PromptsState& p) { p.vaultPendingRename = vault; });
    vault.bookmarkData = QByteArray("fresh");
    store->updatePrompts([&](PromptsState& p) { p.vaultPendingRename = vault; });
    EXPECT_EQ(store->prompts().vaultPendingRename->bookmarkData, QByteArray("fresh"));
}

TEST(CaptureStoreVaults, SidebarCountsFollowTheirRevisions)
{
    StoreHarness harness;
    const auto store = harness.launch();
    store->storeSidebarStarredCount(QStringLiteral("A"), 4);
    store->storeSidebarInboxCount(QStringLiteral("B"), 2);
    EXPECT_EQ(store->cachedSidebarStarredCount(QStringLiteral("A")), 4);

    store->starsChanged();
    EXPECT_FALSE(store->cachedSidebarStarredCount(QStringLiteral("A")));
    EXPECT_EQ(store->cachedSidebarInboxCount(QStringLiteral("B")), 2);

    // A note index change in vault A makes vault B's inbox count stale too.
    store->setVaultNoteIndex(QStringLiteral("A"), {});
    EXPECT_FALSE(store->cachedSidebarInboxCount(QStringLiteral("B")));
}

TEST(CaptureStoreToday, GreetingNameAndFixedClock)
{
    StoreHarness harness;
    TarvelLaunchConfiguration configuration;
    configuration.mockNow = QStringLiteral("2024-03-05T23:30:00Z");
    const auto store = harness.launch(configuration);
    EXPECT_EQ(store->todayAttentionNow(), QDateTime(QDate(2024, 3, 5), QTime(23, 30), Qt::UTC));

    store->setTodayGreetingDisplayName(QStringLiteral("  Ana \n"));
    EXPECT_EQ(store->todayGreetingName(), QStringLiteral("Ana"));
    store->setTodayGreetingDisplayName(QStringLiteral("   "));
    EXPECT_FALSE(store->todayGreetingName());
    store->setTodayGreetingDisplayName(QStringLiteral("Ana"));
    store->setTodayGreetingPersonalized(false);
    EXPECT_FALSE(store->todayGreetingName());
    store->defaults().sync();
    EXPECT_EQ(harness.stored(QStringLiteral("tarvel.todayAttention.displayNameSeededV2")).toString(), QStringLiteral("true"));

    TarvelLaunchConfiguration unparsable;
    unparsable.mockNow = QStringLiteral("not a date");
    StoreHarness other;
    const auto real = other.launch(unparsable);
    EXPECT_LE(qAbs(real->todayAttentionNow().secsTo(QDateTime::currentDateTimeUtc())), 5);
}

TEST(CaptureStoreGit, StateStartsUnavailableAndTurningBackupOffDisablesIt)
{
    StoreHarness harness;
    const auto store = harness.launch();
    EXPECT_EQ(store->gitBackup().gitSyncState.kind, GitSyncState::Kind::unavailable);
    int notified = 0;
    QObject::connect(store.get(), &CaptureStore::gitBackupChanged, [&] { ++notified; });
    store->updateGitBackup([](GitBackupState& git) { git.gitSyncState = GitSyncState{GitSyncState::Kind::idle}; });
    store->updateGitBackup([](GitBackupState& git) { git.gitSyncState.pushPending = true; });
    EXPECT_EQ(notified, 2);
    store->setGitSyncEnabled(false);
    EXPECT_EQ(store->gitBackup().gitSyncState.kind, GitSyncState::Kind::disabled);
    store->setGitSyncEnabled(false); // already off: still disabled, nothing new to tell
    EXPECT_EQ(notified, 3);

    // Turning backup off stops the automatic syncs waiting to run.
    store->setGitSyncEnabled(true);
    const cindral::TaskHandle pending = cindral::TaskHandle::make();
    store->gitSyncTasks().gitAutoSyncTasks.insert(QStringLiteral("vault"), pending);
    store->setGitSyncEnabled(false);
    EXPECT_TRUE(pending.isCancelled());
    EXPECT_TRUE(store->gitSyncTasks().gitAutoSyncTasks.isEmpty());
}
