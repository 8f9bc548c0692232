#include "Services/VaultFolderGuard.h"

#include "TempVault.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

void ensureApp()
{
    static int argc = 1;
    static char name[] = "VaultFolderGuardTest";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance())
        new QCoreApplication(argc, argv);
}

struct Recorder {
    QStringList added;
    QList<std::optional<QString>> statuses;
    int panels = 0;
    int reveals = 0;
    int adoptions = 0;
    bool headless = false;

    VaultFolderGuard::Host host()
    {
        return {[this](const QString& f) { added.append(f); },
                [this] { ++adoptions; },
                [this](const std::optional<QString>& s) { statuses.append(s); },
                [this] { ++panels; },
                [this] { ++reveals; },
                [this] { return headless; }};
    }
};

class FolderGuardTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ensureApp();
        home.mkdir("Documents");
        home.write("Notes/a.md", QByteArray("a"));
        home.write("Notes/b.md", QByteArray("b"));
        home.write("Other/c.md", QByteArray("c"));
        guard = std::make_unique<VaultFolderGuard>(recorder.host(), home.path());
    }
    bool settle()
    {
        return QTest::qWaitFor([&] { return !guard->isAssessing(); }, 6000);
    }

    TempVault home;
    Recorder recorder;
    std::unique_ptr<VaultFolderGuard> guard;
};

} // namespace

TEST_F(FolderGuardTest, ANotesFolderIsAdoptedWithoutAQuestion)
{
    guard->enqueue({home.filePath("Notes") + "/"});
    ASSERT_TRUE(settle());
    EXPECT_EQ(recorder.added, QStringList{home.filePath("Notes")});
    EXPECT_FALSE(guard->pendingFolderGuard());
    ASSERT_GE(recorder.statuses.size(), 2);
    EXPECT_EQ(recorder.statuses.first(), QStringLiteral("Looking at “Notes”…"));
    EXPECT_EQ(recorder.statuses.last(), std::nullopt);
    EXPECT_EQ(recorder.adoptions, 1);
}

TEST_F(FolderGuardTest, FoldersWaitBehindAPromptAndCancelMovesOn)
{
    guard->enqueue({home.path(), home.filePath("Notes"), home.filePath("Other")});
    ASSERT_TRUE(settle());
    ASSERT_TRUE(guard->pendingFolderGuard());
    EXPECT_EQ(guard->pendingFolderGuard()->copy.title, QStringLiteral("This looks like your home folder"));
    EXPECT_EQ(recorder.reveals, 1);
    EXPECT_EQ(guard->folderGuardQueue().size(), 2);
    guard->processFolderGuardQueue(); // nothing starts while a prompt is open
    EXPECT_FALSE(guard->isAssessing());

    guard->resolveFolderGuard(VaultFolderGuardChoice::cancel);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.added.size() == 2; }, 6000));
    EXPECT_EQ(recorder.added, (QStringList{home.filePath("Notes"), home.filePath("Other")}));
    guard->resolveFolderGuard(VaultFolderGuardChoice::useAnyway); // no prompt: nothing
    EXPECT_EQ(recorder.added.size(), 2);
}

TEST_F(FolderGuardTest, CreateInsideMakesAndAdoptsTheSubfolder)
{
    guard->enqueue({home.filePath("Documents")});
    ASSERT_TRUE(settle());
    ASSERT_TRUE(guard->pendingFolderGuard());
    EXPECT_EQ(guard->pendingFolderGuard()->createInsideTitle(), QStringLiteral("Create “Tarvel Notes” Inside It"));
    guard->resolveFolderGuard(VaultFolderGuardChoice::createInside);
    EXPECT_TRUE(home.exists("Documents/Tarvel Notes"));
    EXPECT_EQ(recorder.added, QStringList{home.filePath("Documents/Tarvel Notes")});
    EXPECT_EQ(recorder.statuses.last(), QStringLiteral("Your notes will live in “Tarvel Notes” inside “Documents”."));
    EXPECT_FALSE(guard->pendingFolderGuard());
}

TEST_F(FolderGuardTest, AFileInTheWayKeepsThePromptWithAnError)
{
    home.write("Documents/Tarvel Notes", QByteArray("a file"));
    guard->enqueue({home.filePath("Documents"), home.filePath("Notes")});
    ASSERT_TRUE(settle());
    ASSERT_TRUE(guard->pendingFolderGuard());
    const QUuid id = guard->pendingFolderGuard()->id;
    guard->resolveFolderGuard(VaultFolderGuardChoice::createInside);
    ASSERT_TRUE(guard->pendingFolderGuard());
    EXPECT_EQ(guard->pendingFolderGuard()->id, id);
    ASSERT_TRUE(guard->pendingFolderGuard()->errorMessage);
    EXPECT_TRUE(guard->pendingFolderGuard()->errorMessage->startsWith(QStringLiteral("Tarvel couldn’t create “Tarvel Notes” here: ")));
    EXPECT_TRUE(guard->pendingFolderGuard()->errorMessage->endsWith(QStringLiteral(" Choose another folder instead.")));
    EXPECT_EQ(guard->folderGuardQueue().size(), 1);
    EXPECT_TRUE(recorder.added.isEmpty());
}

TEST_F(FolderGuardTest, AnExistingSubfolderIsUsedAndChooseAnotherDropsTheQueue)
{
    home.mkdir("Documents/Tarvel Notes");
    guard->enqueue({home.filePath("Documents"), home.filePath("Notes"), home.filePath("Other")});
    ASSERT_TRUE(settle());
    ASSERT_TRUE(guard->pendingFolderGuard());
    EXPECT_TRUE(guard->pendingFolderGuard()->suggestedSubfolderExists);
    EXPECT_EQ(guard->pendingFolderGuard()->createInsideTitle(), QStringLiteral("Use “Tarvel Notes” Inside It"));

    guard->resolveFolderGuard(VaultFolderGuardChoice::chooseAnother);
    EXPECT_FALSE(guard->pendingFolderGuard());
    EXPECT_TRUE(guard->folderGuardQueue().isEmpty());
    EXPECT_EQ(recorder.panels, 0); // only once the sheet has gone
    EXPECT_TRUE(QTest::qWaitFor([&] { return recorder.panels == 1; }, 2000));
    EXPECT_TRUE(recorder.added.isEmpty());
}
