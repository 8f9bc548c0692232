#include "Vault/VaultSelfWriteRegistry.h"

#include "QtPrinters.h"
#include "TempVault.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace cindral;

namespace {

const QDateTime t0 = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000, Qt::UTC);

QDateTime at(qint64 msecs)
{
    return t0.addMSecs(msecs);
}

} // namespace

TEST(VaultSelfWriteRegistry, HonoursAWriteForThreeSecondsThenForgetsIt)
{
    TempVault v;
    const QString path = v.write(QStringLiteral("a.md"), QByteArray("hello"));
    VaultSelfWriteRegistry registry;
    registry.record(path, t0);
    EXPECT_TRUE(registry.wasRecentlyWritten(path, at(0)));
    EXPECT_TRUE(registry.wasRecentlyWritten(path, at(3000)));
    EXPECT_FALSE(registry.wasRecentlyWritten(path, at(3001)));
    // Gone: an earlier `now` does not bring it back.
    EXPECT_FALSE(registry.wasRecentlyWritten(path, at(1000)));
    EXPECT_FALSE(registry.wasRecentlyWritten(v.filePath("never.md"), at(0)));
}

TEST(VaultSelfWriteRegistry, UsesTheInjectedClock)
{
    TempVault v;
    const QString path = v.write(QStringLiteral("a.md"), QByteArray("x"));
    QDateTime current = t0;
    VaultSelfWriteRegistry registry([&] { return current; });
    registry.record(path);
    current = at(2500);
    EXPECT_TRUE(registry.wasRecentlyWritten(path));
    current = at(3500);
    EXPECT_FALSE(registry.wasRecentlyWritten(path));
}

TEST(VaultSelfWriteRegistry, KeysKeepLetterCaseButResolveSymbolicLinks)
{
    TempVault v;
    const QString upper = v.write(QStringLiteral("A.md"), QByteArray("upper"));
    const QString lower = v.write(QStringLiteral("a.md"), QByteArray("lower"));
    ASSERT_TRUE(QFile::link(v.path(), v.path() + "-link"));
    VaultSelfWriteRegistry registry;
    registry.record(upper, t0);
    EXPECT_FALSE(registry.wasRecentlyWritten(lower, at(10)));
    EXPECT_TRUE(registry.wasRecentlyWritten(v.path() + "-link/A.md", at(10)));
    EXPECT_TRUE(registry.wasRecentlyWritten(upper, at(20)));
    QFile::remove(v.path() + "-link");
}

TEST(VaultSelfWriteRegistry, AnOutsideEditPassesAndConsumesTheEntry)
{
    TempVault v;
    const QString path = v.write(QStringLiteral("n.md"), QByteArray(4000, 'a'));
    VaultSelfWriteRegistry registry;
    registry.record(path, t0);
    EXPECT_TRUE(registry.wasRecentlyWritten(path, at(100)));
    EXPECT_TRUE(registry.wasRecentlyWritten(path, at(200)));
    v.write(QStringLiteral("n.md"), QByteArray(4000, 'b')); // same length, other bytes
    EXPECT_FALSE(registry.wasRecentlyWritten(path, at(300)));
    v.write(QStringLiteral("n.md"), QByteArray(4000, 'a')); // back to the recorded bytes
    EXPECT_FALSE(registry.wasRecentlyWritten(path, at(400)));
}

TEST(VaultSelfWriteRegistry, MovesDirectoriesAndBatchesCountByState)
{
    TempVault v;
    const QString old = v.filePath("old.md");
    const QString dir = v.mkdir(QStringLiteral("folder"));
    VaultSelfWriteRegistry registry;
    registry.record(old, t0); // absent after a move
    registry.record(dir, t0);
    registry.record(QStringList{v.filePath("b1.md"), v.filePath("b2.md")}, t0);

    EXPECT_TRUE(registry.wasRecentlyWritten(old, at(10)));
    EXPECT_TRUE(registry.wasRecentlyWritten(dir, at(10)));
    v.write(QStringLiteral("b1.md"), QByteArray("anything"));
    EXPECT_TRUE(registry.wasRecentlyWritten(v.filePath("b1.md"), at(10)));
    EXPECT_TRUE(registry.wasRecentlyWritten(v.filePath("b2.md"), at(10)));
    v.write(QStringLiteral("old.md"), QByteArray("new file"));
    EXPECT_FALSE(registry.wasRecentlyWritten(old, at(20)));
}

TEST(VaultSelfWriteRegistry, Fingerprints)
{
    TempVault v;
    using R = VaultSelfWriteRegistry;
    EXPECT_EQ(R::fingerprint(v.write(QStringLiteral("empty.md"), QByteArray())),
              R::Fingerprint(R::ContentFingerprint{0, 14695981039346656037ULL}));
    EXPECT_EQ(R::fnv1a(QByteArray("a")), 0xaf63dc4c8601ec8cULL);
    EXPECT_EQ(R::fingerprint(v.filePath("missing.md")), R::Fingerprint(R::AbsentFingerprint{}));
    EXPECT_EQ(R::fingerprint(v.mkdir(QStringLiteral("d"))), std::nullopt);

    const QString big = v.write(QStringLiteral("big.bin"), QByteArray(R::contentFingerprintLimit + 1, 'x'));
    const auto print = R::fingerprint(big);
    ASSERT_TRUE(print && std::holds_alternative<R::MetadataFingerprint>(*print));
    EXPECT_EQ(std::get<R::MetadataFingerprint>(*print).byteCount, R::contentFingerprintLimit + 1);
    EXPECT_TRUE(std::get<R::MetadataFingerprint>(*print).modifiedAt.has_value());
    EXPECT_TRUE(std::holds_alternative<R::ContentFingerprint>(
        *R::fingerprint(v.write(QStringLiteral("limit.bin"), QByteArray(R::contentFingerprintLimit, 'x')))));

    // Large files compare by size and date only: an edit that keeps both is an echo.
    R registry;
    registry.record(big, t0);
    const QDateTime stamp = QFileInfo(big).lastModified();
    {
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.write("y");
        f.flush();
        f.setFileTime(stamp, QFileDevice::FileModificationTime);
    }
    EXPECT_TRUE(registry.wasRecentlyWritten(big, at(10)));
}

TEST(VaultSelfWriteRegistry, NeverReadsPipes)
{
    TempVault v;
    const QString pipe = v.filePath("pipe.md");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const auto print = VaultSelfWriteRegistry::fingerprint(pipe);
    ASSERT_TRUE(print);
    EXPECT_TRUE(std::holds_alternative<VaultSelfWriteRegistry::MetadataFingerprint>(*print));
}

TEST(VaultSelfWriteRegistry, SharedInstanceIsOne)
{
    EXPECT_EQ(&VaultSelfWriteRegistry::shared(), &VaultSelfWriteRegistry::shared());
}
