#include "StoreTestSupport.h"

#include "Services/VaultChangeMonitor.h"
#include "Stores/VaultSessionStore.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

// The folder guard and the tree refresh hand their results back through the
// event loop.
void ensureApplication()
{
    static int argc = 1;
    static char name[] = "VaultSessionStoreTest";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
}

bool waitFor(const std::function<bool()>& condition, int milliseconds = 8000)
{
    QDeadlineTimer deadline(milliseconds);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class VaultSession : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureApplication();
        // Index databases go to the test's own folder.
        qputenv("TARVEL_VAULT_INDEX_DIR", QFile::encodeName(harness.path(QStringLiteral("index"))));
    }
    void TearDown() override { qunsetenv("TARVEL_VAULT_INDEX_DIR"); }

    QString folder(const QString& name, const QStringList& notes = {})
    {
        const QString path = harness.path(name);
        QDir().mkpath(path);
        for (const QString& note : notes)
            writeFile(path + QLatin1Char('/') + note, "# " + note.toUtf8());
        return QFileInfo(path).canonicalFilePath();
    }

    // Lists the folders the way a user adds them, through one store.
    void addVaults(const QStringList& folders)
    {
        const auto store = harness.launch();
        for (const QString& path : folders)
            store->vaultSessionStore().addVault(path);
        store->defaults().sync();
    }

    static QStringList noteIndexPaths(const CaptureStore& store, const QString& vaultID)
    {
        QStringList paths;
        for (const VaultNoteIndexEntry& entry : store.vaultsState().vaultNoteIndexByVaultID.value(vaultID))
            paths.append(entry.relativePath);
        paths.sort();
        return paths;
    }

    StoreHarness harness;
};

TEST_F(VaultSession, SwitchingMovesTheMonitorIndexAndTreesToTheNewFolder)
{
    const QString alpha = folder(QStringLiteral("Alpha"), {QStringLiteral("a.md")});
    const QString beta = folder(QStringLiteral("Beta"), {QStringLiteral("b1.md"), QStringLiteral("sub/b2.md")});
    addVaults({alpha, beta});
    harness.seed([&](QSettings& s) { s.setValue(QStringLiteral("activeCaptureFolderPath"), alpha); });

    const auto store = harness.launch();
    ASSERT_EQ(store->vaultsState().selectedVaultID, alpha);
    EXPECT_EQ(store->vaultChangeMonitor().watchedPath(), alpha);
    ASSERT_TRUE(waitFor([&] { return noteIndexPaths(*store, alpha) == QStringList{QStringLiteral("a.md")}; }));

    store->vaultSessionStore().switchToVault(TarvelVault::make(beta));
    EXPECT_EQ(store->vaultsState().selectedVaultID, beta);
    EXPECT_EQ(store->vaultsState().folderURL, beta);
    EXPECT_EQ(store->vaultChangeMonitor().watchedPath(), beta);
    ASSERT_TRUE(store->activeIndexedVault());
    EXPECT_EQ(store->activeIndexedVault()->id, beta);
    store->defaults().sync();
    EXPECT_EQ(harness.stored(QStringLiteral("activeCaptureFolderPath")).toString(), beta);
    ASSERT_TRUE(waitFor([&] {
        return noteIndexPaths(*store, beta) == QStringList({QStringLiteral("b1.md"), QStringLiteral("sub/b2.md")});
    }));
    EXPECT_TRUE(store->vaultsState().vaultFileTreesByVaultID.contains(alpha));
    EXPECT_FALSE(store->vaultsState().isVaultFileTreeRefreshing);

    // A change inside the new vault is delivered by path relative to it.
    QStringList delivered;
    QObject::connect(store.get(), &CaptureStore::vaultChangesArrived,
                     [&](const QStringList& paths) { delivered.append(paths); });
    writeFile(beta + QStringLiteral("/fresh.md"), "# fresh");
    writeFile(alpha + QStringLiteral("/ignored.md"), "# not watched");
    ASSERT_TRUE(waitFor([&] { return !delivered.isEmpty(); }));
    for (const QString& path : delivered)
        EXPECT_FALSE(path.contains(QStringLiteral("ignored"))) << path.toStdString();
}

