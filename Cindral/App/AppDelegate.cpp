#include "App/AppDelegate.h"

#include "App/InterfaceBreadcrumbs.h"
#include "App/TarvelMainWindowRegistry.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QSettings>
#include <QTimer>
#include <QWidget>

int auxiliaryPanelPresentationGeneration = 0;

namespace {

QPointer<AppDelegate> g_shared;

const QString kScheme = QStringLiteral("tarvel");

bool isMarkdownExtension(const QString& path)
{
    const QString extension = QFileInfo(path).suffix().toLower();
    return extension == QLatin1StringView("md") || extension == QLatin1StringView("markdown")
        || extension == QLatin1StringView("mdown");
}

void after(int milliseconds, QObject* context, std::function<void()> block)
{
    QTimer::singleShot(milliseconds, context, std::move(block));
}

} // namespace

AppDelegate::AppDelegate(QObject* parent)
    : QObject(parent)
{
    g_shared = this;
}

AppDelegate::~AppDelegate() = default;

AppDelegate* AppDelegate::shared()
{
    return g_shared.data();
}

void AppDelegate::applicationDidFinishLaunching()
{
    // Typed quotes and dashes stay as typed in notes.
    QSettings defaults;
    defaults.setValue(QStringLiteral("NSAutomaticDashSubstitutionEnabled"), false);
    defaults.setValue(QStringLiteral("NSAutomaticQuoteSubstitutionEnabled"), false);
    defaults.setValue(QStringLiteral("WebAutomaticDashSubstitutionEnabled"), false);
    showMainWindow();
    scheduleMainWindowCleanupPasses();
}

void AppDelegate::applicationShouldHandleReopen()
{
    if (!TarvelMainWindowRegistry::shared().isCanonicalWindowVisible()) {
        showMainWindow();
        return;
    }
    InterfaceBreadcrumbs::record(QStringLiteral("main-window-reopen visible#1 skip-order"));
    scheduleMainWindowCleanupPasses();
}

void AppDelegate::orderOutAuxiliaryPanels(bool keepKeyWindow)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!TarvelMainWindowRegistry::isAuxiliaryPanel(window) || !window->isVisible())
            continue;
        if (keepKeyWindow && window == QApplication::activeWindow())
            continue;
        window->hide();
    }
    emit auxiliaryPanelsOrderedOut();
}

void AppDelegate::showMainWindow()
{
    orderOutAuxiliaryPanels(false);
    auto& registry = TarvelMainWindowRegistry::shared();
    registry.deduplicate();
    if (registry.present())
        m_mainWindowPresentationGate.finish();
    else
        presentMainWindowScene();
    scheduleMainWindowCleanupPasses();
}

void AppDelegate::presentMainWindowScene()
{
    if (!openMainWindowHandler || !m_mainWindowPresentationGate.begin())
        return;
    openMainWindowHandler();
    static constexpr int kDelays[] = {50, 180, 450, 1000, 2400};
    for (int attempt = 0; attempt < 5; ++attempt) {
        after(kDelays[attempt], this, [this, attempt] {
            auto& registry = TarvelMainWindowRegistry::shared();
            registry.deduplicate();
            if (registry.present() || attempt == 4)
                m_mainWindowPresentationGate.finish();
        });
    }
}

void AppDelegate::scheduleMainWindowCleanupPasses()
{
    const int generation = auxiliaryPanelPresentationGeneration;
    for (int delay : {80, 240, 550, 1200, 2400}) {
        after(delay, this, [this, generation] {
            // A panel shown since the pass was armed stays where it is.
            if (generation == auxiliaryPanelPresentationGeneration)
                orderOutAuxiliaryPanels(true);
            TarvelMainWindowRegistry::shared().deduplicate();
        });
    }
}

void AppDelegate::openURLs(const QList<QUrl>& urls)
{
    QList<QUrl> others;
    for (const QUrl& url : urls) {
        if (url.scheme().toLower() == kScheme) {
            // Not held: a scheme URL before its handler exists is dropped.
            if (urlSchemeHandler)
                urlSchemeHandler(url);
        } else {
            others.append(url);
        }
    }
    if (!others.isEmpty())
        openMarkdownFiles(others);
}

void AppDelegate::openMarkdownFiles(const QList<QUrl>& urls)
{
    QList<QUrl> kept;
    for (const QUrl& url : urls) {
        const QUrl standardized = url.isLocalFile()
            ? QUrl::fromLocalFile(QDir::cleanPath(url.toLocalFile()))
            : url.adjusted(QUrl::NormalizePathSegments);
        if (isMarkdownExtension(standardized.path()))
            kept.append(standardized);
    }
    if (kept.isEmpty()) {
        showMainWindow();
        return;
    }
    if (isSecurityLockEngaged && isSecurityLockEngaged()) {
        m_pendingFiles.append(kept);
        showMainWindow();
        return;
    }
    orderOutAuxiliaryPanels(false);
    if (openMarkdownFilesHandler)
        openMarkdownFilesHandler(kept);
    else
        m_pendingFiles.append(kept);
}

void AppDelegate::replayPendingMarkdownFiles()
{
    if (!openMarkdownFilesHandler || m_pendingFiles.isEmpty())
        return;
    if (isSecurityLockEngaged && isSecurityLockEngaged())
        return;
    const QList<QUrl> files = std::exchange(m_pendingFiles, {});
    openMarkdownFilesHandler(files);
}

void AppDelegate::securityLockDidDisengage()
{
    replayPendingMarkdownFiles();
}

