#include "StoreTestSupport.h"

#include "SignalCounter.h"

#include "Services/VaultMoveIdentityTracker.h"
#include "Stores/EditorSessionStore.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QPromise>
#include <QSemaphore>

#include <gtest/gtest.h>

namespace {

using Operation = cindral::PerfBudgets::Operation;

// Runs the event loop until the condition holds or 5 s have passed.
bool waitUntil(const std::function<bool()>& condition)
{
    QDeadlineTimer deadline(5000);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

VaultFileMoveOutcome moved(const QString& to)
{
    return {VaultFileMoveOutcome::Moved{QStringLiteral("/v/a.md"), to, std::nullopt}};
}

// A move whose end the test decides.
struct ControlledMove {
    QPromise<VaultFileMoveOutcome> promise;
    int starts = 0;
    CaptureStore::MoveTaskStarter starter()
    {
        return [this] {
            ++starts;
            promise.start();
            return promise.future();
        };
    }
    void finish(const VaultFileMoveOutcome& outcome)
    {
        promise.addResult(outcome);
        promise.finish();
    }
};

} // namespace

// --- moves, renames and the Move-to picker

TEST(CaptureStoreMoves, TheReceiptAndThePickerNotifyOnEveryAssignment)
{
    StoreHarness harness;
    const auto store = harness.launch();
    SignalCounter spy(store.get(), &CaptureStore::starredChanged);
    VaultMoveReceipt receipt;
    store->setMoveReceipt(receipt);
    store->setMoveReceipt(receipt);
    EXPECT_EQ(spy.count(), 2);

    MovePickerRequest request;
    store->setMovePickerRequest(request);
    store->setMovePickerRequest(request);
    EXPECT_EQ(spy.count(), 4);

    spy.clear();
    VaultMoveDestinationCatalog catalog;
    catalog.wasTruncated = true;
    store->setVaultMoveDestinationCatalog(QStringLiteral("v1"), catalog);
    store->setVaultMoveDestinationCatalog(QStringLiteral("v1"), catalog);
    EXPECT_EQ(spy.count(), 1) << "the catalogs notify only on change";
    store->setVaultMoveDestinationCatalog(QStringLiteral("v1"), std::nullopt);
    EXPECT_TRUE(store->starred().vaultMoveDestinationCatalogsByVaultID.isEmpty());
}

TEST(CaptureStoreMoves, DismissingTheReceiptStopsTrackingItsFile)
{
    StoreHarness harness;
    const auto store = harness.launch();
    const QString path = harness.path(QStringLiteral("moved.md"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const std::optional<QUuid> token = VaultMoveIdentityTracker::shared().track(path);
    ASSERT_TRUE(token);
    VaultMoveReceipt receipt;
    receipt.identityTrackerToken = token;
    store->setMoveReceipt(receipt);
    SignalCounter spy(store.get(), &CaptureStore::starredChanged);

    store->dismissMoveReceipt();
    EXPECT_FALSE(store->starred().moveReceipt);
    EXPECT_FALSE(VaultMoveIdentityTracker::shared().record(*token));
    store->dismissMoveReceipt();
    EXPECT_EQ(spy.count(), 2) << "clearing an empty receipt still notifies";
}

TEST(CaptureStoreMoves, AFileInFlightIsSharedForItsFolderAndRefusedForAnother)
{
    StoreHarness harness;
    const auto store = harness.launch();
    ControlledMove move;
    const auto first = store->joinOrStartMoveFlight(QStringLiteral("/v/a.md"), QStringLiteral("/v/Done"), move.starter());
    ASSERT_TRUE(first);
    const auto joined = store->joinOrStartMoveFlight(QStringLiteral("/v/a.md"), QStringLiteral("/v/Done"), move.starter());
    ASSERT_TRUE(joined);
    EXPECT_EQ(move.starts, 1) << "the second request joins the running move";
    const auto elsewhere = store->joinOrStartMoveFlight(QStringLiteral("/v/a.md"), QStringLiteral("/v/Later"), move.starter());
    ASSERT_FALSE(elsewhere);
    EXPECT_EQ(elsewhere.error(), QStringLiteral("This file is already moving to another folder."));

    move.finish(moved(QStringLiteral("/v/Done/a.md")));
    EXPECT_EQ(joined->result(), moved(QStringLiteral("/v/Done/a.md")));
    ASSERT_TRUE(waitUntil([&] { return store->moveBookkeeping().vaultFileMoveFlights.isEmpty(); }));

    ControlledMove next;
    EXPECT_TRUE(store->joinOrStartMoveFlight(QStringLiteral("/v/a.md"), QStringLiteral("/v/Later"), next.starter()));
    EXPECT_EQ(next.starts, 1);
    next.finish(moved(QStringLiteral("/v/Later/a.md")));
}

TEST(CaptureStoreMoves, OnlyOnePickerMoveRunsAndItsStateEndsWithIt)
{
    StoreHarness harness;
    const auto store = harness.launch();
    ControlledMove move;
    const auto running = store->submitMove(QStringLiteral("/v/a.md"), QStringLiteral("/v/Done"), move.starter());
    ASSERT_TRUE(running);
    EXPECT_TRUE(store->starred().isMoveSubmissionActive);
    EXPECT_TRUE(store->moveBookkeeping().activeMoveSubmissionID);

    const struct {
        const char* source;
        const char* destination;
        bool joins;
    } cases[] = {
        {"/v/a.md", "/v/Done", true},
        {"/v/a.md", "/v/Later", false},
        {"/v/b.md", "/v/Done", false},
    };
    for (const auto& c : cases) {
        const auto result = store->submitMove(QString::fromLatin1(c.source), QString::fromLatin1(c.destination), move.starter());
        EXPECT_EQ(result.has_value(), c.joins) << c.source << " -> " << c.destination;
        if (!c.joins) {
            EXPECT_EQ(result.error(), QStringLiteral("Another move is still in progress."));
        }
    }
    EXPECT_EQ(move.starts, 1);

    move.finish(moved(QStringLiteral("/v/Done/a.md")));
    ASSERT_TRUE(waitUntil([&] { return !store->starred().isMoveSubmissionActive; }));
    const MoveBookkeeping& moves = store->moveBookkeeping();
    EXPECT_FALSE(moves.activeMoveSubmissionID);
    EXPECT_FALSE(moves.activeMoveSubmissionSourceKey);
    EXPECT_FALSE(moves.activeMoveSubmissionDestinationKey);
    EXPECT_FALSE(moves.activeMoveSubmissionTask);

    // A cancelled move ends the submission too.
    ControlledMove cancelled;
    ASSERT_TRUE(store->submitMove(QStringLiteral("/v/b.md"), QStringLiteral("/v/Done"), cancelled.starter()));
    cancelled.promise.future().cancel();
    cancelled.promise.finish();
    EXPECT_TRUE(waitUntil([&] { return !store->starred().isMoveSubmissionActive; }));
}

TEST(CaptureStoreMoves, ANewerRenameScanOfTheSameNoteCancelsTheOlder)
{
    StoreHarness harness;
    const auto store = harness.launch();
    QPromise<void> older;
    older.start();
    QPromise<void> newer;
    newer.start();
    store->trackRenameScan(QStringLiteral("/v/a.md"), older.future());
    store->trackRenameScan(QStringLiteral("/v/a.md"), newer.future());
    EXPECT_TRUE(older.isCanceled());
    older.finish();
    QCoreApplication::processEvents();
    EXPECT_EQ(store->moveBookkeeping().pendingRenameScans.size(), 1) << "the older scan's end leaves the newer one";

    newer.finish();
    EXPECT_TRUE(waitUntil([&] { return store->moveBookkeeping().pendingRenameScans.isEmpty(); }));
}

// --- sync conflicts and iCloud probes

TEST(CaptureStoreSyncConflicts, OnlyAFinishedFullScanCountsAsCurrent)
{
    StoreHarness harness;
    QDateTime clock = QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC);
    const auto store = harness.launch({}, [&] { return clock; });

    const auto replaced = store->beginICloudProbe(QStringLiteral("v1"));
    ASSERT_TRUE(replaced.fullScan);
    QPromise<void> task;
    task.start();
    store->setICloudProbeTask(task.future());
    // A second probe before the first scan finished: the first is cancelled
    // and scanned nothing, so the second scans in full.
    const auto second = store->beginICloudProbe(QStringLiteral("v1"));
    EXPECT_TRUE(task.isCanceled());
    EXPECT_TRUE(second.fullScan);
    EXPECT_FALSE(store->publishICloudProbe(replaced, QStringLiteral("v1"), {}));
    EXPECT_TRUE(store->publishICloudProbe(second, QStringLiteral("v1"), {}));

    clock = clock.addSecs(46);
    EXPECT_TRUE(store->beginICloudProbe(QStringLiteral("v1")).fullScan) << "the full scan is older than 45 s";
    task.finish();
}

TEST(CaptureStoreSyncConflicts, AConfirmedPairIsListedAndOutlivesScansThatStillFindIt)
{
    StoreHarness harness;
    const auto store = harness.launch();
    SyncConflict pair;
    pair.vaultID = QStringLiteral("v1");
    pair.originalRelativePath = QStringLiteral("Note.md");
    pair.artifactRelativePath = QStringLiteral("Note copy.md");
    store->confirmSyncConflictPair(pair);
    store->confirmSyncConflictPair(pair);
    EXPECT_EQ(store->syncConflicts().patternSyncConflicts, QList<SyncConflict>{pair});
    EXPECT_EQ(store->syncConflicts().confirmedSyncConflictPairs, QList<SyncConflict>{pair});

    const quint64 generation = store->beginSyncConflictRefresh();
    ASSERT_TRUE(store->publishSyncConflicts(generation, {}, {}));
    EXPECT_EQ(store->syncConflicts().patternSyncConflicts, QList<SyncConflict>{pair});
}

// --- the two search boxes

TEST(CaptureStoreSearchBoxes, OnlyTheNewestSearchOfABoxPublishesAndTheOtherBoxIsUntouched)
{
    StoreHarness harness;
    const auto store = harness.launch();
    QSemaphore releaseSlow;
    std::atomic<bool> slowSawCancel = false;
    store->setGlobalSearchRunner([&](const QString& query, const QList<TarvelVault>&, const std::function<bool()>& isCancelled) {
        GlobalSearchOutcome outcome;
        GlobalSearchResult hit;
        hit.title = query;
        outcome.results = {hit};
        if (query == QLatin1StringView("sl")) {
            releaseSlow.acquire();
            slowSawCancel = isCancelled();
        }
        return outcome;
    });

    store->updateSearch([](SearchState& search) { search.globalSearchQuery = QStringLiteral("  sl "); });
    store->runSearch(CaptureStore::SearchBox::global);
    store->updateSearch([](SearchState& search) { search.globalSearchQuery = QStringLiteral("slow"); });
    store->runSearch(CaptureStore::SearchBox::global);
    ASSERT_TRUE(waitUntil([&] { return !store->search().isGlobalSearchRefreshing; }));
    releaseSlow.release();
    ASSERT_TRUE(waitUntil([&] { return slowSawCancel.load(); }));
    QCoreApplication::processEvents();
    ASSERT_EQ(store->search().globalSearchResults.size(), 1);
    EXPECT_EQ(store->search().globalSearchResults.first().title, QStringLiteral("slow"));
    EXPECT_FALSE(store->search().isMenuSearchRefreshing);
    EXPECT_EQ(store->search().menuSearchOutcome, GlobalSearchOutcome::idle());

    // A query under two characters clears the box at once.
    store->updateSearch([](SearchState& search) { search.globalSearchQuery = QStringLiteral(" s "); });
    store->runSearch(CaptureStore::SearchBox::global);
    EXPECT_TRUE(store->search().globalSearchResults.isEmpty());
    EXPECT_EQ(store->search().globalSearchOutcome, GlobalSearchOutcome::idle());
    EXPECT_FALSE(store->search().isGlobalSearchRefreshing);
}

TEST(CaptureStoreSearchBoxes, RerunningCountsARevisionAndAnEqualOutcomeNotifiesNoOne)
{
    StoreHarness harness;
    const auto store = harness.launch();
    store->rerunActiveSearches();
    store->rerunActiveSearches();
    EXPECT_EQ(store->search().searchRevision, 2);

    SignalCounter spy(store.get(), &CaptureStore::searchChanged);
    store->updateSearch([](SearchState& search) { search.globalSearchOutcome = GlobalSearchOutcome::idle(); });
    EXPECT_EQ(spy.count(), 0);
}

// --- editor session, timing and the selection assistant

TEST(CaptureStoreEditorSession, ASwitchHandsTheHeldSelectionToItsTabOnlyWhenTheIdChanges)
{
    StoreHarness harness;
    const auto store = harness.launch();
    MarkdownEditorTab a;
    a.id = QStringLiteral("A");
    MarkdownEditorTab b;
    b.id = QStringLiteral("B");
    store->setOpenMarkdownTabs({a, b});
    store->setSelectedMarkdownTabID(QStringLiteral("A"));

    EditorSessionStore& session = store->editorSessionStore();
    session.holdSelection({QStringLiteral("A"), 4, 2});
    store->setSelectedMarkdownTabID(QStringLiteral("A"));
    EXPECT_TRUE(session.pendingSelection()) << "re-selecting the same tab completes nothing";
    EXPECT_EQ(store->editorTabs().openMarkdownTabs.first().selectionLocation, 0);

    session.holdSelection({QStringLiteral("B"), 7, 3});
    SignalCounter tabs(store.get(), &CaptureStore::editorTabsChanged);
    store->setSelectedMarkdownTabID(QStringLiteral("B"));
    EXPECT_FALSE(session.pendingSelection());
    EXPECT_EQ(store->editorTabs().openMarkdownTabs.at(1).selectionLocation, 7);
    EXPECT_EQ(store->editorTabs().openMarkdownTabs.at(1).selectionLength, 3);
    EXPECT_EQ(tabs.count(), 1);

    // The same range again writes nothing.
    session.holdSelection({QStringLiteral("A"), 0, 0});
    store->setSelectedMarkdownTabID(QStringLiteral("A"));
    EXPECT_EQ(tabs.count(), 1);
}

TEST(CaptureStoreEditorSession, SwitchingBetweenTabsOfTheSameFileLeavesTheCitationSessionAlone)
{
    StoreHarness harness;
    const auto store = harness.launch();
    SignalCounter fileChanges(store.get(), &CaptureStore::selectedMarkdownFileURLChanged);
    VaultFileNode node;
    node.url = QStringLiteral("/v/a.md");
    store->setSelectedMarkdownFile(node);
    store->setSelectedMarkdownTabID(QStringLiteral("tab-1"));
    store->setSelectedMarkdownFile(node);
    store->setSelectedMarkdownTabID(QStringLiteral("tab-2"));
    EXPECT_EQ(fileChanges.count(), 1);
}

TEST(CaptureStoreEditorSession, TheNavigationHistoryNotifiesOnlyWhenItChanges)
{
    StoreHarness harness;
    const auto store = harness.launch();
    SignalCounter spy(store.get(), &CaptureStore::editorTabsChanged);
    cindral::EditorNavigationLocation location;
    location.documentID = QStringLiteral("a");
    store->updateEditorNavigationHistory([&](cindral::EditorNavigationHistory& history) { history.visit(location); });
    store->updateEditorNavigationHistory([&](cindral::EditorNavigationHistory& history) { history.visit(location); });
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(store->editorNavigationHistory().current(), location);
}

TEST(CaptureStoreEditorSession, NoteOpensAndSwitchesAreTimedSeparatelyAndOnlyTheNewestCounts)
{
    StoreHarness harness;
    QDateTime clock = QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC);
    const auto store = harness.launch({}, [&] { return clock; });

    store->beginNoteOpenMeasurement(QStringLiteral("/v/a.md"));
    clock = clock.addMSecs(10);
    store->beginNoteOpenMeasurement(QStringLiteral("/v/b.md"));
    EXPECT_TRUE(store->editorTiming().noteOpenPerformanceInterval);
    clock = clock.addMSecs(5);
    store->beginNoteOpenMeasurement(QStringLiteral("/v/c.md"), Operation::noteSwitchDirty);
    clock = clock.addMSecs(20);

    EXPECT_FALSE(store->finishNoteOpenMeasurement(QStringLiteral("/v/a.md"))) << "replaced by the open of b";
    EXPECT_EQ(store->finishNoteOpenMeasurement(QStringLiteral("/v/c.md")),
              (CaptureStore::NoteOpenSample{Operation::noteSwitchDirty, 20}));
    EXPECT_FALSE(store->editorTiming().pendingNoteSwitchOperation);
    EXPECT_TRUE(store->editorTiming().noteSwitchPerformanceInterval->isEnded());
    EXPECT_EQ(store->finishNoteOpenMeasurement(QStringLiteral("/v/b.md")),
              (CaptureStore::NoteOpenSample{Operation::noteOpen, 25}));
    EXPECT_FALSE(store->finishNoteOpenMeasurement(QStringLiteral("/v/b.md"))) << "finished once";
}

TEST(CaptureStoreEditorSession, TheSelectionAssistantDescriptionIsRebuiltOnlyWhenItsCapabilitiesChange)
{
    StoreHarness harness;
    const auto store = harness.launch();
    int imageChecks = 0;
    bool imageAvailable = false;
    store->generatedImageInsertionAvailability = [&] {
        ++imageChecks;
        return imageAvailable;
    };
    EXPECT_EQ(store->selectionAssistantCapabilitiesJSON(), QStringLiteral("{\"enabled\":false}"));
    EXPECT_EQ(imageChecks, 0);

    VaultFileNode node;
    node.url = QStringLiteral("/v/a.md");
    store->setSelectedMarkdownFile(node);
    const QString first = store->selectionAssistantCapabilitiesJSON();
    EXPECT_TRUE(first.contains(QStringLiteral("\"enabled\":true")));
    EXPECT_TRUE(first.contains(QStringLiteral("\"generatedImage\":false")));
    store->editorTiming().selectionAssistantCapabilitiesMemo->json = QStringLiteral("memo");
    EXPECT_EQ(store->selectionAssistantCapabilitiesJSON(), QStringLiteral("memo")) << "same key, memo reused";

    imageAvailable = true;
    EXPECT_TRUE(store->selectionAssistantCapabilitiesJSON().contains(QStringLiteral("\"generatedImage\":true")));
}

TEST(CaptureStoreEditorSession, NoImageGeneratorIsAvailableHere)
{
    EXPECT_FALSE(CaptureStore::defaultGeneratedImageInsertionAvailability());
    EXPECT_FALSE(CaptureStore::defaultGeneratedImageInsertionAvailability());
}

TEST(CaptureStoreMoves, OnlyNotesWithANewDateAreHandedToTheSystemSearchAgain)
{
    StoreHarness harness;
    const auto store = harness.launch();
    const QDateTime monday = QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC);
    auto note = [&](const char* name, const QDateTime& modified) {
        VaultNoteIndexEntry entry;
        entry.url = QStringLiteral("/v/") + QString::fromLatin1(name);
        entry.modifiedAt = modified;
        return entry;
    };
    store->setVaultNoteIndex(QStringLiteral("v1"), {note("a.md", monday), note("b.md", monday)});
    EXPECT_TRUE(store->updateSpotlightIndex().isEmpty()) << "nothing to hand to without an index";