TEST_F(VaultSession, UnsavedEditorTextHoldsTheSwitchUntilItIsDiscarded)
{
    const QString alpha = folder(QStringLiteral("Alpha"));
    const QString beta = folder(QStringLiteral("Beta"));
    addVaults({alpha, beta});
    harness.seed([&](QSettings& s) { s.setValue(QStringLiteral("activeCaptureFolderPath"), alpha); });
    const auto store = harness.launch();
    VaultFileNode note;
    note.url = alpha + QStringLiteral("/a.md");
    note.kind = VaultFileKind::markdown;
    store->setSelectedMarkdownFile(note);
    store->setSelectedMarkdownTabID(QStringLiteral("tab-1"));
    store->setOriginalSelectedMarkdownText(QStringLiteral("# A"));
    store->setSelectedMarkdownText(QStringLiteral("# A edited"));

    bool completed = false;
    store->vaultSessionStore().switchToVault(TarvelVault::make(beta), [&] { completed = true; });
    EXPECT_EQ(store->vaultsState().selectedVaultID, alpha);
    EXPECT_FALSE(completed);
    EXPECT_TRUE(store->prompts().isMarkdownTabDiscardConfirmationPresented);
    EXPECT_TRUE(store->prompts().markdownTabDiscardClosesAllTabs);
    EXPECT_EQ(store->prompts().markdownTabPendingDiscardID, QStringLiteral("tab-1"));

    store->markdownTabDiscardCompletion()();
    EXPECT_TRUE(completed);
    EXPECT_EQ(store->vaultsState().selectedVaultID, beta);
    EXPECT_FALSE(store->editorSelection().selectedMarkdownFile);
}

TEST_F(VaultSession, RemovingTheActiveVaultSelectsAnotherAndTheLastLeavesNone)
{
    const QString alpha = folder(QStringLiteral("Alpha"));
    const QString beta = folder(QStringLiteral("Beta"));
    addVaults({alpha, beta});
    const auto store = harness.launch();
    ASSERT_EQ(store->vaultsState().selectedVaultID, beta); // the last one added

    VaultFileNode note;
    note.url = beta + QStringLiteral("/n.md");
    note.kind = VaultFileKind::markdown;
    store->setSelectedMarkdownFile(note);
    store->setSelectedMarkdownTabID(QStringLiteral("tab-1"));
    store->setSelectedMarkdownVaultID(beta);
    store->vaultSessionStore().requestVaultRemoval(TarvelVault::make(beta));
    store->vaultSessionStore().confirmVaultRemoval();

    EXPECT_EQ(store->vaultsState().selectedVaultID, alpha);
    EXPECT_EQ(store->vaultsState().folderURL, alpha);
    EXPECT_EQ(store->vaultChangeMonitor().watchedPath(), alpha);
    EXPECT_EQ(store->status(), CaptureStatus::analyzed(QStringLiteral("Removed Beta from Tarvel and closed 1 open tab.")));
    EXPECT_FALSE(store->editorSelection().selectedMarkdownFile);
    EXPECT_FALSE(store->prompts().isRemoveVaultConfirmationPresented);
    EXPECT_FALSE(store->prompts().vaultPendingRemoval);
    EXPECT_TRUE(QFileInfo(beta).isDir()); // the folder stays on disk
    store->defaults().sync();
    EXPECT_EQ(harness.stored(QStringLiteral("captureFolderPaths")).toStringList(), QStringList{alpha});
    EXPECT_TRUE(harness.contains(QStringLiteral("captureFolderBookmarks")));

    store->vaultSessionStore().removeVault(TarvelVault::make(alpha));
    EXPECT_FALSE(store->vaultsState().selectedVaultID);
    EXPECT_FALSE(store->vaultsState().folderURL);
    EXPECT_FALSE(store->vaultChangeMonitor().isRunning());
    EXPECT_FALSE(store->activeIndexedVault());
    EXPECT_TRUE(store->vaultsState().isOnboardingPresented);
    EXPECT_EQ(store->status(), CaptureStatus::validation(QStringLiteral("Add a vault to start capturing.")));
    store->defaults().sync();
    EXPECT_FALSE(harness.contains(QStringLiteral("activeCaptureFolderPath")));
    EXPECT_FALSE(harness.contains(QStringLiteral("captureFolderPaths")));
    EXPECT_FALSE(harness.contains(QStringLiteral("captureFolderBookmarks")));
}

