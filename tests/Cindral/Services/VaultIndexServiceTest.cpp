#include "Services/IndexBuildProgressReporter.h"
#include "Services/VaultIndexDatabaseFiles.h"
#include "Services/VaultIndexReconciler.h"
#include "Services/VaultIndexServiceCore.h"

#include "Security/Sha256.h"
#include "TempVault.h"

#include <QDir>
#include <QFile>
#include <QSemaphore>
#include <QThread>
#include <gtest/gtest.h>

#include <unistd.h>

using cindral::VaultIndexStore;
namespace Files = VaultIndexDatabaseFiles;
namespace Reconciler = VaultIndexReconciler;
using WorkKind = VaultIndexServiceCore::WorkKind;

namespace {

QStringList indexedPaths(const VaultIndexStore& store)
{
    QSet<QString> unique;
    for (const auto& hit : store.notesByRecency())
        unique.insert(hit.relativePath);
    for (const auto& hit : store.documentsByRecency())
        unique.insert(hit.relativePath);
    QStringList paths(unique.cbegin(), unique.cend());
    paths.sort();
    return paths;
}

std::unique_ptr<VaultIndexStore> openStore(const TempVault& folder, const TarvelVault& vault)
{
    auto store = VaultIndexStore::open(folder.filePath(QStringLiteral("index.sqlite")), vault.id);
    return store ? std::move(*store) : nullptr;
}

void touch(const QString& path, const QDateTime& when)
{
    QFile file(path);
    if (!file.exists()) {
        file.open(QIODevice::WriteOnly);
        file.close();
    }
    file.open(QIODevice::ReadWrite);
    file.setFileTime(when, QFileDevice::FileModificationTime);
}

class RecordingSink : public IndexBuildProgressSink {
public:
    void deliver(const IndexBuildEvent& event) override { events.append(event); }
    QList<IndexBuildEvent> events;
};

} // namespace

// --- database files

TEST(VaultIndexDatabaseFiles, StemIsTheFirst24HexDigitsOfTheIdsDigest)
{
    const QString id = QStringLiteral("/Users/me/Notes");
    EXPECT_EQ(Files::databaseFileStem(id), cindral::Sha256::hexDigest(id).left(24));
    EXPECT_EQ(Files::databaseFileStem(id).size(), 24);
    EXPECT_NE(Files::databaseFileStem(id), Files::databaseFileStem(QStringLiteral("/Users/me/notes")));
    EXPECT_TRUE(Files::databaseURL(id).endsWith(QLatin1Char('/') + Files::databaseFileStem(id) + QStringLiteral(".sqlite")));
}

TEST(VaultIndexDatabaseFiles, RecognisesDatabaseFileNames)
{
    const QString stem = QStringLiteral("0123456789abcdef01234567");
    const struct {
        QString name;
        bool isDatabase;
    } cases[] = {
        {stem + ".sqlite", true},
        {stem + ".sqlite-wal", true},
        {stem + ".sqlite-shm", true},
        {stem + ".sqlite-journal", true},
        {stem.toUpper() + ".sqlite", false},
        {stem.left(23) + ".sqlite", false},
        {stem + "8.sqlite", false},
        {stem + ".db", false},
        {stem, false},
        {"0123456789abcdef0123456g.sqlite", false},
    };
    for (const auto& c : cases) {
        const auto found = Files::databaseFileStemFromFileName(c.name);
        EXPECT_EQ(found.has_value(), c.isDatabase) << c.name.toStdString();
        if (found) {
            EXPECT_EQ(*found, stem);
        }
    }
}

TEST(VaultIndexDatabaseFiles, ChoosesTheFolderForNormalAndTestRuns)
{
    TempVault temp;
    Files::DirectoryInputs base;
    base.temporaryDirectory = temp.path();
    base.normalDirectory = QStringLiteral("/home/me/.local/share/Tarvel/VaultIndex");
    base.processID = 4242;

    EXPECT_EQ(Files::chooseIndexDirectory(base), base.normalDirectory);

    auto harness = base;
    harness.isTestHarness = true;
    EXPECT_EQ(Files::chooseIndexDirectory(harness), temp.path() + "/TarvelTestVaultIndex/run-4242");

    for (const char* argument : {"--ui-testing", "--fixture-vault"}) {
        auto ui = base;
        ui.arguments = {QStringLiteral("tarvel"), QString::fromLatin1(argument)};
        EXPECT_EQ(Files::chooseIndexDirectory(ui), temp.path() + "/TarvelTestVaultIndex/run-4242");
    }

    auto overridden = harness;
    overridden.environmentOverride = QStringLiteral("/srv/index/");
    EXPECT_EQ(Files::chooseIndexDirectory(overridden), QStringLiteral("/srv/index"));
    overridden.environmentOverride = temp.path() + "/elsewhere/TarvelTestVaultIndex";
    EXPECT_EQ(Files::chooseIndexDirectory(overridden), temp.path() + "/elsewhere/TarvelTestVaultIndex/run-4242");
}

