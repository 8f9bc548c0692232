#include "Services/VaultBookmark.h"
#include "Services/VaultSessionRules.h"

#include "TempVault.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace Rules = VaultSessionRules;

TEST(VaultBookmark, ResolvesOnlyTheSameFolder)
{
    TempVault parent;
    parent.mkdir("Vault");
    const auto bookmark = VaultBookmark::make(parent.filePath("Vault") + "/");
    ASSERT_TRUE(bookmark);
    EXPECT_EQ(VaultBookmark::resolve(*bookmark), (VaultBookmark::Resolved{parent.filePath("Vault"), false}));

    // Another folder at the same path is not the vault.
    ASSERT_TRUE(QDir().rename(parent.filePath("Vault"), parent.filePath("Old")));
    parent.mkdir("Vault");
    EXPECT_FALSE(VaultBookmark::resolve(*bookmark));
    EXPECT_FALSE(VaultBookmark::resolve("{damaged"));
    EXPECT_FALSE(VaultBookmark::resolve(R"({"path":"relative","device":"1","inode":"2"})"));
    EXPECT_FALSE(VaultBookmark::make(parent.filePath("missing")));
    EXPECT_FALSE(VaultBookmark::make(parent.write("file.md", QByteArray("x"))));
}

TEST(VaultSessionRules, IdentityContainmentAndOrder)
{
    EXPECT_EQ(Rules::normalizedVault("/").id, QStringLiteral("/"));
    EXPECT_EQ(Rules::normalizedVault("/Users/me/Notes/").id, QStringLiteral("/Users/me/Notes"));
    TempVault parent;
    parent.mkdir("Notes");
    EXPECT_EQ(Rules::canonicalVaultPath(parent.filePath("Notes") + "//"), parent.filePath("Notes"));
    ASSERT_TRUE(QFile::link(parent.filePath("Notes"), parent.filePath("Link")));
    EXPECT_EQ(Rules::canonicalVaultPath(parent.filePath("Link")), parent.filePath("Notes"));

    EXPECT_TRUE(Rules::isInVault("/V", "/V/"));
    EXPECT_TRUE(Rules::isInVault("/V/a.md", "/V"));
    EXPECT_FALSE(Rules::isInVault("/V2/a.md", "/V"));
    EXPECT_FALSE(Rules::isStrictlyInVault("/V", "/V"));
    EXPECT_TRUE(Rules::isStrictlyInVault("/x.md", "/"));

    QList<TarvelVault> vaults{TarvelVault::make("/b/zeta"), TarvelVault::make("/a/Beta"), TarvelVault::make("/c/alpha")};
    Rules::sortVaults(vaults);
    EXPECT_EQ(vaults.at(0).id, QStringLiteral("/c/alpha"));
    EXPECT_EQ(vaults.at(1).id, QStringLiteral("/a/Beta"));
    EXPECT_EQ(vaults.at(2).id, QStringLiteral("/b/zeta"));
    EXPECT_FALSE(Rules::realHomeDirectory().isEmpty());
}

TEST(VaultSessionRules, PersistsTheListAndClearsWhatIsEmpty)
{
    QTemporaryDir dir;
    QSettings defaults(dir.filePath("d.ini"), QSettings::IniFormat);
    defaults.setValue("captureFolderBookmark", QByteArray("legacy"));
    defaults.setValue("vaultBookmark", QByteArray("legacy"));
    const QList<TarvelVault> vaults{TarvelVault::make("/a", QByteArray("bm-a")), TarvelVault::make("/b")};
    int made = 0;
    const auto make = [&](const QString&) -> std::optional<QByteArray> {
        ++made;
        return std::nullopt;
    };
    Rules::persistVaults(defaults, vaults, QStringLiteral("/b"), false, make);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(defaults.value("captureFolderBookmarks").toList(), QVariantList{QByteArray("bm-a")});
    EXPECT_EQ(defaults.value("captureFolderPaths").toStringList(), (QStringList{"/a", "/b"}));
    EXPECT_EQ(defaults.value("activeCaptureFolderPath").toString(), QStringLiteral("/b"));
    EXPECT_TRUE(defaults.contains("captureFolderBookmark"));

    // No bookmark at all: the key goes, the paths stay; under UI testing none is made.
    Rules::persistVaults(defaults, {TarvelVault::make("/b")}, std::nullopt, true, make);
    EXPECT_EQ(made, 1);
    EXPECT_FALSE(defaults.contains("captureFolderBookmarks"));
    EXPECT_EQ(defaults.value("captureFolderPaths").toStringList(), QStringList{"/b"});
    EXPECT_FALSE(defaults.contains("activeCaptureFolderPath"));

    Rules::persistVaults(defaults, {}, std::nullopt, false, make);
    for (const char* key : {"captureFolderBookmarks", "captureFolderPaths", "captureFolderBookmark", "vaultBookmark",
                            "activeCaptureFolderPath"})
        EXPECT_FALSE(defaults.contains(QString::fromLatin1(key))) << key;
    EXPECT_TRUE(defaults.value("vaultSelectionWasCustomized").toBool());
}