void AppDelegate::openLaunchArguments(const QStringList& arguments, const QString& workingDirectory)
{
    QList<QUrl> urls;
    for (const QString& argument : arguments) {
        if (argument.isEmpty() || argument.startsWith(QLatin1StringView("--")))
            continue;
        // Only what plainly reads as a URL is one; "notes:a.md" is a file name.
        const QUrl url(argument, QUrl::StrictMode);
        const bool looksLikeURL = argument.contains(QLatin1StringView("://"))
            || url.scheme().toLower() == QLatin1StringView("tarvel") || url.scheme().toLower() == QLatin1StringView("file");
        if (url.isValid() && url.scheme().size() > 1 && looksLikeURL) {
            urls.append(url);
            continue;
        }
        const QString path = QDir(workingDirectory.isEmpty() ? QDir::currentPath() : workingDirectory)
                                 .absoluteFilePath(argument);
        urls.append(QUrl::fromLocalFile(path));
    }
    if (urls.isEmpty()) {
        applicationShouldHandleReopen();
        return;
    }
    openURLs(urls);
}

void AppDelegate::handleGlobalShortcut(const QString& action)
{
    static const QStringList known = {QStringLiteral("quickCapture"), QStringLiteral("voiceCapture"),
                                      QStringLiteral("jumpToNote"),   QStringLiteral("askTarvel"),
                                      QStringLiteral("dailyNote"),    QStringLiteral("showTarvel")};
    if (!known.contains(action))
        return;
    if (isSecurityLockEngaged && isSecurityLockEngaged()) {
        showMainWindow();
        return;
    }
    auto call = [](const Callback& callback) {
        if (callback)
            callback();
    };
    if (action == QLatin1StringView("quickCapture"))
        call(hotKeyHandler);
    else if (action == QLatin1StringView("voiceCapture"))
        triggerVoiceHotKey();
    else if (action == QLatin1StringView("jumpToNote"))
        call(searchHotKeyHandler);
    else if (action == QLatin1StringView("askTarvel"))
        call(askTarvelHotKeyHandler);
    else if (action == QLatin1StringView("dailyNote"))
        call(dailyNoteHotKeyHandler);
    else
        call(showTarvelHotKeyHandler);
}

void AppDelegate::globalHotKeyPressed()
{
    if (hotKeyHandler)
        hotKeyHandler();
}

void AppDelegate::globalSearchHotKeyPressed()
{
    if (searchHotKeyHandler)
        searchHotKeyHandler();
}

void AppDelegate::triggerVoiceHotKey()
{
    const QDateTime current = now();
    if (m_lastVoiceHotKeyAt.isValid() && current <= m_lastVoiceHotKeyAt.addMSecs(750))
        return;
    m_lastVoiceHotKeyAt = current;
    if (voiceHotKeyHandler)
        voiceHotKeyHandler();
}

void AppDelegate::deliverNotificationResponse(const ResponseMap& response)
{
    if (response.value(QStringLiteral("actionIdentifier")) == QLatin1StringView("default"))
        showMainWindow();
    if (notificationHandler)
        notificationHandler(response);
    else
        m_pendingNotification = response;
}

void AppDelegate::installNotificationHandler(std::function<void(const ResponseMap&)> handler)
{
    notificationHandler = std::move(handler);
    if (notificationHandler && m_pendingNotification) {
        const ResponseMap response = *std::exchange(m_pendingNotification, std::nullopt);
        notificationHandler(response);
    }
}

void AppDelegate::applicationShouldTerminate(std::function<void(bool)> reply)
{
    auto gate = std::make_shared<TerminationReplyGate>();
    gate->reply = std::move(reply);
    QPointer<AppDelegate> self(this);
    auto next = [self, gate] {
        if (!self) {
            if (!gate->didReply) {
                gate->didReply = true;
                gate->reply(true);
            }
            return;
        }
        self->continueTermination(gate);
    };
    if (!flushActiveEditorBeforeQuit) {
        QTimer::singleShot(0, this, next);
        return;
    }
    // The flush may never call back: the quit goes on after the time-out.
    auto once = std::make_shared<bool>(false);
    auto step = [once, next] {
        if (*once)
            return;
        *once = true;
        next();
    };
    QTimer::singleShot(tableFlushTimeout, this, step);
    flushActiveEditorBeforeQuit(tableFlushTimeout, [this, step] { QTimer::singleShot(0, this, step); });
}

void AppDelegate::continueTermination(std::shared_ptr<TerminationReplyGate> gate)
{
    auto timeout = std::make_shared<QTimer>();
    timeout->setSingleShot(true);
    QPointer<AppDelegate> self(this);
    connect(timeout.get(), &QTimer::timeout, this, [self, gate] {
        if (self)
            self->finishTermination(gate);
    });
    timeout->start(gitSyncTimeout);
    auto finished = [self, gate, timeout] {
        timeout->stop();
        if (self)
            self->finishTermination(gate);
    };
    if (waitForActiveGitSyncForTermination)
        waitForActiveGitSyncForTermination([this, finished] { QTimer::singleShot(0, this, finished); });
    else
        QTimer::singleShot(0, this, finished);
}

void AppDelegate::finishTermination(const std::shared_ptr<TerminationReplyGate>& gate)
{
    if (gate->didReply)
        return;
    const bool stay = requestUnsavedMarkdownQuitGuard && requestUnsavedMarkdownQuitGuard();
    gate->didReply = true;
    gate->reply(!stay);
}

void AppDelegate::applicationWillTerminate()
{
    if (m_didRecordTermination)
        return;
    m_didRecordTermination = true;
    if (recordCleanShutdownForRecovery)
        recordCleanShutdownForRecovery();
}

void AppDelegate::requestQuit()
{
    applicationShouldTerminate([this](bool quit) {
        if (!quit)
            return;
        applicationWillTerminate();
        QCoreApplication::quit();
    });
}
