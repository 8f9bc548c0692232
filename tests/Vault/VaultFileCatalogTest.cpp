#include "Vault/VaultFileCatalog.h"

#include "QtPrinters.h"
#include "TempVault.h"

#include <QFile>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace cindral;
using namespace cindral::VaultFileCatalog;

namespace {

QStringList pathsOf(const QList<File>& files)
{
    QStringList paths;
    for (const File& f : files)
        paths.append(f.relativePath);
    return paths;
}

} // namespace

TEST(VaultFileCatalog, ListsNonNoteDocumentsOutsideHiddenFoldersAndPackages)
{
    TempVault base;
    const QString root = base.mkdir(QStringLiteral("V"));
    base.write(QStringLiteral("V/note.md"), QByteArray("n"));
    base.write(QStringLiteral("V/Other.markdown"), QByteArray("n"));
    base.write(QStringLiteral("V/b/Report.DOCX"), QByteArray("12345"));
    base.write(QStringLiteral("V/B/a.pdf"), QByteArray("1"));
    base.write(QStringLiteral("V/board.canvas"), QByteArray("{}"));
    base.write(QStringLiteral("V/notes.txt"), QByteArray("t"));
    base.write(QStringLiteral("V/.hidden.pdf"), QByteArray("h"));
    base.write(QStringLiteral("V/.git/x.pdf"), QByteArray("h"));
    base.write(QStringLiteral("V/report.pages/Index.xml"), QByteArray("inside package"));
    base.write(QStringLiteral("Outside/secret.pdf"), QByteArray("s"));
    ASSERT_TRUE(QFile::link(base.filePath("Outside/secret.pdf"), root + "/linked.pdf"));

    const QList<File> files = documents(root, 1000);
    EXPECT_EQ(pathsOf(files), QStringList({"B/a.pdf", "b/Report.DOCX", "board.canvas", "notes.txt", "report.pages"}));
    const auto find = [&](const QString& path) {
        return *std::find_if(files.begin(), files.end(), [&](const File& f) { return f.relativePath == path; });
    };
    EXPECT_EQ(find("b/Report.DOCX"), (File{"b/Report.DOCX", "Report.DOCX", Kind::word, 5}));
    EXPECT_EQ(find("report.pages"), (File{"report.pages", "report.pages", Kind::other, 0}));
    EXPECT_EQ(find("board.canvas").kind, Kind::canvas);

    EXPECT_TRUE(documents(root, 0).isEmpty());
    EXPECT_LE(documents(root, 1).size(), 1);
}

TEST(VaultFileCatalog, AttachmentsInOrderOfReferenceEachOnce)
{
    TempVault base;
    const QString root = base.mkdir(QStringLiteral("V"));
    base.write(QStringLiteral("V/Notes/photo.png"), QByteArray("png"));
    base.write(QStringLiteral("V/Docs/Report.pdf"), QByteArray("pdf!"));
    base.write(QStringLiteral("V/Some File.pdf"), QByteArray("s"));
    base.write(QStringLiteral("V/Other.md"), QByteArray("o"));
    base.write(QStringLiteral("outside.pdf"), QByteArray("o"));
    const QString text = QStringLiteral(
        "![[photo.png]] [p](photo.png) [[Report.pdf|the report]] [[Notes/Report.pdf]]\n"
        "[web](https://x.org/a.pdf \"Title\") [s](<Some%20File.pdf>) [o](../Other.md)\n"
        "[out](../../outside.pdf) [[Missing.png]] [[Other]]");
    const QList<File> files = attachments(text, QStringLiteral("Notes/n.md"), root);
    EXPECT_EQ(pathsOf(files), QStringList({"Notes/photo.png", "Docs/Report.pdf", "Some File.pdf", "Other.md"}));
    EXPECT_EQ(files[0], (File{"Notes/photo.png", "photo.png", Kind::attachment, 3}));
    EXPECT_EQ(files[1].kind, Kind::pdf);
    EXPECT_EQ(files[3].kind, Kind::markdown);
}

TEST(VaultFileCatalog, KindsAndJson)
{
    EXPECT_EQ(kind(QStringLiteral("MARKDOWN")), Kind::markdown);
    EXPECT_EQ(kind(QStringLiteral("Doc")), Kind::word);
    EXPECT_EQ(kind(QStringLiteral("png")), std::nullopt);

    const File file{QStringLiteral("a/b.pdf"), QStringLiteral("b.pdf"), Kind::pdf, 12};
    const QJsonObject json = file.toJson();
    EXPECT_EQ(QJsonDocument(json).toJson(QJsonDocument::Compact),
              QByteArray(R"({"byteLength":12,"kind":"pdf","name":"b.pdf","relativePath":"a/b.pdf"})"));
    EXPECT_EQ(File::fromJson(json), file);
    QJsonObject extra = json;
    extra.insert(QStringLiteral("more"), 1);
    EXPECT_EQ(File::fromJson(extra), file);
    QJsonObject badKind = json;
    badKind.insert(QStringLiteral("kind"), QStringLiteral("image"));
    EXPECT_EQ(File::fromJson(badKind), std::nullopt);
    QJsonObject missing = json;
    missing.remove(QStringLiteral("byteLength"));
    EXPECT_EQ(File::fromJson(missing), std::nullopt);
}
