#pragma once

#include "App/AppDelegate.h"
#include "App/CaptureStoreURLRouterHost.h"
#include "App/TarvelLaunchConfiguration.h"
#include "App/TarvelURLRouter.h"
#include "App/UnsavedWorkQuitGuard.h"
#include "Stores/CaptureStore.h"
#include "Models/EditorWindowRequest.h"

#include <QHash>
#include <QPointer>
#include <QSettings>
#include <QStringList>

#include <memory>
#include <optional>

class MainWindow;
class CaptureStore;
class DesktopNotificationCenter;
class GlobalHotKeyCenter;
class SingleInstanceChannel;
class StandaloneEditorWindow;
class TarvelSettingsWindow;

// The application: reads the launch switches, keeps a single running copy,
// and owns the delegate, the user defaults and the windows. One per process,
// on the main thread, after the QApplication exists.
class CindralApp : public QObject {
    Q_OBJECT
public:
    // Names the application for settings, the desktop entry and the bus.
    static void configureProcess();

    // `socketPath` empty: the user's runtime folder; `storeEnvironment` points
    // the store's own folders elsewhere in tests.
    explicit CindralApp(QStringList arguments, QString socketPath = {}, StoreEnvironment storeEnvironment = {},
                        QObject* parent = nullptr);
    ~CindralApp() override;

    // Runs the start-up. Answers false when another running copy took this
    // launch's files and URLs: the process should end.
    bool start();

    AppDelegate& delegate() { return m_delegate; }
    const TarvelLaunchConfiguration& launchConfiguration() const { return m_launchConfiguration; }
    QSettings& defaults() { return m_store->defaults(); }
    // The central store; exists once `start()` went on past the hand-over.
    CaptureStore* store() const { return m_store.get(); }
    MainWindow* mainWindow() const;
    TarvelSettingsWindow* settingsWindow() const;
    void showSettings();
    DesktopNotificationCenter* notifications() const { return m_notifications.get(); }
    GlobalHotKeyCenter* hotKeys() const { return m_hotKeys.get(); }
    // Where `tarvel:` URLs act; replaced once the store is there.
    void setURLRouterHost(std::unique_ptr<TarvelURLRouterHost> host);

    // The standalone editor window of a request (one per file), opened or
    // brought forward; without a request, an empty editor window.
    StandaloneEditorWindow* openEditorWindow(const std::optional<EditorWindowRequest>& request);
    StandaloneEditorWindow* editorWindow(const QString& filePath) const;
    // Reopens the standalone editor windows of the previous run, once.
    void restoreStandaloneEditorWindows();
    // Whether a file lies in one of the store's vaults (its own editor then
    // opens it in the main window); no vault until the store answers.
    std::function<bool(const QString&)> containingVault;
    // What the quit guard asks of the store and the main editor; the
    // standalone editor windows and the alerts are filled in here.
    UnsavedWorkQuitGuard::Hooks quitGuardHooks;
    // Opens a vault file in the main window's editor.
    std::function<void(const QUrl&)> openInMainEditor;

private:
    void openMainWindow();
    // What the main window's content installs whenever it is shown.
    void mainContentShown();
    // Registers the store's hot keys and hands the outcome to the delegate.
    void registerGlobalShortcuts();
    StoreURLOperations storeURLOperations();
    void installStoreHooks();
    bool enforceSingleInstance();

    QStringList m_arguments;
    QString m_socketPath;
    AppDelegate m_delegate;
    TarvelLaunchConfiguration m_launchConfiguration;
    StoreEnvironment m_storeEnvironment;
    std::unique_ptr<CaptureStore> m_store;
    std::unique_ptr<SingleInstanceChannel> m_instanceChannel;
    std::unique_ptr<DesktopNotificationCenter> m_notifications;
    std::unique_ptr<GlobalHotKeyCenter> m_hotKeys;
    std::unique_ptr<TarvelURLRouterHost> m_routerHost;
    QPointer<MainWindow> m_mainWindow;
    QPointer<TarvelSettingsWindow> m_settingsWindow;
    QHash<QString, QPointer<StandaloneEditorWindow>> m_editorWindows;
    bool m_didRestoreEditorWindows = false;
    // The shortcut revision last registered; nothing before the first showing.
    std::optional<int> m_registeredShortcutRevision;
};