    int handOvers = 0;
    store->setSpotlightIndexer([&](const QList<VaultNoteIndexEntry>&) { ++handOvers; });
    EXPECT_EQ(store->updateSpotlightIndex().size(), 2);
    EXPECT_TRUE(store->updateSpotlightIndex().isEmpty());
    EXPECT_EQ(handOvers, 1);

    store->setVaultNoteIndex(QStringLiteral("v1"), {note("a.md", monday.addSecs(60)), note("b.md", monday)});
    const QList<VaultNoteIndexEntry> changed = store->updateSpotlightIndex();
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.first().url, QStringLiteral("/v/a.md"));
    EXPECT_EQ(store->rebuildSpotlightIndex().size(), 2) << "a rebuild hands every note again";
}

TEST(CaptureStoreMoves, StarredListOptionsAreWrittenOnEveryAssignment)
{
    StoreHarness harness;
    const auto store = harness.launch();
    store->setStarredNotesSort(StarredNotesSort::title);
    store->setStarredNotesGroup(StarredNotesGroup::tag);
    store->defaults().remove(QStringLiteral("tarvelStarredNotesSortV1"));
    store->defaults().remove(QStringLiteral("tarvelStarredNotesGroupV1"));
    store->setStarredNotesSort(StarredNotesSort::title);
    store->setStarredNotesGroup(StarredNotesGroup::tag);
    store->defaults().sync();
    EXPECT_EQ(harness.stored(QStringLiteral("tarvelStarredNotesSortV1")).toString(), QStringLiteral("title"));
    EXPECT_EQ(harness.stored(QStringLiteral("tarvelStarredNotesGroupV1")).toString(), QStringLiteral("tag"));
}

