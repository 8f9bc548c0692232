#include "StoreTestSupport.h"

#include "Stores/StorePreferenceKeys.h"

#include "SignalCounter.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <atomic>

#include <gtest/gtest.h>

namespace Keys = StorePreferenceKeys;

namespace {

SyncConflict conflict(const QString& copy)
{
    SyncConflict c;
    c.vaultID = QStringLiteral("v1");
    c.originalRelativePath = QStringLiteral("Note.md");
    c.artifactRelativePath = copy;
    c.serviceLabel = QStringLiteral("Dropbox");
    return c;
}

GlobalSearchOutcome outcomeWith(const QString& title)
{
    GlobalSearchOutcome outcome;
    GlobalSearchResult result;
    result.id = title;
    result.title = title;
    outcome.results = {result};
    outcome.scannedFiles = 1;
    return outcome;
}

} // namespace

TEST(CaptureStoreState, AReviewScopeChangeMovesTheRovovezuvPeriodAndRefreshesOnce)
{
    StoreHarness harness;
    const auto store = harness.launch();
    SignalCounter refreshes(store.get(), &CaptureStore::reviewRefreshRequested);
    bool lastClearing = true;
    QObject::connect(store.get(), &CaptureStore::reviewRefreshRequested, [&](bool clearing) { lastClearing = clearing; });

    store->setReviewScope(ReviewScope::week);
    store->setReviewScope(ReviewScope::week);

    EXPECT_EQ(store->review().rovovezuvDisplayMode, RovovezuvDisplayMode::week);
    ASSERT_EQ(refreshes.count(), 1);
    EXPECT_FALSE(lastClearing) << "the current results stay while refreshing";

    // While the periods are being aligned the other way, only the refresh runs.
    store->updateReview([](ReviewState& review) { review.isSynchronizingTemporalFocus = true; });
    store->setReviewScope(ReviewScope::today);
    EXPECT_EQ(store->review().rovovezuvDisplayMode, RovovezuvDisplayMode::week);
    EXPECT_EQ(refreshes.count(), 2);
}

TEST(CaptureStoreState, RovovezuvIsToldOnlyWhenItsWorkspaceOrDockCloses)
{
    StoreHarness harness;
    const auto store = harness.launch();
    SignalCounter workspaceClosed(store.get(), &CaptureStore::rovovezuvWorkspaceClosed);
    SignalCounter inspectorClosed(store.get(), &CaptureStore::rovovezuvInspectorClosed);

    store->setRovovezuvWorkspacePresented(false);
    EXPECT_EQ(workspaceClosed.count(), 0);
    store->setRovovezuvWorkspacePresented(true);
    store->setRovovezuvWorkspacePresented(false);
    EXPECT_EQ(workspaceClosed.count(), 1);

    store->setActiveInspectorDock(InspectorDock::rovovezuv);
    EXPECT_TRUE(harness.stored(Keys::rovovezuvVisibleKey).toBool());
    store->setActiveInspectorDock(InspectorDock::review);
    EXPECT_EQ(inspectorClosed.count(), 1);
    EXPECT_TRUE(store->panels().hasUserSummonedReviewSurface);
    EXPECT_FALSE(harness.stored(Keys::rovovezuvVisibleKey).toBool());
    store->setActiveInspectorDock(InspectorDock::none);
    EXPECT_EQ(inspectorClosed.count(), 1);
}

