#include "MenuTestSupport.h"

#include "App/FileNoteCommands.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Hooks with every action present that count what ran.
struct Recorder {
    FileNoteCommandState state;
    QWidget* key = nullptr;
    QStringList calls;
    std::function<bool(std::function<void()>)> flush;
    std::optional<QString> chapterError;

    FileNoteCommandHooks hooks()
    {
        FileNoteCommandHooks h;
        h.state = [this] { return state; };
        h.keyWindow = [this] { return key; };
        auto record = [this](const QString& name) { return [this, name] { calls << name; }; };
        h.newStandaloneEditorTab = [this](QWidget*) { calls << QStringLiteral("newTab"); };
        h.saveStandaloneEditorTab = [this](QWidget*) { calls << QStringLiteral("saveTab"); };
        h.createNewNote = record(QStringLiteral("createNewNote"));
        h.addChapterToOpenManuscript = [this] {
            calls << QStringLiteral("addChapter");
            return chapterError;
        };
        h.reportValidation = [this](const QString& m) { calls << QStringLiteral("validation:") + m; };
        h.beginFolderCreation = record(QStringLiteral("folder"));
        h.openManuscripts = record(QStringLiteral("manuscripts"));
        h.captureDraft = record(QStringLiteral("capture"));
        h.presentAddVaultPanel = record(QStringLiteral("addVault"));
        h.createCanvas = record(QStringLiteral("canvas"));
        h.presentVaultMigration = record(QStringLiteral("migration"));
        h.flushActiveEditor = [this](std::function<void()> then) { return flush ? flush(then) : false; };
        h.saveSelectedNote = record(QStringLiteral("save"));
        h.reloadSelectedNoteFromDisk = record(QStringLiteral("reload"));
        h.revealSelectedNoteInFinder = record(QStringLiteral("reveal"));
        h.discardOrTrashSelectedNote = record(QStringLiteral("trash"));
        return h;
    }
};

QStringList enabledTitles(QMenu& menu)
{
    emit menu.aboutToShow();
    QStringList titles;
    for (QAction* action : menu.actions()) {
        if (!action->isSeparator() && action->isEnabled())
            titles << action->text();
    }
    return titles;
}

TEST(FileNoteCommands, ItemsInOrderWithShortcuts)
{
    testApplication();
    Recorder r;
    QMenu menu;
    FileNoteCommands::installFileNoteCommands(&menu, r.hooks());
    EXPECT_EQ(menuTitles(&menu),
              (QStringList{"New Note", "New Folder", "Manuscripts", "Move Chapter Up", "Move Chapter Down",
                           "Capture Thought", "Add Vault...", "New Canvas", "Bring Notes into Tarvel\u2026", "-",
                           "Save", "Reload from Disk", "Reveal in Finder", "Move Note to Trash"}));
    EXPECT_EQ(actionTitled(&menu, "New Note")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    EXPECT_EQ(actionTitled(&menu, "Manuscripts")->shortcut(), QKeySequence(Qt::META | Qt::CTRL | Qt::Key_M));
    EXPECT_EQ(actionTitled(&menu, "Move Note to Trash")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Backspace));
}

TEST(FileNoteCommands, EnabledStatesFollowTheStoreState)
{
    testApplication();
    Recorder r;
    QMenu menu;
    FileNoteCommands::installFileNoteCommands(&menu, r.hooks());

    struct Case {
        const char* name;
        FileNoteCommandState state;
        QStringList enabled;
    };
    FileNoteCommandState vaultOnly;
    vaultOnly.hasSelectedVault = true;
    FileNoteCommandState openNoteOfUnselectedVault;
    openNoteOfUnselectedVault.hasSelectedMarkdownVaultID = true;
    openNoteOfUnselectedVault.hasSelectedMarkdownFile = true;
    FileNoteCommandState everything;
    everything.hasSelectedVault = everything.hasSelectedMarkdownVaultID = everything.hasSelectedMarkdownFile = true;
    everything.canCaptureDraft = everything.canReloadSelectedNoteFromDisk = true;
    const Case cases[] = {
        {"nothing", {}, {"Add Vault..."}},
        {"vault only", vaultOnly,
         {"New Note", "New Folder", "Manuscripts", "Add Vault...", "New Canvas", "Bring Notes into Tarvel\u2026"}},
        {"note of another vault", openNoteOfUnselectedVault,
         {"New Note", "Add Vault...", "Save", "Reveal in Finder", "Move Note to Trash"}},
        {"everything", everything,
         {"New Note", "New Folder", "Manuscripts", "Capture Thought", "Add Vault...", "New Canvas",
          "Bring Notes into Tarvel\u2026", "Save", "Reload from Disk", "Reveal in Finder", "Move Note to Trash"}},
    };
    for (const Case& c : cases) {
        r.state = c.state;
        EXPECT_EQ(enabledTitles(menu), c.enabled) << c.name;
    }
}