TEST(VaultIndexDatabaseFiles, RemovesOnlyRunsOfEndedProcessesAndLooseDatabases)
{
    TempVault test;
    const QString self = QStringLiteral("run-%1").arg(::getpid());
    const QString parent = QStringLiteral("run-%1").arg(::getppid());
    const QString ended = QStringLiteral("run-2147483000"); // beyond any pid_max
    for (const QString& run : {self, parent, ended, QStringLiteral("run-abc"), QStringLiteral("run-"), QStringLiteral("run-0")})
        test.write(run + "/x.sqlite", QByteArray("db"));
    test.write(QStringLiteral("0123456789abcdef01234567.sqlite-wal"), QByteArray("loose"));
    test.write(QStringLiteral("notes.txt"), QByteArray("other"));

    Files::removeStaleTestRuns(test.path());

    EXPECT_TRUE(test.exists(self));
    EXPECT_TRUE(test.exists(parent));
    EXPECT_FALSE(test.exists(ended));
    EXPECT_TRUE(test.exists(QStringLiteral("run-abc")));
    EXPECT_TRUE(test.exists(QStringLiteral("run-")));
    EXPECT_TRUE(test.exists(QStringLiteral("run-0")));
    EXPECT_FALSE(test.exists(QStringLiteral("0123456789abcdef01234567.sqlite-wal")));
    EXPECT_TRUE(test.exists(QStringLiteral("notes.txt")));
}

TEST(VaultIndexDatabaseFiles, PrunesDatabasesOfUnlistedVaultsOlderThanThirtyDays)
{
    TempVault folder;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QString kept = Files::databaseFileStem(QStringLiteral("/kept"));
    const QString recent = Files::databaseFileStem(QStringLiteral("/recent"));
    const QString old = Files::databaseFileStem(QStringLiteral("/old"));
    const QString keptOld = kept;
    for (const QString& suffix : {QStringLiteral(".sqlite"), QStringLiteral(".sqlite-wal"), QStringLiteral(".sqlite-shm")}) {
        touch(folder.filePath(old + suffix), now.addDays(-31));
        touch(folder.filePath(keptOld + suffix), now.addDays(-90));
    }
    touch(folder.filePath(recent + ".sqlite"), now.addDays(-40));
    touch(folder.filePath(recent + ".sqlite-wal"), now.addDays(-29)); // the newest file decides
    const QString upper = old.toUpper() + ".sqlite";
    touch(folder.filePath(upper), now.addDays(-400));
    touch(folder.filePath(QStringLiteral("stray.txt")), now.addDays(-400));

    EXPECT_EQ(Files::pruneDatabases(folder.path(), {QStringLiteral("/kept")}, now), 1);

    for (const QString& suffix : {QStringLiteral(".sqlite"), QStringLiteral(".sqlite-wal"), QStringLiteral(".sqlite-shm")}) {
        EXPECT_FALSE(folder.exists(old + suffix));
        EXPECT_TRUE(folder.exists(kept + suffix));
    }
    EXPECT_TRUE(folder.exists(recent + ".sqlite"));
    EXPECT_TRUE(folder.exists(upper));
    EXPECT_TRUE(folder.exists(QStringLiteral("stray.txt")));
    EXPECT_EQ(Files::pruneDatabases(folder.path() + "/missing", {}, now), 0);
}

TEST(VaultIndexDatabaseFiles, TheHarnessIsRecognisedAndNothingIsPruned)
{
    EXPECT_TRUE(Files::isRunningUnderTestHarness());
    EXPECT_TRUE(Files::indexDirectory().contains(QStringLiteral("/TarvelTestVaultIndex/run-")) || qEnvironmentVariableIsSet("TARVEL_VAULT_INDEX_DIR"));
}

// --- reconcile and path delta

