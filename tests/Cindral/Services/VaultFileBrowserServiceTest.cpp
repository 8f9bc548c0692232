#include "Services/VaultFileBrowserService.h"

#include "TempVault.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace VFB = VaultFileBrowserService;

namespace {

QStringList names(const QList<VaultFileNode>& nodes)
{
    QStringList out;
    for (const auto& n : nodes)
        out << n.name;
    return out;
}

} // namespace

TEST(VaultFileBrowserService, ListsOneLevelInSiblingOrderWithHints)
{
    TempVault vault;
    for (const char* path : {"b.md", "A.md", "Zeta/one.md", "alpha/only.md", "Photos/cat.png", "Tarvel Attachments/Photos/cat.png",
                             "Tarvel Attachments/voice.m4a", ".hidden.md", "node_modules/x.md", "Talk.key/Data/slide.xml",
                             "tool.py", "Board.canvas", "Report.DOCX", "Notes.MD", "old.markdown"})
        vault.write(QString::fromLatin1(path), QByteArray("x"));
    VFB::LimitBox budget;
    const auto top = VFB::fileTreeNodes(vault.path(), vault.path(), 0, 1, budget);
    // Folders first, by name without regard to case; notes among themselves likewise.
    EXPECT_EQ(names(top).mid(0, 4), (QStringList{QStringLiteral("alpha"), QStringLiteral("Photos"),
                                                 QStringLiteral("Tarvel Attachments"), QStringLiteral("Zeta")}));
    EXPECT_LT(names(top).indexOf(QStringLiteral("A.md")), names(top).indexOf(QStringLiteral("b.md")));
    EXPECT_EQ(top.size(), 12);
    const auto find = [&](const QString& name) {
        for (const auto& n : top)
            if (n.name == name)
                return n;
        return VaultFileNode{};
    };
    EXPECT_EQ(top.first().name, QStringLiteral("alpha"));
    EXPECT_FALSE(find(QStringLiteral("alpha")).childrenLoaded);
    EXPECT_EQ(find(QStringLiteral("alpha")).childCountHint, 0);
    EXPECT_EQ(find(QStringLiteral("Photos")).childCountHint, 0);
    EXPECT_EQ(find(QStringLiteral("Notes.MD")).kind, VaultFileKind::markdown);
    EXPECT_EQ(find(QStringLiteral("tool.py")).kind, VaultFileKind::sourceText);
    EXPECT_EQ(find(QStringLiteral("Board.canvas")).kind, VaultFileKind::canvas);
    EXPECT_EQ(find(QStringLiteral("Report.DOCX")).kind, VaultFileKind::wordDoc);
    EXPECT_EQ(find(QStringLiteral("old.markdown")).kind, VaultFileKind::other);
    EXPECT_EQ(find(QStringLiteral("Talk.key")).kind, VaultFileKind::other);
    EXPECT_FALSE(names(top).contains(QStringLiteral("node_modules")));
    EXPECT_FALSE(names(top).contains(QStringLiteral(".hidden.md")));

    VFB::LimitBox attachmentsBudget;
    const auto attachments = VFB::fileTreeNodes(vault.filePath(QStringLiteral("Tarvel Attachments")), vault.path(), 0, 2, attachmentsBudget);
    ASSERT_EQ(attachments.size(), 2);
    EXPECT_EQ(attachments[0].children.first().kind, VaultFileKind::image);
    EXPECT_EQ(attachments[1].kind, VaultFileKind::video);

    VFB::LimitBox empty{0};
    const auto noFiles = VFB::fileTreeNodes(vault.path(), vault.path(), 0, 1, empty);
    for (const auto& n : noFiles)
        EXPECT_EQ(n.kind, VaultFileKind::folder);
    EXPECT_EQ(VFB::relativePath(QStringLiteral("/V2/x.md"), QStringLiteral("/V")), QStringLiteral("x.md"));
    EXPECT_EQ(VFB::relativePath(QStringLiteral("/V/a/b.md"), QStringLiteral("/V")), QStringLiteral("a/b.md"));
}

TEST(VaultFileBrowserService, IndexScansAndDeltas)
{
    TempVault vault;
    vault.write(QStringLiteral("Meetings/Kickoff Notes.md"), QByteArray("x"));
    vault.write(QStringLiteral("Ideas.MD"), QByteArray("x"));
    vault.write(QStringLiteral("build/hidden.md"), QByteArray("x"));
    vault.write(QStringLiteral("paper.pdf"), QByteArray("x"));
    const auto [notes, documents] = VFB::scanVaultIndexes(vault.path(), 200000);
    QStringList titles;
    for (const auto& n : notes)
        titles << n.relativePath;
    titles.sort();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Ideas.MD"), QStringLiteral("Meetings/Kickoff Notes.md")}));
    ASSERT_EQ(documents.size(), 1);
    EXPECT_EQ(documents[0].kind, VaultFileKind::pdf);
    const auto kickoff = VFB::noteIndexEntry(vault.filePath(QStringLiteral("Meetings/Kickoff Notes.md")), vault.path());
    ASSERT_TRUE(kickoff.has_value());
    EXPECT_EQ(kickoff->title, QStringLiteral("Kickoff Notes"));
    EXPECT_EQ(kickoff->lowercasedTitle, QStringLiteral("kickoff notes"));

    vault.write(QStringLiteral("Projects/plan.md"), QByteArray("x"));
    const auto merged = VFB::indexDelta(vault.path(),
                                        {{vault.filePath(QStringLiteral("Projects/plan.md")), false},
                                         {vault.filePath(QStringLiteral("Projects")), true},
                                         {vault.filePath(QStringLiteral("Archive/old.md")), false},
                                         {QStringLiteral("/somewhere/else.md"), false}},
                                        20000);
    EXPECT_EQ(merged.replacementRoots, (QStringList{QStringLiteral("Projects"), QStringLiteral("Archive/old.md")}));
    EXPECT_EQ(merged.topLevelPaths, (QStringList{QStringLiteral("Archive"), QStringLiteral("Projects")}));
    ASSERT_EQ(merged.markdownEntries.size(), 1);
    EXPECT_EQ(merged.markdownEntries[0].relativePath, QStringLiteral("Projects/plan.md"));

    // A link to the vault resolves to the same canonical root.
    const QString link = vault.path() + QStringLiteral("-link");
    ASSERT_TRUE(QFile::link(vault.path(), link));
    const auto viaLink = VFB::indexDelta(link, {{link + QStringLiteral("/Projects/plan.md"), false}}, 20000);
    EXPECT_EQ(viaLink.replacementRoots, QStringList{QStringLiteral("Projects/plan.md")});
    QFile::remove(link);
}