TEST(VaultSessionRules, DetectionAndFixtureLookup)
{
    EXPECT_EQ(Rules::detectionStatus(1), QStringLiteral("Found 1 suggested folder in common locations."));
    EXPECT_EQ(Rules::detectionStatus(2), QStringLiteral("Found 2 suggested folders in common locations."));
    EXPECT_EQ(Rules::detectionStatus(0),
              QStringLiteral("No suggested folders found in common locations. Choose any folder to continue."));

    TempVault root;
    root.write("Tests/Fixtures/Vaults/Basic/a.md", QByteArray("a"));
    root.mkdir("one/two");
    EXPECT_EQ(Rules::fixtureVaultURL("Basic", root.filePath("one/two")), root.filePath("Tests/Fixtures/Vaults/Basic"));
    EXPECT_EQ(Rules::fixtureVaultURL(root.filePath("one"), "/"), root.filePath("one"));
    root.mkdir("one/two/three");
    EXPECT_FALSE(Rules::fixtureVaultURL("Basic", root.filePath("one/two/three")));
    EXPECT_FALSE(Rules::fixtureVaultURL("/nowhere/Basic", root.filePath("one/two/three")));
}

TEST(VaultSessionRules, UITestingCopiesAreReusedUnlessReset)
{
    EXPECT_EQ(Rules::uiTestingVaultsRoot(std::nullopt, "/tmp/"), QStringLiteral("/tmp/TarvelUITestingVaults/unknown"));
    EXPECT_EQ(Rules::uiTestingVaultsRoot(QStringLiteral("com.ostrevanco.tarvel"), "/tmp"),
              QStringLiteral("/tmp/TarvelUITestingVaults/com.ostrevanco.tarvel"));
    EXPECT_EQ(Rules::sanitizedPathComponent(QStringLiteral("a b/c-é_1.x")), QStringLiteral("a_b_c-é_1.x"));

    TempVault fixtureParent;
    fixtureParent.write("Basic/a.md", QByteArray("fixture"));
    fixtureParent.write("Basic/Sub/.hidden.md", QByteArray("hidden"));
    fixtureParent.write("Basic/.obsidian/app.json", QByteArray("{}"));
    fixtureParent.write("Basic/Sub/b.md", QByteArray("b"));
    TempVault copies;
    const auto copy = Rules::prepareUITestingVault(fixtureParent.filePath("Basic"), false, copies.filePath("root"));
    ASSERT_TRUE(copy) << copy.error().toStdString();
    EXPECT_EQ(*copy, copies.filePath("root/Basic"));
    EXPECT_EQ(copies.read("root/Basic/Sub/b.md"), QByteArray("b"));
    EXPECT_FALSE(copies.exists("root/Basic/Sub/.hidden.md"));
    EXPECT_FALSE(copies.exists("root/Basic/.obsidian"));

    copies.write("root/Basic/a.md", QByteArray("edited by a test"));
    ASSERT_TRUE(Rules::prepareUITestingVault(fixtureParent.filePath("Basic"), false, copies.filePath("root")));
    EXPECT_EQ(copies.read("root/Basic/a.md"), QByteArray("edited by a test"));
    ASSERT_TRUE(Rules::prepareUITestingVault(fixtureParent.filePath("Basic"), true, copies.filePath("root")));
    EXPECT_EQ(copies.read("root/Basic/a.md"), QByteArray("fixture"));
}

