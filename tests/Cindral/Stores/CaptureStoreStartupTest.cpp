#include "StoreTestSupport.h"

#include "Services/ActivityCenter.h"
#include "Services/BackupCoordinator.h"
#include "Services/TaskDueNotificationService.h"
#include "Services/VaultChangeMonitor.h"
#include "Stores/VaultSessionStore.h"

#include "Security/NoteVaultKeyStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <atomic>

namespace {

QString makeFolder(const StoreHarness& harness, const QString& name)
{
    const QString path = harness.path(name);
    QDir().mkpath(path);
    return QFileInfo(path).canonicalFilePath();
}

void addVault(const StoreHarness& harness, const QString& folder)
{
    const auto store = harness.launch();
    store->vaultSessionStore().addVault(folder);
    store->defaults().sync();
}

void makeGitRepository(const QString& folder, bool withRemote)
{
    QDir(folder).mkpath(QStringLiteral(".git"));
    QFile head(QDir(folder).filePath(QStringLiteral(".git/HEAD")));
    ASSERT_TRUE(head.open(QIODevice::WriteOnly));
    head.write("ref: refs/heads/main\n");
    QFile config(QDir(folder).filePath(QStringLiteral(".git/config")));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write("[core]\n\tbare = false\n");
    if (withRemote)
        config.write("[remote \"origin\"]\n\turl = git@example.com:me/notes.git\n");
}

bool waitUntil(const std::function<bool()>& condition)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

cindral::MarkdownEntry entryWithText(const QString& text)
{
    cindral::MarkdownEntry entry;
    entry.text = text;
    return entry;
}

} // namespace

TEST(CaptureStoreStartup, InAppRemindersReachTheStore)
{
    StoreHarness harness;
    TarvelLaunchConfiguration configuration;
    configuration.usesMockNotifications = true;
    const auto store = harness.launch(configuration);
    EXPECT_FALSE(store->taskDueNotificationService().notificationCenter()) << "mock notifications post nothing";

    const QMap<QString, QString> userInfo{{QStringLiteral("entryText"), QStringLiteral("- [ ] call Ana")},
                                          {QStringLiteral("sourcePath"), QStringLiteral("/vault/2024-03 Tarvel.md")},
                                          {QStringLiteral("createdAt"), QStringLiteral("2024-03-05T09:00:00Z")}};
    ASSERT_TRUE(store->taskDueNotificationService().deliverInApp(userInfo));
    ASSERT_TRUE(store->prompts().notificationDetailEntry);
    EXPECT_TRUE(store->prompts().isNotificationDetailPresented);
    EXPECT_EQ(store->prompts().notificationDetailEntry->text, QStringLiteral("- [ ] call Ana"));
    EXPECT_EQ(store->prompts().notificationDetailEntry->sourceURL.toLocalFile(), QStringLiteral("/vault/2024-03 Tarvel.md"));
    EXPECT_EQ(store->prompts().notificationDetailEntry->createdAt,
              QDateTime(QDate(2024, 3, 5), QTime(9, 0), Qt::UTC));

    EXPECT_EQ(store->preferences().aiCredentialAvailabilityGeneration, 1) << "keys are looked up once at launch";
}

TEST(CaptureStoreStartup, AHeadlessLaunchReachesNothingOutsideTheProcess)
{
    StoreHarness harness;
    const QString vault = makeFolder(harness, QStringLiteral("V"));
    addVault(harness, vault);
    TarvelLaunchConfiguration uiTesting;
    uiTesting.isUITesting = true;
    const auto headless = harness.launch(uiTesting);

    const QMap<QString, QString> userInfo{{QStringLiteral("entryText"), QStringLiteral("- [ ] call Ana")}};
    EXPECT_FALSE(headless->taskDueNotificationService().deliverInApp(userInfo)) << "no handler is installed";
    EXPECT_FALSE(headless->prompts().isNotificationDetailPresented);
    EXPECT_FALSE(headless->taskDueNotificationService().notificationCenter());
    EXPECT_FALSE(headless->vaultChangeMonitor().isRunning());
    EXPECT_EQ(headless->preferences().aiCredentialAvailabilityGeneration, 0) << "no key lookup";
    EXPECT_TRUE(cindral::NoteVaultKeyStore::shared().isHeadlessTestingSeamEnabled());
}

