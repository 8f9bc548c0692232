#pragma once

#include "Models/TarvelGlobalShortcut.h"

#include "Editor/RequestGates.h"

#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// Receives what reaches the application from outside its windows: launch,
// a second launch's files and URLs, hot keys, notification responses and the
// request to quit. Behaviour towards the store lives in callbacks that the
// application and the main window's content install. Main thread only.
class AppDelegate : public QObject {
    Q_OBJECT
public:
    using Callback = std::function<void()>;
    using ResponseMap = QMap<QString, QString>;

    explicit AppDelegate(QObject* parent = nullptr);
    ~AppDelegate() override;

    // The live delegate, or nothing before it exists and after it is gone.
    static AppDelegate* shared();

    // Installed by others; replaced as a whole, never cleared.
    Callback openMainWindowHandler;
    Callback hotKeyHandler;
    Callback voiceHotKeyHandler;
    Callback searchHotKeyHandler;
    Callback askTarvelHotKeyHandler;
    Callback dailyNoteHotKeyHandler;
    Callback showTarvelHotKeyHandler;
    std::function<void(const QList<QUrl>&)> openMarkdownFilesHandler;
    std::function<bool()> requestUnsavedMarkdownQuitGuard;
    std::function<void(Callback)> waitForActiveGitSyncForTermination;
    Callback recordCleanShutdownForRecovery;
    std::function<void(const ResponseMap&)> notificationHandler;
    // Takes the outcome of registering the hot keys; the delegate never calls it.
    std::function<void(const QMap<GlobalShortcutAction, GlobalShortcutRegistrationState>&)> shortcutRegistrationHandler;
    std::function<bool()> isSecurityLockEngaged = [] { return false; };
    std::function<void(const QUrl&)> urlSchemeHandler;
    // Lets the active editor write pending table edits; calls `then` once.
    std::function<void(std::chrono::milliseconds timeout, Callback then)> flushActiveEditorBeforeQuit;

    // How long a quit waits for the table flush and a running Git sync.
    std::chrono::milliseconds tableFlushTimeout{350};
    std::chrono::milliseconds gitSyncTimeout{15000};

    // Brings the one main window forward, opening it when none exists.
    void showMainWindow();
    // Launch: called once the main window can be opened.
    void applicationDidFinishLaunching();
    // Reopening from the dock or a second launch without anything to open.
    void applicationShouldHandleReopen();

    // Files and URLs from the system or a second launch.
    void openURLs(const QList<QUrl>& urls);
    void openMarkdownFiles(const QList<QUrl>& urls);
    void replayPendingMarkdownFiles();
    // Launch arguments of a second launch: switches are dropped, the rest are
    // URLs or file paths.
    void openLaunchArguments(const QStringList& arguments, const QString& workingDirectory = {});
    const QList<QUrl>& pendingOpenMarkdownFileURLs() const { return m_pendingFiles; }
    // Called by the app lock once it is released.
    void securityLockDidDisengage();

    // Hot keys: the "action" of a pressed global shortcut.
    void handleGlobalShortcut(const QString& action);
    void globalHotKeyPressed();
    void globalSearchHotKeyPressed();
    void triggerVoiceHotKey();
    // The clock of the voice hot-key debounce.
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTimeUtc(); };

    // Notification responses.
    void deliverNotificationResponse(const ResponseMap& response);
    void installNotificationHandler(std::function<void(const ResponseMap&)> handler);
    std::optional<ResponseMap> pendingNotificationUserInfo() const { return m_pendingNotification; }

    // Quitting: the three steps, then one answer (true: quit).
    void applicationShouldTerminate(std::function<void(bool)> reply);
    void applicationWillTerminate();
    // Quits the application when the guarded steps allow it.
    void requestQuit();

signals:
    void settingsRequested();
    void auxiliaryPanelsOrderedOut();

private:
    struct TerminationReplyGate {
        bool didReply = false;
        std::function<void(bool)> reply;
    };
    void continueTermination(std::shared_ptr<TerminationReplyGate> gate);
    void finishTermination(const std::shared_ptr<TerminationReplyGate>& gate);
    void presentMainWindowScene();
    void orderOutAuxiliaryPanels(bool keepKeyWindow);
    void scheduleMainWindowCleanupPasses();

    QList<QUrl> m_pendingFiles;
    std::optional<ResponseMap> m_pendingNotification;
    QDateTime m_lastVoiceHotKeyAt;
    cindral::SingleFlightGate m_mainWindowPresentationGate;
    bool m_didRecordTermination = false;
};

// Counted up by the floating panels whenever they show themselves, so that a
// pending clean-up pass leaves a panel shown meanwhile alone.
extern int auxiliaryPanelPresentationGeneration;
