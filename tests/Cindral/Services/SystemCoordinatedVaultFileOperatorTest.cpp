#include "Services/SystemCoordinatedVaultFileOperator.h"
#include "Services/VaultMoveIdentityTracker.h"

#include "TempVault.h"
#include "Vault/VaultSelfWriteRegistry.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using Decision = CoordinatedCheckedWriteDecision;
using Kind = VaultFileOperatorError::Kind;

namespace {

const SystemCoordinatedVaultFileOperator files;

SystemCoordinatedVaultFileOperator::Decide saveRule(const QString& lastSaved, const QString& newText)
{
    return [=](const std::optional<QString>& disk) {
        if (!disk)
            return Decision::write;
        if (*disk == newText)
            return Decision::skip;
        return *disk == lastSaved ? Decision::write : Decision::refuse;
    };
}

} // namespace

TEST(SystemCoordinatedVaultFileOperator, CheckedWritesFollowTheCallersRule)
{
    TempVault vault;
    const QString path = vault.filePath(QStringLiteral("Plan.md"));

    const auto created = files.checkedWriteText(QStringLiteral("one"), path, saveRule(QString(), QStringLiteral("one")));
    ASSERT_TRUE(created.has_value());
    EXPECT_EQ(*created, (CoordinatedCheckedWriteOutcome{Decision::write, std::nullopt, QStringLiteral("one")}));
    EXPECT_TRUE(cindral::VaultSelfWriteRegistry::shared().wasRecentlyWritten(path));

    const auto same = files.checkedWriteText(QStringLiteral("one"), path, saveRule(QStringLiteral("one"), QStringLiteral("one")));
    EXPECT_EQ(same->decision, Decision::skip);

    vault.write(QStringLiteral("Plan.md"), QStringLiteral("edited elsewhere"));
    const auto refused = files.checkedWriteText(QStringLiteral("two"), path, saveRule(QStringLiteral("one"), QStringLiteral("two")));
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->decision, Decision::refuse);
    EXPECT_EQ(refused->existingText, QStringLiteral("edited elsewhere"));
    EXPECT_EQ(vault.read(QStringLiteral("Plan.md")), QByteArray("edited elsewhere"));

    vault.write(QStringLiteral("Bad.md"), QByteArray("\xff\xfe broken"));
    const auto unreadable = files.checkedWriteText(QStringLiteral("x"), vault.filePath(QStringLiteral("Bad.md")),
                                                   saveRule(QString(), QStringLiteral("x")));
    ASSERT_FALSE(unreadable.has_value());
    EXPECT_EQ(unreadable.error().kind, Kind::unreadable);
    EXPECT_TRUE(unreadable.error().message().startsWith(QStringLiteral("Couldn't read \u201CBad.md\u201D to check it")));
    EXPECT_EQ(vault.read(QStringLiteral("Bad.md")), QByteArray("\xff\xfe broken"));
}

TEST(SystemCoordinatedVaultFileOperator, AnOutsideChangeBeforeTheReplaceIsNeverOverwritten)
{
    TempVault vault;
    const QString path = vault.write(QStringLiteral("Race.md"), QStringLiteral("saved"));
    // Another program writes while the save is deciding.
    const auto outcome = files.checkedWriteText(QStringLiteral("mine"), path, [&](const std::optional<QString>& disk) {
        vault.write(QStringLiteral("Race.md"), QStringLiteral("theirs"));
        return disk == QStringLiteral("saved") ? Decision::write : Decision::refuse;
    });
    ASSERT_TRUE(outcome.has_value());
    EXPECT_EQ(outcome->decision, Decision::refuse);
    EXPECT_EQ(outcome->existingText, QStringLiteral("theirs"));
    EXPECT_EQ(vault.read(QStringLiteral("Race.md")), QByteArray("theirs"));
    // No temporary file is left behind.
    EXPECT_EQ(QDir(vault.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot), QStringList{QStringLiteral("Race.md")});

    // A failed write leaves the old file whole: the target is a folder.
    vault.mkdir(QStringLiteral("Folder.md"));
    const auto failed = files.writeText(QStringLiteral("x"), vault.filePath(QStringLiteral("Folder.md")));
    ASSERT_FALSE(failed.has_value());
    EXPECT_TRUE(QFileInfo(vault.filePath(QStringLiteral("Folder.md"))).isDir());
}

