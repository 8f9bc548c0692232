#include "App/CindralApp.h"
#include "App/MainWindow.h"
#include "App/TarvelMainWindowRegistry.h"
#include "App/TarvelSettingsWindow.h"

#include "AppTestSupport.h"
#include "Models/CaptureStatus.h"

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
