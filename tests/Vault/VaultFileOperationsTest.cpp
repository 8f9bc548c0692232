#include "Vault/VaultFileOperations.h"

#include "QtPrinters.h"
#include "TempVault.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace cindral;
using namespace cindral::VaultFileOperations;
using Kind = OperationError::Kind;

namespace {

template <typename T>
std::optional<Kind> errorKind(const std::expected<T, OperationError>& result)
{
    return result ? std::nullopt : std::optional<Kind>(result.error().kind);
}

} // namespace

TEST(VaultFileOperations, RelativePathsUseWholeComponents)
{
    TempVault base;
    const QString root = base.mkdir(QStringLiteral("V"));
    base.write(QStringLiteral("V2/x.md"), QByteArray("x"));
    base.write(QStringLiteral("V/Real/a.md"), QByteArray("a"));
    ASSERT_TRUE(QFile::link(root + "/Real", root + "/Alias"));

    EXPECT_EQ(relativePath(base.filePath("V2/x.md"), root), QStringLiteral("x.md"));
    EXPECT_EQ(relativePath(root + "/Real/a.md", root), QStringLiteral("Real/a.md"));
    EXPECT_EQ(relativePath(root + "/Alias/a.md", root), QStringLiteral("Real/a.md"));
    EXPECT_EQ(relativePath(root + "/Real/", root), QStringLiteral("Real"));
    EXPECT_EQ(relativePath(root, root), QStringLiteral("V"));
    EXPECT_EQ(relativePath(root + "/new/n.md", root), QStringLiteral("new/n.md"));
}

TEST(VaultFileOperations, MovesNotesWithoutEverReplacingOne)
{
    TempVault v;
    v.write(QStringLiteral("Notes/a.md"), QByteArray("alpha"));
    v.write(QStringLiteral("Notes/b.MD"), QByteArray("beta"));
    v.write(QStringLiteral("Archive/a.md"), QByteArray("other a"));
    v.mkdir(QStringLiteral("Empty"));

    const auto moved = moveMarkdownNote(v.path(), QStringLiteral("Notes/b.MD"), QStringLiteral("Empty"));
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->relativePath, QStringLiteral("Empty/b.MD"));
    EXPECT_EQ(moved->text, QStringLiteral("beta"));
    EXPECT_NEAR(moved->mtime, QFileInfo(v.filePath("Empty/b.MD")).lastModified().toMSecsSinceEpoch() / 1000.0, 0.01);
    EXPECT_FALSE(v.exists(QStringLiteral("Notes/b.MD")));

    EXPECT_EQ(errorKind(moveMarkdownNote(v.path(), QStringLiteral("Notes/a.md"), QStringLiteral("Archive"))),
              Kind::Conflict);
    EXPECT_EQ(v.read(QStringLiteral("Archive/a.md")), QByteArray("other a"));
    EXPECT_EQ(v.read(QStringLiteral("Notes/a.md")), QByteArray("alpha"));

    // Already there: the caller's path comes back unchanged and nothing moves.
    const auto same = moveMarkdownNote(v.path(), QStringLiteral("Notes//a.md"), QStringLiteral("Notes"));
    ASSERT_TRUE(same);
    EXPECT_EQ(same->relativePath, QStringLiteral("Notes//a.md"));

    const auto toRoot = moveMarkdownNote(v.path(), QStringLiteral("Notes/a.md"), QStringLiteral("  \n"));
    ASSERT_TRUE(toRoot);
    EXPECT_EQ(toRoot->relativePath, QStringLiteral("a.md"));
}

