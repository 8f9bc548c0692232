#include "StoreTestSupport.h"

#include "Services/ReadingHistoryStore.h"
#include "Services/ResearchBibTeXWatcher.h"
#include "Services/TarvelMainThreadHangWatchdog.h"

#include "Research/ManuscriptChapterStatsCache.h"

#include "SignalCounter.h"

#include <QUuid>

#include <gtest/gtest.h>

using cindral::TaskHandle;

TEST(CaptureStoreBackgroundWork, OnlyAnotherObservedTaskNotifies)
{
    StoreHarness harness;
    auto store = harness.launch();
    SignalCounter tasks(store.get(), &CaptureStore::backgroundTasksChanged);
    const TaskHandle review = TaskHandle::make();

    const struct {
        const char* name;
        std::function<void(BackgroundTasksState&)> change;
        int notifications;
    } cases[] = {
        {"a new review refresh", [&](BackgroundTasksState& t) { t.reviewRefreshTask = review; }, 1},
        {"the same review refresh again", [&](BackgroundTasksState& t) { t.reviewRefreshTask = review; }, 0},
        {"another review refresh", [](BackgroundTasksState& t) { t.reviewRefreshTask = TaskHandle::make(); }, 1},
        {"a global search", [](BackgroundTasksState& t) { t.globalSearchTask = TaskHandle::make(); }, 1},
        {"an autosave, which nobody observes", [](BackgroundTasksState& t) { t.autosaveTask = TaskHandle::make(); }, 0},
        {"a manuscript load", [](BackgroundTasksState& t) { t.manuscriptBinderLoadTask = TaskHandle::make(); }, 0},
    };
    for (const auto& c : cases) {
        tasks.clear();
        store->updateBackgroundTasks(c.change);
        EXPECT_EQ(tasks.count(), c.notifications) << c.name;
    }
    EXPECT_TRUE(store->backgroundTasks().autosaveTask.has_value());
}

TEST(CaptureStoreBackgroundWork, EqualListsAndPlainBookkeepingDoNotNotify)
{
    StoreHarness harness;
    auto store = harness.launch();
    SignalCounter integrity(store.get(), &CaptureStore::integrityChanged);
    cindral::NoteIntegrity::Issue issue;
    issue.detail = QStringLiteral("Two dates disagree.");

    store->updateIntegrity([&](IntegrityState& s) { s.vaultIntegrityIssues = {issue}; });
    EXPECT_EQ(integrity.count(), 1);
    store->updateIntegrity([&](IntegrityState& s) { s.vaultIntegrityIssues = {issue}; });
    EXPECT_EQ(integrity.count(), 1);
    store->updateIntegrity([](IntegrityState& s) {
        s.vaultEvidenceBuildToken = QUuid::createUuid();
        s.contradictionScanTask = TaskHandle::make();
        s.vaultEvidenceIndexStore = cindral::VaultEvidenceIndexStore(QStringLiteral("v"), QStringLiteral("/data"));
    });
    EXPECT_EQ(integrity.count(), 1);
    cindral::TagIndex::Entry tag{QStringLiteral("Plans"), 1, {{QStringLiteral("a.md"), QStringLiteral("A")}}};
    store->updateIntegrity([&](IntegrityState& s) { s.vaultTagIndex = {tag}; });
    EXPECT_EQ(integrity.count(), 2);
}

TEST(CaptureStoreBackgroundWork, TheLaunchIsRecordedOnceInWholeMilliseconds)
{
    StoreHarness harness;
    auto store = harness.launch();
    SignalCounter diagnostics(store.get(), &CaptureStore::diagnosticsChanged);

    store->recordLaunchIfNeeded();
    store->recordLaunchIfNeeded();
    ASSERT_EQ(store->diagnostics().perfSamples.size(), 1);
    const cindral::PerfBudgets::Sample& sample = store->diagnostics().perfSamples.first();
    EXPECT_EQ(sample.operation, cindral::PerfBudgets::Operation::launch);
    EXPECT_GE(sample.durationMs, 0);
    EXPECT_EQ(sample.durationMs, double(qint64(sample.durationMs)));
    EXPECT_EQ(diagnostics.count(), 1);
}

TEST(CaptureStoreBackgroundWork, DocumentObjectsNotifyOnlyWhenAnotherTakesThePlace)
{
    StoreHarness harness;
    auto store = harness.launch();
    SignalCounter documents(store.get(), &CaptureStore::documentsChanged);

    auto cache = std::make_shared<cindral::ManuscriptChapterStatsCache>();
    store->setManuscriptChapterStats(cache);
    store->setManuscriptChapterStats(cache);
    EXPECT_EQ(documents.count(), 1);

    auto watcher = std::make_shared<ResearchBibTeXWatcher>();
    store->setResearchBibTeXWatcher(watcher);
    store->setResearchBibTeXWatcher(watcher);
    EXPECT_EQ(documents.count(), 2);
    EXPECT_EQ(store->researchBibTeXWatcher(), watcher.get());

    // Routines have no equality: every assignment notifies.
    store->setManuscriptMovePreparer(store->manuscriptMovePreparer());
    EXPECT_EQ(documents.count(), 3);
}

TEST(CaptureStoreBackgroundWork, ADroppedWatcherStopsPolling)
{
    const TaskHandle polling = TaskHandle::make();
    {
        ResearchBibTeXWatcher watcher;
        watcher.task = polling;
    }
    EXPECT_TRUE(polling.isCancelled());
}

TEST(CaptureStoreBackgroundWork, TheStandardMovePreparationRefusesRatherThanMovesUnprepared)
{
    StoreHarness harness;
    auto store = harness.launch();
    const cindral::FileMovePreparation::Request request{QStringLiteral("/v/a.md"), QStringLiteral("/v/b/a.md"),
                                                        QStringLiteral("/v"), {QStringLiteral("text")}};
    const auto refused = store->manuscriptMovePreparer()(request, [] { return false; });
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error(), cindral::FileMovePreparation::Failure::unavailable);
    const auto cancelled = store->manuscriptMovePreparer()(request, [] { return true; });
    ASSERT_FALSE(cancelled.has_value());
    EXPECT_EQ(cancelled.error(), cindral::FileMovePreparation::Failure::cancelled);
}

TEST(CaptureStoreBackgroundWork, TheReadingHistoryIsBuiltOnceInTheSessionsPlace)
{
    StoreHarness harness;
    const UITestingSession session;
    auto store = harness.launch(session.configuration);
    ReadingHistoryStore& history = store->readingHistory();
    EXPECT_EQ(&store->readingHistory(), &history);
    EXPECT_EQ(history.annotationRoot(),
              QDir(session.stateDirectory()).filePath(QStringLiteral("ReadingRoom/Annotations")));
    EXPECT_EQ(history.owner(), store.get());

    store->setMainThreadHangWatchdog(std::make_unique<TarvelMainThreadHangWatchdog>());
    EXPECT_NE(store->mainThreadHangWatchdog(), nullptr);
}
