#include "Vault/VaultFolderAdoptionGuard.h"

#include "QtPrinters.h"
#include "TempVault.h"

#include <QFile>

#include <gtest/gtest.h>

#include <thread>

using namespace cindral;
namespace Guard = VaultFolderAdoptionGuard;
using Guard::SpecialFolder;

TEST(VaultFolderAdoptionGuard, RecognisesSpecialFolders)
{
    TempVault v;
    const QString home = v.mkdir(QStringLiteral("home"));
    const QString icloud = home + "/Library/Mobile Documents/com~apple~CloudDocs";
    for (const char* sub : {"Documents/Notes", "Library/Mobile Documents/com~apple~CloudDocs/Documents", "OneDrive/Pictures",
                            "OneDrive/Music", "Desktop", "Movies"})
        v.mkdir(QStringLiteral("home/") + QString::fromUtf8(sub));
    ASSERT_TRUE(QFile::link(home, v.filePath("homelink")));

    struct Case { QString path; std::optional<SpecialFolder> expected; };
    const Case cases[] = {
        {home, SpecialFolder::home},
        {home + "/", SpecialFolder::home},
        {v.filePath("homelink"), SpecialFolder::home},
        {home + "/Documents/Notes", std::nullopt},
        {home + "/Documents", SpecialFolder::documents},
        {icloud + "/Documents", SpecialFolder::documents},
        {icloud, SpecialFolder::iCloudDriveRoot},
        {home + "/OneDrive/Pictures", SpecialFolder::pictures},
        {home + "/OneDrive/Music", std::nullopt},
        {home + "/OneDrive", SpecialFolder::oneDriveRoot},
        {home + "/Desktop", SpecialFolder::desktop},
        {home + "/Movies", SpecialFolder::movies},
        {home + "/Library", SpecialFolder::library},
        {QStringLiteral("/"), SpecialFolder::volumeRoot},
        {QStringLiteral("/Volumes/Disk"), SpecialFolder::volumeRoot},
        {QStringLiteral("/mnt/disk"), SpecialFolder::volumeRoot},
        {QStringLiteral("/media/user/disk"), SpecialFolder::volumeRoot},
        {QStringLiteral("/Volumes/Disk/Notes"), std::nullopt},
        {QStringLiteral("/volumes/Disk"), std::nullopt},
        {QStringLiteral("/C:"), SpecialFolder::volumeRoot},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Guard::specialFolder(c.path, home), c.expected) << c.path.toStdString();

    EXPECT_TRUE(Guard::isDriveRoot(QStringLiteral("/C:")));
    EXPECT_TRUE(Guard::isDriveRoot(QStringLiteral("C:/")));
    EXPECT_FALSE(Guard::isDriveRoot(QStringLiteral("/C:/Notes")));
    EXPECT_FALSE(Guard::isDriveRoot(QStringLiteral("/CD:")));
    EXPECT_FALSE(Guard::isDriveRoot(QStringLiteral("/1:")));

    EXPECT_EQ(Guard::allCases().size(), 11);
    for (SpecialFolder f : Guard::allCases())
        EXPECT_EQ(Guard::specialFolderFromRawValue(Guard::rawValue(f)), f);
    EXPECT_EQ(Guard::looksLikePhrase(SpecialFolder::volumeRoot), QStringLiteral("the top of a disk"));
    EXPECT_EQ(Guard::specialFolderFromRawValue(QStringLiteral("Home")), std::nullopt);
}