TEST(FileNoteCommands, MissingFeaturesStayDisabledAndTrashTitleFollowsDraft)
{
    testApplication();
    FileNoteCommandState state;
    state.hasSelectedVault = state.hasSelectedMarkdownFile = true;
    state.isSelectedMarkdownTabDraft = true;
    FileNoteCommandHooks hooks;
    hooks.state = [&state] { return state; };
    QMenu menu;
    FileNoteCommands::installFileNoteCommands(&menu, hooks);
    // Only the commands that need no later feature are offered.
    EXPECT_EQ(enabledTitles(menu), (QStringList{"New Note", "Save"}));
    EXPECT_TRUE(actionTitled(&menu, "Discard Draft..."));
    state.isSelectedMarkdownTabDraft = false;
    emit menu.aboutToShow();
    EXPECT_TRUE(actionTitled(&menu, "Move Note to Trash"));
}

TEST(FileNoteCommands, ObservedChangesRefreshWithoutOpeningTheMenu)
{
    testApplication();
    Recorder r;
    std::function<void()> refresh;
    FileNoteCommandHooks hooks = r.hooks();
    hooks.observe = [&refresh](QObject*, std::function<void()> f) { refresh = f; };
    QMenu menu;
    FileNoteCommands::installFileNoteCommands(&menu, hooks);
    QAction* save = actionTitled(&menu, "Save");
    EXPECT_FALSE(save->isEnabled());
    r.state.hasSelectedMarkdownFile = true;
    ASSERT_TRUE(refresh);
    refresh();
    EXPECT_TRUE(save->isEnabled());
}

TEST(FileNoteCommands, StandaloneEditorWindowTakesNewNoteAndSave)
{
    testApplication();
    Recorder r;
    r.state.hasSelectedVault = r.state.hasSelectedMarkdownFile = true;
    QWidget editorWindow;
    editorWindow.setObjectName(QStringLiteral("TarvelMarkdownEditorWindow"));
    QWidget titled;
    titled.setWindowTitle(QStringLiteral("Markdown Editor"));
    QMenu menu;
    FileNoteCommands::installFileNoteCommands(&menu, r.hooks());
    for (QWidget* window : {&editorWindow, &titled}) {
        r.calls.clear();
        r.key = window;
        actionTitled(&menu, "New Note")->trigger();
        actionTitled(&menu, "Save")->trigger();
        EXPECT_EQ(r.calls, (QStringList{"newTab", "saveTab"}));
    }
    r.calls.clear();
    QWidget mainWindow;
    r.key = &mainWindow;
    actionTitled(&menu, "New Note")->trigger();
    actionTitled(&menu, "Save")->trigger();
    EXPECT_EQ(r.calls, (QStringList{"createNewNote", "save"}));
}

TEST(FileNoteCommands, NewNoteWithManuscriptBinderAddsAChapterLater)
{
    testApplication();
    Recorder r;
    r.state.hasSelectedVault = true;
    r.state.isManuscriptBinderPresented = true;
    r.chapterError = QStringLiteral("No manuscript is open.");
    QMenu menu;
    FileNoteCommands::installFileNoteCommands(&menu, r.hooks());
    actionTitled(&menu, "New Note")->trigger();
    EXPECT_TRUE(r.calls.isEmpty());
    ASSERT_TRUE(spinUntil([&] { return r.calls.size() == 2; }, 2000));
    EXPECT_EQ(r.calls, (QStringList{"addChapter", "validation:No manuscript is open."}));
}

TEST(FileNoteCommands, SaveWaitsForTheTableFlushAtMostOnce)
{
    testApplication();
    Recorder r;
    r.state.hasSelectedMarkdownFile = true;
    QMenu menu;
    FileNoteCommands::installFileNoteCommands(&menu, r.hooks());
    QAction* save = actionTitled(&menu, "Save");

    // No editor registered: at once.
    save->trigger();
    EXPECT_EQ(r.calls, QStringList{"save"});

    // An editor that never answers: once, after the time-out.
    r.calls.clear();
    r.flush = [](std::function<void()>) { return true; };
    save->trigger();
    EXPECT_TRUE(r.calls.isEmpty());
    ASSERT_TRUE(spinUntil([&] { return !r.calls.isEmpty(); }, 2000));
    spinUntil([] { return false; }, FileNoteCommands::tableFlushTimeoutMs);
    EXPECT_EQ(r.calls, QStringList{"save"});

    // An editor that answers: once, not again when the time-out passes.
    r.calls.clear();
    std::function<void()> pending;
    r.flush = [&pending](std::function<void()> then) {
        pending = then;
        return true;
    };
    save->trigger();
    ASSERT_TRUE(pending);
    pending();
    pending();
    EXPECT_EQ(r.calls, QStringList{"save"});
    spinUntil([] { return false; }, FileNoteCommands::tableFlushTimeoutMs + 150);
    EXPECT_EQ(r.calls, QStringList{"save"});
}

} // namespace
