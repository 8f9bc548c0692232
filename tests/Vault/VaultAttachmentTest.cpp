#include "Vault/VaultAttachmentImporter.h"
#include "Vault/VaultAttachmentResolver.h"

#include "QtPrinters.h"
#include "TempVault.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace cindral;
namespace Importer = VaultAttachmentImporter;
namespace Resolver = VaultAttachmentResolver;
using Kind = Importer::ImportError::Kind;

namespace {

template <typename T>
std::optional<Kind> errorKind(const std::expected<T, Importer::ImportError>& result)
{
    return result ? std::nullopt : std::optional<Kind>(result.error().kind);
}

const QDateTime pasteTime = QDateTime(QDate(2024, 1, 31), QTime(14, 25, 30), Qt::LocalTime);

} // namespace

TEST(VaultAttachmentImporter, PastedImagesGetStampedFreeNames)
{
    TempVault v;
    QStringList names;
    for (int i = 0; i < 3; ++i) {
        const auto r = Importer::importPastedImage(v.path(), QByteArray("png"), QStringLiteral(" PNG "), pasteTime);
        ASSERT_TRUE(r);
        names.append(r->name);
        EXPECT_EQ(r->relativePath, QStringLiteral("Tarvel Attachments/") + r->name);
    }
    EXPECT_EQ(names, QStringList({"Pasted image 20240131-142530.png", "Pasted image 20240131-142530-1.png",
                                  "Pasted image 20240131-142530-2.png"}));
    EXPECT_EQ(v.read(QStringLiteral("Tarvel Attachments/Pasted image 20240131-142530-1.png")), QByteArray("png"));
    // No temporary file is left behind.
    EXPECT_EQ(QDir(v.filePath("Tarvel Attachments")).entryList(QDir::Files | QDir::Hidden).size(), 3);

    for (const char* ext : {"tar.gz", "", "  ", "x-y", "abcdefghijklmnopq"})
        EXPECT_EQ(errorKind(Importer::importPastedImage(v.path(), QByteArray("x"), QString::fromUtf8(ext), pasteTime)),
                  Kind::InvalidExtension) << ext;
    EXPECT_TRUE(Importer::importPastedImage(v.path(), QByteArray("x"), QStringLiteral("heic"), pasteTime));
}

TEST(VaultAttachmentImporter, ImportedFilesKeepTheirNamesNumberedWhenTaken)
{
    TempVault base;
    const QString root = base.mkdir(QStringLiteral("V"));
    ASSERT_TRUE(QFile::link(root, base.filePath("VLink")));
    QStringList names;
    for (int i = 0; i < 3; ++i)
        names.append(Importer::importFile(base.filePath("VLink"), QByteArray("pdf"), QStringLiteral("report.pdf"))->relativePath);
    EXPECT_EQ(names, QStringList({"Tarvel Attachments/report.pdf", "Tarvel Attachments/report 2.pdf",
                                  "Tarvel Attachments/report 3.pdf"}));
    EXPECT_EQ(Importer::importFile(root, QByteArray("n"), QStringLiteral("notes"))->name, QStringLiteral("notes"));
    EXPECT_EQ(Importer::importFile(root, QByteArray("n"), QStringLiteral("notes"))->name, QStringLiteral("notes 2"));
    EXPECT_EQ(Importer::importFile(root, QByteArray("r"), QStringLiteral("../../report.txt"))->relativePath,
              QStringLiteral("Tarvel Attachments/report.txt"));
    EXPECT_EQ(Importer::importFile(root, QByteArray("b"), QStringLiteral("a%2Fb.png"))->name, QStringLiteral("b.png"));
    EXPECT_FALSE(base.exists(QStringLiteral("report.txt")));

    for (const char* name : {"a\\b.png", "a\tb.png", "   ", "..", "x\u200By.png"})
        EXPECT_EQ(errorKind(Importer::importFile(root, QByteArray("x"), QString::fromUtf8(name))), Kind::InvalidFilename)
            << name;
}

