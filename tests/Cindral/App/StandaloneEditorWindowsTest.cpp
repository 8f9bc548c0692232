#include "App/CindralApp.h"
#include "App/StandaloneEditorWindow.h"
#include "App/StandaloneEditorWindows.h"

#include "AppTestSupport.h"
#include "TempVault.h"

#include <QCloseEvent>
#include <gtest/gtest.h>

namespace {

class FakeSession : public StandaloneEditorTabSessionHandle {
public:
    explicit FakeSession(QString seed)
        : m_seed(std::move(seed))
    {
    }
    QString seedFilePath() const override { return m_seed; }
    bool hasTabForFile(const QString& path) const override { return tabs.contains(path); }
    QStringList knownTexts(const QString& path) const override
    {
        return tabs.contains(path) ? QStringList{QStringLiteral("now"), QStringLiteral("saved")} : QStringList{};
    }
    void retargetTabs(const QString& from, const QString& to) override { tabs.replaceInStrings(from, to); }
    bool hasUnsavedChanges() const override { return unsaved; }

    QStringList tabs;
    bool unsaved = false;

private:
    QString m_seed;
};

struct RegistryReset {
    RegistryReset() { StandaloneEditorWindowRegistry::reset(); }
    ~RegistryReset() { StandaloneEditorWindowRegistry::reset(); }
};

} // namespace

TEST(StandaloneEditorWindows, RestorePlansClaimEachFileOnce)
{
    const QSet<QString> existing = {"/a.md", "/b.md", "/c.md"};
    const auto snapshots = StandaloneEditorSessionSnapshot::listFromJson(R"([
        {"id": "one", "filePaths": ["/gone.md", "/a.md", "/b.md"], "selectedPath": "/gone.md",
         "pinnedPaths": ["/b.md", "/gone.md", "/a.md"]},
        {"id": "two", "filePaths": ["/a.md"]},
        {"id": "three", "filePaths": ["/b.md", "/c.md"], "selectedPath": "/c.md", "pinnedPaths": []}
    ])");
    ASSERT_EQ(snapshots.size(), 3);
    const auto outcome = StandaloneEditorWindows::planRestore(
        snapshots, [&](const QString& path) { return existing.contains(path); });
    ASSERT_EQ(outcome.plans.size(), 2);
    EXPECT_EQ(outcome.plans[0], (StandaloneEditorRestorePlan{"one", "/a.md", {"/b.md"}, std::nullopt, {"/b.md", "/a.md"}}));
    EXPECT_EQ(outcome.plans[1], (StandaloneEditorRestorePlan{"three", "/c.md", {}, QStringLiteral("/c.md"), {}}));
    EXPECT_EQ(outcome.removedSnapshotIDs, QStringList{"two"});

    EXPECT_TRUE(StandaloneEditorSessionSnapshot::listFromJson("{\"id\": 1}").isEmpty());
    EXPECT_TRUE(StandaloneEditorSessionSnapshot::listFromJson("not json").isEmpty());
}