TEST_F(VaultSession, RenameMovesTheFolderAndKeepsTheVaultActive)
{
    const QString notes = folder(QStringLiteral("Notes"), {QStringLiteral("a.md")});
    addVaults({notes});
    const auto store = harness.launch();
    VaultSessionStore& session = store->vaultSessionStore();
    session.beginVaultRename(TarvelVault::make(notes));
    EXPECT_EQ(store->prompts().vaultRenameDraft, QStringLiteral("Notes"));

    store->updatePrompts([](PromptsState& p) { p.vaultRenameDraft = QStringLiteral("  . .  "); });
    session.commitVaultRename();
    EXPECT_EQ(store->status(), CaptureStatus::validation(QStringLiteral("Enter a valid vault name.")));
    EXPECT_TRUE(store->prompts().isVaultRenamePresented);

    store->updatePrompts([](PromptsState& p) { p.vaultRenameDraft = QStringLiteral("Journal"); });
    session.commitVaultRename();
    const QString journal = harness.path(QStringLiteral("Journal"));
    EXPECT_TRUE(QFileInfo::exists(journal + QStringLiteral("/a.md")));
    EXPECT_EQ(store->vaultsState().selectedVaultID, QFileInfo(journal).absoluteFilePath());
    EXPECT_EQ(store->vaultChangeMonitor().watchedPath(), QFileInfo(journal).absoluteFilePath());
    EXPECT_FALSE(store->prompts().isVaultRenamePresented);
    EXPECT_FALSE(store->prompts().vaultPendingRename);

    session.beginVaultRename(store->vaultsState().vaults.first());
    session.cancelVaultRename();
    EXPECT_FALSE(store->prompts().isVaultRenamePresented);
    EXPECT_TRUE(store->prompts().vaultRenameDraft.isEmpty());
}

TEST_F(VaultSession, TheFolderGuardAsksAboutHomeAndDiskRootsAndAdoptsANotesFolder)
{
    const QString home = folder(QStringLiteral("home"));
    const QString notes = folder(QStringLiteral("home/Notes"), {QStringLiteral("a.md"), QStringLiteral("b.md")});
    const auto store = harness.launch();
    VaultSessionStore& session = store->vaultSessionStore();
    session.setFolderGuardHome(home);
    QStringList chosen = {home, QStringLiteral("/"), notes};
    session.setFolderChooser([&] { return chosen; });

    session.presentAddVaultPanel();
    ASSERT_TRUE(waitFor([&] { return session.pendingFolderGuard().has_value(); }));
    EXPECT_EQ(session.pendingFolderGuard()->assessment.folderURL, home);
    EXPECT_EQ(session.folderGuardQueue().size(), 2); // the others wait
    EXPECT_TRUE(store->vaultsState().vaults.isEmpty());

    session.resolveFolderGuard(VaultFolderGuardChoice::cancel);
    ASSERT_TRUE(waitFor([&] { return session.pendingFolderGuard().has_value(); }));
    EXPECT_EQ(session.pendingFolderGuard()->assessment.folderURL, QStringLiteral("/"));
    EXPECT_TRUE(store->vaultsState().vaults.isEmpty());

    session.resolveFolderGuard(VaultFolderGuardChoice::cancel);
    ASSERT_TRUE(waitFor([&] { return store->vaultsState().selectedVaultID == notes; }));
    EXPECT_EQ(store->vaultsState().vaults.size(), 1);
    EXPECT_FALSE(session.pendingFolderGuard());
    EXPECT_EQ(store->status(), CaptureStatus::idle());
    EXPECT_EQ(store->vaultChangeMonitor().watchedPath(), notes);

    // Cancelling the panel queues nothing.
    chosen.clear();
    session.presentAddVaultPanel();
    EXPECT_TRUE(session.folderGuardQueue().isEmpty());
}

TEST_F(VaultSession, CreatingInsideAGuardedHomeFolderListsTheNewSubfolder)
{
    const QString home = folder(QStringLiteral("home"));
    const auto store = harness.launch();
    VaultSessionStore& session = store->vaultSessionStore();
    session.setFolderGuardHome(home);
    session.queueFoldersForGuard({home});
    ASSERT_TRUE(waitFor([&] { return session.pendingFolderGuard().has_value(); }));

    session.resolveFolderGuard(VaultFolderGuardChoice::createInside);
    const QString inside = home + QStringLiteral("/Tarvel Notes");
    EXPECT_TRUE(QFileInfo(inside).isDir());
    EXPECT_EQ(store->vaultsState().selectedVaultID, inside);
    EXPECT_EQ(store->status(),
              CaptureStatus::analyzed(QStringLiteral("Your notes will live in “Tarvel Notes” inside “home”.")));
}

