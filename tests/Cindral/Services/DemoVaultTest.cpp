#include "Services/DemoVault.h"

#include "TempVault.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

TEST(DemoVault, WritesMissingNotesAndNeverOverwrites)
{
    TempVault support;
    const QDateTime day1(QDate(2024, 10, 3), QTime(9, 0));
    const auto root = DemoVault::createFolder(support.path(), day1);
    ASSERT_TRUE(root.has_value()) << root.error().toStdString();
    EXPECT_EQ(*root, support.filePath(QStringLiteral("Tarvel/Demo Vault")));
    const QDir dir(*root);
    EXPECT_TRUE(dir.exists(QStringLiteral("Daily Notes/2024-10-03.md")));
    EXPECT_EQ(support.read(QStringLiteral("Tarvel/Demo Vault/Inbox/Ride tram 28 early.md")),
              QByteArray("Idea: ride tram 28 right after it starts running, before the crowds. Good for photos. #idea #lisbon"));
    const QByteArray trip = support.read(QStringLiteral("Tarvel/Demo Vault/Trip to Lisbon.md"));
    EXPECT_TRUE(trip.contains("[[Day Trip to Sintra]]"));
    EXPECT_FALSE(trip.endsWith('\n'));
    EXPECT_FALSE(trip.startsWith("---"));

    support.write(QStringLiteral("Tarvel/Demo Vault/Packing List.md"), QStringLiteral("my own list"));
    const auto again = DemoVault::createFolder(support.path(), day1.addDays(1));
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(support.read(QStringLiteral("Tarvel/Demo Vault/Packing List.md")), QByteArray("my own list"));
    EXPECT_EQ(QDir(*root + QStringLiteral("/Daily Notes")).entryList(QDir::Files).size(), 2);
}
