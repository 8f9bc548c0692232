#include "StoreTestSupport.h"

#include "Stores/RovovezuvWorkspaceController.h"
#include "Stores/StorePreferenceKeys.h"

#include "SignalCounter.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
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

    // Staying closed needs no controller at all.
    store->setRovovezuvWorkspacePresented(false);
    EXPECT_FALSE(store->hasRovovezuvController());

    store->setRovovezuvWorkspacePresented(true);
    RovovezuvWorkspaceController& controller = store->rovovezuvController();
    QStringList saved;
    int evidenceCancels = 0;
    int previewCancels = 0;
    controller.reflectionSaver = [&](const QString& text) {
        // The reflection is saved while the workspace still shows where it was.
        EXPECT_EQ(controller.area(), RovovezuvWorkspaceArea::reflect);
        saved.append(text);
        return true;
    };
    controller.setArea(RovovezuvWorkspaceArea::reflect);
    controller.setPendingReflectionDraft(QStringLiteral("What moved this week"));
    controller.setEvidencePreview(QStringLiteral("evidence"));
    controller.setEvidenceLoadingCancel([&] { ++evidenceCancels; });
    controller.setPreviewRenderingCancel([&] { ++previewCancels; });
    const quint64 ticket = controller.evidenceTicket();

    store->setRovovezuvWorkspacePresented(false);
    EXPECT_EQ(saved, QStringList{QStringLiteral("What moved this week")});
    EXPECT_FALSE(controller.pendingReflectionDraft());
    EXPECT_EQ(controller.area(), RovovezuvWorkspaceArea::themes);
    EXPECT_FALSE(controller.evidencePreview());
    EXPECT_EQ(evidenceCancels, 1);
    EXPECT_EQ(previewCancels, 1);
    EXPECT_FALSE(controller.isEvidenceTicketCurrent(ticket));
    EXPECT_EQ(&store->rovovezuvController(), &controller) << "the store keeps its one controller";

    // Closing again (false to false) does nothing more.
    controller.setPendingReflectionDraft(QStringLiteral("later"));
    store->setRovovezuvWorkspacePresented(false);
    EXPECT_EQ(saved.size(), 1);

    // A reflection that could not be saved stays pending.
    controller.reflectionSaver = [](const QString&) { return false; };
    store->setRovovezuvWorkspacePresented(true);
    store->setRovovezuvWorkspacePresented(false);
    EXPECT_EQ(controller.pendingReflectionDraft(), QStringLiteral("later"));

    // Leaving the Rovovezuv dock keeps the reflection and stops the evidence
    // work, whatever the workspace flag says.
    controller.reflectionSaver = [&](const QString& text) {
        saved.append(text);
        return true;
    };
    controller.setArea(RovovezuvWorkspaceArea::reflect);
    controller.setEvidenceLoadingCancel([&] { ++evidenceCancels; });
    const quint64 dockTicket = controller.evidenceTicket();
    store->setActiveInspectorDock(InspectorDock::rovovezuv);
    EXPECT_TRUE(harness.stored(Keys::rovovezuvVisibleKey).toBool());
    store->setActiveInspectorDock(InspectorDock::review);
    EXPECT_EQ(saved.last(), QStringLiteral("later"));
    EXPECT_EQ(evidenceCancels, 2);
    EXPECT_FALSE(controller.isEvidenceTicketCurrent(dockTicket));
    EXPECT_EQ(controller.area(), RovovezuvWorkspaceArea::reflect) << "only closing the workspace starts it over";
    EXPECT_TRUE(store->panels().hasUserSummonedReviewSurface);
    EXPECT_FALSE(harness.stored(Keys::rovovezuvVisibleKey).toBool());
    const quint64 afterTicket = controller.evidenceTicket();
    store->setActiveInspectorDock(InspectorDock::none);
    EXPECT_TRUE(controller.isEvidenceTicketCurrent(afterTicket)) << "only leaving the Rovovezuv dock counts";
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

namespace {

cindral::CaptureSuggestion suggestion(cindral::CaptureSuggestion::Kind kind, const QString& value)
{
    cindral::CaptureSuggestion made;
    made.kind = kind;
    made.title = value;
    made.value = value;
    return made;
}

} // namespace

