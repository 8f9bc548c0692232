#include "Services/VaultSessionOperations.h"

#include "Services/VaultBookmark.h"

#include "TempVault.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using Kind = VaultSessionOperations::StatusKind;

// The central store's side, recorded.
struct FakeStore {
    QTemporaryDir dir;
    QSettings settings{dir.filePath("defaults.ini"), QSettings::IniFormat};
    QList<TarvelVault> vaults;
    std::optional<TarvelVault> active;
    QList<std::pair<Kind, QString>> statuses;
    QStringList calls;
    bool unsavedTabs = false;
    int tabsToClose = 0;
    std::optional<QString> editorVault;
    std::function<void()> parkedSwitch; // a switch waiting on the discard confirmation
    bool holdSwitch = false;

    VaultSessionOperations::Host host()
    {
        VaultSessionOperations::Host h;
        h.vaults = [this] { return vaults; };
        h.setVaults = [this](const QList<TarvelVault>& v) { vaults = v; };
        h.selectedVaultID = [this] { return active ? std::optional(active->id) : std::nullopt; };
        h.setActiveVault = [this](const std::optional<TarvelVault>& v) { active = v; };
        h.defaults = [this] { return &settings; };
        h.isUITesting = [] { return false; };
        h.setStatus = [this](Kind k, const QString& m) { statuses.append({k, m}); };
        h.runAfterResolvingUnsavedTabs = [this](std::function<void()> action) {
            if (holdSwitch)
                parkedSwitch = std::move(action);
            else
                action();
        };
        h.resetVaultBoundState = [this](const TarvelVault&) { calls << "reset"; };
        h.restartVaultWatching = [this] { calls << "watch"; };
        h.refreshReview = [this](bool clearing) { calls << (clearing ? "review-clear" : "review"); };
        h.hasUnsavedTabsInside = [this](const QString&) { return unsavedTabs; };
        h.closeDocumentsAndTabs = [this](const TarvelVault&) { return tabsToClose; };
        h.editorVaultID = [this] { return editorVault; };
        h.makeBookmark = [](const QString& folder) { return VaultBookmark::make(folder); };
        return h;
    }
};

} // namespace

TEST(VaultSessionOperations, AddingListsOnceSortedAndActivates)
{
    TempVault parent;
    parent.mkdir("beta");
    parent.mkdir("Alpha");
    FakeStore store;
    VaultSessionOperations ops(store.host());
    ops.addVault(parent.filePath("beta") + "/");
    ops.addVault(parent.filePath("Alpha"));
    ops.addVault(parent.filePath("beta"));
    ASSERT_EQ(store.vaults.size(), 2);
    EXPECT_EQ(store.vaults.at(0).id, parent.filePath("Alpha"));
    EXPECT_EQ(store.vaults.at(1).id, parent.filePath("beta"));
    EXPECT_TRUE(store.vaults.at(1).bookmarkData);
    EXPECT_EQ(store.active->id, parent.filePath("beta"));
    EXPECT_EQ(store.settings.value("activeCaptureFolderPath").toString(), parent.filePath("beta"));
    EXPECT_EQ(store.settings.value("captureFolderPaths").toStringList(),
              (QStringList{parent.filePath("Alpha"), parent.filePath("beta")}));
    EXPECT_EQ(store.calls.mid(0, 3), (QStringList{"reset", "watch", "review-clear"}));
}

TEST(VaultSessionOperations, ASwitchWaitsForTheEditorAndLaunchRestoresTheChoice)
{
    FakeStore store;
    store.vaults = {TarvelVault::make("/a/Alpha"), TarvelVault::make("/b/beta")};
    VaultSessionOperations ops(store.host());
    store.settings.setValue("activeCaptureFolderPath", "/b/beta/");
    ops.restoreActiveVault();
    EXPECT_EQ(store.active->id, QStringLiteral("/b/beta"));

    store.holdSwitch = true;
    bool completed = false;
    ops.switchToVault(store.vaults.first(), [&] { completed = true; });
    EXPECT_EQ(store.active->id, QStringLiteral("/b/beta")); // still the old vault
    EXPECT_EQ(store.settings.value("activeCaptureFolderPath").toString(), QStringLiteral("/b/beta/"));
    store.parkedSwitch();
    EXPECT_TRUE(completed);
    EXPECT_EQ(store.active->id, QStringLiteral("/a/Alpha"));
    EXPECT_EQ(store.settings.value("activeCaptureFolderPath").toString(), QStringLiteral("/a/Alpha"));

    // A session that has gone switches nothing, but the caller still hears back.
    auto gone = std::make_unique<VaultSessionOperations>(store.host());
    completed = false;
    gone->switchToVault(store.vaults.last(), [&] { completed = true; });
    gone.reset();
    store.parkedSwitch();
    EXPECT_TRUE(completed);
    EXPECT_EQ(store.active->id, QStringLiteral("/a/Alpha"));
}