TEST(VaultSessionRules, VaultRenameNamesAndRebasedPaths)
{
    const struct {
        QString draft;
        QString cleaned;
    } cases[] = {{"  ../Notes ", "-Notes"}, {". . .", ""}, {"a:b\\c", "a-b-c"}, {" Notes ", "Notes"}, {"\tWork\n", "Work"}};
    for (const auto& c : cases)
        EXPECT_EQ(Rules::cleanedVaultName(c.draft), c.cleaned) << c.draft.toStdString();

    EXPECT_EQ(Rules::rebasedURL("/V/a/b.pdf", "/V", "/W"), QStringLiteral("/W/a/b.pdf"));
    EXPECT_EQ(Rules::rebasedURL("/V", "/V/", "/W/"), QStringLiteral("/W"));
    EXPECT_EQ(Rules::rebasedURL("/V 2/b.pdf", "/V", "/W"), std::nullopt);
}

TEST(VaultSessionRules, ActiveVaultAtLaunchAndAfterRemoval)
{
    const QList<TarvelVault> vaults{TarvelVault::make("/a/Alpha"), TarvelVault::make("/b/beta")};
    EXPECT_EQ(Rules::restoredActiveVault({}, QStringLiteral("/a/Alpha")), std::nullopt);
    EXPECT_EQ(Rules::restoredActiveVault(vaults, std::nullopt)->id, QStringLiteral("/a/Alpha"));
    EXPECT_EQ(Rules::restoredActiveVault(vaults, QStringLiteral("/b/beta/"))->id, QStringLiteral("/b/beta"));
    EXPECT_EQ(Rules::restoredActiveVault(vaults, QStringLiteral("/b/beta//"))->id, QStringLiteral("/a/Alpha"));

    // The editor's vault wins, then a still-listed selection, then the first vault.
    EXPECT_EQ(Rules::activeVaultAfterRemoval(vaults, QStringLiteral("/b/beta"), QStringLiteral("/a/Alpha"), "/x")->id,
              QStringLiteral("/b/beta"));
    EXPECT_EQ(Rules::activeVaultAfterRemoval(vaults, std::nullopt, QStringLiteral("/b/beta"), "/x")->id, QStringLiteral("/b/beta"));
    EXPECT_EQ(Rules::activeVaultAfterRemoval(vaults, QStringLiteral("/x"), QStringLiteral("/x"), "/x")->id,
              QStringLiteral("/a/Alpha"));
    EXPECT_EQ(Rules::activeVaultAfterRemoval({}, std::nullopt, std::nullopt, "/x"), std::nullopt);

    using K = Rules::RemovalStatus::Kind;
    EXPECT_EQ(Rules::removalStatus("/v/Notes", 1, true),
              (Rules::RemovalStatus{K::analyzed, "Removed Notes from Tarvel and closed 1 open tab."}));
    EXPECT_EQ(Rules::removalStatus("/v/Notes", 3, true).message, QStringLiteral("Removed Notes from Tarvel and closed 3 open tabs."));
    EXPECT_EQ(Rules::removalStatus("/v/Notes", 0, true), Rules::RemovalStatus{});
    EXPECT_EQ(Rules::removalStatus("/v/Notes", 2, false), (Rules::RemovalStatus{K::validation, "Add a vault to start capturing."}));
}

TEST(VaultSessionRules, DeclinedFoldersAreNamedInOrder)
{
    EXPECT_EQ(Rules::declinedAccessStatus({"B"}), QStringLiteral("Tarvel can't open “B” until you choose it again with Add Vault."));
    EXPECT_EQ(Rules::declinedAccessStatus({"A", "B"}),
              QStringLiteral("Tarvel can't open “A”, “B” until you choose it again with Add Vault."));
}
