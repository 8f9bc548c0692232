#include "Vault/FileMove.h"
#include "Vault/VaultRenameIdentity.h"

#include "QtPrinters.h"
#include "TempVault.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>

using namespace cindral;
namespace VRI = VaultRenameIdentity;

TEST(FileMove, NeverReplacesAnExistingItem)
{
    TempVault v;
    const QString a = v.write(QStringLiteral("a.md"), QByteArray("a"));
    const QString b = v.write(QStringLiteral("b.md"), QByteArray("b"));
    const auto refused = FileMove::moveWithoutReplacing(a, b);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().code, EEXIST);
    EXPECT_EQ(v.read(QStringLiteral("a.md")), QByteArray("a"));
    EXPECT_EQ(v.read(QStringLiteral("b.md")), QByteArray("b"));

    v.mkdir(QStringLiteral("empty"));
    v.mkdir(QStringLiteral("full/x"));
    EXPECT_FALSE(FileMove::moveWithoutReplacing(v.filePath("full"), v.filePath("empty")));
    EXPECT_TRUE(v.exists(QStringLiteral("full/x")));

    ASSERT_TRUE(FileMove::moveWithoutReplacing(a, v.filePath("c.md")));
    EXPECT_FALSE(v.exists(QStringLiteral("a.md")));
    EXPECT_EQ(v.read(QStringLiteral("c.md")), QByteArray("a"));
}

TEST(VaultRenameIdentity, IdentitiesAndSpellings)
{
    TempVault v;
    const QString note = v.write(QStringLiteral("Note.md"), QByteArray("n"));
    ASSERT_TRUE(QFile::link(note, v.filePath("link.md")));
    const auto id = VRI::identity(note);
    ASSERT_TRUE(id);
    EXPECT_NE(VRI::identity(v.filePath("link.md")), id); // the link itself, not its target
    EXPECT_EQ(VRI::identity(v.filePath("missing.md")), std::nullopt);
    EXPECT_TRUE(VRI::isSameFile(note, v.path() + "/./Note.md"));
    EXPECT_FALSE(VRI::isSameFile(note, v.filePath("missing.md")));

    EXPECT_EQ(VRI::onDiskSpelling(note), QStringLiteral("Note.md"));
    // On a case-sensitive file system another spelling names nothing.
    EXPECT_EQ(VRI::onDiskSpelling(v.filePath("NOTE.md")), std::nullopt);
    EXPECT_TRUE(VRI::directoryEntryExists(note));
    EXPECT_FALSE(VRI::directoryEntryExists(v.filePath("NOTE.md")));
    EXPECT_EQ(VRI::onDiskSpelling(v.filePath("nofolder/x.md")), std::nullopt);
}

TEST(VaultRenameIdentity, OccupiedTargetsOnACaseSensitiveFileSystem)
{
    TempVault v;
    const QString upper = v.write(QStringLiteral("Note.md"), QByteArray("upper"));
    const QString lower = v.write(QStringLiteral("note.md"), QByteArray("lower"));
    const QString a = v.write(QStringLiteral("a.md"), QByteArray("a"));
    v.write(QStringLiteral("b.md"), QByteArray("b"));
    v.write(QStringLiteral("Other/NOTE.md"), QByteArray("o"));

    EXPECT_FALSE(VRI::isCaseOnlyRename(upper, lower));
    EXPECT_TRUE(VRI::renameTargetIsOccupied(upper, lower));
    EXPECT_TRUE(VRI::renameTargetIsOccupied(a, v.filePath("b.md")));
    EXPECT_FALSE(VRI::renameTargetIsOccupied(a, a));
    EXPECT_FALSE(VRI::isCaseOnlyRename(a, a));
    EXPECT_FALSE(VRI::isCaseOnlyRename(upper, v.filePath("Other/NOTE.md")));
    EXPECT_FALSE(VRI::renameTargetIsOccupied(a, v.filePath("A.md")));

    // Two different files: the case-only rename refuses and changes nothing.
    const auto refused = VRI::performCaseOnlyRename(upper, lower);
    ASSERT_FALSE(refused);
    ASSERT_TRUE(std::holds_alternative<FileSystemError>(refused.error()));
    EXPECT_EQ(std::get<FileSystemError>(refused.error()).code, EEXIST);
    EXPECT_EQ(v.read(QStringLiteral("Note.md")), QByteArray("upper"));
    EXPECT_EQ(v.read(QStringLiteral("note.md")), QByteArray("lower"));
}

TEST(VaultRenameIdentity, CaseOnlyRenameLeavesOneEntryWithTheNewSpelling)
{
    TempVault v;
    const QString from = v.write(QStringLiteral("Note.md"), QByteArray("text"));
    ASSERT_TRUE(VRI::performCaseOnlyRename(from, v.filePath("note.md")));
    EXPECT_EQ(QDir(v.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("note.md")});
    EXPECT_EQ(v.read(QStringLiteral("note.md")), QByteArray("text"));

    // A source that is gone reports the system's error and leaves the folder alone.
    const auto missing = VRI::performCaseOnlyRename(v.filePath("Gone.md"), v.filePath("gone.md"));
    ASSERT_FALSE(missing);
    EXPECT_EQ(std::get<FileSystemError>(missing.error()).code, ENOENT);

    EXPECT_EQ(CaseOnlyRenameError{QStringLiteral("Note.md")}.message(),
              QStringLiteral("Couldn't change the capitalisation of Note.md. The note was not changed."));
}
