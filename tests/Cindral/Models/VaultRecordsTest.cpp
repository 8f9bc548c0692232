#include "Models/TarvelVault.h"
#include "Models/VaultFileNode.h"
#include "Models/VaultNoteIndexEntry.h"

#include <QSet>
#include <gtest/gtest.h>

TEST(VaultRecords, VaultsAreTheirFolders)
{
    const TarvelVault slash = TarvelVault::make(QStringLiteral("/Users/a/Notes/"));
    const TarvelVault plain = TarvelVault::make(QStringLiteral("/Users/a/Notes"), QByteArray("bookmark"));
    EXPECT_EQ(slash.id, QStringLiteral("/Users/a/Notes"));
    EXPECT_EQ(slash, plain);
    EXPECT_EQ(QSet<TarvelVault>({slash, plain}).size(), 1);
    EXPECT_EQ(TarvelVault::make(QStringLiteral("/")).id, QStringLiteral("/"));
}

TEST(VaultRecords, KindsNodesAndEntries)
{
    EXPECT_FALSE(vaultFileKindFromString(QStringLiteral("Markdown")).has_value());
    EXPECT_EQ(vaultFileKindFromString(QStringLiteral("wordDoc")), VaultFileKind::wordDoc);

    VaultFileNode note{QStringLiteral("/v/Plan.final.md"), QStringLiteral("Plan.final.md"), QStringLiteral("Plan.final.md"),
                       QStringLiteral("/v/Plan.final.md"), VaultFileKind::markdown};
    EXPECT_EQ(note.displayName(), QStringLiteral("Plan.final"));
    VaultFileNode pdf = note;
    pdf.kind = VaultFileKind::pdf;
    pdf.name = QStringLiteral("Paper.pdf");
    EXPECT_EQ(pdf.displayName(), QStringLiteral("Paper.pdf"));
    VaultFileNode hinted = note;
    hinted.childCountHint = 3;
    EXPECT_NE(hinted, note);
    EXPECT_NE(qHash(hinted), qHash(note));

    VaultNoteIndexEntry e1{QStringLiteral("A"), QStringLiteral("a"), QStringLiteral("A.md"), QStringLiteral("/v/A.md"), std::nullopt};
    VaultNoteIndexEntry e2 = e1;
    EXPECT_EQ(e1, e2);
    e2.modifiedAt = QDateTime::currentDateTimeUtc();
    EXPECT_NE(e1, e2);
}