TEST(SystemCoordinatedVaultFileOperator, PlaceholdersSnapshotsAndPermissions)
{
    TempVault vault;
    vault.write(QStringLiteral(".Plan.md.icloud"), QByteArray("placeholder"));
    const QString cloud = vault.filePath(QStringLiteral("Plan.md"));
    const auto forRewrite = files.readTextForRewrite(cloud);
    const auto plainWrite = files.writeText(QStringLiteral("x"), cloud);
    ASSERT_FALSE(forRewrite.has_value());
    ASSERT_FALSE(plainWrite.has_value());
    for (const VaultFileOperatorError& error : {forRewrite.error(), plainWrite.error()}) {
        EXPECT_EQ(error.kind, Kind::notDownloaded);
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("\u201CPlan.md\u201D isn't downloaded from iCloud yet")));
    }
    EXPECT_FALSE(QFileInfo::exists(cloud));
    const auto missing = files.readTextForRewrite(vault.filePath(QStringLiteral("none.md")));
    ASSERT_TRUE(missing.has_value());
    EXPECT_FALSE(missing->has_value());

    const QString path = vault.write(QStringLiteral("Private.md"), QStringLiteral("v1"));
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ASSERT_TRUE(files.writeText(QStringLiteral("v2"), path).has_value());
    EXPECT_EQ(QFile::permissions(path), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    const auto a = files.readTextSnapshot(path);
    const auto b = files.readTextSnapshot(path);
    ASSERT_TRUE(a.has_value());
    EXPECT_EQ(*a, *b);
    EXPECT_EQ(a->fingerprint.byteCount, 2);
    vault.write(QStringLiteral("Latin1.md"), QByteArray("caf\xe9"));
    EXPECT_EQ(files.readTextSnapshot(vault.filePath(QStringLiteral("Latin1.md"))).error().kind, Kind::inapplicableStringEncoding);
}

TEST(SystemCoordinatedVaultFileOperator, MovesNeverReplaceAndTrashIsChecked)
{
    TempVault vault;
    const QString a = vault.write(QStringLiteral("A.md"), QStringLiteral("a"));
    const QString b = vault.write(QStringLiteral("B.md"), QStringLiteral("b"));
    const auto onto = files.moveItem(a, b);
    ASSERT_FALSE(onto.has_value());
    EXPECT_EQ(vault.read(QStringLiteral("A.md")), QByteArray("a"));
    EXPECT_EQ(vault.read(QStringLiteral("B.md")), QByteArray("b"));

    const QUuid tracked = QUuid::createUuid();
    VaultMoveIdentityTracker::shared().track(tracked, a);
    vault.mkdir(QStringLiteral("Folder"));
    const QString moved = vault.filePath(QStringLiteral("Folder/A.md"));
    ASSERT_TRUE(files.moveItem(a, moved).has_value());
    EXPECT_EQ(VaultMoveIdentityTracker::shared().record(tracked)->canonicalPath, moved);
    EXPECT_TRUE(cindral::VaultSelfWriteRegistry::shared().wasRecentlyWritten(moved));

    const QString lower = vault.filePath(QStringLiteral("Folder/a.md"));
    ASSERT_TRUE(files.moveItem(moved, lower).has_value());
    EXPECT_EQ(QDir(vault.filePath(QStringLiteral("Folder"))).entryList(QDir::Files), QStringList{QStringLiteral("a.md")});

    QTemporaryDir trashHome;
    qputenv("XDG_DATA_HOME", trashHome.path().toUtf8());
    EXPECT_EQ(files.trashItem(vault.filePath(QStringLiteral("missing.md"))).error().kind, Kind::noSuchFile);
    ASSERT_TRUE(files.trashItem(b).has_value());
    EXPECT_FALSE(QFileInfo::exists(b));
}