TEST(CaptureStoreState, AcceptedSuggestionsLastOnlyAsLongAsTheirSuggestion)
{
    StoreHarness harness;
    const auto store = harness.launch();
    // A stand-in engine that finds a day only while the draft names one.
    using Kind = cindral::CaptureSuggestion::Kind;
    int runs = 0;
    store->setDraftSuggestionFinder([&](const QString& draft, const QDateTime&) {
        ++runs;
        QList<cindral::CaptureSuggestion> found{suggestion(Kind::captureType, QStringLiteral("Task"))};
        if (draft.contains(QStringLiteral("tomorrow")))
            found.append(suggestion(Kind::date, QStringLiteral("2026-12-18")));
        return found;
    });
    store->setDraft(QStringLiteral("Call Ana tomorrow"));
    ASSERT_EQ(store->captureDraft().draftCaptureSuggestions.size(), 2);
    store->setAcceptedCaptureSuggestionIDs({QStringLiteral("date:2026-12-18"), QStringLiteral("captureType:task")});

    store->setDraft(QStringLiteral("Call Ana"));
    EXPECT_EQ(store->captureDraft().acceptedCaptureSuggestionIDs, QSet<QString>{QStringLiteral("captureType:task")});

    // The same text again still recomputes, and the accepted set notifies
    // although the suggestions did not change.
    SignalCounter spy(store.get(), &CaptureStore::captureDraftChanged);
    const int before = runs;
    store->setDraft(QStringLiteral("Call Ana"));
    EXPECT_EQ(runs, before + 1);
    EXPECT_EQ(spy.count(), 1);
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
    EXPECT_TRUE(store->citationScanTask().has_value());
    EXPECT_TRUE(store->citationOccurrences(known).isEmpty());
    EXPECT_EQ(store->citationScan().scanCount(), 1);
    settle();
    EXPECT_EQ(published.count(), 1);
    EXPECT_FALSE(store->citationScanTask().has_value()) << "the scan came back";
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

TEST(CaptureStoreState, RefusalsAndFailuresOfTheStatusLineBecomeDiagnosticsEvents)
{
    StoreHarness harness;
    const auto store = harness.launch();
    using Level = cindral::DiagnosticsLog::Level;

    store->setStatus(CaptureStatus::analyzed(QStringLiteral("Saved")));
    store->setStatus(CaptureStatus::idle());
    EXPECT_TRUE(store->diagnosticsEvents().isEmpty()) << "only refusals and failures are recorded";

    store->setStatus(CaptureStatus::validation(QStringLiteral("Select a vault first.")));
    store->setStatus(CaptureStatus::failure(QStringLiteral("Couldn't save: sk-secret123")));
    store->setStatus(CaptureStatus::failure(QStringLiteral("Couldn't save: sk-secret123")));
    const QList<cindral::DiagnosticsLog::Event> events = store->diagnosticsEvents();
    ASSERT_EQ(events.size(), 3) << "the same failure twice is recorded twice";
    EXPECT_EQ(events[0].level, Level::warning);
    EXPECT_EQ(events[0].category, QStringLiteral("status"));
    EXPECT_EQ(events[1].level, Level::error);
    EXPECT_EQ(events[1].message, QStringLiteral("Couldn't save: <api-key>"));

    // Diagnostics switched off record nothing.
    store->defaults().setValue(QStringLiteral("tarvel.diagnostics.enabled.v1"), false);
    store->setStatus(CaptureStatus::failure(QStringLiteral("Another failure")));
    EXPECT_EQ(store->diagnosticsEvents().size(), 3);
}

TEST(CaptureStoreState, TheEventsListKeepsTheNewest200AndLoadsWhatAnEarlierLaunchLeft)
{
    StoreHarness harness;
    const auto first = harness.launch();
    const std::optional<QString> path = first->diagnosticsEventsFilePath();
    ASSERT_TRUE(path);
    QList<cindral::DiagnosticsLog::Event> earlier;
    for (int i = 0; i < 200; ++i)
        earlier.append({cindral::DiagnosticsLog::Level::info, QStringLiteral("earlier"), QString::number(i),
                        QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC)});
    QFile file(*path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(cindral::DiagnosticsLog::toJson(earlier)).toJson());
    file.close();

    first->setStatus(CaptureStatus::failure(QStringLiteral("Newest")));
    const QList<cindral::DiagnosticsLog::Event>& events = first->diagnosticsEvents();
    ASSERT_EQ(events.size(), 200);
    EXPECT_EQ(events.first().message, QStringLiteral("1"));
    EXPECT_EQ(events.last().message, QStringLiteral("Newest"));
}