TEST(CaptureStoreState, AnUndoSnapshotAppliesOnlyInTheTabItWasTakenIn)
{
    StoreHarness harness;
    const auto store = harness.launch();
    store->setSelectedMarkdownTabID(QStringLiteral("A"));
    store->setSelectedMarkdownText(QStringLiteral("after"));
    store->setAIReviewUndoSnapshot(AIReviewUndoSnapshot{QStringLiteral("A"), QStringLiteral("before"), {}, QStringLiteral("2 suggestions.")});
    store->setWritingAssistantUndoSnapshot(WritingAssistantUndoSnapshot{QStringLiteral("A"), QStringLiteral("before"), QStringLiteral("Shorten")});

    store->setSelectedMarkdownTabID(QStringLiteral("B"));
    EXPECT_FALSE(store->canUndoAIReview());
    store->undoAIReview();
    EXPECT_EQ(store->aiAssist().aiReviewStatusMessage, QStringLiteral("Nothing to undo."));
    store->undoWritingAssistant();
    EXPECT_EQ(store->status(), CaptureStatus::validation(QStringLiteral("Nothing to undo.")));
    EXPECT_EQ(store->editorSelection().selectedMarkdownText, QStringLiteral("after"));

    store->setSelectedMarkdownTabID(QStringLiteral("A"));
    ASSERT_TRUE(store->canUndoWritingAssistant());
    store->undoWritingAssistant();
    EXPECT_EQ(store->editorSelection().selectedMarkdownText, QStringLiteral("before"));
    EXPECT_EQ(store->status(), CaptureStatus::analyzed(QStringLiteral("Reverted Shorten.")));
    EXPECT_FALSE(store->canUndoWritingAssistant());

    store->undoAIReview();
    EXPECT_EQ(store->aiAssist().aiReviewStatusMessage, QStringLiteral("2 suggestions."));
    EXPECT_EQ(store->status(), CaptureStatus::analyzed(QStringLiteral("2 suggestions.")));
    EXPECT_FALSE(store->canUndoAIReview());

    // No tab on either side counts as the same tab.
    store->setSelectedMarkdownTabID(std::nullopt);
    store->setAIReviewUndoSnapshot(AIReviewUndoSnapshot{std::nullopt, QStringLiteral("x"), {}, {}});
    EXPECT_TRUE(store->canUndoAIReview());
}

TEST(CaptureStoreState, EachSearchBoxPublishesOnlyItsNewestRequest)
{
    StoreHarness harness;
    const auto store = harness.launch();
    const uint64_t slow = store->beginGlobalSearch();
    const uint64_t fast = store->beginGlobalSearch();
    const uint64_t menu = store->beginMenuSearch();

    EXPECT_TRUE(store->publishGlobalSearch(fast, outcomeWith(QStringLiteral("new"))));
    EXPECT_FALSE(store->publishGlobalSearch(slow, outcomeWith(QStringLiteral("old"))));
    EXPECT_EQ(store->search().globalSearchResults, outcomeWith(QStringLiteral("new")).results);
    EXPECT_FALSE(store->search().isGlobalSearchRefreshing);
    // The menu box is untouched by the panel's search.
    EXPECT_TRUE(store->search().isMenuSearchRefreshing);
    EXPECT_EQ(store->search().menuSearchOutcome, GlobalSearchOutcome::idle());

    EXPECT_TRUE(store->publishMenuSearch(menu, outcomeWith(QStringLiteral("menu"))));
    SignalCounter spy(store.get(), &CaptureStore::searchChanged);
    const uint64_t again = store->beginMenuSearch();
    spy.clear();
    EXPECT_TRUE(store->publishMenuSearch(again, outcomeWith(QStringLiteral("menu"))));
    EXPECT_EQ(spy.count(), 1) << "only the busy flag changed";
}

TEST(CaptureStoreState, SyncScansPublishOnlyUnderTheirGeneration)
{
    StoreHarness harness;
    const auto store = harness.launch();
    const quint64 first = store->beginSyncConflictRefresh();
    const quint64 second = store->beginSyncConflictRefresh();
    SyncRecoveryItem item{QStringLiteral("v1"), {}, QStringLiteral("Note (copy).md"), QStringLiteral("possibleDuplicate")};

    EXPECT_FALSE(store->publishSyncConflicts(first, {conflict(QStringLiteral("late.md"))}, {}));
    EXPECT_TRUE(store->publishSyncConflicts(second, {conflict(QStringLiteral("Note (conflict).md"))}, {item}));
    EXPECT_EQ(store->syncConflicts().patternSyncConflicts, QList<SyncConflict>{conflict(QStringLiteral("Note (conflict).md"))});

    // A dismissed item stays out of later scans.
    store->dismissSyncRecoveryItem(item);
    EXPECT_TRUE(store->syncConflicts().syncRecoveryItems.isEmpty());
    const quint64 third = store->beginSyncConflictRefresh();
    store->publishSyncConflicts(third, {}, {item});
    EXPECT_TRUE(store->syncConflicts().syncRecoveryItems.isEmpty());

    store->resetSyncConflictsForNoVault();
    EXPECT_TRUE(store->syncConflicts().patternSyncConflicts.isEmpty());
    EXPECT_FALSE(store->publishSyncConflicts(third, {conflict(QStringLiteral("late.md"))}, {}));
}