TEST(VaultFolderAdoptionGuard, PreScanCountsAndStops)
{
    TempVault v;
    v.write(QStringLiteral("a.md"), QByteArray());
    v.write(QStringLiteral("b.MARKDOWN"), QByteArray());
    v.write(QStringLiteral("c.txt"), QByteArray());
    v.write(QStringLiteral(".hidden.md"), QByteArray());
    v.write(QStringLiteral("node_modules/x.md"), QByteArray());
    v.write(QStringLiteral(".git/x.md"), QByteArray());
    v.write(QStringLiteral("Deck.key/inside.md"), QByteArray());
    v.write(QStringLiteral("Cloud/inside.md"), QByteArray());
    v.write(QStringLiteral("Sub/d.md"), QByteArray());
    const auto dataless = [&](const QString& p) { return p.endsWith(QLatin1String("/Cloud")); };

    const Guard::PreScan scan = Guard::preScan(v.path(), Guard::Thresholds::standard(), std::nullopt, {}, dataless, {});
    EXPECT_EQ(scan, (Guard::PreScan{4, 3, 3, false, false, 0}));
    EXPECT_TRUE(scan.notesAreMajority());
    EXPECT_FALSE(scan.isLowerBound());

    const Guard::PreScan limited = Guard::preScan(v.path(), {2, 500, 2.0}, std::nullopt, {}, dataless, {});
    EXPECT_TRUE(limited.stoppedEarly);
    EXPECT_EQ(limited.fileCount, 3);

    const Guard::PreScan missing = Guard::preScan(v.filePath("nope"), {}, std::nullopt, {}, {}, {});
    EXPECT_EQ(missing, (Guard::PreScan{0, 0, 0, false, false, 1}));
    EXPECT_TRUE(missing.isLowerBound());

    EXPECT_FALSE((Guard::PreScan{0, 0, 0}).notesAreMajority());
    EXPECT_FALSE((Guard::PreScan{4, 0, 2}).notesAreMajority());
    EXPECT_TRUE((Guard::PreScan{3, 0, 2}).notesAreMajority());
}

TEST(VaultFolderAdoptionGuard, PreScanChecksEverySixtyFourEntries)
{
    TempVault v;
    for (int i = 0; i < 200; ++i)
        v.write(QStringLiteral("f%1.txt").arg(i), QByteArray());
    int progressCalls = 0;
    const Guard::PreScan cancelled = Guard::preScan(
        v.path(), {}, std::nullopt, [&] { return progressCalls >= 2; }, {}, [&](const Guard::PreScan&) { ++progressCalls; });
    EXPECT_TRUE(cancelled.timedOut);
    EXPECT_EQ(cancelled.fileCount, 127);
    const Guard::PreScan late = Guard::preScan(v.path(), {}, std::chrono::steady_clock::now(), {}, {}, {});
    EXPECT_TRUE(late.timedOut);
    EXPECT_EQ(late.fileCount, 63);
}

TEST(VaultFolderAdoptionGuard, ReasonsAndAssessments)
{
    using Kind = Guard::Reason::Kind;
    EXPECT_EQ(Guard::reason(SpecialFolder::home, {}), (Guard::Reason{Kind::specialFolder, SpecialFolder::home}));
    EXPECT_EQ(Guard::reason(std::nullopt, {0, 0, 0, false, true}), (Guard::Reason{Kind::scanTimedOut}));
    EXPECT_EQ(Guard::reason(std::nullopt, {5001, 0, 10, true}), (Guard::Reason{Kind::tooManyNonNoteFiles}));
    EXPECT_EQ(Guard::reason(std::nullopt, {5001, 0, 4000, true}), std::nullopt);
    EXPECT_EQ(Guard::reason(std::nullopt, {0, 0, 0, false, false, 1}), std::nullopt);

    TempVault v;
    v.write(QStringLiteral("Notes/a.md"), QByteArray());
    const Guard::Assessment notes =
        Guard::assess(v.filePath("Notes/"), v.path(), Guard::Thresholds::standard(), {}).result();
    EXPECT_EQ(notes.folderURL, v.filePath("Notes"));
    EXPECT_EQ(notes.folderName(), QStringLiteral("Notes"));
    EXPECT_FALSE(notes.requiresConfirmation());
    EXPECT_EQ(notes.scan.fileCount, 1);

    const Guard::Assessment home = Guard::assess(v.path(), v.path(), Guard::Thresholds::standard(), {}).result();
    EXPECT_EQ(home.specialFolder, SpecialFolder::home);
    EXPECT_EQ(home.scan.folderCount, 1);
    EXPECT_TRUE(home.requiresConfirmation());
}

TEST(VaultFolderAdoptionGuard, TheTimerAnswersWhenAListingBlocks)
{
    TempVault v;
    v.mkdir(QStringLiteral("Slow"));
    // The dataless test runs on the scan thread; holding it stands in for a blocked listing.
    const auto blocking = [](const QString&) {
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        return false;
    };
    const auto started = std::chrono::steady_clock::now();
    const Guard::Assessment slow = Guard::assess(v.path(), QStringLiteral("/nonexistent-home"), {5000, 500, 0.05}, blocking).result();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(700));
    EXPECT_TRUE(slow.scan.timedOut);
    EXPECT_EQ(slow.reason, (Guard::Reason{Guard::Reason::Kind::scanTimedOut}));
    // Let the abandoned scan run out before the folder goes away.
    std::this_thread::sleep_until(started + std::chrono::milliseconds(1000));
}