TEST_F(VaultSession, DetectedFoldersAlreadyListedBecomeActiveOthersWaitForTheGuard)
{
    const QString alpha = folder(QStringLiteral("Alpha"));
    const QString beta = folder(QStringLiteral("Beta"));
    addVaults({alpha, beta});
    const auto store = harness.launch();
    VaultSessionStore& session = store->vaultSessionStore();
    session.setFolderGuardHome(harness.path(QStringLiteral("home")));

    DetectedVault listed;
    listed.name = QStringLiteral("Alpha");
    listed.url = alpha + QLatin1Char('/');
    EXPECT_TRUE(session.addDetectedVault(listed));
    EXPECT_EQ(store->vaultsState().selectedVaultID, alpha);
    EXPECT_EQ(store->vaultsState().vaults.size(), 2);
    EXPECT_EQ(store->status(), CaptureStatus::detected(QStringLiteral("Alpha")));

    DetectedVault fresh;
    fresh.name = QStringLiteral("Gamma");
    fresh.url = folder(QStringLiteral("Gamma"), {QStringLiteral("g.md")});
    EXPECT_FALSE(session.addDetectedVault(fresh));
    ASSERT_TRUE(waitFor([&] { return store->vaultsState().selectedVaultID == fresh.url; }));
    EXPECT_EQ(store->vaultsState().vaults.size(), 3);
}

TEST_F(VaultSession, DetectionIsOffUnderUITestingAndCountsItsSuggestions)
{
    const QString home = folder(QStringLiteral("home"));
    folder(QStringLiteral("home/Documents/Journal"), {QStringLiteral("1.md"), QStringLiteral("2.md"), QStringLiteral("3.md")});
    folder(QStringLiteral("home/Documents/Two"), {QStringLiteral("1.md"), QStringLiteral("2.md")});
    folder(QStringLiteral("home/Desktop/Vault/.obsidian"));

    const auto store = harness.launch();
    VaultSessionStore& session = store->vaultSessionStore();
    ObsidianVaultDetector detector;
    detector.home = home;
    session.setVaultDetector(detector);
    session.detectVaults();
    ASSERT_EQ(session.detectedVaults().size(), 2);
    // A vault holding ".obsidian" ranks before a plain Markdown folder.
    EXPECT_EQ(session.detectedVaults().at(0).name, QStringLiteral("Vault"));
    EXPECT_EQ(session.detectedVaults().at(0).kind, DetectedVaultKind::obsidian);
    EXPECT_EQ(session.detectedVaults().at(1).markdownFileCountLabel(), QStringLiteral("3 Markdown files"));
    EXPECT_EQ(store->status(), CaptureStatus::analyzed(QStringLiteral("Found 2 suggested folders in common locations.")));

    // Obsidian's own list comes first, an open vault before the rest.
    const QString listed = folder(QStringLiteral("elsewhere/Work"), {QStringLiteral("w.md")});
    writeFile(home + QStringLiteral("/.config/obsidian/obsidian.json"),
              QStringLiteral(R"({"vaults":{"abc":{"path":"%1","ts":1700000000123,"open":true}}})").arg(listed).toUtf8());
    session.detectVaults();
    ASSERT_EQ(session.detectedVaults().size(), 3);
    const DetectedVault& first = session.detectedVaults().first();
    EXPECT_EQ(first.id, QStringLiteral("abc"));
    EXPECT_EQ(first.url, listed);
    EXPECT_TRUE(first.isOpenInObsidian);
    EXPECT_EQ(first.lastOpenedAt, QDateTime::fromMSecsSinceEpoch(1700000000123, Qt::UTC));
    EXPECT_EQ(first.markdownFileCountLabel(), QStringLiteral("1 Markdown file"));
    // One damaged entry discards the whole list.
    writeFile(home + QStringLiteral("/.config/obsidian/obsidian.json"),
              QStringLiteral(R"({"vaults":{"abc":{"path":"%1"},"bad":{"ts":1}}})").arg(listed).toUtf8());
    session.detectVaults();
    EXPECT_EQ(session.detectedVaults().size(), 2);

    detector.distribution = ObsidianVaultDetector::Distribution::appStore;
    session.setVaultDetector(detector);
    session.detectVaults();
    EXPECT_TRUE(session.detectedVaults().isEmpty());
    EXPECT_EQ(store->status().kind, CaptureStatus::Kind::validation);

    TarvelLaunchConfiguration testing;
    testing.isUITesting = true;
    const auto uiStore = harness.launch(testing);
    uiStore->vaultSessionStore().setVaultDetector(ObsidianVaultDetector{900, 8, {}, home});
    uiStore->vaultSessionStore().detectVaults();
    EXPECT_TRUE(uiStore->vaultSessionStore().detectedVaults().isEmpty());
    EXPECT_EQ(uiStore->status(), CaptureStatus::validation(QStringLiteral(
                                     "UI test mode: vault detection is disabled. Pass an absolute --fixture-vault path.")));
}