TEST(CaptureStoreState, AnICloudFullScanStaysCurrentFor45SecondsPerVault)
{
    StoreHarness harness;
    QDateTime clock = QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC);
    const auto launched = harness.launch({}, [&] { return clock; });
    CaptureStore& store = *launched;

    const auto first = store.beginICloudProbe(QStringLiteral("v1"));
    EXPECT_TRUE(first.fullScan);
    EXPECT_TRUE(store.publishICloudProbe(first, QStringLiteral("v1"), {}));
    clock = clock.addSecs(44);
    const auto second = store.beginICloudProbe(QStringLiteral("v1"));
    EXPECT_FALSE(second.fullScan);
    EXPECT_FALSE(store.publishICloudProbe(first, QStringLiteral("v1"), {conflict(QStringLiteral("x"))}));
    EXPECT_TRUE(store.publishICloudProbe(second, QStringLiteral("v1"), {}));
    EXPECT_TRUE(store.beginICloudProbe(QStringLiteral("v2")).fullScan);

    // Deselecting the vault makes the next probe of any vault a full scan.
    store.resetSyncConflictsForNoVault();
    EXPECT_TRUE(store.beginICloudProbe(QStringLiteral("v2")).fullScan);
}

TEST(CaptureStoreState, TheReferencesExportIsCurrentOnlyWhileTheLibraryIsUnchanged)
{
    StoreHarness harness;
    const auto store = harness.launch();
    ResearchSource a;
    a.citeKey = QStringLiteral("a2020");
    ResearchSource b;
    b.citeKey = QStringLiteral("b2021");
    store->updateResearch([&](ResearchState& research) {
        research.researchSources = {a, b};
        research.lastResearchReferencesExportSourceSnapshot = research.researchSources;
    });
    EXPECT_FALSE(store->isLastResearchReferencesExportCurrent()) << "a snapshot without a file";
    store->updateResearch([](ResearchState& research) {
        research.lastResearchReferencesExportURL = QUrl::fromLocalFile(QStringLiteral("/tmp/refs.bib"));
    });
    EXPECT_TRUE(store->isLastResearchReferencesExportCurrent());

    store->updateResearch([&](ResearchState& research) { research.researchSources.append(a); });
    EXPECT_FALSE(store->isLastResearchReferencesExportCurrent());
    store->updateResearch([](ResearchState& research) { research.researchSources.removeLast(); });
    EXPECT_TRUE(store->isLastResearchReferencesExportCurrent());
    store->updateResearch([&](ResearchState& research) { research.researchSources = {b, a}; });
    EXPECT_FALSE(store->isLastResearchReferencesExportCurrent()) << "the order counts";
}