TEST(CaptureStoreState, AIStateNotifiesByValueExceptUndoSnapshotsAndTasksByIdentity)
{
    StoreHarness harness;
    const auto store = harness.launch();
    SignalCounter spy(store.get(), &CaptureStore::aiAssistChanged);
    EXPECT_EQ(store->aiAssist().aiReviewSource.kind, AIGenerationSource::Kind::local);

    AIReviewSuggestion suggestion;
    suggestion.title = QStringLiteral("Tighten");
    store->updateAIAssist([&](AIAssistState& assist) { assist.aiReviewSuggestions = {suggestion}; });
    store->updateAIAssist([&](AIAssistState& assist) { assist.aiReviewSuggestions = {suggestion}; });
    EXPECT_EQ(spy.count(), 1) << "an equal suggestion list notifies nobody";

    const AIReviewUndoSnapshot snapshot{QStringLiteral("A"), QStringLiteral("text"), {suggestion}, QStringLiteral("1 suggestion.")};
    spy.clear();
    store->setAIReviewUndoSnapshot(snapshot);
    store->setAIReviewUndoSnapshot(snapshot);
    EXPECT_EQ(spy.count(), 2) << "the same snapshot again still notifies";

    const auto task = cindral::TaskHandle::make();
    spy.clear();
    store->setAIReviewTask(task);
    store->setAIReviewTask(task);
    EXPECT_EQ(spy.count(), 1);
    store->setAIReviewTask(cindral::TaskHandle::make());
    EXPECT_EQ(spy.count(), 2) << "another task is another value";

    AIGenerationSource fallback;
    fallback.kind = AIGenerationSource::Kind::fallback;
    fallback.provider = AIServiceProvider::openAI;
    fallback.reason = QStringLiteral("timed out");
    store->updateAIAssist([&](AIAssistState& assist) { assist.writingAssistantSource = fallback; });
    spy.clear();
    fallback.reason = QStringLiteral("rate limited");
    store->updateAIAssist([&](AIAssistState& assist) { assist.writingAssistantSource = fallback; });
    EXPECT_EQ(spy.count(), 1) << "another reason is another source";
}

namespace {

// An identity provider that counts how often it is asked.
class CountingIdentityProvider final : public cindral::TarvelUserIdentityProviding {
public:
    std::optional<QString> localDisplayName() const override
    {
        ++asked;
        return QStringLiteral("Grace");
    }
    mutable int asked = 0;
};

} // namespace

TEST(CaptureStoreState, TheGreetingAsksTheIdentityProviderOnlyWhilePersonalised)
{
    StoreHarness harness;
    TarvelLaunchConfiguration configuration;
    configuration.mockNow = QDateTime(QDate(2026, 12, 17), QTime(9, 15)).toString(Qt::ISODate);
    const auto store = harness.launch(configuration);
    const auto provider = std::make_shared<CountingIdentityProvider>();
    store->setTodayIdentityProvider(provider);

    EXPECT_EQ(store->todayGreetingText(), QStringLiteral("Good morning, Grace"));
    store->setTodayGreetingPersonalized(false);
    EXPECT_EQ(store->todayGreetingText(), QStringLiteral("Good morning"));
    EXPECT_EQ(provider->asked, 1);

    // The same value again is still written.
    store->defaults().remove(QStringLiteral("tarvel.todayAttention.personalizationEnabledV1"));
    store->setTodayGreetingPersonalized(false);
    EXPECT_EQ(store->defaults().value(QStringLiteral("tarvel.todayAttention.personalizationEnabledV1")).toBool(), false);
    EXPECT_TRUE(store->defaults().contains(QStringLiteral("tarvel.todayAttention.personalizationEnabledV1")));
}

TEST(CaptureStoreState, TodayPageSessionInvalidationMakesRemindersStale)
{
    TodayPageSession session;
    int cancelled = 0;
    const quint64 generation = session.remindersGeneration();
    session.setRemindersDay(QDate(2026, 12, 17));
    session.setRemindersRefreshCancel([&] { ++cancelled; });

    session.invalidateReminders();
    EXPECT_FALSE(session.isRemindersGenerationCurrent(generation));
    EXPECT_FALSE(session.remindersDay());
    EXPECT_EQ(cancelled, 1);
    session.invalidateReminders();
    EXPECT_EQ(cancelled, 1) << "a cancelled refresh is not cancelled again";
}