// --- standalone editor windows

TEST(CaptureStoreSaving, AStandaloneBufferIsKeptOnlyWhileItDiffersFromDisk)
{
    StoreHarness harness;
    const auto store = harness.launch();
    store->recordStandaloneEditorBuffer(QStringLiteral("w1"), QStringLiteral("/v/Plans.md"), QStringLiteral("new"),
                                        QStringLiteral("old"), QStringLiteral("/v"));
    ASSERT_TRUE(store->saving().standaloneEditorBuffers.contains(QStringLiteral("w1")));
    const cindral::RecoverableBuffer buffer = store->saving().standaloneEditorBuffers.value(QStringLiteral("w1"));
    EXPECT_EQ(buffer.title, QStringLiteral("Plans"));
    EXPECT_EQ(buffer.text, QStringLiteral("new"));
    EXPECT_EQ(buffer.originalPath, QStringLiteral("/v/Plans.md"));
    ASSERT_TRUE(store->writeRecoverySnapshot());
    EXPECT_EQ(store->recoveryJournal()->recoveredBuffers().size(), 1);

    store->recordStandaloneEditorBuffer(QStringLiteral("w1"), QStringLiteral("/v/Plans.md"), QStringLiteral("old"),
                                        QStringLiteral("old"), QStringLiteral("/v"));
    EXPECT_TRUE(store->saving().standaloneEditorBuffers.isEmpty());

    store->savingCaches().standaloneEditorOpenIDs = {QStringLiteral("/v/Plans.md"), QStringLiteral("/v/Other.md")};
    store->releaseStandaloneEditorFile(QStringLiteral("/v/Plans.md"));
    EXPECT_EQ(store->saving().standaloneEditorOpenIDs, QSet<QString>{QStringLiteral("/v/Other.md")});
}

