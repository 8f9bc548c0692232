#include "Services/VaultMoveDestinationCatalog.h"
#include "Services/VaultMoveIdentityTracker.h"
#include "Services/VaultMoveReceipt.h"
#include "Services/VaultThumbnailCache.h"

#include "TempVault.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

QStringList relativePaths(const VaultMoveDestinationCatalog& catalog)
{
    QStringList out;
    for (const auto& node : catalog.folders)
        out.append(node.relativePath);
    return out;
}

bool replaceFile(const QString& path, const QByteArray& bytes)
{
    // Written beside and renamed over, as a save does: a new inode.
    QFile temp(path + ".tmp");
    if (!temp.open(QIODevice::WriteOnly))
        return false;
    temp.write(bytes);
    temp.close();
    QFile::remove(path);
    return QFile::rename(path + ".tmp", path);
}

} // namespace

// --- destinations

TEST(VaultMoveDestinationCatalog, ListsVisibleFoldersRootFirstInBrowserOrder)
{
    TempVault vault;
    for (const char* folder : {"Notes 10", "Notes 2", "projects", "Projects/2024", ".hidden/inner", "node_modules/x", "Archive/Deep/Er"})
        vault.mkdir(QString::fromLatin1(folder));
    ASSERT_TRUE(QFile::link(vault.filePath("Archive"), vault.filePath("LinkToArchive")));
    const auto catalog = VaultMoveDestinationCatalog::scan(vault.path() + "/", 100);
    QStringList paths = relativePaths(catalog);
    // The two spellings sort together, in either order.
    ASSERT_EQ(paths.size(), 9);
    EXPECT_EQ(QSet<QString>({paths.at(6), paths.at(7)}), (QSet<QString>{"projects", "Projects"}));
    paths.removeAt(7);
    paths.removeAt(6);
    EXPECT_EQ(paths, (QStringList{"", "Archive", "Archive/Deep", "Archive/Deep/Er", "Notes 2", "Notes 10", "Projects/2024"}));
    EXPECT_FALSE(catalog.wasTruncated);
    EXPECT_FALSE(catalog.scanError);
    EXPECT_FALSE(catalog.warning());
    const VaultFileNode& root = catalog.folders.first();
    EXPECT_EQ(root.id, vault.path());
    EXPECT_TRUE(root.childrenLoaded);
    EXPECT_FALSE(catalog.folders.at(1).childrenLoaded);
    EXPECT_EQ(catalog.folders.at(1).name, QStringLiteral("Archive"));
    EXPECT_EQ(catalog.folders.at(1).kind, VaultFileKind::folder);
}

TEST(VaultMoveDestinationCatalog, StopsAtTheLimitAndSaysSo)
{
    TempVault vault;
    for (const char* folder : {"a", "b", "c", "d", "e"})
        vault.mkdir(QString::fromLatin1(folder));
    const auto truncated = VaultMoveDestinationCatalog::scan(vault.path(), 3);
    EXPECT_EQ(truncated.folders.size(), 4);
    EXPECT_TRUE(truncated.wasTruncated);
    EXPECT_EQ(truncated.warning(), QStringLiteral("Folder list is incomplete because the vault has more than 20,000 folders."));
    EXPECT_FALSE(VaultMoveDestinationCatalog::scan(vault.path(), 5).wasTruncated);

    const auto missing = VaultMoveDestinationCatalog::scan(vault.path() + "/gone", 10);
    EXPECT_EQ(missing.folders.size(), 1);
    EXPECT_EQ(missing.scanError, QStringLiteral("Could not read folders in this vault."));
}

TEST(VaultMoveDestinationCatalog, InsideComparesWholeComponents)
{
    TempVault parent;
    parent.mkdir("Vault/sub");
    parent.mkdir("Vault Archive");
    const QString vault = parent.filePath("Vault");
    EXPECT_TRUE(isURLInside(vault, vault + "/"));
    EXPECT_TRUE(isURLInside(vault + "/sub/new.md", vault));
    EXPECT_FALSE(isURLInside(parent.filePath("Vault Archive"), vault));
    EXPECT_TRUE(isURLInside(QStringLiteral("/etc/hosts"), QStringLiteral("/")));
    ASSERT_TRUE(QFile::link(parent.filePath("Vault Archive"), parent.filePath("Vault/escape")));
    EXPECT_FALSE(isURLInside(vault + "/escape/x.md", vault));
}