TEST(VaultSessionOperations, RenameRefusesThenRenamesTheFolder)
{
    TempVault parent;
    parent.write("Notes/a.md", QByteArray("a"));
    parent.mkdir("Taken");
    FakeStore store;
    VaultSessionOperations ops(store.host());
    ops.addVault(parent.filePath("Notes"));
    const TarvelVault vault = store.vaults.first();

    EXPECT_FALSE(ops.commitVaultRename(vault, " . . "));
    EXPECT_EQ(store.statuses.last(), std::make_pair(Kind::validation, QStringLiteral("Enter a valid vault name.")));
    EXPECT_FALSE(ops.commitVaultRename(vault, "Taken"));
    EXPECT_EQ(store.statuses.last().second, QStringLiteral("A folder named Taken already exists next to this vault."));
    store.unsavedTabs = true;
    EXPECT_FALSE(ops.commitVaultRename(vault, "Work"));
    EXPECT_EQ(store.statuses.last().second, QStringLiteral("Save or close open tabs from this vault before renaming it."));
    store.unsavedTabs = false;
    EXPECT_TRUE(ops.commitVaultRename(vault, " Notes "));
    EXPECT_TRUE(parent.exists("Notes/a.md"));

    EXPECT_TRUE(ops.commitVaultRename(vault, "Work/2024"));
    EXPECT_TRUE(parent.exists("Work-2024/a.md"));
    EXPECT_FALSE(parent.exists("Notes"));
    ASSERT_EQ(store.vaults.size(), 1);
    EXPECT_EQ(store.vaults.first().id, parent.filePath("Work-2024"));
    EXPECT_EQ(store.active->id, parent.filePath("Work-2024"));
    EXPECT_EQ(store.settings.value("activeCaptureFolderPath").toString(), parent.filePath("Work-2024"));
    EXPECT_EQ(store.statuses.last(), std::make_pair(Kind::analyzed, QStringLiteral("Renamed vault to Work-2024")));
}

TEST(VaultSessionOperations, RemovalChoosesTheNextVaultAndReports)
{
    FakeStore store;
    store.vaults = {TarvelVault::make("/a/Alpha"), TarvelVault::make("/b/Notes"), TarvelVault::make("/c/Zed")};
    store.active = store.vaults.at(1);
    VaultSessionOperations ops(store.host());
    store.tabsToClose = 1;
    store.editorVault = QStringLiteral("/c/Zed");
    ops.removeVault(store.vaults.at(1));
    EXPECT_EQ(store.vaults.size(), 2);
    EXPECT_EQ(store.active->id, QStringLiteral("/c/Zed"));
    EXPECT_EQ(store.statuses.last(), std::make_pair(Kind::analyzed, QStringLiteral("Removed Notes from Tarvel and closed 1 open tab.")));
    EXPECT_EQ(store.settings.value("captureFolderPaths").toStringList(), (QStringList{"/a/Alpha", "/c/Zed"}));

    store.tabsToClose = 0;
    store.editorVault.reset();
    ops.removeVault(store.vaults.at(0));
    ops.removeVault(store.vaults.at(0));
    EXPECT_FALSE(store.active);
    EXPECT_FALSE(store.settings.contains("activeCaptureFolderPath"));
    EXPECT_FALSE(store.settings.contains("captureFolderPaths"));
    EXPECT_EQ(store.statuses.last(), std::make_pair(Kind::validation, QStringLiteral("Add a vault to start capturing.")));
}

TEST(VaultSessionOperations, TheDemoVaultBecomesTheActiveVault)
{
    TempVault support;
    FakeStore store;
    VaultSessionOperations ops(store.host());
    ops.createDemoVault(support.path());
    ASSERT_TRUE(store.active);
    EXPECT_EQ(store.active->id, support.filePath("Tarvel/Demo Vault"));
    EXPECT_EQ(store.statuses.last(),
              std::make_pair(Kind::analyzed, QStringLiteral("Demo vault ready. Start with the note called Welcome to Tarvel.")));

    support.write("blocked", QByteArray("a file where a folder must go"));
    ops.createDemoVault(support.filePath("blocked"));
    EXPECT_EQ(store.statuses.last().first, Kind::failure);
    EXPECT_TRUE(store.statuses.last().second.startsWith(QStringLiteral("Could not create demo vault: ")));
}

TEST(VaultSessionOperations, RevealAndCopyReportInTheStatusLine)
{
    FakeStore store;
    auto host = store.host();
    QStringList shown;
    int ticked = 0;
    host.showInFileManager = [&](const QString& folder) {
        shown.append(folder);
        return true;
    };
    host.markReviewBackupCompleted = [&] { ++ticked; };
    VaultSessionOperations ops(host);
    ops.revealVaultInFinder(TarvelVault::make("/v/Notes"));
    EXPECT_EQ(shown, QStringList{"/v/Notes"});
    EXPECT_EQ(ticked, 1);
    EXPECT_EQ(store.statuses.last(), std::make_pair(Kind::analyzed, QStringLiteral("Asked Finder to select Notes.")));
    ops.copyVaultPath(TarvelVault::make("/v/Notes"));
    EXPECT_EQ(store.statuses.last(), std::make_pair(Kind::analyzed, QStringLiteral("Copied vault path")));
}