TEST(VaultIndexReconciler, RelativePathsCompareWholeComponents)
{
    EXPECT_EQ(Reconciler::relativePath(QStringLiteral("/V/a/b.md"), QStringLiteral("/V")), QStringLiteral("a/b.md"));
    EXPECT_EQ(Reconciler::relativePath(QStringLiteral("/V2/x.md"), QStringLiteral("/V")), QStringLiteral("/V2/x.md"));
    EXPECT_EQ(Reconciler::relativePath(QStringLiteral("/V/./a//b.md"), QStringLiteral("/V")), QStringLiteral("a/b.md"));
    EXPECT_EQ(Reconciler::relativePath(QStringLiteral("/x.md"), QStringLiteral("/")), QStringLiteral("x.md"));
    EXPECT_EQ(Reconciler::rootPath(TarvelVault::make(QStringLiteral("/V/"))), QStringLiteral("/V"));
}

TEST(VaultIndexReconciler, LatestStampsKeepTheNewestAndTheFirstOnATie)
{
    const QList<VaultIndexStore::FileStamp> stamps{{"a.md", 1, 10}, {"a.md", 5, 20}, {"a.md", 5, 30}, {"b.md", 2, 1}};
    const auto latest = Reconciler::latestStamps(stamps);
    EXPECT_EQ(latest.size(), 2);
    EXPECT_EQ(latest.value("a.md").size, 20);
    EXPECT_EQ(latest.value("b.md").mtime, 2);
}

// Quitting stops a build between notes: nothing of it is kept, and the next
// build starts over.
TEST(VaultIndexReconciler, AStoppedBuildRollsBackAndTheNextOneCommits)
{
    TempVault vaultFolder;
    TempVault dbFolder;
    for (int i = 0; i < 5; ++i)
        vaultFolder.write(QStringLiteral("N%1.md").arg(i), QStringLiteral("note %1").arg(i));
    const TarvelVault vault = TarvelVault::make(vaultFolder.path());
    auto store = openStore(dbFolder, vault);
    ASSERT_TRUE(store);

    int asked = 0;
    const auto stopped = Reconciler::reconcileFullVault(*store, vault, {nullptr, 0.5, {}, [&] { return ++asked > 2; }});
    EXPECT_EQ(stopped.result, Reconciler::Outcome::Result::stopped);
    EXPECT_FALSE(store->isReady());
    EXPECT_TRUE(indexedPaths(*store).isEmpty());

    const auto next = Reconciler::reconcileFullVault(*store, vault, {nullptr, 0.5, {}, [] { return false; }});
    EXPECT_EQ(next.result, Reconciler::Outcome::Result::committed);
    EXPECT_EQ(indexedPaths(*store).size(), 5);
}

TEST(VaultIndexReconciler, FullReconcileIndexesNotesAndCanvasesAndBecomesReady)
{
    TempVault vaultFolder;
    TempVault dbFolder;
    vaultFolder.write(QStringLiteral("One.md"), QStringLiteral("# One\n#tag"));
    vaultFolder.write(QStringLiteral("Sub/Two.MD"), QStringLiteral("two"));
    vaultFolder.write(QStringLiteral("Board.canvas"), QStringLiteral("{\"nodes\":[],\"edges\":[]}"));
    vaultFolder.write(QStringLiteral("Old.markdown"), QStringLiteral("not indexed"));
    vaultFolder.write(QStringLiteral(".hidden/Three.md"), QStringLiteral("hidden"));
    vaultFolder.write(QStringLiteral("node_modules/pkg.md"), QStringLiteral("skipped"));
    vaultFolder.write(QStringLiteral("__pycache__/cache.md"), QStringLiteral("skipped"));
    const TarvelVault vault = TarvelVault::make(vaultFolder.path());
    auto store = openStore(dbFolder, vault);
    ASSERT_TRUE(store);

    auto sink = std::make_shared<RecordingSink>();
    double clock = 0;
    const auto outcome = Reconciler::reconcileFullVault(*store, vault, {sink, 0.5, [&] { return clock; }});
    EXPECT_EQ(outcome.result, Reconciler::Outcome::Result::committed);
    EXPECT_TRUE(store->isReady());
    EXPECT_EQ(indexedPaths(*store), (QStringList{"Board.canvas", "One.md", "Sub/Two.MD"}));
    // began, 0 of 3 (the total changed), then throttled steps, finished at 3 of 3.
    ASSERT_GE(sink->events.size(), 3);
    EXPECT_EQ(sink->events.first().phase, IndexBuildEvent::Phase::began);
    EXPECT_EQ(sink->events.at(1).phase, IndexBuildEvent::Phase::progressed);
    EXPECT_EQ(sink->events.at(1).total, 3);
    EXPECT_EQ(sink->events.last().phase, IndexBuildEvent::Phase::finished);
    EXPECT_EQ(sink->events.last().done, 3);
    for (qsizetype i = 0; i < sink->events.size(); ++i)
        EXPECT_EQ(sink->events.at(i).sequence, i + 1);

    // A ready store reconciles without progress; an unchanged vault writes nothing.
    sink->events.clear();
    EXPECT_EQ(Reconciler::reconcileFullVault(*store, vault, {sink, 0.5, {}}).result, Reconciler::Outcome::Result::unchanged);
    EXPECT_TRUE(sink->events.isEmpty());

    QFile::remove(vaultFolder.filePath(QStringLiteral("One.md")));
    vaultFolder.write(QStringLiteral("New.md"), QStringLiteral("new"));
    const auto second = Reconciler::reconcileFullVault(*store, vault, {sink, 0.5, {}});
    EXPECT_EQ(second.changedCount, 1);
    EXPECT_EQ(second.removedCount, 1);
    EXPECT_EQ(indexedPaths(*store), (QStringList{"Board.canvas", "New.md", "Sub/Two.MD"}));
}