TEST_F(VaultSession, TwoUITestRunsReuseTheCopyAndAResetMakesItAfresh)
{
    // A unique name: the copies live in the shared temporary folder.
    const QString name = QStringLiteral("Fixture-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString fixture = folder(QStringLiteral("fixtures/") + name, {QStringLiteral("Welcome.md")});
    writeFile(fixture + QStringLiteral("/.hidden/secret.md"), "hidden");
    const auto launchRun = [&](bool reset) {
        TarvelLaunchConfiguration configuration;
        configuration.isUITesting = true;
        configuration.shouldResetTestData = reset;
        configuration.fixtureVault = fixture;
        return harness.launch(configuration);
    };

    QString copy;
    {
        const auto first = launchRun(false);
        ASSERT_TRUE(first->vaultsState().folderURL);
        copy = *first->vaultsState().folderURL;
        EXPECT_EQ(first->status(), CaptureStatus::analyzed(QStringLiteral("UI test vault loaded: ") + name));
        EXPECT_EQ(QFileInfo(copy).absolutePath(), VaultSessionStore::uiTestingVaultsRoot(VaultSessionStore::mainBundleIdentifier()));
        EXPECT_FALSE(QFileInfo::exists(copy + QStringLiteral("/.hidden")));
        // Inside the UI-testing root no bookmark is made.
        EXPECT_FALSE(first->vaultsState().vaults.first().bookmarkData);
        writeFile(copy + QStringLiteral("/Edited.md"), "left by the first run");
    }
    {
        const auto second = launchRun(false);
        EXPECT_EQ(second->vaultsState().folderURL, copy);
        EXPECT_TRUE(QFileInfo::exists(copy + QStringLiteral("/Edited.md")));
    }
    {
        const auto third = launchRun(true);
        EXPECT_EQ(third->vaultsState().folderURL, copy);
        EXPECT_FALSE(QFileInfo::exists(copy + QStringLiteral("/Edited.md")));
        EXPECT_TRUE(QFileInfo::exists(copy + QStringLiteral("/Welcome.md")));
    }
    EXPECT_TRUE(QFileInfo::exists(fixture + QStringLiteral("/Welcome.md")));
    QDir(copy).removeRecursively();
}

TEST_F(VaultSession, LaunchArgumentsOpenADemoVaultOrAListedFolder)
{
    const QString demo = harness.path(QStringLiteral("data/Tarvel/Demo Vault"));
    TarvelLaunchConfiguration configuration;
    configuration.demoVaultFolder = demo;
    {
        const auto store = harness.launch(configuration);
        EXPECT_EQ(store->vaultsState().selectedVaultID, demo);
        EXPECT_TRUE(QFileInfo::exists(demo + QStringLiteral("/Welcome to Tarvel.md")));
        EXPECT_EQ(store->status(),
                  CaptureStatus::analyzed(QStringLiteral("Demo vault ready. Start with the note called Welcome to Tarvel.")));
        store->defaults().sync();
    }
    // A second launch keeps the user's edits and the single listing.
    writeFile(demo + QStringLiteral("/Packing List.md"), "mine");
    {
        const auto store = harness.launch(configuration);
        EXPECT_EQ(store->vaultsState().vaults.size(), 1);
        QFile packing(demo + QStringLiteral("/Packing List.md"));
        ASSERT_TRUE(packing.open(QIODevice::ReadOnly));
        EXPECT_EQ(packing.readAll(), QByteArray("mine"));
    }

    const QString other = folder(QStringLiteral("Other"));
    addVaults({other});
    TarvelLaunchConfiguration open;
    open.vaultFolder = demo;
    const auto store = harness.launch(open);
    EXPECT_EQ(store->vaultsState().selectedVaultID, demo);
    EXPECT_EQ(store->vaultsState().vaults.size(), 2);
}

} // namespace