TEST(VaultMoveDestinationCatalog, RecentDestinationsMoveToTheFront)
{
    EXPECT_EQ(recentMoveDestinations({"a", "b", "c"}, "b", 5), (QStringList{"b", "a", "c"}));
    EXPECT_EQ(recentMoveDestinations({"a", "b", "c", "d", "e"}, "f", 5), (QStringList{"f", "a", "b", "c", "d"}));
    EXPECT_EQ(recentMoveDestinations({}, "", 5), QStringList{""});
    EXPECT_EQ(recentMoveDestinationsKey("/v"), QStringLiteral("moveTo.recentFolders./v"));
}

// --- outcomes, receipts and identity

TEST(VaultFileMoveOutcome, FollowsTheStatusOfAMoveThatDidNotMove)
{
    using O = VaultFileMoveOutcome;
    EXPECT_EQ(O::fromStatus(true, "x.md is already in Inbox."), O{O::Unchanged{"x.md is already in Inbox."}});
    EXPECT_EQ(O::fromStatus(false, "move CANCELLED. Your note is unchanged."), O{O::Cancelled{}});
    EXPECT_EQ(O::fromStatus(false, "That file no longer exists on disk."), O{O::Failed{"That file no longer exists on disk."}});
    EXPECT_EQ(O::warningFromStatus("Moved, but Tarvel Couldn't update 2 links."), "Moved, but Tarvel Couldn't update 2 links.");
    EXPECT_FALSE(O::warningFromStatus("Moved."));
    EXPECT_TRUE(O::fromStatus(true, "").endedWell());
    EXPECT_FALSE(O::fromStatus(false, "").endedWell());
}

class MoveUndoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        vault.write("Inbox/note.md", QByteArray("first"));
        vault.mkdir("Archive");
        ASSERT_TRUE(QFile::rename(vault.filePath("Inbox/note.md"), vault.filePath("Archive/note.md")));
        receipt.vaultID = vault.path();
        receipt.vaultURL = vault.path();
        receipt.originalURL = vault.filePath("Inbox/note.md");
        receipt.movedURL = vault.filePath("Archive/note.md");
        receipt.identityTrackerToken = tracker.track(receipt.movedURL);
        ASSERT_TRUE(receipt.identityTrackerToken);
    }
    std::variant<VaultMoveUndo::Plan, QString> check() { return VaultMoveUndo::check(receipt, {vault.path()}, tracker); }
    QString refusal()
    {
        const auto result = check();
        return std::holds_alternative<QString>(result) ? std::get<QString>(result) : QString();
    }

    TempVault vault;
    VaultMoveIdentityTracker tracker;
    VaultMoveReceipt receipt;
};

TEST_F(MoveUndoTest, FollowsSavesAndRenamesThroughTheSystem)
{
    const auto before = VaultMoveIdentityTracker::fileResourceIdentifier(receipt.movedURL);
    ASSERT_TRUE(replaceFile(receipt.movedURL, "edited"));
    tracker.noteWrite(receipt.movedURL, before);
    const QString renamed = vault.filePath("Archive/renamed.md");
    const auto beforeMove = VaultMoveIdentityTracker::fileResourceIdentifier(receipt.movedURL);
    ASSERT_TRUE(QFile::rename(receipt.movedURL, renamed));
    tracker.noteMove(receipt.movedURL, renamed, beforeMove);

    const auto result = check();
    ASSERT_TRUE(std::holds_alternative<VaultMoveUndo::Plan>(result)) << std::get<QString>(result).toStdString();
    EXPECT_EQ(std::get<VaultMoveUndo::Plan>(result).currentPath, renamed);
    EXPECT_EQ(VaultMoveUndo::restorePath(receipt, renamed), vault.filePath("Inbox/renamed.md"));
    EXPECT_FALSE(VaultMoveUndo::checkBeforeMove(receipt, renamed, tracker));
}

TEST_F(MoveUndoTest, RefusesInItsOrder)
{
    EXPECT_EQ(VaultMoveUndo::check(receipt, {}, tracker),
              (std::variant<VaultMoveUndo::Plan, QString>{QStringLiteral("Undo is unavailable because this vault is no longer open.")}));

    vault.write("Inbox/note.md", QByteArray("someone else"));
    EXPECT_EQ(refusal(), QStringLiteral("Undo is unavailable because another file now occupies the original location."));
    QFile::remove(vault.filePath("Inbox/note.md"));

    // Replaced by another program, unseen by the tracker.
    ASSERT_TRUE(replaceFile(receipt.movedURL, "other"));
    EXPECT_EQ(VaultMoveUndo::checkBeforeMove(receipt, receipt.movedURL, tracker),
              QStringLiteral("Undo is unavailable because this file was replaced while Tarvel prepared the move."));
    EXPECT_EQ(refusal(), QStringLiteral("Undo is unavailable because this file was replaced after it moved."));
    EXPECT_FALSE(tracker.currentURL(receipt.identityTrackerToken)); // forgotten
    EXPECT_EQ(refusal(), QStringLiteral("Undo is unavailable because the moved file is missing."));
}

