#include "MenuTestSupport.h"

#include "App/TarvelMainWindowRegistry.h"
#include "App/ViewMenuCommands.h"

#include "../Stores/StoreTestSupport.h"

#include <QActionGroup>
#include <QDir>
#include <QSet>
#include <QWidget>
#include <gtest/gtest.h>


namespace {

// A store and a View menu whose every outside operation is recorded.
class ViewMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testApplication();
        store = harness.launch();
        context.store = store.get();
        const auto record = [this](const char* name) { return [this, name] { calls << QString::fromLatin1(name); }; };
        context.showMainWindow = record("show");
        context.isMeetingRecording = [this] { return recording; };
        context.presentMeetingNote = record("meetingNote");
        context.presentQuickCapture = record("quickCapture");
        context.isSelectedTabDraft = [this] { return draft; };
        context.toggleStarForSelectedNote = record("star");
        context.refreshVaultFileTrees = record("refresh");
        context.ingestVault = record("ingest");
        context.systemIsDark = [this] { return systemDark; };
        context.buildThemeMenu = [this](QMenu* menu, bool isDark) {
            themeBuiltDark = isDark;
            menu->addAction(QStringLiteral("Paper"));
        };
        context.fullScreenWindow = [this] { return fullScreenTarget; };
        ViewMenuCommands::install(&menu, context);
    }

    TarvelVault listVault(bool select)
    {
        const QString folder = harness.path(QStringLiteral("vault"));
        QDir().mkpath(folder);
        const TarvelVault vault = TarvelVault::make(folder);
        store->setVaults({vault});
        store->setFolderURL(folder);
        if (select)
            store->setSelectedVaultID(vault.id);
        return vault;
    }

    void selectNote()
    {
        VaultFileNode note;
        note.id = harness.path(QStringLiteral("vault/a.md"));
        note.url = note.id;
        note.name = QStringLiteral("a.md");
        note.relativePath = QStringLiteral("a.md");
        note.kind = VaultFileKind::markdown;
        store->setSelectedMarkdownFile(note);
    }

    QAction* item(const char* title)
    {
        QAction* action = actionTitled(&menu, QString::fromUtf8(title));
        EXPECT_TRUE(action) << title;
        return action;
    }

    // First: the menu below is a widget and needs the application.
    QApplication& application = testApplication();
    StoreHarness harness;
    std::unique_ptr<CaptureStore> store;
    ViewMenuCommands::Context context;
    QMenu menu;
    QStringList calls;
    bool recording = false;
    bool draft = false;
    bool systemDark = false;
    std::optional<bool> themeBuiltDark;
    QWidget* fullScreenTarget = nullptr;
};

} // namespace

TEST_F(ViewMenuTest, ItemsInOrderWithTheirShortcuts)
{
    EXPECT_EQ(menuTitles(&menu),
              (QStringList{"-", "Add Meeting Note", "Quick Capture", "Show Review Inspector", "Show Rovovezuv", "-",
                           "Lenses", "Research Mode", "Vault Graph", "Tags", "Atlas", "Enter Focus Mode", "-",
                           "Show All Panes", "List and Editor", "Editor Only", "-", "Toggle Starred", "-",
                           "Appearance>", "-", "Refresh Files", "Ingest Vault", "-", "Enter Full Screen"}));
    struct Case {
        const char* title;
        QKeySequence keys;
    };
    const Case cases[] = {
        {"Add Meeting Note", QKeySequence(Qt::ALT | Qt::Key_N)},
        {"Quick Capture", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_0)},
        {"Show Review Inspector", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_I)},
        {"Show Rovovezuv", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_M)},
        {"Lenses", QKeySequence(Qt::CTRL | Qt::META | Qt::Key_1)},
        {"Atlas", QKeySequence(Qt::CTRL | Qt::META | Qt::Key_5)},
        {"Enter Focus Mode", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F)},
        {"Show All Panes", QKeySequence(Qt::CTRL | Qt::Key_1)},
        {"Editor Only", QKeySequence(Qt::CTRL | Qt::Key_3)},
        {"Toggle Starred", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_B)},
        {"Refresh Files", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_L)},
        {"Ingest Vault", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I)},
        {"Enter Full Screen", QKeySequence(QKeySequence::FullScreen)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(item(c.title)->shortcut(), c.keys) << c.title;
}