TEST(VaultAttachmentImporter, RefusesOversizedPayloadsAndFoldersLeadingOut)
{
    TempVault base;
    const QString root = base.mkdir(QStringLiteral("V"));
    const QByteArray limit(Importer::maximumByteCount, 'x');
    EXPECT_TRUE(Importer::importFile(root, limit, QStringLiteral("big.bin")));
    EXPECT_EQ(errorKind(Importer::importFile(root, limit + 'y', QStringLiteral(".."))), Kind::TooLarge);
    EXPECT_EQ(errorKind(Importer::importPastedImage(root, limit + 'y', QString(), pasteTime)), Kind::TooLarge);

    TempVault other;
    const QString vault = other.mkdir(QStringLiteral("V"));
    other.mkdir(QStringLiteral("Elsewhere"));
    ASSERT_TRUE(QFile::link(other.filePath("Elsewhere"), vault + "/Tarvel Attachments"));
    EXPECT_EQ(errorKind(Importer::importFile(vault, QByteArray("x"), QStringLiteral("a.png"))), Kind::PathRejected);
    EXPECT_TRUE(QDir(other.filePath("Elsewhere")).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

TEST(VaultAttachmentImporter, DiscardRemovesOnlyFilesDirectlyInTheAttachmentsFolder)
{
    TempVault v;
    const auto placed = Importer::importFile(v.path(), QByteArray("x"), QStringLiteral("a.png"));
    ASSERT_TRUE(placed);
    v.write(QStringLiteral("Tarvel Attachments/sub/b.png"), QByteArray("b"));
    v.write(QStringLiteral("Other/c.png"), QByteArray("c"));

    EXPECT_EQ(Importer::discard(v.path(), placed->relativePath), true);
    EXPECT_FALSE(v.exists(placed->relativePath));
    EXPECT_EQ(Importer::discard(v.path(), placed->relativePath), false);
    for (const char* path : {"Tarvel Attachments/sub/b.png", "tarvel attachments/a.png", "Other/c.png",
                             "Tarvel Attachments/sub", "Tarvel Attachments/../Other/c.png"})
        EXPECT_EQ(errorKind(Importer::discard(v.path(), QString::fromUtf8(path))), Kind::PathRejected) << path;
    EXPECT_TRUE(v.exists(QStringLiteral("Tarvel Attachments/sub/b.png")));
}

TEST(VaultAttachmentResolver, BesideTheNoteThenFromTheRootThenByName)
{
    TempVault v;
    v.write(QStringLiteral("Projects/a.png"), QByteArray("beside"));
    v.write(QStringLiteral("a.png"), QByteArray("root"));
    v.write(QStringLiteral("shared/s.png"), QByteArray("s"));
    v.write(QStringLiteral("Photos/img.png"), QByteArray("i"));
    v.write(QStringLiteral(".hidden/only.png"), QByteArray("h"));
    v.write(QStringLiteral("node_modules/mod.png"), QByteArray("m"));
    const QString projects = v.filePath("Projects");

    EXPECT_EQ(Resolver::resolve(QStringLiteral("a.png"), projects, v.path()), v.filePath("Projects/a.png"));
    EXPECT_EQ(Resolver::resolve(QStringLiteral("a.png"), std::nullopt, v.path()), v.filePath("a.png"));
    EXPECT_EQ(Resolver::resolve(QStringLiteral("../shared/s.png"), projects, v.path()), v.filePath("shared/s.png"));
    EXPECT_EQ(Resolver::resolve(QString(), projects, v.path()), projects);
    EXPECT_EQ(Resolver::resolve(QStringLiteral("IMG.PNG"), projects, v.path()), v.filePath("Photos/img.png"));
    EXPECT_EQ(Resolver::resolve(QStringLiteral("img/img.png"), projects, v.path()), std::nullopt);
    EXPECT_EQ(Resolver::resolve(QStringLiteral("only.png"), projects, v.path()), std::nullopt);
    EXPECT_EQ(Resolver::resolve(QStringLiteral("mod.png"), projects, v.path()), std::nullopt);
    EXPECT_EQ(Resolver::resolve(QStringLiteral("../../etc/passwd"), projects, v.path()), std::nullopt);
    EXPECT_EQ(Resolver::findFileByName(QStringLiteral("img.png"), v.path(), 0), std::nullopt);
    EXPECT_EQ(Resolver::findFileByName(QStringLiteral("img.png"), v.path(), 2), std::nullopt);
}
