#include "App/AppActionRequest.h"
#include "App/CindralApp.h"
#include "App/MainWindow.h"
#include "App/TarvelMainWindowRegistry.h"
#include "App/TarvelSettingsWindow.h"

#include "AppTestSupport.h"
#include "TempVault.h"
#include "Models/CaptureStatus.h"
#include "Views/Main/ContentView.h"
#include "Views/Main/LiveStateMenuButton.h"
#include "Views/Main/MainWindowIdentity.h"

#include <QMenu>
#include <QTimer>
#include <gtest/gtest.h>

TEST(CindralApp, StartsHeadlessShowsTheMainWindowAndQuitsCleanly)
{
    testApplication();
    QTemporaryDir runtime;
    CindralApp app({QStringLiteral("Tarvel")}, runtime.filePath(QStringLiteral("tarvel.instance")),
                   testStoreEnvironment(runtime));
    bool recorded = false;
    app.delegate().recordCleanShutdownForRecovery = [&] { recorded = true; };
    ASSERT_TRUE(app.start());
    EXPECT_FALSE(QApplication::quitOnLastWindowClosed());
    ASSERT_TRUE(spinUntil([&] { return app.mainWindow() && app.mainWindow()->isVisible(); }));
    EXPECT_EQ(app.mainWindow()->objectName(), QStringLiteral("TarvelMainWindow"));
    EXPECT_EQ(TarvelMainWindowRegistry::shared().canonicalWindow(), app.mainWindow());

    // URLs of the scheme reach the store's status line.
    ASSERT_NE(app.store(), nullptr);
    app.delegate().openURLs({QUrl(QStringLiteral("tarvel://frobnicate"))});
    EXPECT_EQ(app.store()->status(),
              CaptureStatus::validation(QStringLiteral("Unknown tarvel:// action \u201Cfrobnicate\u201D. Known: daily, "
                                                       "today, capture, ask, search, open, manuscript, canvas, new, task.")));

    // Without a vault the window shows onboarding, titled after no note;
    // showing it installed the performer of app actions.
    ASSERT_NE(app.mainWindow()->contentView(), nullptr);
    EXPECT_TRUE(app.mainWindow()->contentView()->isShowingOnboarding());
    EXPECT_TRUE(spinUntil([&] { return app.mainWindow()->windowTitle().isEmpty(); }));
    EXPECT_TRUE(AppActionDispatch::shared().hasPerformer());
    EXPECT_TRUE(app.store()->didRecordLaunch());
    // Showing it registered the hot keys; a changed binding registers them again.
    using State = GlobalShortcutRegistrationState;
    EXPECT_EQ(app.store()->editorPreferences().globalShortcutRegistrationStates.size(), 6);
    EXPECT_EQ(app.store()->editorPreferences().globalShortcutRegistrationStates.value(GlobalShortcutAction::showTarvel),
              State::disabled);
    GlobalShortcutTable shortcuts = app.store()->editorPreferences().globalShortcuts;
    shortcuts[GlobalShortcutAction::showTarvel] = shortcuts.value(GlobalShortcutAction::quickCapture);
    app.store()->setGlobalShortcuts(shortcuts);
    EXPECT_EQ(app.store()->editorPreferences().globalShortcutRegistrationStates.value(GlobalShortcutAction::showTarvel),
              State::duplicate);
    // A URL handed to the window goes to the router like one from the system.
    app.mainWindow()->handleURL(QUrl(QStringLiteral("tarvel://new?title=x")));
    EXPECT_EQ(app.store()->status(),
              CaptureStatus::validation(QStringLiteral("Open a vault before creating notes via tarvel:// links.")));

    // Closing the window keeps the application running; showing it again
    // brings back the same window rather than a second one.
    MainWindow* first = app.mainWindow();
    first->close();
    app.delegate().showMainWindow();
    EXPECT_EQ(app.mainWindow(), first);
    EXPECT_TRUE(first->isVisible());

    app.showSettings();
    ASSERT_NE(app.settingsWindow(), nullptr);
    EXPECT_EQ(app.settingsWindow()->size(), QSize(760, 560));

    // The quit action goes through the guarded quit and ends the event loop.
    QTimer::singleShot(0, &app.delegate(), &AppDelegate::requestQuit);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    bool timedOut = false;
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        timedOut = true;
        QCoreApplication::exit(1);
    });
    watchdog.start(5000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_FALSE(timedOut);
    EXPECT_TRUE(recorded);
}

TEST(CindralApp, UITestingWindowSizeNeedsBothSides)
{
    testApplication();
    QTemporaryDir runtime;
    CindralApp sized({QStringLiteral("Tarvel"), QStringLiteral("--ui-testing"), QStringLiteral("--uitest-window-width"),
                      QStringLiteral("900"), QStringLiteral("--uitest-window-height"), QStringLiteral("700")},
                     runtime.filePath(QStringLiteral("a")), testStoreEnvironment(runtime));
    ASSERT_TRUE(sized.start());
    ASSERT_TRUE(spinUntil([&] { return sized.mainWindow() != nullptr; }));
    EXPECT_EQ(sized.mainWindow()->size(), QSize(900, 700));
}