TEST(VaultIndexReconciler, PathDeltaUpdatesOnlyFilesInsideTheVault)
{
    TempVault parent;
    TempVault dbFolder;
    parent.write(QStringLiteral("Notes/a.md"), QStringLiteral("a"));
    parent.write(QStringLiteral("Notes2/x.md"), QStringLiteral("outside"));
    const TarvelVault vault = TarvelVault::make(parent.filePath(QStringLiteral("Notes")));
    auto store = openStore(dbFolder, vault);
    ASSERT_TRUE(store);
    Reconciler::reconcileFullVault(*store, vault, {});
    ASSERT_TRUE(store->isReady());

    parent.write(QStringLiteral("Notes/b.md"), QStringLiteral("b"));
    QFile::remove(parent.filePath(QStringLiteral("Notes/a.md")));
    parent.write(QStringLiteral("Notes/pic.png"), QByteArray("png"));
    const auto outcome = Reconciler::applyPathDelta(
        *store, vault,
        {parent.filePath(QStringLiteral("Notes/b.md")), parent.filePath(QStringLiteral("Notes/./b.md")),
         parent.filePath(QStringLiteral("Notes/a.md")), parent.filePath(QStringLiteral("Notes2/x.md")),
         parent.filePath(QStringLiteral("Notes/pic.png")), parent.filePath(QStringLiteral("Notes"))});
    EXPECT_EQ(outcome.result, Reconciler::Outcome::Result::committed);
    EXPECT_EQ(outcome.changedCount, 1);
    EXPECT_EQ(outcome.removedCount, 1);
    EXPECT_TRUE(store->isReady());
    EXPECT_EQ(indexedPaths(*store), QStringList{"b.md"});
}

TEST(VaultIndexReconciler, CaseOnlyRenameReplacesTheOldSpelling)
{
    TempVault vaultFolder;
    TempVault dbFolder;
    vaultFolder.write(QStringLiteral("A.md"), QStringLiteral("text"));
    const TarvelVault vault = TarvelVault::make(vaultFolder.path());
    auto store = openStore(dbFolder, vault);
    ASSERT_TRUE(store);
    Reconciler::reconcileFullVault(*store, vault, {});
    ASSERT_TRUE(QFile::rename(vaultFolder.filePath(QStringLiteral("A.md")), vaultFolder.filePath(QStringLiteral("a.md"))));
    Reconciler::applyPathDelta(*store, vault, {vaultFolder.filePath(QStringLiteral("A.md")), vaultFolder.filePath(QStringLiteral("a.md"))});
    EXPECT_EQ(indexedPaths(*store), QStringList{"a.md"});
}

TEST(VaultIndexReconciler, DeltaOnAStoreNotYetBuiltLeavesItUnready)
{
    TempVault vaultFolder;
    TempVault dbFolder;
    vaultFolder.write(QStringLiteral("a.md"), QStringLiteral("a"));
    const TarvelVault vault = TarvelVault::make(vaultFolder.path());
    auto store = openStore(dbFolder, vault);
    ASSERT_TRUE(store);
    EXPECT_EQ(Reconciler::applyPathDelta(*store, vault, {vaultFolder.filePath(QStringLiteral("a.md"))}).result,
              Reconciler::Outcome::Result::committed);
    EXPECT_EQ(indexedPaths(*store), QStringList{"a.md"});
    EXPECT_FALSE(store->isReady());
}