TEST(CaptureStoreSaving, OneNoteExportRunsAtATime)
{
    StoreHarness harness;
    const auto store = harness.launch();
    int cancels = 0;
    const std::optional<NoteExportJob> job = store->beginNoteExport(QStringLiteral("Plans"), [&] { ++cancels; });
    ASSERT_TRUE(job);
    EXPECT_TRUE(store->saving().isNoteExporting);
    EXPECT_FALSE(store->beginNoteExport(QStringLiteral("Other"), [] {}));

    store->finishNoteExport(QUuid::createUuid());
    EXPECT_EQ(store->saving().noteExportJob, job) << "another job's end changes nothing";
    store->cancelNoteExport();
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(store->saving().noteExportJob);
    EXPECT_FALSE(store->saving().isNoteExporting);
    EXPECT_TRUE(store->beginNoteExport(QStringLiteral("Other"), [] {}));
}

TEST(CaptureStoreSaving, ANewIntegrityCheckCancelsTheRunningOne)
{
    StoreHarness harness;
    const auto store = harness.launch();
    QPromise<void> older;
    older.start();
    store->setIntegrityRefreshTask(older.future());
    store->setIntegrityRefreshTask(std::nullopt);
    EXPECT_TRUE(older.isCanceled());
    EXPECT_FALSE(store->saving().integrityRefreshTask);
    older.finish();
}