TEST_F(ViewMenuTest, EnabledStatesFollowTheStore)
{
    const QStringList watched = {"Add Meeting Note", "Quick Capture", "Lenses", "Research Mode", "Vault Graph",
                                 "Tags", "Atlas", "Enter Focus Mode", "Show All Panes", "List and Editor",
                                 "Editor Only", "Toggle Starred", "Refresh Files", "Ingest Vault"};
    struct Case {
        const char* name;
        std::function<void()> setUp;
        QStringList enabled;
    };
    const Case cases[] = {
        {"nothing open", [] {}, {"Quick Capture"}},
        {"a vault folder but no selected vault",
         [this] { listVault(false); },
         {"Quick Capture", "Lenses", "Research Mode", "Refresh Files", "Ingest Vault"}},
        {"a selected vault",
         [this] { listVault(true); },
         {"Quick Capture", "Lenses", "Research Mode", "Vault Graph", "Tags", "Atlas", "Show All Panes",
          "List and Editor", "Editor Only", "Refresh Files", "Ingest Vault"}},
        {"a selected note while recording",
         [this] {
             listVault(true);
             selectNote();
             recording = true;
         },
         {"Add Meeting Note", "Quick Capture", "Lenses", "Research Mode", "Vault Graph", "Tags", "Atlas",
          "Enter Focus Mode", "Show All Panes", "List and Editor", "Editor Only", "Toggle Starred", "Refresh Files",
          "Ingest Vault"}},
        {"a draft tab",
         [this] {
             listVault(true);
             selectNote();
             draft = true;
         },
         {"Quick Capture", "Lenses", "Research Mode", "Vault Graph", "Tags", "Atlas", "Enter Focus Mode",
          "Show All Panes", "List and Editor", "Editor Only", "Refresh Files", "Ingest Vault"}},
    };
    for (const Case& c : cases) {
        store = harness.launch();
        recording = false;
        draft = false;
        QMenu fresh;
        context.store = store.get();
        ViewMenuCommands::install(&fresh, context);
        c.setUp();
        openMenu(&fresh);
        QStringList enabled;
        for (const QString& title : watched) {
            QAction* action = actionTitled(&fresh, title);
            if (action && action->isEnabled())
                enabled << title;
        }
        EXPECT_EQ(enabled, c.enabled) << c.name;
    }
}

TEST_F(ViewMenuTest, InspectorItemsToggleTheDockAndShowTheWindowOnlyWhenOpening)
{
    store->setRovovezuvInspectorPresented(true);
    EXPECT_EQ(item("Show Review Inspector")->text(), QStringLiteral("Show Review Inspector"));
    EXPECT_EQ(actionTitled(&menu, "Hide Rovovezuv"), item("Hide Rovovezuv"));

    // The review dock replaces the Rovovezuv one.
    item("Show Review Inspector")->trigger();
    EXPECT_EQ(store->panels().activeInspectorDock, InspectorDock::review);
    EXPECT_EQ(calls, QStringList{"show"});
    EXPECT_TRUE(actionTitled(&menu, "Show Rovovezuv"));

    calls.clear();
    item("Hide Review Inspector")->trigger();
    EXPECT_EQ(store->panels().activeInspectorDock, InspectorDock::none);
    EXPECT_TRUE(calls.isEmpty());

    // Closing Rovovezuv leaves another open dock alone.
    store->setReviewInspectorPresented(true);
    store->setRovovezuvInspectorPresented(false);
    EXPECT_EQ(store->panels().activeInspectorDock, InspectorDock::review);
}

