#include "Services/VaultChangeMonitor.h"

#include "TempVault.h"
#include "Vault/VaultSelfWriteRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

using Changed = VaultChangeMonitor::ChangedPath;

namespace {

QCoreApplication& app()
{
    static int argc = 1;
    static char name[] = "ServicesTests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* instance = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    return *QCoreApplication::instance();
    Q_UNUSED(instance);
}

constexpr quint32 created = 0x100;
constexpr quint32 modified = 0x1000;
constexpr quint32 renamed = 0x800;
constexpr quint32 metadata = 0x400;
constexpr quint32 mustScan = 0x01;
constexpr quint32 isDir = 0x20000;

} // namespace

TEST(VaultChangeMonitor, RelevanceUsesTheVaultRelativePath)
{
    app();
    // The vault itself lies below folders named like excluded ones.
    TempVault outer;
    const QString vault = outer.mkdir(QStringLiteral(".git/Tarvel Exports/Vault"));
    VaultChangeMonitor monitor;
    monitor.start(vault, [](const QList<Changed>&) {});
    ASSERT_TRUE(monitor.isRunning());
    struct Case { QString relative; quint32 flags; bool hint; bool relevant; };
    const Case cases[] = {
        {QStringLiteral("Notes/a.md"), modified, false, true},
        {QStringLiteral(".git/config"), modified, false, false},
        {QStringLiteral("Tarvel Exports/x.md"), modified, false, false},
        {QStringLiteral("tarvel exportsx/x.md"), modified, false, true},
        {QStringLiteral("Folder"), metadata | isDir, true, false},
        {QStringLiteral("Folder"), renamed | isDir, true, true},
        {QStringLiteral("README"), modified, false, true},
        {QStringLiteral("photo.HEIC"), modified, false, false},
        {QStringLiteral("song.mp3"), modified, false, false},
        {QStringLiteral("clip.MOV"), modified, false, true},
        {QStringLiteral("Board.canvas"), modified, false, true},
        {QStringLiteral("paper.pdf"), modified, false, true},
    };
    for (const Case& c : cases) {
        const Changed change{vault + QLatin1Char('/') + c.relative, c.hint, c.flags};
        EXPECT_EQ(monitor.isRelevantChange(change), c.relevant) << c.relative.toStdString();
    }
    const QString own = outer.write(QStringLiteral(".git/Tarvel Exports/Vault/own.md"), QStringLiteral("x"));
    cindral::VaultSelfWriteRegistry::shared().record(own);
    EXPECT_FALSE(monitor.isRelevantChange(Changed{own, false, modified}));
}

TEST(VaultChangeMonitor, BurstsMergeAndHistoryLossIsAlwaysDelivered)
{
    app();
    TempVault vault;
    QDateTime clock = QDateTime(QDate(2026, 1, 1), QTime(10, 0), Qt::UTC);
    VaultChangeMonitor monitor(nullptr, [&] { return clock; });
    QList<QList<Changed>> deliveries;
    monitor.start(vault.path(), [&](const QList<Changed>& changes) { deliveries.append(changes); });
    const QString a = vault.path() + QStringLiteral("/Notes/a.md");
    const QString b = vault.path() + QStringLiteral("/b.md");
    monitor.handleEventBatch({{b, false, created}, {a, false, modified}});
    monitor.handleEventBatch({{a, false, renamed}});
    monitor.handleEventBatch({{vault.path() + QStringLiteral("/.git/x"), false, modified}});
    monitor.flushPendingChanges();
    ASSERT_EQ(deliveries.size(), 1);
    EXPECT_EQ(deliveries[0], (QList<Changed>{{a, false, modified | renamed}, {b, false, created}}));

    // Coverage: granted from the start, suspended for spans before a gap.
    const QDateTime started = clock;
    clock = clock.addSecs(60);
    EXPECT_EQ(monitor.coveredInterval(started.addSecs(-30), clock), (VaultChangeMonitor::DateInterval{started, clock}));
    EXPECT_FALSE(monitor.coveredInterval(clock, clock).has_value());
    const QString gitFolder = vault.path() + QStringLiteral("/.git");
    monitor.handleEventBatch({{gitFolder, true, mustScan | isDir}});
    monitor.flushPendingChanges();
    ASSERT_EQ(deliveries.size(), 2);
    EXPECT_EQ(deliveries[1].first().path, gitFolder);
    EXPECT_TRUE(VaultChangeMonitor::requiresFullRescan(deliveries[1]));
    EXPECT_FALSE(monitor.coveredInterval(started, clock.addSecs(10)).has_value());
    EXPECT_TRUE(monitor.coveredInterval(clock.addSecs(1), clock.addSecs(10)).has_value());

    // Restarting on the same folder keeps what is pending; another folder drops it.
    monitor.handleEventBatch({{a, false, modified}});
    monitor.start(vault.path(), [&](const QList<Changed>& changes) { deliveries.append(changes); });
    EXPECT_EQ(monitor.pendingChangeCount(), 1);
    TempVault other;
    monitor.start(other.path(), [](const QList<Changed>&) {});
    EXPECT_EQ(monitor.pendingChangeCount(), 0);
    monitor.stop();
    monitor.stop();
    EXPECT_FALSE(monitor.coveredInterval(started, clock).has_value());
}

TEST(VaultChangeMonitor, DeliversRealFileSystemChangesIncludingNewFolders)
{
    app();
    TempVault vault;
    VaultChangeMonitor monitor;
    QList<Changed> seen;
    monitor.start(vault.path(), [&](const QList<Changed>& changes) { seen.append(changes); });
    ASSERT_TRUE(monitor.isRunning());

    const auto sawPath = [&](const QString& relative) {
        const QString path = vault.path() + QLatin1Char('/') + relative;
        return std::any_of(seen.begin(), seen.end(), [&](const Changed& c) { return c.path == path; });
    };
    vault.write(QStringLiteral("first.md"), QStringLiteral("hello"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return sawPath(QStringLiteral("first.md")); }, 5000));

    // A folder created under the watch is watched too, contents included.
    vault.write(QStringLiteral("New/Deeper/inside.md"), QStringLiteral("x"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return sawPath(QStringLiteral("New/Deeper/inside.md")); }, 5000));
    seen.clear();
    vault.write(QStringLiteral("New/Deeper/later.md"), QStringLiteral("y"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return sawPath(QStringLiteral("New/Deeper/later.md")); }, 5000));

    // The watch set follows a renamed folder.
    ASSERT_TRUE(QDir(vault.path()).rename(QStringLiteral("New"), QStringLiteral("Renamed")));
    seen.clear();
    vault.write(QStringLiteral("Renamed/Deeper/moved.md"), QStringLiteral("z"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return sawPath(QStringLiteral("Renamed/Deeper/moved.md")); }, 5000));
}