TEST(StandaloneEditorWindows, RegistryHandsQueuedWorkToTheNextWindow)
{
    testApplication();
    RegistryReset reset;
    StandaloneEditorRestorePlan plan{"s", "/w/seed.md", {"/w/more.md"}, std::nullopt, {}};
    StandaloneEditorWindowRegistry::enqueueRestorePlan(plan);
    StandaloneEditorWindowRegistry::enqueueRestorePlan({"t", "/w/seed.md", {}, std::nullopt, {}});
    EXPECT_EQ(StandaloneEditorWindowRegistry::pendingRestorePlans(), QList<StandaloneEditorRestorePlan>{plan});
    for (const char* path : {"/x/1.md", "/x/2.md", "/x/1.md", "/x/3.md"})
        StandaloneEditorWindowRegistry::enqueuePendingFile(QUrl::fromLocalFile(QString::fromUtf8(path)));

    // A window without a file opener receives nothing.
    FakeSession silentSession(QStringLiteral("/w/seed.md"));
    StandaloneEditorWindowBridge silent;
    StandaloneEditorWindowRegistry::registerWindow(&silentSession, &silent);
    EXPECT_EQ(StandaloneEditorWindowRegistry::pendingFiles().size(), 3);

    FakeSession session(QStringLiteral("/w/seed.md"));
    StandaloneEditorWindowBridge bridge;
    QList<QUrl> opened;
    QList<StandaloneEditorRestorePlan> restored;
    bridge.openFile = [&](const QUrl& url) { opened << url; };
    bridge.applyRestore = [&](const StandaloneEditorRestorePlan& p) { restored << p; };
    StandaloneEditorWindowRegistry::registerWindow(&session, &bridge);
    StandaloneEditorWindowRegistry::registerWindow(&session, &bridge);
    EXPECT_EQ(restored, QList<StandaloneEditorRestorePlan>{plan});
    EXPECT_EQ(opened, (QList<QUrl>{QUrl::fromLocalFile("/x/1.md"), QUrl::fromLocalFile("/x/2.md"),
                                   QUrl::fromLocalFile("/x/3.md")}));
    EXPECT_TRUE(StandaloneEditorWindowRegistry::pendingFiles().isEmpty());
    EXPECT_EQ(StandaloneEditorWindowRegistry::entries().size(), 2);

    session.tabs = {QStringLiteral("/n/a.md")};
    EXPECT_EQ(StandaloneEditorWindowRegistry::knownTexts("/n/a.md"), (QStringList{"now", "saved"}));
    StandaloneEditorWindowRegistry::retargetTabs("/n/a.md", "/n/b.md");
    EXPECT_EQ(session.tabs, QStringList{"/n/b.md"});
    EXPECT_FALSE(StandaloneEditorWindowRegistry::hasUnsavedChanges());
    session.unsaved = true;
    EXPECT_TRUE(StandaloneEditorWindowRegistry::hasUnsavedChanges());

    // Neither window is in front: the last registered one able to open files.
    auto front = StandaloneEditorWindowRegistry::frontmostEntry();
    ASSERT_TRUE(front);
    EXPECT_EQ(front->bridge, &bridge);
    StandaloneEditorWindowRegistry::unregisterWindow(&bridge);
    EXPECT_FALSE(StandaloneEditorWindowRegistry::frontmostEntry());
}

TEST(StandaloneEditorWindows, OutsideFilesShareOneNewWindowAndVaultFilesGoToTheMainEditor)
{
    testApplication();
    RegistryReset reset;
    QStringList log;
    StandaloneEditorWindows::ExternalFileHooks hooks;
    hooks.isInVault = [](const QString& path) { return path.startsWith(QStringLiteral("/vault/")); };
    hooks.showMainWindow = [&] { log << "show"; };
    hooks.announceMainEditorOpening = [&] { log << "announce"; };
    hooks.openInMainEditor = [&](const QUrl& url) { log << "main:" + url.toLocalFile(); };
    hooks.focusStandaloneEditor = [](const QUrl& url) { return StandaloneEditorWindows::focusStandaloneEditor(url); };
    hooks.openEditorWindow = [&](const EditorWindowRequest& request) { log << "window:" + request.filePath; };
    StandaloneEditorWindows::openExternalMarkdownFiles(
        {QUrl::fromLocalFile("/o/1.md"), QUrl::fromLocalFile("/vault/x/../n.md"), QUrl::fromLocalFile("/o/2.md"),
         QUrl::fromLocalFile("/o/3.md")},
        hooks);
    EXPECT_EQ(log, (QStringList{"show", "announce", "main:/vault/n.md", "window:/o/1.md"}));
    EXPECT_EQ(StandaloneEditorWindowRegistry::pendingFiles(),
              (QList<QUrl>{QUrl::fromLocalFile("/o/2.md"), QUrl::fromLocalFile("/o/3.md")}));
}