TEST_F(ViewMenuTest, WorkspaceAndLayoutRequestsCarryFreshIdsEachTime)
{
    listVault(true);
    openMenu(&menu);
    QList<PaletteWorkspaceRequest> workspaces;
    QList<PaneLayoutRequest> layouts;
    QObject::connect(store.get(), &CaptureStore::panelsChanged, &menu, [&] {
        const PanelsState& panels = store->panels();
        if (panels.pendingPaletteWorkspaceRequest && (workspaces.isEmpty() || !(workspaces.last() == *panels.pendingPaletteWorkspaceRequest)))
            workspaces << *panels.pendingPaletteWorkspaceRequest;
        if (panels.pendingPaneLayoutRequest && (layouts.isEmpty() || !(layouts.last() == *panels.pendingPaneLayoutRequest)))
            layouts << *panels.pendingPaneLayoutRequest;
    });

    item("Lenses")->trigger();
    item("Lenses")->trigger();
    item("Atlas")->trigger();
    ASSERT_EQ(workspaces.size(), 3);
    EXPECT_NE(workspaces[0].id, workspaces[1].id);
    EXPECT_EQ(workspaces[1].target, PaletteWorkspaceRequest::Target::forTool(VaultToolShortcut::lenses));
    EXPECT_EQ(workspaces[2].target, PaletteWorkspaceRequest::Target::of(PaletteWorkspaceRequest::Target::Kind::atlas));

    item("Editor Only")->trigger();
    item("Editor Only")->trigger();
    ASSERT_EQ(layouts.size(), 2);
    EXPECT_NE(layouts[0].id, layouts[1].id);
    EXPECT_EQ(layouts[1].layout, SimplePaneLayout::editorOnly);
    EXPECT_EQ(calls.count(QStringLiteral("show")), 5);
}