TEST(CaptureStoreState, TurningProseAnalysisOnWithAVaultOpenRequestsOneReport)
{
    StoreHarness harness;
    const auto store = harness.launch();
    SignalCounter requested(store.get(), &CaptureStore::vaultProseReportRequested);

    store->setSharePackIncludesProseAnalysis(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(requested.count(), 0) << "no vault folder is open";
    EXPECT_TRUE(store->exports().sharePackIncludesProseAnalysis);

    store->setSharePackIncludesProseAnalysis(false);
    store->setFolderURL(harness.path(QStringLiteral("vault")));
    store->setSharePackIncludesProseAnalysis(true);
    store->setSharePackIncludesProseAnalysis(true);
    // A second request while the first waits replaces it.
    store->requestVaultProseReport();
    QCoreApplication::processEvents();
    EXPECT_EQ(requested.count(), 1);
}

TEST(CaptureStoreState, AcceptedSuggestionsLastOnlyAsLongAsTheirSuggestion)
{
    StoreHarness harness;
    const auto store = harness.launch();
    store->setDraftCaptureSuggestionIDs({QStringLiteral("date:tomorrow"), QStringLiteral("tag:task")});
    store->setAcceptedCaptureSuggestionIDs({QStringLiteral("date:tomorrow"), QStringLiteral("tag:task")});
    SignalCounter spy(store.get(), &CaptureStore::captureDraftChanged);

    store->setDraftCaptureSuggestionIDs({QStringLiteral("tag:task")});
    EXPECT_EQ(store->captureDraft().acceptedCaptureSuggestionIDs, QSet<QString>{QStringLiteral("tag:task")});

    spy.clear();
    store->setDraftCaptureSuggestionIDs({QStringLiteral("tag:task")});
    EXPECT_EQ(spy.count(), 1) << "the accepted set notifies on every recomputation";
}

TEST(CaptureStoreState, TheGreetingUsesTheTodayClockAndTheNameOnlyWhenAllowed)
{
    StoreHarness harness;
    TarvelLaunchConfiguration configuration;
    configuration.mockNow = QDateTime(QDate(2026, 12, 17), QTime(23, 30)).toString(Qt::ISODate);
    const auto store = harness.launch(configuration);

    store->setTodayGreetingDisplayName(QStringLiteral("  Ada \n"));
    EXPECT_EQ(store->todayGreetingText(), QStringLiteral("Good evening, Ada"));
    store->setTodayGreetingDisplayName(QStringLiteral("   "));
    EXPECT_EQ(store->todayGreetingText(), QStringLiteral("Good evening"));
    store->setTodayGreetingDisplayName(QStringLiteral("Ada"));
    store->setTodayGreetingPersonalized(false);
    EXPECT_EQ(store->todayGreetingText(), QStringLiteral("Good evening"));
}

TEST(CaptureStoreState, TheWindowAppearanceReadsTheStoredInkAndPaper)
{
    StoreHarness harness;
    const auto store = harness.launch();
    store->setInkSetSelection(QStringLiteral("moss"));
    store->setEditorPaperStyle(QStringLiteral("sepia"));
    const TarvelThemeStoreAccess& access = *store;

    EXPECT_EQ(access.inkSetSelection().rawValue(), QStringLiteral("moss"));
    EXPECT_EQ(access.editorPaperStyle().rawValue(), QStringLiteral("sepia"));
    store->setInkSetSelection(QStringLiteral("no such ink"));
    EXPECT_EQ(access.inkSetSelection().rawValue(), QStringLiteral("system"));
}

namespace {

// Lets the background searches finish and their results reach the store.
void settle()
{
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
}

} // namespace

TEST(CaptureStoreState, OnlyADraftOfMoreThan17CharactersLooksForAFlashback)
{
    StoreHarness harness;
    const auto store = harness.launch();
    std::atomic<int> searches = 0;
    store->setDraftFlashbackFinder([&](const QString& text, const QList<cindral::MarkdownEntry>& entries, const QDateTime&) {
        ++searches;
        return std::optional(cindral::FlashbackSuggestion{entries.first(), text});
    });
    cindral::MarkdownEntry earlier;
    earlier.text = QStringLiteral("Earlier thought");
    store->updateReview([&](ReviewState& review) { review.reviewEntries = {earlier}; });

    store->setDraft(QStringLiteral("  ") + QString(17, QLatin1Char('x')) + QStringLiteral("\n"));
    settle();
    EXPECT_EQ(searches, 0);
    EXPECT_FALSE(store->captureDraft().draftFlashbackSuggestion.has_value());
    store->setDraft(QString(40, QLatin1Char(' ')) + QStringLiteral("\n\n"));
    settle();
    EXPECT_EQ(searches, 0);

    store->setDraft(QString(18, QLatin1Char('x')));
    settle();
    EXPECT_EQ(searches, 1);
    ASSERT_TRUE(store->captureDraft().draftFlashbackSuggestion.has_value());
    EXPECT_EQ(store->captureDraft().draftFlashbackSuggestion->reason, QString(18, QLatin1Char('x')));

    // A shorter draft drops the suggestion at once, also one still on its way.
    store->setDraft(QString(30, QLatin1Char('y')));
    store->setDraft(QStringLiteral("short"));
    settle();
    EXPECT_FALSE(store->captureDraft().draftFlashbackSuggestion.has_value());
}

TEST(CaptureStoreState, ALongNoteIsScannedForCitationsOnceInTheBackground)
{
    StoreHarness harness;
    const auto store = harness.launch();
    VaultFileNode note;
    note.url = QStringLiteral("/v/Long.md");
    store->setSelectedMarkdownFile(note);
    const QString longText = QStringLiteral("See [@smith2020].\n") + QString(300'000, QLatin1Char('x'));
    store->setSelectedMarkdownText(longText);
    const QSet<QString> known{QStringLiteral("smith2020")};
    SignalCounter published(store.get(), &CaptureStore::citationScanChanged);

    EXPECT_TRUE(store->citationOccurrences(known).isEmpty());
    EXPECT_TRUE(store->citationOccurrences(known).isEmpty());
    EXPECT_EQ(store->citationScan().scanCount(), 1);
    settle();
    EXPECT_EQ(published.count(), 1);
    EXPECT_TRUE(store->isCitationScanCurrent());
    EXPECT_EQ(store->citationOccurrences(known), QStringList{QStringLiteral("smith2020")});
    ASSERT_TRUE(store->selectedCitationScanCache().has_value());
    EXPECT_EQ(store->selectedCitationScanCache()->documentKey, QStringLiteral("/v/Long.md"));

    // Typing while a scan runs: its result is dropped and the next call scans again.
    store->setSelectedMarkdownText(longText + QStringLiteral(" [@doe2019]"));
    EXPECT_TRUE(store->citationOccurrences(known).isEmpty());
    store->setSelectedMarkdownText(longText + QStringLiteral(" [@doe2019] more"));
    settle();
    EXPECT_EQ(store->citationScan().dropCount(), 1);
    EXPECT_FALSE(store->isCitationScanCurrent());
    store->citationOccurrences(known);
    settle();
    EXPECT_EQ(store->citationOccurrences(known), (QStringList{QStringLiteral("smith2020"), QStringLiteral("doe2019")}));

    // New known keys miss the cache even for the same text.
    const qint64 scans = store->citationScan().scanCount();
    store->citationOccurrences({QStringLiteral("doe2019")});
    EXPECT_EQ(store->citationScan().scanCount(), scans + 1);
}

TEST(CaptureStoreState, TheMemoryStyleReadsTheCaptureBeforeTheFirstTenReviewEntries)
{
    StoreHarness harness;
    const auto store = harness.launch();
    QList<cindral::MarkdownEntry> entries;
    for (int i = 0; i < 10; ++i) {
        cindral::MarkdownEntry entry;
        entry.text = QStringLiteral("plain words about nothing in particular at all today");
        entries.append(entry);
    }
    cindral::MarkdownEntry eleventh;
    eleventh.text = QStringLiteral("lecture lecture");
    entries.append(eleventh);
    store->updateReview([&](ReviewState& review) { review.reviewEntries = entries; });

    store->refreshSuggestedMemoryStyle();
    EXPECT_FALSE(store->suggestedMemoryStyle().has_value()) << "the eleventh entry is not read";

    store->refreshSuggestedMemoryStyle(std::nullopt, {cindral::EntryTag::Task, cindral::EntryTag::Task,
                                                      cindral::EntryTag::Task});
    EXPECT_EQ(store->suggestedMemoryStyle(), cindral::TarvelMemoryStyle::Work);
    store->refreshSuggestedMemoryStyle(QStringLiteral("Exam revision for the semester course"));
    EXPECT_EQ(store->suggestedMemoryStyle(), cindral::TarvelMemoryStyle::Study);
}

TEST(CaptureStoreState, ASuggestedProfileIsReusedOnlyForItsVaultAndIndexRevision)
{
    StoreHarness harness;
    const auto store = harness.launch();
    const MarkdownCompatibilitySuggestion suggestion{MarkdownCompatibilityProfile::obsidianFriendly,
                                                     QStringLiteral("Wiki links are common here.")};
    const int revision = store->saving().markdownCompatibilitySuggestionRevision;

    store->storeMarkdownCompatibilitySuggestion(QStringLiteral("v1"), suggestion);

    EXPECT_EQ(store->saving().markdownCompatibilitySuggestionRevision, revision + 1);
    EXPECT_EQ(store->cachedMarkdownCompatibilitySuggestion(QStringLiteral("v1")), suggestion);
    EXPECT_FALSE(store->cachedMarkdownCompatibilitySuggestion(QStringLiteral("v2")).has_value());
    store->setVaultNoteIndex(QStringLiteral("v1"), {});
    EXPECT_FALSE(store->cachedMarkdownCompatibilitySuggestion(QStringLiteral("v1")).has_value());
}