// --- the service

TEST(VaultIndexService, ParksWorkAsOneFollowUpPerVault)
{
    auto service = VaultIndexServiceCore::create(nullptr, 0);
    const QString v = QStringLiteral("/v");
    ASSERT_EQ(service->beginWork(v, WorkKind::fullReconcile()), VaultIndexServiceCore::BeginResult::begun);
    EXPECT_EQ(service->beginWork(v, WorkKind::delta({"1"})), VaultIndexServiceCore::BeginResult::parked);
    service->beginWork(v, WorkKind::delta({"2", "3"}));
    service->beginWork(v, WorkKind::delta({"1"}));
    EXPECT_EQ(service->parkedWork(v), WorkKind::delta({"1", "2", "3", "1"}));
    service->beginWork(v, WorkKind::fullReconcile());
    EXPECT_EQ(service->parkedWork(v), WorkKind::fullReconcile());
    service->beginWork(v, WorkKind::delta({"4"}));
    EXPECT_EQ(service->parkedWork(v), WorkKind::fullReconcile());
    // Another vault is not held up.
    EXPECT_EQ(service->beginWork(QStringLiteral("/w"), WorkKind::delta({"x"})), VaultIndexServiceCore::BeginResult::begun);
}

TEST(VaultIndexService, RunsParkedWorkRightAfterTheCurrentRun)
{
    auto service = VaultIndexServiceCore::create(nullptr, 0);
    QSemaphore started;
    QSemaphore release;
    QMutex lock;
    QList<WorkKind> performed;
    service->setPerformer([&](VaultIndexServiceCore&, const TarvelVault&, const WorkKind& work) {
        {
            QMutexLocker locker(&lock);
            performed.append(work);
        }
        started.release();
        release.acquire();
    });
    const TarvelVault vault = TarvelVault::make(QStringLiteral("/vault"));
    service->scheduleFullReconcile(vault);
    ASSERT_TRUE(started.tryAcquire(1, 5000));
    // Each scheduled task parks its delta before the next one is scheduled.
    for (const QString& path : {QStringLiteral("/vault/a.md"), QStringLiteral("/vault/b.md"), QStringLiteral("/vault/c.md")}) {
        service->scheduleDeltaUpdate(vault, {path});
        for (int i = 0; i < 500 && !service->parkedWork(vault.id).has_value(); ++i)
            QThread::msleep(2);
        for (int i = 0; i < 500 && service->parkedWork(vault.id)->changedPaths.last() != path; ++i)
            QThread::msleep(2);
    }
    service->scheduleDeltaUpdate(vault, {});
    release.release(2);
    service->waitForIdle();
    ASSERT_EQ(performed.size(), 2);
    EXPECT_EQ(performed.at(0), WorkKind::fullReconcile());
    EXPECT_EQ(performed.at(1), WorkKind::delta({"/vault/a.md", "/vault/b.md", "/vault/c.md"}));
    EXPECT_FALSE(service->isRunning(vault.id));
}

TEST(VaultIndexService, WorkForTwoVaultsRunsAtTheSameTime)
{
    auto service = VaultIndexServiceCore::create(nullptr, 0);
    QSemaphore arrived;
    QSemaphore bothIn;
    std::atomic<bool> overlapped{false};
    service->setPerformer([&](VaultIndexServiceCore&, const TarvelVault&, const WorkKind&) {
        arrived.release();
        // Only passes when the other vault's run is inside its performer too.
        if (arrived.tryAcquire(2, 5000)) {
            overlapped = true;
            bothIn.release();
            arrived.release(2);
        }
    });
    service->scheduleFullReconcile(TarvelVault::make(QStringLiteral("/one")));
    service->scheduleFullReconcile(TarvelVault::make(QStringLiteral("/two")));
    service->waitForIdle();
    EXPECT_TRUE(overlapped);
}

