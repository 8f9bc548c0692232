#include "Vault/TarvelGeneratedArtifactPolicy.h"
#include "Vault/VaultScanPolicy.h"

#include "TempVault.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace cindral;

TEST(VaultScanPolicy, UserVisibleAndBackgroundRules)
{
    struct Case { const char* name; bool userVisible; bool background; };
    const Case cases[] = {
        {" .git", true, true},
        {".GIT", true, true},
        {".anything", true, true},
        {"Node_Modules", true, true},
        {"Tarvel Exports", true, true},
        {"build", false, true},
        {"Dist", false, true},
        {"coverage", false, true},
        {"DerivedData", false, true},
        {"Notes", false, false},
        {"__pycache__", true, true},
        {"Photos.photoslibrary", true, true},
        {"catalog.LRDATA", true, true},
        {"builds", false, false},
    };
    for (const Case& c : cases) {
        const QString path = QStringLiteral("/nonexistent/vault/") + QString::fromUtf8(c.name);
        EXPECT_EQ(VaultScanPolicy::shouldSkipUserVisibleURL(path), c.userVisible) << c.name;
        EXPECT_EQ(VaultScanPolicy::shouldSkipBackgroundURL(path), c.background) << c.name;
    }
    EXPECT_TRUE(VaultScanPolicy::shouldSkipBackgroundDirectoryName(QStringLiteral(" testresults\n")));
    EXPECT_FALSE(VaultScanPolicy::shouldSkipUserVisibleDirectoryName(QStringLiteral("testresults")));
}

TEST(VaultScanPolicy, LibraryFolderNeedsPreferencesOrApplicationSupportDirectory)
{
    TempVault v;
    v.mkdir(QStringLiteral("A/Library/Preferences"));
    v.mkdir(QStringLiteral("B/Library/Application Support"));
    v.write(QStringLiteral("C/Library/Preferences"), QByteArray("a file, not a folder"));
    v.mkdir(QStringLiteral("D/library/Preferences"));
    v.mkdir(QStringLiteral("E/Library"));

    EXPECT_TRUE(VaultScanPolicy::isNeverNotesDirectory(v.filePath("A/Library")));
    EXPECT_TRUE(VaultScanPolicy::isNeverNotesDirectory(v.filePath("B/Library")));
    EXPECT_FALSE(VaultScanPolicy::isNeverNotesDirectory(v.filePath("C/Library")));
    EXPECT_FALSE(VaultScanPolicy::isNeverNotesDirectory(v.filePath("D/library")));
    EXPECT_FALSE(VaultScanPolicy::isNeverNotesDirectory(v.filePath("E/Library")));
    EXPECT_TRUE(VaultScanPolicy::shouldSkipUserVisibleURL(v.filePath("A/Library")));
}

TEST(TarvelGeneratedArtifactPolicy, RecognisesGeneratedPaths)
{
    struct Case { QString path; bool generated; };
    const Case cases[] = {
        {QStringLiteral(".tarvel/starred.json"), true},
        {QStringLiteral("/Users/me/Vault/.tarvel/cache/x.md"), true},
        {QStringLiteral("Vault\\.Tarvel\\x.md"), true},
        {QStringLiteral("Vault/.tarvel"), false},
        {QStringLiteral("Atlas Pages/Topic.md"), true},
        {QStringLiteral("x/ATLAS PAGES/Topic.md"), true},
        {QStringLiteral("Atlas Pages.md"), false},
        {QStringLiteral("Tarvel Insights/Week.md"), true},
        {QStringLiteral("Recovered \u2014 Plan.md"), true},
        {QStringLiteral("notes/RECOVERED - Plan.md"), true},
        {QStringLiteral("Generated with care.md"), true},
        {QStringLiteral("Recovered-Plan.md"), false},
        {QStringLiteral("Recovered\u2014Plan.md"), false},
        {QStringLiteral("Plan.md"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TarvelGeneratedArtifactPolicy::isGeneratedArtifactPath(c.path), c.generated) << c.path.toStdString();
}