TEST(StandaloneEditorWindows, OneWindowPerFileAndCloseAsksTheContent)
{
    testApplication();
    RegistryReset reset;
    QTemporaryDir runtime;
    CindralApp app({QStringLiteral("Tarvel")}, runtime.filePath(QStringLiteral("s")), testStoreEnvironment(runtime));
    ASSERT_TRUE(app.start());
    const auto request = EditorWindowRequest::forFile(QStringLiteral("/notes/Plan.md"));
    StandaloneEditorWindow* first = app.openEditorWindow(request);
    EXPECT_EQ(app.openEditorWindow(request), first);
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Plan"));
    EXPECT_EQ(first->objectName(), QStringLiteral("TarvelMarkdownEditorWindow"));

    bool allow = false;
    first->bridge().shouldClose = [&](StandaloneEditorWindowBridge::CloseRequest request) {
        EXPECT_EQ(request, StandaloneEditorWindowBridge::CloseRequest::window);
        return allow;
    };
    EXPECT_FALSE(first->close());
    EXPECT_TRUE(first->isVisible());
    allow = true;
    EXPECT_TRUE(first->close());

    StandaloneEditorWindow* empty = app.openEditorWindow(std::nullopt);
    EXPECT_EQ(empty->windowTitle(), QStringLiteral("Markdown Editor"));
    empty->close();
}

namespace {

class TabbedSession : public FakeSession {
public:
    using FakeSession::FakeSession;
    QList<StandaloneEditorTabState> tabStates() const override { return states; }
    bool isSaving() const override { return saving; }
    QList<StandaloneEditorTabState> states;
    bool saving = false;
};

} // namespace

TEST(StandaloneEditorWindows, ChecksRefuseMovesOverUnsavedOrOpenText)
{
    testApplication();
    RegistryReset reset;
    TempVault vault;
    const QString a = vault.write(QStringLiteral("a.md"), QStringLiteral("A"));
    const QString b = vault.write(QStringLiteral("b.md"), QStringLiteral("B"));

    TabbedSession first(a), second(b);
    StandaloneEditorWindowBridge firstBridge, secondBridge;
    firstBridge.openFile = [](const QUrl&) {};
    secondBridge.openFile = [](const QUrl&) {};
    first.states = {{a, false, true, true, false, QStringLiteral("A edited"), QStringLiteral("A")}};
    second.states = {{b, false, true, true, false, QStringLiteral("B"), QStringLiteral("B")},
                     {vault.path() + QStringLiteral("/x/../a.md"), false, true, true, false, QStringLiteral("A other"),
                      QStringLiteral("A")}};
    StandaloneEditorWindowRegistry::registerWindow(&first, &firstBridge);
    StandaloneEditorWindowRegistry::registerWindow(&second, &secondBridge);

    EXPECT_EQ(StandaloneEditorWindowRegistry::validateNoteMove(a, b),
              QStringLiteral("Close the editor for b.md before moving another note to that path."));
    first.saving = true;
    EXPECT_EQ(StandaloneEditorWindowRegistry::validateNoteMove(a, vault.filePath("c.md")),
              QStringLiteral("Wait for the separate editor window to finish saving before moving this note."));
    EXPECT_FALSE(StandaloneEditorWindowRegistry::validateNoteMove(b, vault.filePath("c.md")));

    EXPECT_EQ(StandaloneEditorWindowRegistry::validateChapterMoves({{a, QStringLiteral("A")}}),
              QStringLiteral("Save or reload a.md in its editor window before moving this chapter."));
    EXPECT_FALSE(StandaloneEditorWindowRegistry::validateChapterMoves({{b, QStringLiteral("B")}}));

    const auto drafts = StandaloneEditorWindowRegistry::unsavedChapterDrafts(vault.path(), {a, b});
    ASSERT_FALSE(drafts.has_value());
    EXPECT_EQ(drafts.error(), QStringLiteral("Two editor windows contain different drafts of a.md. Resolve them before assembling."));
    second.states.removeLast();
    const auto one = StandaloneEditorWindowRegistry::unsavedChapterDrafts(vault.path(), {a, b});
    ASSERT_TRUE(one.has_value());
    EXPECT_EQ(one->value(a), QStringLiteral("A edited"));
    EXPECT_EQ(one->size(), 1);

    EXPECT_EQ(StandaloneEditorWindowRegistry::validateManuscriptNote(a),
              QStringLiteral("The manuscript note has unsaved edits. Save that note, then reopen the organizer."));
    EXPECT_FALSE(StandaloneEditorWindowRegistry::validateManuscriptNote(b));
}