TEST(VaultIndexService, TheUseIndexSettingSwitchesIndexingOff)
{
    TempVault vaultFolder;
    TempVault dbFolder;
    vaultFolder.write(QStringLiteral("a.md"), QStringLiteral("a"));
    auto service = VaultIndexServiceCore::create(nullptr, 0);
    service->setDatabasePathForVault([&](const QString&) { return dbFolder.filePath(QStringLiteral("i.sqlite")); });
    const TarvelVault vault = TarvelVault::make(vaultFolder.path());
    EXPECT_EQ(service->readyStore(vault), nullptr); // never prepared: nothing, nothing opened
    EXPECT_FALSE(dbFolder.exists(QStringLiteral("i.sqlite")));

    service->prepareIndex(vault);
    service->waitForIdle();
    ASSERT_NE(service->readyStore(vault), nullptr);
    EXPECT_EQ(indexedPaths(*service->readyStore(vault)), QStringList{"a.md"});

    const struct {
        QVariant value;
        bool enabled;
    } cases[] = {{QVariant(), true},
                 {QVariant(true), true},
                 {QVariant(false), false},
                 {QVariant(QStringLiteral("false")), false},
                 {QVariant(QStringLiteral("no")), true},
                 {QVariant(0), true}};
    for (const auto& c : cases) {
        service->setUseIndexSetting([&] { return c.value; });
        EXPECT_EQ(service->isIndexEnabled(), c.enabled) << c.value.toString().toStdString();
        EXPECT_EQ(service->readyStore(vault) != nullptr, c.enabled);
    }
    int runs = 0;
    service->setPerformer([&](VaultIndexServiceCore&, const TarvelVault&, const WorkKind&) { ++runs; });
    service->setUseIndexSetting([] { return QVariant(false); });
    service->scheduleFullReconcile(vault);
    service->scheduleDeltaUpdate(vault, {vaultFolder.filePath(QStringLiteral("a.md"))});
    service->waitForIdle();
    EXPECT_EQ(runs, 0);
}

TEST(VaultIndexService, ADatabaseThatCannotBeOpenedIsDeletedAndTriedOnce)
{
    TempVault dbFolder;
    const QString database = dbFolder.filePath(QStringLiteral("i.sqlite"));
    auto service = VaultIndexServiceCore::create(nullptr, 0);
    service->setDatabasePathForVault([&](const QString&) { return database; });
    int attempts = 0;
    bool failAlways = false;
    service->setStoreOpener([&](const QString& path, const QString& root)
                                -> std::expected<std::unique_ptr<VaultIndexStore>, VaultIndexStore::StoreError> {
        ++attempts;
        if (attempts == 1 || failAlways)
            return std::unexpected(VaultIndexStore::StoreError{VaultIndexStore::StoreError::Kind::openFailed, "damaged"});
        return VaultIndexStore::open(path, root);
    });
    dbFolder.write(QStringLiteral("i.sqlite"), QByteArray("garbage"));
    const TarvelVault vault = TarvelVault::make(QStringLiteral("/v"));
    EXPECT_NE(service->store(vault), nullptr);
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(service->store(vault), service->store(vault)); // cached
    EXPECT_EQ(attempts, 2);

    failAlways = true;
    attempts = 0;
    EXPECT_EQ(service->store(TarvelVault::make(QStringLiteral("/w"))), nullptr);
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(service->store(TarvelVault::make(QStringLiteral("/w"))), nullptr); // not cached: tried again
    EXPECT_EQ(attempts, 4);
}

TEST(IndexBuildProgressReporter, ThrottlesStepsButNotTotalsAndFinishesOnce)
{
    auto sink = std::make_shared<RecordingSink>();
    double now = 0;
    IndexBuildProgressReporter reporter(QStringLiteral("/v"), cindral::IndexBuildComponent::vaultIndex, sink,
                                        [&] { return now; }, 0.5);
    reporter.progress(1, 2); // before begin: nothing
    reporter.begin(0);
    reporter.begin(0);
    reporter.progress(0, 10); // total changed
    now = 0.1;
    reporter.progress(1, 10); // throttled
    now = 0.7;
    reporter.progress(2, 10);
    reporter.progress(2, 10); // unchanged
    reporter.finish();
    reporter.finish();
    reporter.progress(3, 10);
    QList<std::tuple<IndexBuildEvent::Phase, std::int64_t, std::int64_t>> seen;
    for (const auto& e : sink->events)
        seen.append({e.phase, e.done, e.total});
    using P = IndexBuildEvent::Phase;
    EXPECT_EQ(seen, (QList<std::tuple<P, std::int64_t, std::int64_t>>{
                        {P::began, 0, 0}, {P::progressed, 0, 10}, {P::progressed, 2, 10}, {P::finished, 2, 10}}));
    IndexBuildProgressReporter next(QStringLiteral("/v"), cindral::IndexBuildComponent::vaultIndex, sink, {}, 0.5);
    EXPECT_GT(next.generation(), reporter.generation());
}