TEST(MainWindow, WindowMenuRunsTheGlobalActions)
{
    testApplication();
    AppDelegate delegate;
    int quick = 0;
    delegate.hotKeyHandler = [&] { ++quick; };
    MainWindow::menuHooks.hasVault = [] { return false; };
    MainWindow window(&delegate);
    QStringList titles;
    QAction* quickCapture = nullptr;
    QAction* today = nullptr;
    for (QAction* action : window.windowMenu()->actions()) {
        titles << action->text();
        if (action->text().startsWith(QStringLiteral("Quick Capture (")))
            quickCapture = action;
        if (action->text().startsWith(QStringLiteral("Today (")))
            today = action;
    }
    ASSERT_NE(quickCapture, nullptr) << titles.join(QLatin1Char('|')).toStdString();
    ASSERT_NE(today, nullptr);
    EXPECT_FALSE(today->isEnabled());
    quickCapture->trigger();
    EXPECT_EQ(quick, 1);
    EXPECT_EQ(window.helpMenu()->actions().front()->text(), QStringLiteral("Tarvel Help"));
    MainWindow::menuHooks = {};
}

TEST(MainWindowIdentity, SceneOpenerShowsTheWindowOnlyWhenItFillsAnEmptySlot)
{
    testApplication();
    AppDelegate delegate;
    int opened = 0;
    EXPECT_TRUE(MainWindowIdentity::installSceneOpener(delegate, [&] { ++opened; }));
    // The deferred show finds no main window and opens the scene.
    EXPECT_TRUE(spinUntil([&] { return opened == 1; }));
    int reopened = 0;
    EXPECT_FALSE(MainWindowIdentity::installSceneOpener(delegate, [&] { ++reopened; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(reopened, 0);
    delegate.openMainWindowHandler();
    EXPECT_EQ(reopened, 1);
}

TEST(MainWindowIdentity, WindowTakesTheNoteTitleExceptDuringFullScreenTransitions)
{
    testApplication();
    QTemporaryDir folder;
    TempVault vault;
    auto store = std::make_unique<CaptureStore>(std::make_unique<QSettings>(folder.filePath(QStringLiteral("d.ini")),
                                                                            QSettings::IniFormat),
                                                TarvelLaunchConfiguration{},
                                                [](const CloudConfigurationInputs&) { return std::nullopt; },
                                                testStoreEnvironment(folder));
    QWidget window;
    window.setWindowTitle(QStringLiteral("before"));
    window.show();
    MainWindowIdentity::apply(&window, *store, MainWindowIdentity::windowTitle(*store));
    EXPECT_EQ(window.windowTitle(), QString());
    EXPECT_EQ(TarvelMainWindowRegistry::shared().canonicalWindow(), &window);

    const QString note = vault.write(QStringLiteral("Plans.md"), QStringLiteral("# Plans\n"));
    store->setVaults({TarvelVault::make(vault.path())});
    store->setSelectedVaultID(TarvelVault::make(vault.path()).id);
    store->openMarkdownNote(note);
    EXPECT_EQ(MainWindowIdentity::windowTitle(*store), QStringLiteral("Plans"));

    // Sepia takes the resolved page colour, plain the ink set's own.
    store->setEditorPaperStyle(QStringLiteral("sepia"));
    const QColor sepia = MainWindowIdentity::backgroundColor(*store);
    store->setEditorPaperStyle(QStringLiteral("plain"));
    EXPECT_NE(MainWindowIdentity::backgroundColor(*store), sepia);

    MainWindowIdentity::isInFullScreenTransition = [&](const QWidget* w) { return w == &window; };
    MainWindowIdentity::apply(&window, *store, MainWindowIdentity::windowTitle(*store));
    EXPECT_EQ(window.windowTitle(), QString());
    MainWindowIdentity::isInFullScreenTransition = [](const QWidget*) { return false; };
    MainWindowIdentity::apply(&window, *store, MainWindowIdentity::windowTitle(*store));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Plans"));
    EXPECT_EQ(window.palette().color(QPalette::Window), MainWindowIdentity::backgroundColor(*store));
}

TEST(LiveStateMenuButton, ReadsItsTitleAndStateWhenTheMenuOpens)
{
    testApplication();
    QMenu menu;
    QString title = QStringLiteral("Save \u201CA\u201D");
    bool disabled = false;
    int runs = 0;
    LiveStateMenuButton* item = LiveStateMenuButton::add(
        &menu, [&] { return title; }, QKeySequence(Qt::CTRL | Qt::Key_S), [&] { return disabled; }, [&] { ++runs; });
    EXPECT_EQ(item->text(), title);
    title = QStringLiteral("Save \u201CB\u201D");
    disabled = true;
    emit menu.aboutToShow();
    EXPECT_EQ(item->text(), title);
    EXPECT_FALSE(item->isEnabled());
    item->trigger();
    EXPECT_EQ(runs, 0);
    disabled = false;
    emit menu.aboutToShow();
    item->trigger();
    EXPECT_EQ(runs, 1);
}
