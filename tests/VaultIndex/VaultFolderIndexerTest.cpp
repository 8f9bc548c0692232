#include "IndexTestSupport.h"

#include "TempVault.h"
#include "VaultIndex/VaultFolderIndexer.h"
#include "VaultIndex/VaultIndexLocation.h"

#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

using namespace cindral;

namespace {

void setMtime(const QString& path, time_t seconds, long nanoseconds)
{
    const timespec times[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

QStringList relativePaths(const QList<VaultFolderIndexer::Entry>& entries)
{
    QStringList result;
    for (const auto& entry : entries)
        result.append(entry.relativePath);
    return result;
}

} // namespace

TEST(VaultFolderIndexer, WalkAppliesTheUserVisibleSkipRules)
{
    TempVault v;
    v.write("b.md", QByteArray("b"));
    v.write("A.MD", QByteArray("caps"));
    v.write("c.markdown", QByteArray("c"));
    v.write("notes.txt", QByteArray("t"));
    v.write("folder.md/inner.md", QByteArray("inside a folder named like a note"));
    v.write("dist/built.md", QByteArray("kept: only the background rule skips dist"));
    v.write(".obsidian/x.md", QByteArray("x"));
    v.write("node_modules/pkg/readme.md", QByteArray("x"));
    v.write("Tarvel Exports/out.md", QByteArray("x"));
    v.write(".hidden.md", QByteArray("x"));
    const auto entries = VaultFolderIndexer::walk(v.path());
    ASSERT_TRUE(entries);
    EXPECT_EQ(relativePaths(*entries),
              QStringList({"A.MD", "b.md", "c.markdown", "dist/built.md", "folder.md/inner.md"}));
    EXPECT_EQ(entries->value(1).size, 1);
    EXPECT_GT(entries->value(1).mtime, 0);

    const auto trailing = VaultFolderIndexer::walk(v.path() + "/");
    ASSERT_TRUE(trailing);
    EXPECT_EQ(*trailing, *entries);
}

TEST(VaultFolderIndexer, WalkOfAMissingFolderFails)
{
    TempVault v;
    const auto entries = VaultFolderIndexer::walk(v.filePath("missing"));
    ASSERT_FALSE(entries);
    EXPECT_EQ(entries.error().kind, VaultFolderIndexer::Failure::Kind::enumerationFailed);
    EXPECT_EQ(entries.error().message(), "Could not enumerate the vault folder at " + v.filePath("missing") + ".");
    EXPECT_EQ((VaultFolderIndexer::Failure{VaultFolderIndexer::Failure::Kind::transactionFailed, "could not commit"}.message()),
              "The vault index could not be written: could not commit.");
}

TEST(VaultFolderIndexer, ReconcileWritesOnlyTheDifference)
{
    TempVault v;
    StoreFixture f(v.path());
    auto outcome = VaultFolderIndexer::reconcile(f.store(), v.path());
    ASSERT_TRUE(outcome);
    EXPECT_EQ(*outcome, VaultFolderIndexer::Outcome{});
    EXPECT_TRUE(f.store().isReady());

    v.write("a.md", QByteArray("alpha #x"));
    v.write("b.md", QByteArray("beta"));
    v.write("bad.md", QByteArray("\xff\xfe"));
    outcome = VaultFolderIndexer::reconcile(f.store(), v.path());
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->noteCount, 3);
    EXPECT_EQ(outcome->changedPaths, QStringList({"a.md", "b.md"}));
    EXPECT_EQ(outcome->indexedCount, 2);

    // Nothing changed except the unreadable note, which is tried again.
    outcome = VaultFolderIndexer::reconcile(f.store(), v.path());
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->indexedCount, 0);