TEST_F(ViewMenuTest, FocusModeQuickCaptureStarringAndVaultMaintenance)
{
    listVault(true);
    selectNote();
    openMenu(&menu);

    item("Enter Focus Mode")->trigger();
    EXPECT_TRUE(store->appearance().isFocusWritingMode);
    EXPECT_EQ(calls, QStringList{"show"});
    EXPECT_TRUE(actionTitled(&menu, "Exit Focus Mode"));
    calls.clear();
    item("Exit Focus Mode")->trigger();
    EXPECT_FALSE(store->appearance().isFocusWritingMode);
    EXPECT_TRUE(calls.isEmpty());

    // Focus writing needs a note; without one the store refuses it too.
    store->setSelectedMarkdownFile(std::nullopt);
    store->enterFocusWritingMode();
    EXPECT_FALSE(store->appearance().isFocusWritingMode);
    selectNote();

    calls.clear();
    item("Quick Capture")->trigger();
    item("Toggle Starred")->trigger();
    item("Refresh Files")->trigger();
    item("Ingest Vault")->trigger();
    // The state changes first, except for ingesting, which shows the window first.
    EXPECT_EQ(calls, (QStringList{"quickCapture", "show", "star", "refresh", "show", "ingest"}));

    // The tab became a draft without the menu hearing of it: the action
    // reads the state again and does nothing.
    draft = true;
    ASSERT_TRUE(item("Toggle Starred")->isEnabled());
    calls.clear();
    item("Toggle Starred")->trigger();
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(ViewMenuTest, MeetingNoteOnlyWhileRecording)
{
    openMenu(&menu);
    EXPECT_FALSE(item("Add Meeting Note")->isEnabled());
    recording = true;
    openMenu(&menu);
    ASSERT_TRUE(item("Add Meeting Note")->isEnabled());
    item("Add Meeting Note")->trigger();
    EXPECT_EQ(calls, QStringList{"meetingNote"});
}

TEST_F(ViewMenuTest, AppearanceChoicesAndTheThemeLook)
{
    QMenu* appearance = actionTitled(&menu, "Appearance")->menu();
    ASSERT_TRUE(appearance);
    EXPECT_EQ(menuTitles(appearance), (QStringList{"Follow System", "Light", "Dark", "-", "Theme>"}));
    const auto checked = [appearance] {
        QStringList on;
        for (QAction* action : appearance->actions()) {
            if (action->isChecked())
                on << action->text();
        }
        return on;
    };
    EXPECT_EQ(checked(), QStringList{"Follow System"});

    struct Case {
        const char* choice;
        bool systemDark;
        QString stored;
        bool dark;
    };
    const Case cases[] = {{"Dark", false, "dark", true},
                          {"Light", true, "light", false},
                          {"Follow System", true, "system", true},
                          {"Follow System", false, "system", false}};
    for (const Case& c : cases) {
        systemDark = c.systemDark;
        actionTitled(appearance, c.choice)->trigger();
        emit appearance->aboutToShow();
        EXPECT_EQ(store->appearance().appearance, c.stored) << c.choice;
        EXPECT_EQ(checked(), QStringList{QString::fromUtf8(c.choice)}) << c.choice;
        EXPECT_EQ(themeBuiltDark, c.dark) << c.choice << " " << c.systemDark;
    }
    // The theme items are built again, not added to.
    EXPECT_EQ(menuTitles(actionTitled(appearance, "Theme")->menu()), QStringList{"Paper"});

    // No theme items installed: an empty, disabled submenu.
    QMenu bare;
    ViewMenuCommands::Context storeOnly;
    storeOnly.store = store.get();
    ViewMenuCommands::install(&bare, storeOnly);
    EXPECT_FALSE(actionTitled(&bare, "Theme")->isEnabled());
    EXPECT_EQ(ViewMenuCommands::themeIsDark(QStringLiteral("system"), true), true);
    EXPECT_EQ(ViewMenuCommands::themeIsDark(QStringLiteral("light"), true), false);
}

TEST_F(ViewMenuTest, FullScreenItemTogglesTheWindow)
{
    openMenu(&menu);
    EXPECT_FALSE(item("Enter Full Screen")->isEnabled());
    QWidget window;
    window.show();
    fullScreenTarget = &window;
    openMenu(&menu);
    ASSERT_TRUE(item("Enter Full Screen")->isEnabled());
    item("Enter Full Screen")->trigger();
    EXPECT_TRUE(window.windowState().testFlag(Qt::WindowFullScreen));
    openMenu(&menu);
    item("Exit Full Screen")->trigger();
    EXPECT_FALSE(window.windowState().testFlag(Qt::WindowFullScreen));
    fullScreenTarget = nullptr;
}

TEST_F(ViewMenuTest, WithoutHooksQuickCaptureAndDraftsComeFromTheStore)
{
    int shown = 0;
    ViewMenuCommands::Context storeOnly;
    storeOnly.store = store.get();
    storeOnly.showMainWindow = [&] { ++shown; };
    storeOnly.toggleStarForSelectedNote = [] {};
    QMenu bare;
    ViewMenuCommands::install(&bare, storeOnly);

    actionTitled(&bare, "Quick Capture")->trigger();
    EXPECT_TRUE(store->sheets().isQuickCapturePresented);
    EXPECT_EQ(shown, 1);

    listVault(true);
    selectNote();
    MarkdownEditorTab tab;
    tab.id = QStringLiteral("tab-1");
    tab.isDraft = true;
    store->setOpenMarkdownTabs({tab});
    store->setSelectedMarkdownTabID(tab.id);
    EXPECT_FALSE(actionTitled(&bare, "Toggle Starred")->isEnabled());
    tab.isDraft = false;
    store->setOpenMarkdownTabs({tab});
    EXPECT_TRUE(actionTitled(&bare, "Toggle Starred")->isEnabled());
    // Refreshing the files is the store's own operation.
    EXPECT_TRUE(actionTitled(&bare, "Refresh Files")->isEnabled());
    EXPECT_FALSE(actionTitled(&bare, "Ingest Vault")->isEnabled());
}