TEST_F(MoveUndoTest, ADeletedFileOrAMissingTokenIsMissing)
{
    QFile::remove(receipt.movedURL);
    EXPECT_EQ(refusal(), QStringLiteral("Undo is unavailable because the moved file is missing."));
    receipt.identityTrackerToken.reset();
    EXPECT_EQ(refusal(), QStringLiteral("Undo is unavailable because the moved file is missing."));
    EXPECT_FALSE(tracker.matches(QStringLiteral("1:2"), receipt.movedURL, std::nullopt));
    EXPECT_FALSE(tracker.track(vault.filePath("nothing.md")));
}

TEST_F(MoveUndoTest, AMoveThroughALinkedParentStillUpdatesTheRecord)
{
    ASSERT_TRUE(QFile::link(vault.filePath("Archive"), vault.filePath("ArchiveLink")));
    const QString viaLink = vault.filePath("ArchiveLink/note.md");
    const auto identifier = VaultMoveIdentityTracker::fileResourceIdentifier(viaLink);
    vault.mkdir("Later");
    ASSERT_TRUE(QFile::rename(viaLink, vault.filePath("Later/note.md")));
    tracker.noteMove(viaLink, vault.filePath("Later/note.md"), identifier);
    EXPECT_EQ(tracker.currentURL(receipt.identityTrackerToken), vault.filePath("Later/note.md"));
}

// --- thumbnail names

TEST(VaultThumbnailCache, NamesDependOnNoteImageAndSize)
{
    const QString vault = QStringLiteral("/v");
    const auto name = [&](const QString& owner, const QString& image, qint64 size, qint64 seconds, qint64 pixels) {
        return VaultThumbnailCache::thumbnailCacheFileName(vault, owner, image, size, seconds, pixels);
    };
    const QString base = name("a.md", "/v/img/p.png", 10, 100, 128);
    EXPECT_TRUE(base.startsWith("v2-"));
    EXPECT_TRUE(base.endsWith(".png"));
    EXPECT_EQ(base.size(), 3 + 32 + 4);
    EXPECT_EQ(base, name("a.md", "/v/./img/p.png", 10, 100, 128));
    for (const QString& other : {name("b.md", "/v/img/p.png", 10, 100, 128), name("a.md", "/v/img/p.png", 11, 100, 128),
                                 name("a.md", "/v/img/p.png", 10, 101, 128), name("a.md", "/v/img/p.png", 10, 100, 640)})
        EXPECT_NE(other, base);
    EXPECT_EQ(VaultThumbnailCache::vaultRelativePath("/v/img/p.png", "/v"), QStringLiteral("img/p.png"));
    EXPECT_EQ(VaultThumbnailCache::vaultRelativePath("/v2/p.png", "/v"), QStringLiteral("/v2/p.png"));
}

TEST(VaultThumbnailCache, PurgesLegacyNamesOncePerFolder)
{
    const struct {
        const char* name;
        bool legacy;
    } cases[] = {{"123.png", true}, {"0.png", true}, {"v2-abc.png", false}, {"12a.png", false},
                 {".png", false},   {"123.PNG", false}, {"123.png.bak", false}};
    for (const auto& c : cases)
        EXPECT_EQ(VaultThumbnailCache::isLegacyThumbnailFileName(QString::fromLatin1(c.name)), c.legacy) << c.name;

    TempVault cache;
    for (const auto& c : cases)
        cache.write(QString::fromLatin1(c.name), QByteArray("x"));
    EXPECT_EQ(VaultThumbnailCache::purgeLegacyThumbnails(cache.path() + "/./"), 2);
    EXPECT_FALSE(cache.exists("123.png"));
    EXPECT_TRUE(cache.exists("v2-abc.png"));
    cache.write("456.png", QByteArray("x"));
    EXPECT_EQ(VaultThumbnailCache::purgeLegacyThumbnails(cache.path()), 0);
    EXPECT_TRUE(cache.exists("456.png"));
    EXPECT_EQ(VaultThumbnailCache::purgeLegacyThumbnails(cache.path() + "/missing"), 0);
}