    setMtime(v.filePath("a.md"), 1'700'000'000, 0);
    setMtime(v.filePath("b.md"), 1'700'000'000, 0);
    ASSERT_TRUE(VaultFolderIndexer::reconcile(f.store(), v.path()));
    setMtime(v.filePath("a.md"), 1'700'000'000, 50'000); // 0.00005 s: the same time
    v.write("b.md", QByteArray("beta!"));                            // size changed, time kept
    setMtime(v.filePath("b.md"), 1'700'000'000, 0);
    QFile::remove(v.filePath("bad.md"));
    QFile::remove(v.filePath("a.md"));
    v.write("a.md", QByteArray("alpha #x"));
    setMtime(v.filePath("a.md"), 1'700'000'000, 50'000);
    outcome = VaultFolderIndexer::reconcile(f.store(), v.path());
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->changedPaths, QStringList{"b.md"});
    EXPECT_EQ(outcome->removedPaths, QStringList());
    EXPECT_EQ(f.store().searchCandidates({"beta!"}, 10, 0).size(), 1);

    QFile::remove(v.filePath("b.md"));
    outcome = VaultFolderIndexer::reconcile(f.store(), v.path());
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->removedPaths, QStringList{"b.md"});
    EXPECT_EQ(outcome->removedCount, 1);
    EXPECT_EQ(f.store().noteCount(), 1);
}

TEST(VaultFolderIndexer, ReconcileReportsATransactionThatCannotBegin)
{
    TempVault v;
    v.write("a.md", QByteArray("alpha"));
    StoreFixture f(v.path());
    ASSERT_TRUE(f.store().beginBulk()); // a transaction already open
    const auto outcome = VaultFolderIndexer::reconcile(f.store(), v.path());
    ASSERT_FALSE(outcome);
    EXPECT_EQ(outcome.error().payload, "could not begin a transaction");
    f.store().rollbackBulk();
}

TEST(VaultFolderIndexer, DatabaseNames)
{
    const QString a = VaultFolderIndexer::cacheDatabasePath("/Users/me/Vault", "/cache");
    EXPECT_TRUE(a.startsWith("/cache/"));
    EXPECT_EQ(a.section('/', -1).size(), 23);
    EXPECT_TRUE(a.endsWith(".sqlite"));
    EXPECT_EQ(VaultFolderIndexer::cacheDatabasePath("/Users/me/Vault/", "/cache"), a);
    EXPECT_EQ(VaultFolderIndexer::cacheDatabasePath("/Users/me/./x/../Vault", "/cache/"), a);
    EXPECT_NE(VaultFolderIndexer::cacheDatabasePath("/Users/me/vault", "/cache"), a);
    // The first 16 hex digits of SHA-256("/v").
    EXPECT_EQ(VaultFolderIndexer::cacheDatabasePath("/v", "/c"), "/c/1f807e6b8d5495c0.sqlite");
}

TEST(VaultIndexLocation, EnvironmentOverridesTheFolder)
{
    qputenv("TARVEL_VAULT_INDEX_DIR", "/tmp/tarvel-index-test/");
    EXPECT_EQ(VaultIndexLocation::indexDirectory(), "/tmp/tarvel-index-test");
    EXPECT_TRUE(VaultIndexLocation::databasePath("/v").startsWith("/tmp/tarvel-index-test/"));
    qputenv("TARVEL_VAULT_INDEX_DIR", "");
    EXPECT_TRUE(VaultIndexLocation::indexDirectory().endsWith("/VaultIndex"));
    qunsetenv("TARVEL_VAULT_INDEX_DIR");
}

TEST(VaultFolderIndexer, ManyNotesAndAnOversizedOne)
{
    TempVault v;
    for (int i = 0; i < 600; ++i)
        v.write(QStringLiteral("n/%1.md").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("note %1 #t").arg(i).toUtf8());
    {
        QFile big(v.filePath("big.md"));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        ASSERT_TRUE(big.resize(33'554'433)); // sparse: costs no disk
    }
    StoreFixture f(v.path());
    const auto outcome = VaultFolderIndexer::reconcile(f.store(), v.path());
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->indexedCount, 601);
    EXPECT_EQ(outcome->changedPaths.first(), "big.md");
    EXPECT_EQ(outcome->changedPaths.last(), "n/0599.md"); // plan order across batches
    EXPECT_EQ(f.store().contentStatus("big.md"), VaultIndexContentStatus::tooLarge);
    EXPECT_EQ(f.store().noteCount(), 601);
    EXPECT_EQ(f.store().allTags().value(0).notes.size(), 600);
    EXPECT_EQ(VaultFolderIndexer::reconcile(f.store(), v.path())->indexedCount, 0);
}