TEST(CaptureStoreStartup, TheBackupStateOfTheActiveVaultIsReadAtLaunch)
{
    struct Case {
        const char* name;
        bool hasVault;
        bool gitSyncEnabled;
        bool repository;
        bool remote;
        GitSyncState::Kind expected;
    };
    const Case cases[] = {
        {"no vault", false, true, false, false, GitSyncState::Kind::unavailable},
        {"backup off", true, false, true, true, GitSyncState::Kind::disabled},
        {"plain folder", true, true, false, false, GitSyncState::Kind::notARepo},
        {"repository without remote", true, true, true, false, GitSyncState::Kind::idle},
        {"repository with remote", true, true, true, true, GitSyncState::Kind::idle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreHarness harness;
        if (c.hasVault) {
            const QString vault = makeFolder(harness, QStringLiteral("V"));
            if (c.repository)
                makeGitRepository(vault, c.remote);
            addVault(harness, vault);
        }
        harness.seed([&](QSettings& s) { s.setValue(QStringLiteral("tarvelGitSyncEnabled"), c.gitSyncEnabled); });
        const auto store = harness.launch();
        EXPECT_EQ(store->gitBackup().gitSyncState.kind, c.expected);
        EXPECT_EQ(store->gitBackup().isActiveVaultGitRepository, c.hasVault && c.repository);
        EXPECT_EQ(store->gitBackup().activeVaultHasGitRemote, c.hasVault && c.remote);
    }
}

TEST(CaptureStoreStartup, AnIdleBackupShowsTheVaultsLastSyncAndASyncInProgressIsKept)
{
    StoreHarness harness;
    const QString vault = makeFolder(harness, QStringLiteral("V"));
    makeGitRepository(vault, true);
    addVault(harness, vault);
    harness.seed([](QSettings& s) { s.setValue(QStringLiteral("tarvelGitSyncEnabled"), true); });
    const auto store = harness.launch();
    const QString id = store->selectedVault()->id;
    const QDateTime when(QDate(2024, 3, 5), QTime(8, 30), Qt::UTC);

    store->setLastGitSyncDates({{id, when}});
    BackupCoordinator& coordinator = store->backupCoordinator();
    EXPECT_EQ(&coordinator, &store->backupCoordinator()) << "made once";
    coordinator.refresh();
    EXPECT_EQ(store->gitBackup().gitSyncState, (GitSyncState{GitSyncState::Kind::idle, when, false}));

    store->updateGitBackup([&](GitBackupState& backup) {
        backup.gitSyncState = GitSyncState{GitSyncState::Kind::syncing};
        backup.gitSyncWorkingVaultID = id;
    });
    coordinator.refresh();
    EXPECT_EQ(store->gitBackup().gitSyncState.kind, GitSyncState::Kind::syncing);

    const cindral::TaskHandle pending = cindral::TaskHandle::make();
    store->gitSyncTasks().gitAutoSyncTasks.insert(id, pending);
    coordinator.cancelAutoSyncTasks();
    EXPECT_TRUE(pending.isCancelled());
    EXPECT_TRUE(store->gitSyncTasks().gitAutoSyncTasks.isEmpty());
}

TEST(CaptureStoreStartup, OnlyTheNewestReviewRefreshPublishes)
{
    StoreHarness harness;
    const QString vault = makeFolder(harness, QStringLiteral("V"));
    addVault(harness, vault);
    const auto store = harness.launch();
    ASSERT_TRUE(store->vaultsState().folderURL);

    // Each refresh reports the token it ran under and the folder it read.
    std::atomic_int calls{0};
    store->setReviewRefresher([&calls](const ReviewRefreshInputs& inputs, const cindral::TaskHandle&) {
        ReviewRefreshPayload payload;
        payload.reviewEntries = {entryWithText(inputs.token.toString() + QLatin1Char(' ') + inputs.folder)};
        ++calls;
        return std::optional<ReviewRefreshPayload>(payload);
    });
    store->refreshReview(false);
    const QUuid firstToken = store->activeVaultRefreshToken();
    EXPECT_TRUE(store->prompts().isReviewRefreshing);
    store->refreshReview(false);
    const QUuid secondToken = store->activeVaultRefreshToken();
    EXPECT_NE(secondToken, firstToken);

    ASSERT_TRUE(waitUntil([&] { return !store->prompts().isReviewRefreshing; }));
    ASSERT_TRUE(waitUntil([&] { return calls.load() == 2; }));
    QCoreApplication::processEvents();
    const QString newest = secondToken.toString() + QLatin1Char(' ') + vault;
    ASSERT_EQ(store->review().reviewEntries.size(), 1);
    EXPECT_EQ(store->review().reviewEntries.first().text, newest)
        << "the replaced refresh is dropped even when it ends last";
    EXPECT_FALSE(store->reviewRefreshTask());

    // A vault switch (a new token) makes a running refresh stale as well.
    store->refreshReview(false);
    store->renewActiveVaultRefreshToken();
    ASSERT_TRUE(waitUntil([&] { return calls.load() == 3; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(store->review().reviewEntries.first().text, newest);
}

TEST(CaptureStoreStartup, WithoutAVaultFolderTheReviewIsClearedAndNothingRuns)
{
    StoreHarness harness;
    const auto store = harness.launch();
    bool ran = false;
    store->setReviewRefresher([&ran](const ReviewRefreshInputs&, const cindral::TaskHandle&) {
        ran = true;
        return std::optional<ReviewRefreshPayload>();
    });
    store->updateReview([](ReviewState& review) { review.reviewEntries = {entryWithText(QStringLiteral("old"))}; });
    store->refreshReview(false);
    EXPECT_TRUE(store->review().reviewEntries.isEmpty());
    EXPECT_FALSE(store->prompts().isReviewRefreshing);
    QCoreApplication::processEvents();
    EXPECT_FALSE(ran);
}

TEST(CaptureStoreStartup, TheMonthEndSummaryIsWrittenOnTheLastDayOnceAMonth)
{
    const QDateTime lastDay(QDate(2024, 3, 31), QTime(18, 0), Qt::LocalTime);
    const QDateTime dayBefore(QDate(2024, 3, 30), QTime(18, 0), Qt::LocalTime);
    struct Case {
        const char* name;
        bool enabled;
        QDateTime now;
        const char* summaryDone;
        const char* retrospectiveDone;
        bool writeFails;
        bool expectWrite;
    };
    const Case cases[] = {
        {"setting off", false, lastDay, "", "", false, false},
        {"not the last day", true, dayBefore, "", "", false, false},
        {"both done this month", true, lastDay, "2024-03", "2024-03", false, false},
        {"nothing done yet", true, lastDay, "", "", false, true},
        {"done last month", true, lastDay, "2024-02", "2024-02", false, true},
        {"only the summary done", true, lastDay, "2024-03", "", false, true},
        {"the write fails", true, lastDay, "", "", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreHarness harness;
        const QString vault = makeFolder(harness, QStringLiteral("V"));
        harness.seed([&](QSettings& s) {
            if (*c.summaryDone)
                s.setValue(QStringLiteral("lastAutomaticMonthSummaryMonth"), QString::fromLatin1(c.summaryDone));
            if (*c.retrospectiveDone)
                s.setValue(QStringLiteral("lastAutomaticRetrospectiveMonth"), QString::fromLatin1(c.retrospectiveDone));
        });
        const auto store = harness.launch();
        store->setFolderURL(vault);
        store->setMonthEndSummaryEnabled(c.enabled);
        int writes = 0;
        const QUrl file = QUrl::fromLocalFile(vault + QStringLiteral("/2024-03 Tarvel.md"));
        store->setMonthEndSummaryWriter([&](const QString& folder, const QDateTime&) -> std::expected<QUrl, QString> {
            ++writes;
            EXPECT_EQ(folder, vault);
            if (c.writeFails)
                return std::unexpected(QStringLiteral("The disk is full."));
            return file;
        });

        store->writeMonthEndSummaryIfDue(c.now);
        store->defaults().sync();

        EXPECT_EQ(writes, c.expectWrite ? 1 : 0);
        if (!c.expectWrite)
            continue;
        if (c.writeFails) {
            EXPECT_EQ(store->status(), CaptureStatus::failure(QStringLiteral("The disk is full.")));
            EXPECT_EQ(harness.stored(QStringLiteral("lastAutomaticRetrospectiveMonth")).toString(),
                      QString::fromLatin1(c.retrospectiveDone))
                << "a later call on the same day tries again";
        } else {
            EXPECT_EQ(store->status(), CaptureStatus::captured(file));
            EXPECT_EQ(harness.stored(QStringLiteral("lastAutomaticMonthSummaryMonth")).toString(), QStringLiteral("2024-03"));
            EXPECT_EQ(harness.stored(QStringLiteral("lastAutomaticRetrospectiveMonth")).toString(),
                      QStringLiteral("2024-03"));
        }
    }
}

TEST(CaptureStoreStartup, PinnedExploreCommandsThatNoLongerExistAreDropped)
{
    StoreHarness harness;
    const auto store = harness.launch();
    const QStringList pins{QStringLiteral("atlas"), QStringLiteral("retired"), QStringLiteral("boards")};
    store->setExplorePinnedCommandIDs(pins);

    store->sanitizeExplorePins();
    EXPECT_EQ(store->preferences().explorePinnedCommandIDs, pins) << "without a catalogue nothing is known to be gone";

    store->setExploreCommandCatalog([] { return QSet<QString>{QStringLiteral("atlas"), QStringLiteral("boards")}; });
    store->sanitizeExplorePins();
    const QStringList kept{QStringLiteral("atlas"), QStringLiteral("boards")};
    EXPECT_EQ(store->preferences().explorePinnedCommandIDs, kept);
    store->defaults().sync();
    EXPECT_EQ(harness.stored(QStringLiteral("tarvel.explore.pinnedCommandIDs")).toStringList(), kept);
}

TEST(CaptureStoreStartup, LazyServicesAreMadeOnce)
{
    StoreHarness harness;
    TarvelLaunchConfiguration configuration;
    configuration.isUITesting = true;
    const auto store = harness.launch(configuration);

    ActivityCenter& center = store->activityCenter();
    EXPECT_EQ(&center, &store->activityCenter());
    EXPECT_EQ(center.directory(), configuration.uiTestStateDirectory());
    EXPECT_EQ(center.idempotentCategories,
              (QSet<ActivityCategory>{ActivityCategory::gitBackup, ActivityCategory::vaultIndexing}));
    EXPECT_EQ(&store->captureCoordinator(), &store->captureCoordinator());

    StoreEnvironment told;
    told.supportDirectory = harness.supportPath();
    const CaptureStore plain(std::make_unique<QSettings>(harness.settingsPath(), QSettings::IniFormat), {},
                             [](const CloudConfigurationInputs&) { return std::optional<CloudAIConfiguration>(); }, told);
    EXPECT_TRUE(plain.hostsTests()) << "the test runner is linked into this process";
}

TEST(CaptureStoreStartup, ASandboxedLaunchListsTheVaultsAwaitingAccess)
{
    StoreHarness harness;
    harness.seed([](QSettings& s) {
        s.setValue(QStringLiteral("tarvel.sandbox.vaultPathsAwaitingAccess"),
                   QStringList{QStringLiteral("/Volumes/Notes"), QStringLiteral("/home/me/Journal")});
    });
    EXPECT_TRUE(harness.launch()->gitBackup().sandboxVaultsAwaitingAccess.isEmpty()) << "not sandboxed";

    StoreEnvironment environment;
    environment.supportDirectory = harness.supportPath();
    environment.isSandboxed = true;
    environment.hostsTests = true;
    const CaptureStore sandboxed(std::make_unique<QSettings>(harness.settingsPath(), QSettings::IniFormat), {},
                                 [](const CloudConfigurationInputs&) { return std::optional<CloudAIConfiguration>(); },
                                 environment);
    EXPECT_EQ(sandboxed.gitBackup().sandboxVaultsAwaitingAccess,
              (QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/Volumes/Notes")),
                           QUrl::fromLocalFile(QStringLiteral("/home/me/Journal"))}));
}

TEST(CaptureStoreStartup, CollaboratorsGivenAtConstructionTakePartInTheLaunch)
{
    StoreHarness harness;
    const QString vault = makeFolder(harness, QStringLiteral("V"));
    addVault(harness, vault);
    harness.seed([](QSettings& s) {
        s.setValue(QStringLiteral("monthEndSummaryEnabled"), true);
        s.setValue(QStringLiteral("tarvel.explore.pinnedCommandIDs"),
                   QStringList{QStringLiteral("atlas"), QStringLiteral("retired")});
    });

    StoreEnvironment environment;
    environment.supportDirectory = harness.supportPath();
    environment.isSandboxed = false;
    environment.hostsTests = true;
    environment.now = [] { return QDateTime(QDate(2024, 2, 29), QTime(20, 0), Qt::LocalTime); };
    const QUrl file = QUrl::fromLocalFile(vault + QStringLiteral("/2024-02 Tarvel.md"));
    int writes = 0;
    environment.collaborators.monthEndSummaryWriter = [&](const QString&, const QDateTime& now) {
        ++writes;
        EXPECT_EQ(now.date(), QDate(2024, 2, 29));
        return std::expected<QUrl, QString>(file);
    };
    environment.collaborators.exploreCommandCatalog = [] { return QSet<QString>{QStringLiteral("atlas")}; };
    const CaptureStore store(std::make_unique<QSettings>(harness.settingsPath(), QSettings::IniFormat), {},
                             [](const CloudConfigurationInputs&) { return std::optional<CloudAIConfiguration>(); },
                             environment);

    EXPECT_EQ(writes, 1) << "a leap-year February ends on the 29th";
    EXPECT_EQ(store.status(), CaptureStatus::captured(file));
    EXPECT_EQ(store.defaults().value(QStringLiteral("lastAutomaticRetrospectiveMonth")).toString(), QStringLiteral("2024-02"));
    EXPECT_EQ(store.preferences().explorePinnedCommandIDs, QStringList{QStringLiteral("atlas")});
}