TEST(VaultFileOperations, RefusalsComeInOrderAndTouchNothing)
{
    TempVault base;
    const QString root = base.mkdir(QStringLiteral("V"));
    base.write(QStringLiteral("V/n.md"), QByteArray("n"));
    base.write(QStringLiteral("V/t.txt"), QByteArray("t"));
    base.write(QStringLiteral("V/locked.md"), QByteArray("---\ntarvel_encrypted: v1\n---\nabc\n"));
    base.write(QStringLiteral("V/bad.md"), QByteArray("\xFF\xFE"));
    base.write(QStringLiteral("V/file"), QByteArray("f"));
    base.write(QStringLiteral("Outside/secret.md"), QByteArray("s"));
    base.mkdir(QStringLiteral("Outside/dir"));
    ASSERT_TRUE(QFile::link(base.filePath("Outside/secret.md"), root + "/escape.md"));
    ASSERT_TRUE(QFile::link(base.filePath("Outside/dir"), root + "/outdir"));

    struct Case { const char* source; const char* destination; Kind expected; };
    const Case cases[] = {
        {"../Outside/secret.md", "", Kind::PathRejected},
        {"escape.md", "", Kind::PathRejected},
        {"", "", Kind::PathRejected},
        {"t.txt", "", Kind::UnsupportedFile},
        {"missing.txt", "", Kind::UnsupportedFile},
        {"missing.md", "", Kind::SourceMissing},
        {"bad.md", "", Kind::OperationFailed},
        {"locked.md", "", Kind::EncryptedNote},
        {"n.md", "..", Kind::PathRejected},
        {"n.md", "outdir", Kind::PathRejected},
        {"n.md", "nowhere", Kind::DestinationMissing},
        {"n.md", "file", Kind::DestinationMissing},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(errorKind(moveMarkdownNote(root, QString::fromUtf8(c.source), QString::fromUtf8(c.destination))),
                  c.expected) << c.source << " -> " << c.destination;
    }
    EXPECT_EQ(moveMarkdownNote(root, QStringLiteral("bad.md"), {}).error().detail, QStringLiteral("note is unreadable"));
    EXPECT_TRUE(base.exists(QStringLiteral("V/n.md")));
    EXPECT_FALSE(base.exists(QStringLiteral("Outside/dir/n.md")));

    const auto candidate = prepareDeleteMarkdownNote(root, QStringLiteral("./n.md"));
    ASSERT_TRUE(candidate);
    EXPECT_EQ(*candidate, (DeleteCandidate{QStringLiteral("./n.md"), root + "/n.md"}));
    EXPECT_EQ(errorKind(prepareDeleteMarkdownNote(root, QStringLiteral("locked.md"))), Kind::EncryptedNote);
    EXPECT_EQ(errorKind(prepareDeleteMarkdownNote(root, QStringLiteral("escape.md"))), Kind::PathRejected);
}

TEST(VaultFileOperations, CreatesOneFolder)
{
    TempVault base;
    const QString root = base.mkdir(QStringLiteral("V"));
    base.write(QStringLiteral("V/file"), QByteArray("f"));
    base.mkdir(QStringLiteral("Outside"));
    ASSERT_TRUE(QFile::link(base.filePath("Outside"), root + "/outdir"));

    EXPECT_EQ(createFolder(root, std::nullopt, QStringLiteral("  Projects \n")), QStringLiteral("Projects"));
    EXPECT_TRUE(QFileInfo(root + "/Projects").isDir());
    EXPECT_EQ(createFolder(root, QStringLiteral(" Projects "), QStringLiteral("Q3")), QStringLiteral("Projects/Q3"));
    EXPECT_EQ(errorKind(createFolder(root, std::nullopt, QStringLiteral("Projects"))), Kind::Conflict);

    for (const char* name : {"a/b", "a\\b", "a%2Fb", "a%20b", ".", "..", "  ", ""})
        EXPECT_EQ(errorKind(createFolder(root, std::nullopt, QString::fromUtf8(name))), Kind::InvalidFolderName) << name;
    EXPECT_EQ(errorKind(createFolder(root, QStringLiteral(".."), QStringLiteral("x"))), Kind::PathRejected);
    EXPECT_EQ(errorKind(createFolder(root, QStringLiteral("outdir"), QStringLiteral("x"))), Kind::PathRejected);
    EXPECT_EQ(errorKind(createFolder(root, QStringLiteral("file"), QStringLiteral("x"))), Kind::DestinationMissing);
    EXPECT_EQ(errorKind(createFolder(root, QStringLiteral("missing"), QStringLiteral("x"))), Kind::DestinationMissing);
    EXPECT_FALSE(base.exists(QStringLiteral("Outside/x")));
}
